// Torch light, altar light and the shade that walls throw on the floor.
#include <algorithm>
#include <cmath>
#include <vector>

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

// Boards of other sizes are tiled with the cobble patches: an even light on
// them (fading out around them) keeps the tiles from showing as a chequer.
double parejo(int x, int y) {
  double w = 0;
  for (const Punto& p : piedras) {
    const double dx = std::max({p.x - x, 0, x - (p.x + 41)}), dy = std::max({p.y - y, 0, y - (p.y + 38)});
    w = std::max(w, 1.0 - suave(std::hypot(dx, dy) / 10.0));
  }
  return w;
}

double hombro(double v) { return v < 0.82 ? v : 0.82 + 0.18 * (1.0 - std::exp(-(v - 0.82) / 0.18)); }

}  // namespace

void iluminar(Lienzo& l, const Tema& t) {
  const auto& g = geometria();
  const auto cerca = cercaniaDeMuros(7);
  const Color azulAltar{0.35, 0.62, 1.0};
  l.leer();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Clase clase = g.clase(x, y);
      if (clase == Clase::margen) continue;
      const double alto = clase == Clase::tope ? 1.3 : 1.0;
      Color luz = t.ambiente + (t.luzExtra ? t.luzExtra(x, y, t) * alto : Color{});
      double antorchas = 0;
      for (const Punto& f : fuegos) {
        const double dx = x - f.x, dy = (y - f.y - 12) * 1.15;
        if (std::abs(dx) > 300 || std::abs(dy) > 300) continue;
        antorchas += caida(std::hypot(dx, dy), 85, 300);
      }
      // Two torches side by side light a corridor warmly, never to white.
      antorchas *= t.fuerzaAntorcha * alto;
      const double plano = parejo(x, y);
      antorchas = mezcla(antorchas, 0.35 * t.fuerzaAntorcha, plano);
      luz = luz + t.luzAntorcha * (antorchas / (1.0 + 0.55 * antorchas));
      for (const Punto& a : anillos) {
        const double d = std::hypot(x - a.x, (y - a.y) * 1.2);
        if (d < 160) luz = luz + azulAltar * (0.55 * caida(d, 50, 160));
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
      sombra = mezcla(std::max(0.25, sombra), 0.95, plano);
      const Color a = l.pixel(x, y);
      l.poner(x, y, {hombro(a.r * luz.r * sombra), hombro(a.g * luz.g * sombra), hombro(a.b * luz.b * sombra)});
    }
  l.tocar();
}

}  // namespace pintor
