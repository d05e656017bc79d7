// Small helpers the three settings share for their surroundings.
#pragma once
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

// Every pixel the game copies as pure cobble, to keep scattered things away.
bool cercaDeMuestras(double x, double y, double margen);

}  // namespace pintor
