/*
 * Tells how strongly a pixel belongs to the places that get even light, as a weight from 0 to 1.
 * Two lists of rectangles are built on first use and kept for the whole run, while altars are
 * handled apart as ellipses. Distance to a shape becomes a fading weight and the strongest one
 * wins, so overlapping pieces don't add up. luzPareja builds on pisoParejo and is never below it.
 */
#include "muestras.hpp"

#include <algorithm>
#include <cmath>

#include "ruido.hpp"

namespace pintor {
namespace {

constexpr double FUNDIDO = 10;  // pixels over which the even light fades out

// Copied floor and wall passages: the copy and its fading rows above and below.
Rect vano(const Celda& c, int ancho) { return {columnaX(c.i) - ancho / 2, filaY(c.j) - 38, ancho, 76}; }

// Distance to the nearest pixel of the rectangle, 0 inside. The last column is r.x + r.w - 1, so
// with x 10 and w 5 a point at 17 is 3 away.
double fuera(const Rect& r, double x, double y) {
  const double dx = std::max({r.x - x, 0.0, x - (r.x + r.w - 1)});
  const double dy = std::max({r.y - y, 0.0, y - (r.y + r.h - 1)});
  return std::hypot(dx, dy);
}

double cercania(const std::vector<Rect>& rs, double x, double y) {
  double w = 0;
  for (const Rect& r : rs) {
    if (x < r.x - FUNDIDO || x > r.x + r.w + FUNDIDO || y < r.y - FUNDIDO || y > r.y + r.h + FUNDIDO) continue;
    w = std::max(w, 1.0 - suave(fuera(r, x, y) / FUNDIDO));
  }
  return w;
}

// Around each altar the floor is even a little beyond the cover's outline.
double cercaDeAltar(double x, double y) {
  double w = 0;
  for (const Celda& a : altares) {
    const Elipse e = coberturaDeAltar(a);
    // Turns the relative radius into rough pixels along the short axis, then moves the edge 6
    // pixels out. Straight below the centre, 33 pixels give (33/27 - 1) * 27 - 6 = 0, still fully
    // even, and 48 give 15, the end of the fade.
    const double d = (radioEnElipse(e, x, y) - 1.0) * e.ry - 6.0;
    w = std::max(w, 1.0 - suave(d / (FUNDIDO * 1.5)));
  }
  return w;
}

}  // namespace

const std::vector<Rect>& pisosCopiados() {
  static const std::vector<Rect> lista = [] {
    std::vector<Rect> v;
    for (const Punto& p : piedras) v.push_back(piedra(p));
    for (const Celda& c : muestrasPiso) v.push_back(vano(c, 53));
    v.push_back(tapaDeAltar);
    return v;
  }();
  return lista;
}

const std::vector<Rect>& murosCopiados() {
  static const std::vector<Rect> lista = [] {
    std::vector<Rect> v;
    for (const Punto& p : dinteles) v.push_back(dintel(p, true));
    for (const Punto& p : columnas) v.push_back(columna(p));
    for (const Celda& c : muestrasMuro) v.push_back(vano(c, 55));
    v.push_back(murallaAntorcha);
    v.push_back(pieAntorcha);
    v.push_back(cuadroAltar);
    return v;
  }();
  return lista;
}

Elipse coberturaDeAltar(const Celda& altar) {
  return {static_cast<double>(columnaX(altar.i)), filaY(altar.j) - 5.0, 32, 27};
}

double radioEnElipse(const Elipse& e, double x, double y) { return std::hypot((x - e.x) / e.rx, (y - e.y) / e.ry); }

double pisoParejo(int x, int y) { return std::max(cercania(pisosCopiados(), x, y), cercaDeAltar(x, y)); }

double luzPareja(int x, int y) { return std::max(pisoParejo(x, y), cercania(murosCopiados(), x, y)); }

double brilloPermitido(int x, int y) {
  // The torch wall is recognised by its corner alone, so any piece sharing that corner is left out
  // too.
  static const std::vector<Rect> sinAntorcha = [] {
    std::vector<Rect> v;
    for (const Rect& r : murosCopiados())
      if (r.x != murallaAntorcha.x || r.y != murallaAntorcha.y) v.push_back(r);
    return v;
  }();
  return 1.0 - std::max(pisoParejo(x, y), cercania(sinAntorcha, x, y));
}

bool cercaDeMuestras(double x, double y, double margen) {
  auto dentro = [&](const std::vector<Rect>& rs) {
    return std::any_of(rs.begin(), rs.end(), [&](const Rect& r) {
      return x >= r.x - margen && x < r.x + r.w + margen && y >= r.y - margen && y < r.y + r.h + margen;
    });
  };
  if (dentro(pisosCopiados()) || dentro(murosCopiados())) return true;
  return std::any_of(altares.begin(), altares.end(), [&](const Celda& a) {
    const Elipse e = coberturaDeAltar(a);
    // The same rough pixel distance as in cercaDeAltar, but as a hard limit: a margen of 12 keeps
    // things 20 pixels off the outline.
    return (radioEnElipse(e, x, y) - 1.0) * e.ry < margen + 8;
  });
}

}  // namespace pintor
