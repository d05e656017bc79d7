// Seeded, platform-independent noise for textures, and the game's own
// linear congruential generator for seeded choices.
#pragma once
#include <cmath>
#include <cstdint>

namespace pintor {

inline std::uint32_t mezclar(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

inline std::uint32_t hash2(int x, int y, std::uint32_t semilla) {
  return mezclar(static_cast<std::uint32_t>(x) * 0x9E3779B1U ^
                 mezclar(static_cast<std::uint32_t>(y) + semilla * 0x85EBCA77U));
}

// Uniform in [0, 1) for a lattice point.
inline double azar2(int x, int y, std::uint32_t semilla) { return hash2(x, y, semilla) / 4294967296.0; }

// Smooth value noise in [0, 1].
double valor(double x, double y, std::uint32_t semilla);
// Fractal sum of value noise, in [0, 1].
double fbm(double x, double y, int octavas, std::uint32_t semilla);

// The same repeating every px × py lattice cells (each octave twice as fine).
double fbmPeriodico(double x, double y, int px, int py, int octavas, std::uint32_t semilla);

// Nearest and second nearest feature points of a jittered grid of cell size
// `paso`: the stones of a cobbled floor.
struct Voronoi {
  double f1, f2;     // distances to the two nearest points
  double cx, cy;     // the nearest point
  std::uint32_t id;  // a stable id of the nearest point
};
Voronoi voronoi(double x, double y, double paso, std::uint32_t semilla);
// The same over a grid that repeats every nx × ny cells, of cell size
// pasoX × pasoY: a paving whose copies side by side meet without a seam.
Voronoi voronoiPeriodico(double x, double y, double pasoX, double pasoY, int nx, int ny, std::uint32_t semilla);
// The same over a regular staggered lattice: hexagonal cells.
Voronoi hexagono(double x, double y, double paso, std::uint32_t semilla);

// The game's generator: state = state * 1664525 + 1013904223 (mod 2^32).
class Aleatorio {
 public:
  explicit Aleatorio(std::uint32_t semilla) : estado_(semilla) {}
  double operator()() {
    estado_ = estado_ * 1664525U + 1013904223U;
    return estado_ / 4294967296.0;
  }
  double entre(double a, double b) { return a + (b - a) * (*this)(); }

 private:
  std::uint32_t estado_;
};

inline double limitar(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double suave(double v) {
  const double n = limitar(v);
  return n * n * (3 - 2 * n);
}
inline double mezcla(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace pintor
