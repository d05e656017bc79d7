// The painted landscapes read back after WebP coding, checked against the
// plan: walls and floor where the plan has them, a flame at every torch, a
// light on every altar, the temple's parts where the game cuts them.
#include <gtest/gtest.h>
#include <webp/decode.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "geometria.hpp"
#include "muestras.hpp"
#include "salida.hpp"

using namespace pintor;

namespace {

struct Pintado {
  std::vector<std::uint8_t> webp;
  std::vector<std::uint8_t> rgb;
  int ancho = 0, alto = 0;

  Color en(int x, int y) const {
    const auto* p = &rgb[(static_cast<std::size_t>(y) * ancho + x) * 3];
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
  }
  double luz(int x, int y) const { return en(x, y).luminancia(); }
  // Median brightness of a small window: joints and sparks do not count.
  double mediana(int x, int y, int r) const {
    std::vector<double> v;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) v.push_back(luz(x + dx, y + dy));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
  }
  Color media(int x, int y, int r) const {
    Color s;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) s = s + en(x + dx, y + dy);
    return s * (1.0 / ((2 * r + 1) * (2 * r + 1)));
  }
};

// Painting takes a few seconds: once per landscape for the whole binary.
const Pintado& pintado(const Tema& tema) {
  static std::map<std::string, Pintado> hechos;
  auto [it, nuevo] = hechos.try_emplace(tema.nombre);
  if (nuevo) {
    Pintado& p = it->second;
    p.webp = paisajeWebp(tema);
    std::uint8_t* datos = WebPDecodeRGB(p.webp.data(), p.webp.size(), &p.ancho, &p.alto);
    if (datos) {
      p.rgb.assign(datos, datos + static_cast<std::size_t>(p.ancho) * p.alto * 3);
      WebPFree(datos);
    }
  }
  return it->second;
}

std::vector<std::uint8_t> leer(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Cells whose middle is hidden by something standing on them.
bool tapada(int i, int j) {
  if (enCamara(i, j)) return true;
  for (const Celda& a : altares)
    if (a.i == i && a.j == j) return true;
  const int x = columnaX(i), y = filaY(j) - 7;
  for (const Punto& f : fuegos) {
    const Rect r = pilastra(f);
    if (x + 3 >= r.x && x - 3 < r.x + r.w && y + 3 >= r.y && y - 3 < r.y + r.h) return true;
  }
  return false;
}

class Paisaje : public ::testing::TestWithParam<const Tema*> {
 protected:
  const Pintado& p() const { return pintado(*GetParam()); }
};

// Next to every floor cell, each wall cell beside it (diagonals too) is
// clearly brighter: the player reads the maze from the picture alone.
void muestraElPlano(const Pintado& p) {
  std::vector<double> medida(ANCHO * ALTO);
  for (int j = 0; j < ALTO; ++j)
    for (int i = 0; i < ANCHO; ++i) medida[j * ANCHO + i] = p.mediana(columnaX(i), filaY(j) - 7, 3);
  int pares = 0;
  for (int j = 0; j < ALTO; ++j)
    for (int i = 0; i < ANCHO; ++i) {
      if (tapada(i, j) || esMuro(i, j)) continue;
      for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
          const int a = i + di, b = j + dj;
          if (a < 0 || b < 0 || a >= ANCHO || b >= ALTO || tapada(a, b) || !esMuro(a, b)) continue;
          const double suelo = medida[j * ANCHO + i], muro = medida[b * ANCHO + a];
          EXPECT_GT(muro, suelo * 1.25 + 0.03)
              << "suelo (" << i << "," << j << ") " << suelo << " muro (" << a << "," << b << ") " << muro;
          ++pares;
        }
    }
  EXPECT_GT(pares, 800);
}

