// Torch light, altar light and the shade that walls throw on the floor.
#include <algorithm>
#include <cmath>
#include <vector>

#include "muestras.hpp"
#include "paisaje.hpp"
#include "ruido.hpp"

namespace pintor {
namespace {

// Share of wall pixels in a square around every pixel (summed-area table).
std::vector<float> cercaniaDeMuros(int radio) {
  const auto& g = geometria();
  std::vector<int> suma(static_cast<std::size_t>(W + 1) * (H + 1), 0);
  auto s = [&](int x, int y) -> int& { return suma[static_cast<std::size_t>(y) * (W + 1) + x]; };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Clase c = g.clase(x, y);
      const int muro = c == Clase::tope || c == Clase::cara ? 1 : 0;
      s(x + 1, y + 1) = muro + s(x, y + 1) + s(x + 1, y) - s(x, y);
    }
  std::vector<float> r(static_cast<std::size_t>(W) * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int x0 = std::max(0, x - radio), x1 = std::min(W, x + radio + 1);
      const int y0 = std::max(0, y - radio), y1 = std::min(H, y + radio + 1);
      const int n = (x1 - x0) * (y1 - y0);
      r[static_cast<std::size_t>(y) * W + x] =
          static_cast<float>(s(x1, y1) - s(x0, y1) - s(x1, y0) + s(x0, y0)) / static_cast<float>(n);
    }
  return r;
}

double caida(double d, double radio, double alcance) {
  if (d >= alcance) return 0;
  return (1.0 / (1.0 + (d / radio) * (d / radio))) * (1.0 - suave(d / alcance));
}

// The mean of the setting's extra light over the maze: what the copied
// pieces get, so that they match wherever they are pasted.
Color extraMedio(const Tema& t) {
  if (!t.luzExtra) return {};
  const auto& g = geometria();
  Color suma;
  long n = 0;
  for (int y = 0; y < H; y += 5)
    for (int x = 0; x < W; x += 5)
      if (g.clase(x, y) != Clase::margen) {
        suma = suma + t.luzExtra(x, y, t);
        ++n;
      }
  return suma * (1.0 / static_cast<double>(n));
}

// An altar's own light stays on the floor the game covers it with.
double luzDeAltar(int x, int y) {
  double luz = 0;
  for (const Celda& a : altares) {
    const Elipse e = coberturaDeAltar(a);
    const double r = radioEnElipse(e, x, y);
    if (r < 1) luz = std::max(luz, 0.55 * (1.0 - suave(r)));
  }
  return luz;
}

double hombro(double v) { return v < 0.82 ? v : 0.82 + 0.18 * (1.0 - std::exp(-(v - 0.82) / 0.18)); }

// Torch light and shade at a pixel, before the copied pieces are evened out.
struct Luces {
  std::vector<float> antorchas, sombra;
};

Luces lucesSinIgualar(const Tema& t) {
  const auto& g = geometria();
  const auto cerca = cercaniaDeMuros(7);
  Luces r{std::vector<float>(static_cast<std::size_t>(W) * H), std::vector<float>(static_cast<std::size_t>(W) * H)};
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Clase clase = g.clase(x, y);
      if (clase == Clase::margen) continue;
      const double alto = clase == Clase::tope ? 1.3 : 1.0;
      double antorchas = 0;
      for (const Punto& f : fuegos) {
        const double dx = x - f.x, dy = (y - f.y - 12) * 1.15;
        if (std::abs(dx) > 300 || std::abs(dy) > 300) continue;
        antorchas += caida(std::hypot(dx, dy), 85, 300);
      }
      // Wall tops stand higher and catch more of every light.
      double sombra = clase == Clase::tope ? 1.12 : 1.0;
      if ((clase == Clase::piso || clase == Clase::puente) && !bajoUnAdorno(x, y)) {
        sombra -= 0.6 * cerca[static_cast<std::size_t>(y) * W + x];
        for (int d = 1; d <= 14; ++d) {
          if (y - d < 0) break;
          const Clase arriba = g.clase(x, y - d);
          if (arriba == Clase::cara || arriba == Clase::tope) {
            sombra -= 0.5 * std::pow(1.0 - d / 15.0, 1.5);
            break;
          }
          if (arriba != Clase::piso && arriba != Clase::puente) break;
        }
      }
      if ((clase == Clase::piso || clase == Clase::puente || clase == Clase::agua) && !bajoUnAdorno(x, y)) {
        // The walls' shadow, thrown down and to the right by a light high
        // in the upper left.
        double proyectada = 0;
        for (int k = 1; k <= 9; ++k) {
          const int ox = x - k, oy = y - (k * 3) / 5;
          if (ox < 0 || oy < 0) break;
          const Clase o = g.clase(ox, oy);
          if (o == Clase::tope || o == Clase::cara) {
            proyectada = 0.42 * (1.0 - (k - 1) / 9.0);
            break;
          }
        }
        sombra *= 1.0 - proyectada;
      }
      const std::size_t k = static_cast<std::size_t>(y) * W + x;
      r.antorchas[k] = static_cast<float>(antorchas * t.fuerzaAntorcha * alto);
      r.sombra[k] = static_cast<float>(std::max(0.25, sombra));
    }
  return r;
}

// Two torches side by side light a corridor warmly, never to white.
double calor(double antorchas) { return antorchas / (1.0 + 0.55 * antorchas); }

}  // namespace

void iluminar(Lienzo& l, const Tema& t) {
  const auto& g = geometria();
  const Color azulAltar{0.35, 0.62, 1.0};
  const Color extraComun = extraMedio(t);
  const Luces luces = lucesSinIgualar(t);
  // The copied floor gets the open floor's mean warmth and shade.
  double calorMedio = 0, sombraMedia = 0;
  long n = 0;
  for (int y = 0; y < H; y += 2)
    for (int x = 0; x < W; x += 2)
      if (g.clase(x, y) == Clase::piso && !bajoUnAdorno(x, y)) {
        const std::size_t k = static_cast<std::size_t>(y) * W + x;
        calorMedio += calor(luces.antorchas[k]);
        sombraMedia += luces.sombra[k];
        ++n;
      }
  calorMedio /= static_cast<double>(n);
  sombraMedia /= static_cast<double>(n);
  l.leer();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Clase clase = g.clase(x, y);
      if (clase == Clase::margen) continue;
      const std::size_t k = static_cast<std::size_t>(y) * W + x;
      const double alto = clase == Clase::tope ? 1.3 : 1.0;
      // What the game copies gets the same light everywhere, so that it
      // matches wherever it is pasted.
      const double pareja = luzPareja(x, y);
      const double piso = clase == Clase::piso || clase == Clase::puente ? pisoParejo(x, y) : 0.0;
      const Color extra = t.luzExtra ? mezclar(t.luzExtra(x, y, t), extraComun, pareja) : Color{};
      Color luz = t.ambiente + extra * alto;
      luz = luz + t.luzAntorcha * mezcla(calor(luces.antorchas[k]), calorMedio * alto, pareja);
      luz = luz + azulAltar * luzDeAltar(x, y);
      const double sombra = mezcla(luces.sombra[k], sombraMedia, piso);
      const Color a = l.pixel(x, y);
      l.poner(x, y, {hombro(a.r * luz.r * sombra), hombro(a.g * luz.g * sombra), hombro(a.b * luz.b * sombra)});
    }
  l.tocar();
}

}  // namespace pintor
