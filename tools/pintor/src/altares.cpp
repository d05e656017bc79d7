// The four corner altars: a round stone dais with a ring of runes and a blue
// flame in its basin (the light the game covers once an altar is lit).
#include <cmath>

#include "muestras.hpp"
#include "paisaje.hpp"

namespace pintor {
namespace {

void elipse(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  cairo_restore(cr);
}

// A round back stone behind the dais fills the top of the outline the game
// covers and copies, so the altar picture never carries the wall behind it.
void espaldar(cairo_t* cr, const Celda& c, Color s) {
  const Elipse e = coberturaDeAltar(c);
  cairo_save(cr);
  elipse(cr, e.x, e.y, e.rx, e.ry);
  cairo_clip(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, e.y - e.ry, 0, e.y);
  cairo_pattern_add_color_stop_rgb(p, 0, s.r * 0.95, s.g * 0.95, s.b * 0.95);
  cairo_pattern_add_color_stop_rgb(p, 1, s.r * 0.5, s.g * 0.5, s.b * 0.5);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, e.x - e.rx, e.y - e.ry, 2 * e.rx, e.ry);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // A lit rim along its top and a carved arch below it.
  cairo_set_line_width(cr, 2);
  rgb(cr, s * 1.2);
  elipse(cr, e.x, e.y, e.rx - 1, e.ry - 1);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.4);
  rgb(cr, Color{0.3, 0.45, 0.62});
  cairo_arc(cr, e.x, e.y, e.ry - 8, PI * 1.1, PI * 1.9);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

bool sobreUnAltar(int x, int y) {
  for (const Punto& a : anillos) {
    const double u = (x - a.x) / 34.0, v = (y - a.y - 7) / 24.0;
    if (u * u + v * v <= 1) return true;
  }
  return false;
}

void pintarAltares(Lienzo& l, const Tema& t) {
  cairo_t* cr = l.cr();
  const Color s = t.muro * 0.72;
  for (const Celda& c : altares) espaldar(cr, c, s);
  for (const Punto& a : anillos) {
    const double x = a.x, y = a.y;
    rgb(cr, Color{}, 0.45);
    elipse(cr, x + 1, y + 11, 30, 16);  // inside the outline the game covers
    cairo_fill(cr);
    // Lower step: side, then top.
    rgb(cr, s * 0.42);
    elipse(cr, x, y + 10, 31, 16);
    cairo_fill(cr);
    rgb(cr, s * 0.78);
    elipse(cr, x, y + 6, 31, 16);
    cairo_fill(cr);
    // Twelve studs round the rim.
    rgb(cr, s * 1.1);
    for (int k = 0; k < 12; ++k) {
      const double ang = k * PI / 6;
      elipse(cr, x + 28 * std::cos(ang), y + 6 + 14.2 * std::sin(ang), 1.6, 1.1);
      cairo_fill(cr);
    }
    // Upper drum.
    rgb(cr, s * 0.5);
    elipse(cr, x, y + 5, 23, 12);
    cairo_fill(cr);
    rgb(cr, s * 0.98);
    elipse(cr, x, y + 1, 23, 12);
    cairo_fill(cr);
    // Carved ring and the dark basin.
    rgb(cr, Color{0.3, 0.45, 0.62});
    cairo_set_line_width(cr, 1.6);
    elipse(cr, x, y + 1, 17, 8.6);
    cairo_stroke(cr);
    for (int k = 0; k < 8; ++k) {
      const double ang = k * PI / 4 + PI / 8;
      elipse(cr, x + 17 * std::cos(ang), y + 1 + 8.6 * std::sin(ang), 1.8, 1.2);
      cairo_fill(cr);
    }
    rgb(cr, Color{0.04, 0.05, 0.09});
    elipse(cr, x, y + 1, 9, 5);
    cairo_fill(cr);
  }
}

void pintarLucesDeAltar(Lienzo& l, const Tema&) {
  cairo_t* cr = l.cr();
  const Color azul{0.12, 0.42, 1.0};
  for (const Punto& a : anillos) {
    halo(cr, a.x, a.y + 3, 24, azul, 0.4);
    halo(cr, a.x, a.y - 2, 20, azul, 0.45);
    // Glow along the carved ring.
    cairo_set_source_rgba(cr, 0.15, 0.55, 1.0, 0.55);
    cairo_set_line_width(cr, 1.2);
    elipse(cr, a.x, a.y + 1, 17, 8.6);
    cairo_stroke(cr);
    // The blue flame.
    cairo_pattern_t* p = cairo_pattern_create_radial(a.x, a.y, 1, a.x, a.y - 4, 16);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.3, 0.78, 1.0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.08, 0.4, 1.0, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.3, 1.0, 0);
    cairo_set_source(cr, p);
    cairo_move_to(cr, a.x, a.y + 4);
    cairo_curve_to(cr, a.x - 9, a.y + 2, a.x - 5, a.y - 8, a.x, a.y - 18);
    cairo_curve_to(cr, a.x + 5, a.y - 8, a.x + 9, a.y + 2, a.x, a.y + 4);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, 0.3, 0.8, 1.0, 0.9);
    elipse(cr, a.x, a.y, 3.5, 4.5);
    cairo_fill(cr);
  }
}

}  // namespace pintor