void ardeCadaAntorcha(const Pintado& p) {
  for (const Punto& f : fuegos) {
    double maximo = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) maximo = std::max(maximo, p.luz(f.x + dx, f.y + dy));
    EXPECT_GE(maximo, 0.92) << "llama " << f.x << "," << f.y;
    const Color c = p.media(f.x, f.y, 4);
    EXPECT_GT(c.r, c.b + 0.1) << "llama " << f.x << "," << f.y;
  }
}

void brillaCadaAltar(const Pintado& p) {
  for (const Punto& a : anillos) {
    const Color c = p.media(a.x, a.y, 2);
    EXPECT_GE(c.b, 0.75) << "altar " << a.x << "," << a.y;
    EXPECT_GT(c.b, c.r + 0.15) << "altar " << a.x << "," << a.y;
  }
}

// What the game copies as plain cobble holds no flame, spark or glow.
void adoquinesLimpios(const Pintado& p) {
  for (const Punto& q : piedras) {
    double maximo = 0;
    for (int y = q.y; y < q.y + 39; ++y)
      for (int x = q.x; x < q.x + 42; ++x) maximo = std::max(maximo, p.luz(x, y));
    EXPECT_LT(maximo, 0.85) << "adoquin " << q.x << "," << q.y;
  }
}

// Mean brightness without the brightest and darkest tenth: embers, bones
// and leaves lie on the open floor, never on what is copied.
double mediaRecortada(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t corte = v.size() / 10;
  double suma = 0;
  for (std::size_t k = corte; k < v.size() - corte; ++k) suma += v[k];
  return suma / static_cast<double>(v.size() - 2 * corte);
}

double luzMedia(const Pintado& p, const Rect& r) {
  std::vector<double> v;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) v.push_back(p.luz(x, y));
  return mediaRecortada(v);
}

// The floor the game pastes elsewhere (the cobble patches, the floor
// passages) has the tone of the open floor on average, and a covered altar
// meets floor of the cover's tone: else every paste shows as a blot.
void copiasDelTonoDelSuelo(const Pintado& p) {
  const auto& g = geometria();
  std::vector<double> abierto;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (g.clase(x, y) == Clase::piso && !bajoUnAdorno(x, y)) abierto.push_back(p.luz(x, y));
  const double suelo = mediaRecortada(abierto);
  for (const Punto& q : piedras)
    EXPECT_NEAR(luzMedia(p, piedra(q)) / suelo, 1.0, 0.09) << "adoquin " << q.x << "," << q.y;
  for (const Celda& c : muestrasPiso) {
    const Rect vano{columnaX(c.i) - 26, filaY(c.j) - 33, 53, 66};
    EXPECT_NEAR(luzMedia(p, vano) / suelo, 1.0, 0.09) << "paso " << c.i << "," << c.j;
  }
  // what the game covers an altar with: the cobble patches, laid in the phase of the place
  std::vector<double> cubierto;
  for (const Punto& q : piedras)
    for (int y = q.y; y < q.y + 39; ++y)
      for (int x = q.x; x < q.x + 42; ++x) cubierto.push_back(p.luz(x, y));
  const double tapa = mediaRecortada(cubierto);
  EXPECT_NEAR(tapa / suelo, 1.0, 0.09) << "tapa de altar";
  // A torch's pier may stand at the edge of the cover: it is not floor.
  auto junto = [](int x, int y) {
    return std::any_of(fuegos.begin(), fuegos.end(), [&](const Punto& f) {
      const Rect r = pilastra(f);
      return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
    });
  };
  // The cover continues the stones around it: just outside it the floor
  // has the tone of the patches' pixels of the same place in the repeat.
  for (const Celda& a : altares) {
    const Elipse e = coberturaDeAltar(a);
    std::vector<double> borde, copia;
    for (int y = static_cast<int>(e.y - 2 * e.ry); y < e.y + 2 * e.ry; ++y)
      for (int x = static_cast<int>(e.x - 2 * e.rx); x < e.x + 2 * e.rx; ++x) {
        const double r = radioEnElipse(e, x, y);
        if (r > 1.02 && r < 1.2 && g.clase(x, y) == Clase::piso && !junto(x, y)) {
          borde.push_back(p.luz(x, y));
          const Punto q = enLasPiedras(x, y);
          copia.push_back(p.luz(q.x, q.y));
        }
      }
    EXPECT_NEAR(mediaRecortada(borde) / mediaRecortada(copia), 1.0, 0.08) << "altar " << a.i << "," << a.j;
  }
}

