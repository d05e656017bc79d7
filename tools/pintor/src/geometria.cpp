/*
 * Turns the plan into lookup tables, then gives every pixel its class once, so that later queries
 * are plain array reads. The column and row tables must be filled before the class pass, which
 * reads them through huella and the cell lookups. One shared instance is built on the first call
 * to geometria().
 */
#include "geometria.hpp"

namespace pintor {

Geometria::Geometria()
    : columna_(W, -1), columnaEnHilera_(W, -1), fila_(H, -1), clases_(static_cast<std::size_t>(W) * H) {
  for (int i = 0; i < ANCHO; i += 2) {
    const int x0 = columnaX(i) - MEDIO_PILAR, x1 = columnaX(i) + MEDIO_PILAR;
    for (int x = x0; x < x1; ++x) columna_[x] = i;
    if (i + 2 < ANCHO)
      for (int x = x1; x < columnaX(i + 2) - MEDIO_PILAR; ++x) columna_[x] = i + 1;
  }
  for (int i = 0; i < ANCHO; i += 2) {
    const Rect r = pilar(i);
    for (int x = r.x; x < r.x + r.w; ++x) columnaEnHilera_[x] = i;
    if (i + 1 < ANCHO)
      for (int x = columnaX(i + 1) - MEDIO_VANO; x <= columnaX(i + 1) + MEDIO_VANO; ++x) columnaEnHilera_[x] = i + 1;
  }
  for (int j = 0; j < ALTO; j += 2) {
    const int y0 = filaY(j) - MEDIO_HILERA, y1 = filaY(j) + MEDIO_HILERA;
    for (int y = y0; y < y1; ++y) fila_[y] = j;
    if (j + 2 < ALTO)
      for (int y = y1; y < filaY(j + 2) - MEDIO_HILERA; ++y) fila_[y] = j + 1;
  }
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      Clase c;
      const int i = columnaDe(x), j = filaDe(y);
      // The order matters. A footprint over rows 100 to 129 gives a top at 86 to 115 and a face at
      // 116 to 129. The raised top of the first row lies outside the maze, so it has to be caught
      // before the margin test.
      if (huella(x, y + ALZADA)) c = Clase::tope;
      else if (huella(x, y)) c = Clase::cara;
      else if (i < 0 || j < 0) c = Clase::margen;
      else if (enCamara(i, j)) c = esMuro(i, j) ? Clase::agua : Clase::puente;
      else c = Clase::piso;
      clases_[static_cast<std::size_t>(y) * W + x] = c;
    }
}

// Expects an even column; only x and width are meaningful. Inner pillars take what the 53-pixel
// gaps leave, while the outermost sides use MEDIO_PILAR.
Rect Geometria::pilar(int i) {
  const int x0 = i == 0 ? columnaX(0) - MEDIO_PILAR : columnaX(i - 1) + MEDIO_VANO + 1;
  const int x1 = i == ANCHO - 1 ? columnaX(i) + MEDIO_PILAR : columnaX(i + 1) - MEDIO_VANO;
  return {x0, 0, x1 - x0, 0};
}

bool Geometria::huella(int x, int y) const {
  const int j = filaDe(y), i = columnaEn(x, j);
  if (i < 0 || j < 0) return false;
  return esMuro(i, j) && !enCamara(i, j);
}

Pieza Geometria::pieza(int i, int j) {
  if (!esMuro(i, j) || enCamara(i, j)) return Pieza::ninguna;
  const bool iPar = i % 2 == 0, jPar = j % 2 == 0;
  if (iPar && jPar) return Pieza::pilar;
  if (jPar) return Pieza::dintel;
  if (iPar) return Pieza::columna;
  return Pieza::bloque;
}

const Geometria& geometria() {
  static const Geometria g;
  return g;
}

}  // namespace pintor
