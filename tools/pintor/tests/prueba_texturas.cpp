// The first-person textures as the engine reads them: the committed pictures
// at their sizes, tiling without a seam, normal maps of unit length that lean
// the way their height maps slope, and the same bytes on every run.
#include <gtest/gtest.h>
#include <webp/decode.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "texturas.hpp"

using namespace pintor;

namespace {

struct Leida {
  int lado = 0;
  std::vector<std::uint8_t> rgb;
  double canal(int x, int y, int c) const {
    const int xx = ((x % lado) + lado) % lado, yy = ((y % lado) + lado) % lado;
    return rgb[(static_cast<std::size_t>(yy) * lado + xx) * 3 + c] / 255.0;
  }
};

Leida leerAsset(const std::string& clave) {
  std::ifstream f(std::string(VARNOTH_ASSETS) + "/" + clave + ".webp", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), {}};
  Leida l;
  int ancho = 0, alto = 0;
  std::uint8_t* datos = WebPDecodeRGB(bytes.data(), bytes.size(), &ancho, &alto);
  if (!datos || ancho != alto) {
    WebPFree(datos);
    return l;
  }
  l.lado = ancho;
  l.rgb.assign(datos, datos + static_cast<std::size_t>(ancho) * alto * 3);
  WebPFree(datos);
  return l;
}

// Painted once for the whole run: the pictures before WebP coding.
const std::vector<TexturaPintada>& pintadas() {
  static const std::vector<TexturaPintada> t = pintarTexturas();
  return t;
}

Leida comoLeida(const Imagen& img) {
  Leida l;
  l.lado = img.lado;
  l.rgb = img.rgb;
  return l;
}

const std::vector<std::pair<std::string, int>>& tabla() {
  static const std::vector<std::pair<std::string, int>> t{{"pared", 1536},  {"relieve", 1536}, {"altura", 768},
                                                          {"piso", 1536},   {"losas", 1536},   {"hendidura", 768},
                                                          {"caliza", 1024}, {"grano", 1024},   {"musgo", 768}};
  return t;
}

// Mean difference between two neighbouring columns (or rows) over all channels.
double salto(const Leida& l, int a, int b, bool columnas) {
  double s = 0;
  for (int k = 0; k < l.lado; ++k)
    for (int c = 0; c < 3; ++c)
      s += columnas ? std::abs(l.canal(a, k, c) - l.canal(b, k, c)) : std::abs(l.canal(k, a, c) - l.canal(k, b, c));
  return s / (3.0 * l.lado);
}

// The steps just inside either edge: a continuous picture crosses its edge
// the way it crosses these (joints may well lie on the edge itself).
double saltoVecino(const Leida& l, bool columnas) {
  return 0.5 * (salto(l, l.lado - 2, l.lado - 1, columnas) + salto(l, 0, 1, columnas));
}

double correlacion(const std::vector<double>& a, const std::vector<double>& b) {
  double ma = 0, mb = 0;
  for (std::size_t k = 0; k < a.size(); ++k) ma += a[k], mb += b[k];
  ma /= a.size();
  mb /= b.size();
  double sab = 0, saa = 0, sbb = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    sab += (a[k] - ma) * (b[k] - mb);
    saa += (a[k] - ma) * (a[k] - ma);
    sbb += (b[k] - mb) * (b[k] - mb);
  }
  return sab / std::sqrt(saa * sbb);
}

}  // namespace

TEST(Texturas, CadaArchivoTieneSuTamanoExacto) {
  for (const auto& [clave, lado] : tabla()) {
    const Leida l = leerAsset(clave);
    EXPECT_EQ(l.lado, lado) << clave;
  }
}

TEST(Texturas, LosBordesOpuestosSeContinuan) {
  // as painted, every picture crosses its edges as smoothly as its inside
  for (const auto& t : pintadas()) {
    const Leida l = comoLeida(t.imagen);
    for (bool columnas : {true, false}) {
      EXPECT_LT(salto(l, l.lado - 1, 0, columnas), 2 * saltoVecino(l, columnas) + 0.006)
          << t.clave << (columnas ? " columnas" : " filas");
    }
  }
  // after coding, only the codec's own small error is added at the edges
  for (const auto& [clave, lado] : tabla()) {
    const Leida l = leerAsset(clave);
    ASSERT_EQ(l.lado, lado) << clave;
    for (bool columnas : {true, false}) {
      EXPECT_LT(salto(l, l.lado - 1, 0, columnas), 2 * saltoVecino(l, columnas) + 0.02)
          << clave << (columnas ? " columnas" : " filas");
    }
  }
}

