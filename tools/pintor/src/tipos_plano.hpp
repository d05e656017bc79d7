// The small records the classic board's data is written in.
#pragma once
#include <array>

namespace pintor {

struct Punto {
  int x, y;
};
struct Rect {
  int x, y, w, h;
};
struct Celda {
  int i, j;
};

// One row of positions: open east-west stretches "a-b", then the cells whose
// link south is open (the first `n` of `abajo`).
struct FilaDePasillos {
  const char* tramos;
  int n;
  std::array<int, 15> abajo;
};

}  // namespace pintor
