/*
 * Draws one emblem twice, as a cairo bitmap of a chosen size and as SVG text. Both take their
 * measures from the same constants in a 64-unit square, and both get the star's shading from
 * mitadesEnSombra, which hands out vertices to a callback. The gradient colours and the star
 * outline are written separately in each, so a change to one must be repeated in the other.
 */
#include "icono.hpp"

#include <cmath>
#include <sstream>

namespace pintor {
namespace {

// Shape in a 64-unit square, shared by the bitmap and the vector emblem.
constexpr double LADO = 64, ESQUINA = 13, ANILLO = 22.5, GROSOR = 3.2;
constexpr double PUNTA = 19.5, CINTURA = 8.2;

// The new sub-path keeps cairo from joining an earlier current point to the first corner; the arcs
// then link themselves with straight sides.
void cuadro(cairo_t* cr) {
  const double r = ESQUINA, a = LADO;
  cairo_new_sub_path(cr);
  cairo_arc(cr, a - r, r, r, -PI / 2, 0);
  cairo_arc(cr, a - r, a - r, r, 0, PI / 2);
  cairo_arc(cr, r, a - r, r, PI / 2, PI);
  cairo_arc(cr, r, r, r, PI, 3 * PI / 2);
  cairo_close_path(cr);
}

// Sixteen vertices, 22.5 degrees apart and starting straight up, alternate between the outer and
// inner radius.
void estrella(cairo_t* cr) {
  for (int k = 0; k < 16; ++k) {
    const double ang = -PI / 2 + k * PI / 8;
    const double r = k % 2 == 0 ? PUNTA : CINTURA;
    const double x = 32 + r * std::cos(ang), y = 32 + r * std::sin(ang);
    if (k == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// The shaded half of every point (the side away from the light), so the
// star reads as cut metal.
template <typename Punto>
void mitadesEnSombra(Punto punto) {
  // Each triangle runs from the centre to a tip and on to the next notch clockwise. The first is
  // (32, 32), (32, 12.5), (35.14, 24.42). The flag marks the vertex that opens a triangle.
  for (int k = 0; k < 8; ++k) {
    const double tip = -PI / 2 + k * PI / 4;
    punto(true, 32, 32);
    punto(false, 32 + PUNTA * std::cos(tip), 32 + PUNTA * std::sin(tip));
    punto(false, 32 + CINTURA * std::cos(tip + PI / 8), 32 + CINTURA * std::sin(tip + PI / 8));
  }
}

}  // namespace

std::unique_ptr<Lienzo> pintarIcono(int lado) {
  auto l = std::make_unique<Lienzo>(lado, lado);
  cairo_t* cr = l->cr();
  cairo_save(cr);
  // A new Lienzo is opaque black, so it is wiped to leave the area outside the rounded corners
  // transparent. The restore brings back normal drawing.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_save(cr);
  // Everything after this is in the 64-unit square, gradients and line widths included: at 128
  // pixels the scale is 2 and the ring radius 45 pixels.
  cairo_scale(cr, lado / LADO, lado / LADO);
  cuadro(cr);
  cairo_pattern_t* fondo = cairo_pattern_create_linear(0, 0, 0, LADO);
  cairo_pattern_add_color_stop_rgb(fondo, 0, 0.09, 0.16, 0.36);
  cairo_pattern_add_color_stop_rgb(fondo, 1, 0.03, 0.06, 0.17);
  cairo_set_source(cr, fondo);
  cairo_fill(cr);
  cairo_pattern_destroy(fondo);
  cairo_pattern_t* oro = cairo_pattern_create_linear(0, 10, 0, 54);
  cairo_pattern_add_color_stop_rgb(oro, 0, 1.0, 0.9, 0.55);
  cairo_pattern_add_color_stop_rgb(oro, 0.55, 0.9, 0.68, 0.25);
  cairo_pattern_add_color_stop_rgb(oro, 1, 0.72, 0.48, 0.14);
  cairo_set_source(cr, oro);
  cairo_set_line_width(cr, GROSOR);
  cairo_arc(cr, 32, 32, ANILLO, 0, 2 * PI);
  cairo_stroke(cr);
  estrella(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(oro);
  mitadesEnSombra([&](bool nuevo, double x, double y) {
    if (nuevo) {
      // Closes the previous triangle. On the first call the fill has left the path empty, so this
      // does nothing; the last triangle is closed after the loop.
      cairo_close_path(cr);
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  });
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0.35, 0.18, 0.0, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_flush(l->superficie());
  return l;
}

std::string emblemaSvg() {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(2);
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 64\" width=\"64\" height=\"64\">\n"
    << "  <defs>\n"
    << "    <linearGradient id=\"fondo\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
    << "<stop offset=\"0\" stop-color=\"#17295c\"/><stop offset=\"1\" stop-color=\"#08102b\"/></linearGradient>\n"
    << "    <linearGradient id=\"oro\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"10\" x2=\"0\" y2=\"54\">"
    << "<stop offset=\"0\" stop-color=\"#ffe58c\"/><stop offset=\".55\" stop-color=\"#e6ad40\"/>"
    << "<stop offset=\"1\" stop-color=\"#b87a24\"/></linearGradient>\n"
    << "  </defs>\n"
    << "  <rect width=\"64\" height=\"64\" rx=\"" << ESQUINA << "\" fill=\"url(#fondo)\"/>\n"
    << "  <circle cx=\"32\" cy=\"32\" r=\"" << ANILLO << "\" fill=\"none\" stroke=\"url(#oro)\" stroke-width=\""
    << GROSOR << "\"/>\n"
    << "  <path fill=\"url(#oro)\" d=\"";
  for (int k = 0; k < 16; ++k) {
    const double ang = -PI / 2 + k * PI / 8;
    const double r = k % 2 == 0 ? PUNTA : CINTURA;
    s << (k == 0 ? "M" : "L") << 32 + r * std::cos(ang) << " " << 32 + r * std::sin(ang);
  }
  s << "Z\"/>\n  <path fill=\"#5a2e00\" fill-opacity=\".35\" d=\"";
  bool primero = true;
  mitadesEnSombra([&](bool nuevo, double x, double y) {
    // SVG needs a move first, so the first triangle opens with M and later ones with ZM, which
    // closes the one before. The final Z is added below.
    s << (nuevo ? (primero ? "M" : "ZM") : "L") << x << " " << y;
    if (nuevo) primero = false;
  });
  s << "Z\"/>\n</svg>\n";
  return s.str();
}

}  // namespace pintor