TEST(Texturas, UnaCosturaSeNotaria) {
  // the seam check above does see a picture that does not tile
  Leida l;
  l.lado = 64;
  l.rgb.resize(64 * 64 * 3);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      for (int c = 0; c < 3; ++c) l.rgb[(y * 64 + x) * 3 + c] = static_cast<std::uint8_t>(x * 4);
  EXPECT_GT(salto(l, 63, 0, true), 2 * saltoVecino(l, true) + 0.006);
}

TEST(Texturas, LasNormalesMidenUno) {
  for (const char* clave : {"relieve", "losas", "grano"}) {
    const Leida l = leerAsset(clave);
    ASSERT_GT(l.lado, 0) << clave;
    int fuera = 0;
    for (int y = 0; y < l.lado; y += 3) {
      for (int x = 0; x < l.lado; x += 3) {
        const double nx = l.canal(x, y, 0) * 2 - 1, ny = l.canal(x, y, 1) * 2 - 1, nz = l.canal(x, y, 2) * 2 - 1;
        const double largo = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (std::abs(largo - 1) > 0.06 || nz <= 0) ++fuera;
      }
    }
    const int total = ((l.lado + 2) / 3) * ((l.lado + 2) / 3);
    EXPECT_LT(fuera, total / 100) << clave;
  }
  // before coding, every normal is unit length to the byte
  const Imagen n = normalDe(alturaPiso(96), relievePiso);
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 96; ++x) {
      const auto* p = n.en(x, y);
      const double a = p[0] / 127.5 - 1, b = p[1] / 127.5 - 1, c = p[2] / 127.5 - 1;
      EXPECT_NEAR(std::sqrt(a * a + b * b + c * c), 1.0, 0.012);
    }
  }
}

TEST(Texturas, LasNormalesSiguenLaPendienteDeSuAltura) {
  // normal map at full size, height map at half: compare on the half grid
  for (const auto& [normal, altura] : {std::pair{"relieve", "altura"}, std::pair{"losas", "hendidura"}}) {
    const Leida n = leerAsset(normal);
    const Leida h = leerAsset(altura);
    ASSERT_EQ(n.lado, 2 * h.lado) << normal;
    std::vector<double> inclinacionX, pendienteX, inclinacionY, pendienteY;
    for (int y = 0; y < h.lado; y += 2) {
      for (int x = 0; x < h.lado; x += 2) {
        double nx = 0, ny = 0;
        for (int d = 0; d < 4; ++d) {
          nx += n.canal(2 * x + (d & 1), 2 * y + (d >> 1), 0) * 2 - 1;
          ny += n.canal(2 * x + (d & 1), 2 * y + (d >> 1), 1) * 2 - 1;
        }
        inclinacionX.push_back(nx);
        inclinacionY.push_back(ny);
        // higher to the right leans the normal left; higher further down the rows leans it up
        pendienteX.push_back(-(h.canal(x + 1, y, 0) - h.canal(x - 1, y, 0)));
        pendienteY.push_back(h.canal(x, y + 1, 0) - h.canal(x, y - 1, 0));
      }
    }
    EXPECT_GT(correlacion(inclinacionX, pendienteX), 0.75) << normal;
    EXPECT_GT(correlacion(inclinacionY, pendienteY), 0.75) << normal;
  }
}

TEST(Texturas, LasAlturasSeparanBloquesDeJuntas) {
  // blocks high, joints low: most of the wall is face, a fair share is joint
  const Campo h = alturaPared(384);
  int caras = 0, juntas = 0;
  for (float v : h.v) {
    if (v > 0.5) ++caras;
    if (v < 0.2) ++juntas;
  }
  const int total = static_cast<int>(h.v.size());
  EXPECT_GT(caras, total * 6 / 10);
  EXPECT_GT(juntas, total / 40);
  EXPECT_LT(juntas, total / 4);
}

TEST(Texturas, MismoDibujoMismosBytes) {
  const Campo a = alturaPared(192), b = alturaPared(192);
  EXPECT_EQ(a.v, b.v);
  const Imagen ca = colorMusgo(128), cb = colorMusgo(128);
  EXPECT_EQ(ca.rgb, cb.rgb);
  EXPECT_EQ(webpDe(ca, 74), webpDe(cb, 74));
}

TEST(Texturas, LoGuardadoEsLoQueElPintorPinta) {
  // the committed pictures are the painter's current output, byte for byte
  for (const auto& t : pintadas()) {
    std::ifstream f(std::string(VARNOTH_ASSETS) + "/" + t.clave + ".webp", std::ios::binary);
    const std::vector<std::uint8_t> guardado{std::istreambuf_iterator<char>(f), {}};
    EXPECT_EQ(guardado, webpDe(t.imagen, t.calidad)) << t.clave;
  }
}
