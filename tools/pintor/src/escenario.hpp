// Small helpers the three settings share for their surroundings.
#pragma once
#include "muestras.hpp"
#include "paisaje.hpp"
#include "ruido.hpp"

namespace pintor {

// Rows and columns that bound the maze's outer walls on the picture.
constexpr int bordeIzquierdo() { return 79; }
constexpr int bordeDerecho() { return 1593; }
constexpr int bordeSuperior() { return 82; }
constexpr int bordeInferior() { return 864; }

// The maze stands on a raised terrace: its cut edge below and on the sides.
// Returns true and the colour when the pixel is on that edge.
bool bordeDeTerraza(int x, int y, Color piedra, std::uint32_t semilla, Color& c);

// Open floor where a small thing may lie: away from walls, the pieces the
// game copies, the torches and altars, and the middle of every cell.
bool sueloLibre(double x, double y);

// A small leaf-shaped blade (leaves, petals).
void hoja(cairo_t* cr, double x, double y, double ang, double largo, Color c);

}  // namespace pintor
