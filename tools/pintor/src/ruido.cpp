/*
 * Builds the textures' noise from hashed lattice points, so a result depends on nothing but its
 * arguments. Value noise blends the four corners of a cell and is summed over octaves; the cell
 * functions search nearby feature points for the closest two. The periodic variants wrap lattice
 * indices before hashing, which makes their patterns tile.
 */
#include "ruido.hpp"

namespace pintor {

double valor(double x, double y, std::uint32_t semilla) {
  // floor, unlike a plain cast, rounds negative coordinates down too, so the pattern continues
  // evenly across zero.
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  double tx = x - fx, ty = y - fy;
  // Eases the fraction so the slope is zero at lattice points, which hides the creases plain
  // linear blending would show.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const double a = azar2(ix, iy, semilla), b = azar2(ix + 1, iy, semilla);
  const double c = azar2(ix, iy + 1, semilla), d = azar2(ix + 1, iy + 1, semilla);
  return mezcla(mezcla(a, b, tx), mezcla(c, d, tx), ty);
}

double fbm(double x, double y, int octavas, std::uint32_t semilla) {
  double suma = 0, peso = 0.5, total = 0;
  for (int o = 0; o < octavas; ++o) {
    // Each octave has its own seed, so the layers do not repeat one another.
    suma += peso * valor(x, y, semilla + 101U * static_cast<std::uint32_t>(o));
    total += peso;
    // A factor slightly off 2, plus a shift, keeps the octaves' lattice points from lining up.
    x = x * 2.03 + 17.1;
    y = y * 2.03 + 5.3;
    peso *= 0.5;
  }
  // Dividing by the weights used keeps the range: three octaves sum to 0.875. octavas must be at
  // least 1.
  return suma / total;
}

namespace {

double valorPeriodico(double x, double y, int px, int py, std::uint32_t semilla) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  double tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  // The second modulo handles negative indices: with px = 5, -1 % 5 is -1, and adding 5 gives 4.
  auto en = [&](int i, int j) { return azar2(((i % px) + px) % px, ((j % py) + py) % py, semilla); };
  return mezcla(mezcla(en(ix, iy), en(ix + 1, iy), tx), mezcla(en(ix, iy + 1), en(ix + 1, iy + 1), tx), ty);
}

}  // namespace

double fbmPeriodico(double x, double y, int px, int py, int octavas, std::uint32_t semilla) {
  double suma = 0, peso = 0.5, total = 0;
  for (int o = 0; o < octavas; ++o) {
    suma += peso * valorPeriodico(x, y, px, py, semilla + 101U * static_cast<std::uint32_t>(o));
    total += peso;
    // Coordinates and period double together, so each octave still repeats over the same distance.
    // The 2.03 used by fbm would break that.
    x *= 2;
    y *= 2;
    px *= 2;
    py *= 2;
    peso *= 0.5;
  }
  return suma / total;
}

Voronoi voronoi(double x, double y, double paso, std::uint32_t semilla) {
  const double u = x / paso, v = y / paso;
  const int ci = static_cast<int>(std::floor(u)), cj = static_cast<int>(std::floor(v));
  Voronoi r{1e9, 1e9, 0, 0, 0};
  // Points are jittered inside their own cells, so the search takes the cell holding (x, y) and
  // its eight neighbours.
  for (int dj = -1; dj <= 1; ++dj)
    for (int di = -1; di <= 1; ++di) {
      const int gi = ci + di, gj = cj + dj;
      // The jitter spans 0.15 to 0.85 of a cell, which keeps points of adjacent cells from
      // touching.
      const double px = (gi + 0.15 + 0.7 * azar2(gi, gj, semilla)) * paso;
      const double py = (gj + 0.15 + 0.7 * azar2(gi, gj, semilla + 7U)) * paso;
      const double d = std::hypot(x - px, y - py);
      if (d < r.f1) {
        // The old nearest distance must move to f2 before f1 is overwritten.
        r.f2 = r.f1;
        r.f1 = d;
        r.cx = px;
        r.cy = py;
        r.id = hash2(gi, gj, semilla + 13U);
      } else if (d < r.f2) {
        r.f2 = d;
      }
    }
  return r;
}

Voronoi voronoiPeriodico(double x, double y, double pasoX, double pasoY, int nx, int ny, std::uint32_t semilla) {
  const int ci = static_cast<int>(std::floor(x / pasoX)), cj = static_cast<int>(std::floor(y / pasoY));
  Voronoi r{1e9, 1e9, 0, 0, 0};
  for (int dj = -1; dj <= 1; ++dj)
    for (int di = -1; di <= 1; ++di) {
      const int gi = ci + di, gj = cj + dj;
      // Wrapped indices feed the hashes while the position keeps gi and gj. With nx = 3, cell 3
      // copies the jitter and id of cell 0 but lies three cells further on.
      const int a = ((gi % nx) + nx) % nx, b = ((gj % ny) + ny) % ny;
      const double px = (gi + 0.15 + 0.7 * azar2(a, b, semilla)) * pasoX;
      const double py = (gj + 0.15 + 0.7 * azar2(a, b, semilla + 7U)) * pasoY;
      const double d = std::hypot(x - px, y - py);
      if (d < r.f1) {
        r.f2 = r.f1;
        r.f1 = d;
        r.cx = px;
        r.cy = py;
        r.id = hash2(a, b, semilla + 13U);
      } else if (d < r.f2) {
        r.f2 = d;
      }
    }
  return r;
}

Voronoi hexagono(double x, double y, double paso, std::uint32_t semilla) {
  // About half the square root of 3, the row spacing that puts a point's six neighbours at nearly
  // equal distance.
  const double alto = paso * 0.866;
  const int cj = static_cast<int>(std::floor(y / alto));
  Voronoi r{1e9, 1e9, 0, 0, 0};
  for (int dj = -1; dj <= 2; ++dj) {
    const int gj = cj + dj;
    // Odd rows shift by half a step; the bit test also works for negative rows, as -1 & 1 is 1.
    const double desplazamiento = (gj & 1) ? paso * 0.5 : 0.0;
    const int ci = static_cast<int>(std::floor((x - desplazamiento) / paso));
    // Points sit on the lattice corners here, so the position lies between gi = ci and ci + 1, and
    // one more is searched on either side.
    for (int di = -1; di <= 2; ++di) {
      const int gi = ci + di;
      const double px = gi * paso + desplazamiento, py = gj * alto;
      const double d = std::hypot(x - px, y - py);
      if (d < r.f1) {
        r.f2 = r.f1;
        r.f1 = d;
        r.cx = px;
        r.cy = py;
        r.id = hash2(gi, gj, semilla);
      } else if (d < r.f2) {
        r.f2 = d;
      }
    }
  }
  return r;
}

}  // namespace pintor
