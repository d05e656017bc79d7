#include "escenario.hpp"

#include <cmath>

namespace pintor {

bool bordeDeTerraza(int x, int y, Color piedra, std::uint32_t semilla, Color& c) {
  const bool dentroX = x >= bordeIzquierdo() - 7 && x < bordeDerecho() + 7;
  // The cliff under the terrace ends in a ragged edge.
  const double alto = 18 + 12 * fbm(x / 23.0, 0.5, 3, semilla + 5);
  if (dentroX && y >= bordeInferior() && y < bordeInferior() + alto) {
    const double v = (y - bordeInferior()) / alto;
    const double estrato = fbm(x / 60.0, y / 3.0, 3, semilla);
    c = piedra * (0.8 - 0.5 * v) * (0.8 + 0.35 * estrato);
    const int grieta = (x + static_cast<int>(fbm(x / 40.0, y / 30.0, 2, semilla) * 30)) % 41;
    if (grieta == 0) c = c * 0.55;
    else if (grieta == 1) c = c * 1.15;
    if (y < bordeInferior() + 2) c = piedra * 1.05;
    if (y >= bordeInferior() + alto - 2) c = c * 0.6;
    return true;
  }
  const bool dentroY = y >= bordeSuperior() - 2 && y < bordeInferior() + 24;
  if (dentroY && ((x >= bordeIzquierdo() - 7 && x < bordeIzquierdo()) ||
                  (x >= bordeDerecho() && x < bordeDerecho() + 7))) {
    c = piedra * 0.45 * (0.85 + 0.3 * fbm(x / 5.0, y / 20.0, 2, semilla + 3));
    return true;
  }
  return false;
}

bool cercaDeMuestras(double x, double y, double margen) {
  auto dentro = [&](Rect r) {
    return x >= r.x - margen && x < r.x + r.w + margen && y >= r.y - margen && y < r.y + r.h + margen;
  };
  for (const Punto& p : piedras)
    if (dentro(piedra(p))) return true;
  for (const Celda& c : muestrasPiso)
    if (dentro({columnaX(c.i) - 27, filaY(c.j) - 38, 55, 76})) return true;
  return false;
}

}  // namespace pintor
