// Everything the game copies out of a landscape to paste somewhere else. A
// copy has to look the same wherever it lands, so these places get an even
// light and nothing scattered on them.
#pragma once
#include <vector>

#include "plano.hpp"

namespace pintor {

// Floor pasted as plain cobble: the cobble patches, the floor passages and
// the crossing that covers an unused altar.
const std::vector<Rect>& pisosCopiados();
// Pieces with walls in them: wall tops, columns, the torch wall and its
// foot, the wall passages and the altar picture.
const std::vector<Rect>& murosCopiados();

// The ellipse the game clips to when it covers an altar with cobbles or
// paints one on another cell.
struct Elipse {
  double x, y, rx, ry;
};
Elipse coberturaDeAltar(const Celda& altar);
// Where a pixel lies in it: 0 at the centre, 1 on its outline.
double radioEnElipse(const Elipse& e, double x, double y);

// 0 away from them, 1 on the floor that is copied or covers an altar (and
// just around it, so a cover meets the same floor it hides).
double pisoParejo(int x, int y);
// The same for every copied piece: where the light is the same everywhere.
double luzPareja(int x, int y);

// 1 where a torch's glow may fall: everywhere but on the copied pieces
// (except the torch wall, whose flame belongs to it).
double brilloPermitido(int x, int y);

// Every pixel the game copies, with a margin, to keep scattered things away.
bool cercaDeMuestras(double x, double y, double margen);

}  // namespace pintor
