/*
 * Colours the cut edge of the terrace pixel by pixel and tells scattered decoration where it may
 * lie, with a leaf shape to draw there. The edge test works from fixed bounds and noise alone,
 * while the floor test combines the shared geometry with the reserved areas of samples, torches
 * and altars.
 */
#include "escenario.hpp"

#include <cmath>

namespace pintor {

bool bordeDeTerraza(int x, int y, Color piedra, std::uint32_t semilla, Color& c) {
  const bool dentroX = x >= bordeIzquierdo() - 7 && x < bordeDerecho() + 7;
  // The cliff under the terrace ends in a ragged edge.
  const double alto = 18 + 12 * fbm(x / 23.0, 0.5, 3, semilla + 5);
  // The cliff height depends on x alone, so each column ends at one clean depth. The colour is
  // written just when the result is true.
  if (dentroX && y >= bordeInferior() && y < bordeInferior() + alto) {
    const double v = (y - bordeInferior()) / alto;
    const double estrato = fbm(x / 60.0, y / 3.0, 3, semilla);
    c = piedra * (0.8 - 0.5 * v) * (0.8 + 0.35 * estrato);
    // Cracks recur about every 41 pixels and wander with the noise; the column after the dark one
    // is lit like an edge.
    const int grieta = (x + static_cast<int>(fbm(x / 40.0, y / 30.0, 2, semilla) * 30)) % 41;
    if (grieta == 0) c = c * 0.55;
    else if (grieta == 1) c = c * 1.15;
    if (y < bordeInferior() + 2) c = piedra * 1.05;
    if (y >= bordeInferior() + alto - 2) c = c * 0.6;
    return true;
  }
  const bool dentroY = y >= bordeSuperior() - 2 && y < bordeInferior() + 24;
  if (dentroY &&
      ((x >= bordeIzquierdo() - 7 && x < bordeIzquierdo()) || (x >= bordeDerecho() && x < bordeDerecho() + 7))) {
    c = piedra * 0.45 * (0.85 + 0.3 * fbm(x / 5.0, y / 20.0, 2, semilla + 3));
    return true;
  }
  return false;
}

bool sueloLibre(double x, double y) {
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  // The margin of 6 matches the probes below, which reach 6 pixels each way into a table read
  // without a bounds check.
  if (ix < 6 || iy < 6 || ix >= W - 6 || iy >= H - 6) return false;
  const auto& g = geometria();
  for (int d = -6; d <= 6; d += 3)
    if (g.clase(ix + d, iy) != Clase::piso || g.clase(ix, iy + d) != Clase::piso) return false;
  if (cercaDeMuestras(x, y, 8) || bajoUnAdorno(ix, iy)) return false;
  const int i = g.columnaDe(ix), j = g.filaDe(iy + 7);
  for (int dj = -1; dj <= 1; ++dj)
    for (int di = -1; di <= 1; ++di) {
      const int a = i + di, b = j + dj;
      if (a < 0 || b < 0 || a >= ANCHO || b >= ALTO) continue;
      if (std::abs(x - columnaX(a)) < 10 && std::abs(y - (filaY(b) - 7)) < 10) return false;
    }
  return true;
}

void hoja(cairo_t* cr, double x, double y, double ang, double largo, Color c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, ang);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, largo * 0.3, -largo * 0.35, largo * 0.7, -largo * 0.3, largo, 0);
  cairo_curve_to(cr, largo * 0.7, largo * 0.3, largo * 0.3, largo * 0.35, 0, 0);
  rgb(cr, c);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace pintor
