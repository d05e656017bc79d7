// Stone, water and bridges of the maze, one pixel at a time, before light.
#include <algorithm>
#include <cmath>

#include "muestras.hpp"
#include "paisaje.hpp"
#include "ruido.hpp"

namespace pintor {
namespace {

bool esDe(int x, int y, Clase c) {
  if (x < 0 || y < 0 || x >= W || y >= H) return false;
  return geometria().clase(x, y) == c;
}

// The cobbles repeat (see PERIODO_X), so that the game's patches laid side
// by side continue one another's stones.
constexpr int PIEDRAS_X = 10, PIEDRAS_Y = 12;  // stones per period, each way (rows squeezed by 1.3)

Color adoquin(int x, int y, const Tema& t) {
  const double pasoX = static_cast<double>(PERIODO_X) / PIEDRAS_X;
  const double pasoY = PERIODO_Y * 1.3 / PIEDRAS_Y;
  const Voronoi v = voronoiPeriodico(x, y * 1.3, pasoX, pasoY, PIEDRAS_X, PIEDRAS_Y, t.semilla);
  const double tono = (v.id & 0xFFFF) / 65535.0;
  Color c = mezclar(t.pisoOscuro, t.pisoClaro, 0.2 + 0.7 * tono);
  // the grain repeats with the stones (38 and 35 grain cells per repeat, about 0.3 a pixel)
  c = c * (0.82 + 0.36 * fbmPeriodico(x * 38.0 / PERIODO_X, y * 35.0 / PERIODO_Y, 38, 35, 3, t.semilla + 5));
  // Broad patches of lighter and darker stone, but not on the floor the
  // game copies: that has to match any floor it is pasted on.
  c = c * mezcla(0.86 + 0.28 * fbm(x / 85.0, y / 85.0, 3, t.semilla + 9), 1.0, pisoParejo(x, y));
  // Each stone is a low dome lit from the upper left.
  const double nx = (x - v.cx) / pasoX, ny = (y * 1.3 - v.cy) / pasoY;
  const double domo = 1.0 - 0.3 * std::min(1.0, nx * nx + ny * ny) - 0.22 * (nx + ny);
  c = c * std::clamp(domo, 0.55, 1.25);
  const double junta = suave((v.f2 - v.f1 - 0.6) / 2.2);
  return mezclar(t.junta, c, junta);
}

// Marble-like veins: thin ridges of a warped noise.
double veta(int x, int y, std::uint32_t semilla) {
  const double w = fbm(x / 60.0, y / 60.0, 3, semilla) * 6.0;
  const double r = std::abs(std::sin(x / 23.0 + y / 41.0 + w));
  return std::pow(1.0 - r, 6.0);
}

Color piedraDeMuro(int x, int y, const Tema& t) {
  Color c = t.muro * (0.88 + 0.2 * fbm(x * 0.22, y * 0.22, 3, t.semilla + 21));
  c = c * (0.9 + 0.16 * fbm(x / 70.0, y / 50.0, 2, t.semilla + 23));
  return mezclar(c, t.veta, t.vetas * veta(x, y, t.semilla + 25));
}

Color tope(int x, int y, const Tema& t) {
  const auto& g = geometria();
  const Celda celda = g.celdaDelTope(x, y);
  const Pieza pieza = Geometria::pieza(celda.i, celda.j);
  Color c = piedraDeMuro(x, y, t);
  const int cx = columnaX(celda.i);
  if (pieza == Pieza::columna) {
    // A column shaft: round, fluted, in drums.
    const double u = (x - cx) / static_cast<double>(MEDIO_PILAR);
    const double redondo = std::sqrt(std::max(0.0, 1.0 - u * u * 0.92));
    double k = 0.5 + 0.5 * redondo - 0.18 * u;
    k *= 1.0 - 0.13 * std::max(0.0, std::cos(u * PI * 3.5));
    const int y0 = filaY(celda.j - 1) + MEDIO_HILERA - ALZADA;
    if ((y - y0) % 17 == 16) k *= 0.78;
    c = c * k;
  } else if (t.labra == Labra::basalto) {
    // Tops of basalt columns: packed hexagons with dark joints. Each pillar
    // cap and each lintel is a slab of its own, its hexagons laid from its
    // own corner and a joint all round, so that the game's copies of them
    // meet at a joint like here.
    const bool pilar = pieza == Pieza::pilar;
    const Rect p = Geometria::pilar(celda.i);
    const int x0 = pilar ? p.x : cx - MEDIO_VANO;
    const int ancho = pilar ? p.w : 2 * MEDIO_VANO + 1;
    const int y0 = filaY(celda.j) - MEDIO_HILERA - ALZADA;
    const double u = x - x0 + 7, w = (y - y0) * 1.3 + 6;
    const Voronoi v = hexagono(u, w, 14, t.semilla + 27 + 977U * static_cast<std::uint32_t>(celda.i * 31 + celda.j));
    const double tono = (v.id & 0xFFFF) / 65535.0;
    c = c * (0.85 + 0.3 * tono);
    const int lado = std::min(x - x0, x0 + ancho - 1 - x);
    const double borde = std::min(v.f2 - v.f1, 2.0 * lado + 0.5);
    const bool arribaIzquierda = lado == x - x0 || (u - v.cx) + (w - v.cy) < 0;
    if (borde < 3.2) c = c * (arribaIzquierda ? 1.2 : 0.82);
    if (borde < 1.1) c = c * 0.35;
  } else {
    // Lintel courses and pillar caps: cut blocks with joints.
    const int yTope = filaY(celda.j) - MEDIO_HILERA - ALZADA;
    const int v = y - yTope;
    if (pieza == Pieza::pilar) {
      const Rect p = Geometria::pilar(celda.i);
      const int u = x - p.x;
      const int borde = std::min({u, v, p.w - 1 - u, 2 * MEDIO_HILERA - 1 - v});
      if (borde < 4) c = c * ((u < 4 || v < 4) && u + v < p.w ? 1.14 : 0.8);
      else c = c * 1.04;
    } else {
      const int hilera = v / 10;
      const int desplazado = x + (hilera % 2) * 13 + static_cast<int>(azar2(hilera, celda.i, t.semilla) * 9);
      const int bloque = desplazado / 26;
      c = c * (0.9 + 0.14 * azar2(bloque, hilera * 31 + celda.j, t.semilla + 3));
      if (v % 10 == 9 || desplazado % 26 == 0) c = c * 0.72;
    }
  }
  // Rims: the north and west edges catch light, the east edge is in shade.
  if (!esDe(x, y - 1, Clase::tope) || !esDe(x, y - 2, Clase::tope)) c = c * 1.18;
  else if (!esDe(x - 1, y, Clase::tope)) c = c * 1.1;
  else if (!esDe(x + 1, y, Clase::tope) || !esDe(x + 2, y, Clase::tope)) c = c * 0.8;
  if (esDe(x, y + 1, Clase::cara)) c = c * 1.2;
  return c;
}

Color cara(int x, int y, const Tema& t) {
  const auto& g = geometria();
  int arriba = 0;  // pixels below the face's upper edge
  while (arriba < ALZADA + 2 && esDe(x, y - arriba - 1, Clase::cara)) ++arriba;
  const double bajada = arriba / static_cast<double>(ALZADA);
  Color c = mezclar(t.cara, t.muro * 0.5, 0.25) * (0.95 + 0.12 * fbm(x * 0.3, y * 0.5, 2, t.semilla + 31));
  c = c * (1.05 - 0.4 * bajada);
  // Upright joints, staggered, and a groove below the top edge.
  const int i = g.columnaDe(x);
  const int par = (x + (i % 2) * 7) % 15;
  if (par == 0) c = c * 0.7;
  if (arriba == 3) c = c * 0.78;
  return c;
}

Color agua(int x, int y, const Tema& t) {
  const double onda = fbm(x / 38.0 + fbm(x / 90.0, y / 30.0, 2, t.semilla) * 2.0, y / 11.0, 3, t.semilla + 41);
  Color c = mezclar(t.agua, t.aguaBrillo, 0.35 * onda);
  const double reflejo = std::pow(std::max(0.0, fbm(x / 21.0, y / 4.5, 2, t.semilla + 43) - 0.55) * 2.2, 2.0);
  c = mezclar(c, t.aguaBrillo, std::min(0.7, reflejo));
  // Dark just below the stone edge, a thin bright line where it meets it.
  int orilla = 99;
  for (int d = 1; d <= 6; ++d)
    if (!esDe(x, y - d, Clase::agua) || !esDe(x - d, y, Clase::agua) || !esDe(x + d, y, Clase::agua) ||
        !esDe(x, y + d, Clase::agua)) {
      orilla = d;
      break;
    }
  if (orilla <= 2) c = mezclar(c, t.aguaBrillo, 0.35);
  else if (orilla <= 6) c = c * (0.7 + 0.05 * orilla);
  return c;
}

Color puente(int x, int y, const Tema& t) {
  const int i = geometria().columnaDe(x), j = geometria().filaDe(y);
  Color c = mezclar(t.pisoClaro, t.muro, 0.35) * (0.85 + 0.2 * fbm(x * 0.25, y * 0.25, 3, t.semilla + 51));
  const bool vertical = i == CX && j != CY;
  const bool horizontal = j == CY && i != CX;
  const double borde = vertical ? std::abs(x - columnaX(CX)) - 22.0 : std::abs(y - filaY(CY)) - 17.0;
  if ((vertical || horizontal) && borde > 0) return c * (borde < 2 ? 1.25 : 0.92);
  const int a = vertical ? y : x;
  if ((vertical || horizontal) && a % 10 == 0) c = c * 0.7;
  if (!vertical && !horizontal) c = adoquin(x, y, t) * 1.15;  // the island
  return c;
}

}  // namespace

Color materialDelLaberinto(int x, int y, Clase clase, const Tema& t) {
  switch (clase) {
    case Clase::piso:
      return adoquin(x, y, t);
    case Clase::tope:
      return tope(x, y, t);
    case Clase::cara:
      return cara(x, y, t);
    case Clase::agua:
      return agua(x, y, t);
    case Clase::puente:
      return puente(x, y, t);
    case Clase::margen:
      break;
  }
  return t.margen(x, y, t);
}

double fueraDelLaberinto(int x, int y) {
  const double x0 = columnaX(0) - MEDIO_PILAR, x1 = columnaX(ANCHO - 1) + MEDIO_PILAR;
  const double y0 = filaY(0) - MEDIO_HILERA - ALZADA, y1 = filaY(ALTO - 1) + MEDIO_HILERA;
  const double dx = std::max({x0 - x, 0.0, x - x1}), dy = std::max({y0 - y, 0.0, y - y1});
  return std::hypot(dx, dy);
}

}  // namespace pintor
