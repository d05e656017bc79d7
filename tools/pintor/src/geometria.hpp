// Where the plan's walls, floor and pond land on the picture. Walls are seen
// from the south at a slight angle: a block's top is raised ALZADA pixels
// above its footprint and its south face shows where no wall follows below.
#pragma once
#include <cstdint>
#include <vector>

#include "plano.hpp"

namespace pintor {

constexpr int ALZADA = 14;        // height of a wall block on the picture
constexpr int MEDIO_PILAR = 21;   // half width of even columns (pillars, columns)
constexpr int MEDIO_HILERA = 15;  // half height of even rows (wall rows)
// In wall rows a gap between two pillars is exactly as wide as the floor the
// game copies into it, so no sliver of a removed wall stays beside a pillar.
constexpr int MEDIO_VANO = 26;

enum class Clase : std::uint8_t { margen, piso, tope, cara, agua, puente };

// Kind of wall piece a cell is, which decides how its top is drawn.
enum class Pieza : std::uint8_t { ninguna, pilar, dintel, columna, bloque };

class Geometria {
 public:
  Geometria();
  // Plan column and row under a pixel, or -1 outside the maze.
  int columnaDe(int x) const { return x < 0 || x >= W ? -1 : columna_[x]; }
  int filaDe(int y) const { return y < 0 || y >= H ? -1 : fila_[y]; }
  // Plan column under a pixel of plan row j: pillars are wider in wall rows.
  int columnaEn(int x, int j) const {
    if (x < 0 || x >= W) return -1;
    return j >= 0 && j % 2 == 0 ? columnaEnHilera_[x] : columna_[x];
  }
  // Left edge and width of the pillar of even column i in a wall row.
  static Rect pilar(int i);
  // The wall footprint (ground plan) of a pixel.
  bool huella(int x, int y) const;
  Clase clase(int x, int y) const { return clases_[static_cast<std::size_t>(y) * W + x]; }
  // The cell whose raised top covers the pixel, when it is a top.
  Celda celdaDelTope(int x, int y) const {
    const int j = filaDe(y + ALZADA);
    return {columnaEn(x, j), j};
  }
  static Pieza pieza(int i, int j);

 private:
  std::vector<int> columna_, columnaEnHilera_, fila_;
  std::vector<Clase> clases_;
};

const Geometria& geometria();

}  // namespace pintor
