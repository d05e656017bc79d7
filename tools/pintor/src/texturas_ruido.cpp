// Periodic noise, normal maps and size halving for the textures.
#include <cmath>

#include "ruido.hpp"
#include "texturas.hpp"

namespace pintor {

namespace {
// The second remainder brings negative indices into range. Node `periodo` is node 0 again, so the
// last cell ends on the values the first begins with.
double nodo(int x, int y, int periodo, std::uint32_t semilla) {
  const int xx = ((x % periodo) + periodo) % periodo;
  const int yy = ((y % periodo) + periodo) % periodo;
  return azar2(xx, yy, semilla);
}
}  // namespace

double ruidoCiclico(double u, double v, int periodo, std::uint32_t semilla) {
  const double x = u * periodo;
  const double y = v * periodo;
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0;
  const double fy = y - y0;
  // The smoothed weight has zero slope at both ends, so no creases show along the lattice lines;
  // 0.25 becomes 0.15625.
  const double sx = fx * fx * (3 - 2 * fx);
  const double sy = fy * fy * (3 - 2 * fy);
  const double a = nodo(x0, y0, periodo, semilla);
  const double b = nodo(x0 + 1, y0, periodo, semilla);
  const double c = nodo(x0, y0 + 1, periodo, semilla);
  const double d = nodo(x0 + 1, y0 + 1, periodo, semilla);
  return mezcla(mezcla(a, b, sx), mezcla(c, d, sx), sy);
}

// Each octave doubles the period, which stays a whole number and so still tiles, and halves the
// amplitude. Dividing by the summed weights, 1.75 for three octaves, keeps the range of a single
// octave.
double fbmCiclico(double u, double v, int periodo, int octavas, std::uint32_t semilla) {
  double suma = 0, peso = 0, amplitud = 1;
  for (int k = 0; k < octavas; ++k) {
    suma += amplitud * ruidoCiclico(u, v, periodo << k, semilla + 977U * static_cast<std::uint32_t>(k));
    peso += amplitud;
    amplitud *= 0.5;
  }
  return suma / peso;
}

Imagen normalDe(const Campo& h, double relieve) {
  Imagen img(h.lado);
  for (int y = 0; y < h.lado; ++y) {
    for (int x = 0; x < h.lado; ++x) {
      // central differences over the wrapped field: the edges tile too
      const double dx = (h.at(x + 1, y) - h.at(x - 1, y)) * 0.5 * relieve;
      const double dy = (h.at(x, y + 1) - h.at(x, y - 1)) * 0.5 * relieve;
      // rows grow downwards, the texture's v upwards: +y of the normal is up
      double nx = -dx, ny = dy, nz = 1;
      const double l = std::sqrt(nx * nx + ny * ny + nz * nz);
      nx /= l;
      ny /= l;
      nz /= l;
      auto* p = img.en(x, y);
      // Maps -1..1 to 0..255: flat ground gives 127.5, rounded to 128, in red and green, and 255
      // in blue.
      p[0] = static_cast<std::uint8_t>(std::lround((nx * 0.5 + 0.5) * 255));
      p[1] = static_cast<std::uint8_t>(std::lround((ny * 0.5 + 0.5) * 255));
      p[2] = static_cast<std::uint8_t>(std::lround((nz * 0.5 + 0.5) * 255));
    }
  }
  return img;
}

// Expects an even side; with an odd one the last row and column are left out.
Campo mitad(const Campo& c) {
  Campo m(c.lado / 2);
  for (int y = 0; y < m.lado; ++y)
    for (int x = 0; x < m.lado; ++x)
      m.at(x, y) =
          0.25f * (c.at(2 * x, 2 * y) + c.at(2 * x + 1, 2 * y) + c.at(2 * x, 2 * y + 1) + c.at(2 * x + 1, 2 * y + 1));
  return m;
}

Imagen gris(const Campo& c) {
  Imagen img(c.lado);
  for (int y = 0; y < c.lado; ++y) {
    for (int x = 0; x < c.lado; ++x) {
      // Clamped first, so a height outside 0..1 saturates instead of wrapping.
      const auto g = static_cast<std::uint8_t>(std::lround(limitar(c.at(x, y)) * 255));
      auto* p = img.en(x, y);
      p[0] = p[1] = p[2] = g;
    }
  }
  return img;
}

}  // namespace pintor