// Wall tops and columns pasted side by side on other boards: each kind
// keeps one tone, with no torch glow, moonlight or soot picked up where it
// was cut.
void murosDeUnTono(const Pintado& p) {
  auto parejos = [&](const std::vector<Rect>& piezas, const char* nombre) {
    std::vector<double> tonos;
    for (const Rect& r : piezas) tonos.push_back(luzMedia(p, r));
    std::vector<double> orden = tonos;
    std::nth_element(orden.begin(), orden.begin() + static_cast<long>(orden.size() / 2), orden.end());
    const double mediana = orden[orden.size() / 2];
    for (std::size_t k = 0; k < piezas.size(); ++k)
      EXPECT_NEAR(tonos[k] / mediana, 1.0, 0.12) << nombre << " " << piezas[k].x << "," << piezas[k].y;
  };
  std::vector<Rect> topes, fustes;
  for (const Punto& q : dinteles) topes.push_back(dintel(q, false));
  for (const Punto& q : columnas) fustes.push_back(columna(q));
  parejos(topes, "dintel");
  parejos(fustes, "columna");
}

}  // namespace

// Painting takes a couple of seconds and ctest runs every test in its own
// process, so one test checks the whole contract of one landscape.
TEST_P(Paisaje, CumpleLoQueElJuegoLeDaPorSentado) {
  ASSERT_FALSE(p().rgb.empty());
  EXPECT_EQ(p().ancho, W);
  EXPECT_EQ(p().alto, H);
  EXPECT_LE(p().webp.size(), 450U * 1024U);
  muestraElPlano(p());
  ardeCadaAntorcha(p());
  brillaCadaAltar(p());
  adoquinesLimpios(p());
  copiasDelTonoDelSuelo(p());
  murosDeUnTono(p());
  // The same build paints the same bytes the tool wrote to assets/.
  const auto guardado = leer(std::string(VARNOTH_ASSETS) + "/" + GetParam()->nombre + ".webp");
  EXPECT_TRUE(guardado == p().webp) << "assets/" << GetParam()->nombre
                                    << ".webp no es lo que pinta esta versión: correr make arte";
}

INSTANTIATE_TEST_SUITE_P(Todos, Paisaje, ::testing::Values(&temaOlimpo(), &temaBosque(), &temaHades()),
                         [](const auto& info) { return info.param->nombre; });

// The game cuts the temple's pieces out of the Olympus picture: each cut
// must land on its painted piece.
TEST(Templo, LasPiezasDelTemploEstanDondeElJuegoLasRecorta) {
  const Pintado& p = pintado(temaOlimpo());
  auto luz = [&](double x, double y) { return p.luz(templo.x + static_cast<int>(x), templo.y + static_cast<int>(y)); };
  for (double x : {25.0, 196.0, 48.0, 173.0, 78.0, 143.0}) {
    EXPECT_GT(luz(x - 2, 130), 0.6) << "columna " << x;
    EXPECT_GT(luz(x - 2, 130), luz(x + 13, 130) + 0.1) << "columna " << x << " contra el muro del fondo";
  }
  for (double x = 20; x < 200; x += 15) EXPECT_GT(luz(x, 80), 0.55) << "dintel " << x;
  EXPECT_GT(luz(110, 30), 0.3);  // roof
  const Color cristal = p.en(templo.x + 116, templo.y + 128);
  EXPECT_GT(cristal.b, cristal.r);
  for (double x = 90; x <= 130; x += 10) EXPECT_GT(luz(x, 169), 0.6) << "escalinata " << x;
}
