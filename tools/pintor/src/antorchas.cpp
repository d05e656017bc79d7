// The 22 torches: a stone pier standing on a pillar, an iron bracket with a
// bowl, and the flame burning in front of the pier.
#include <cmath>

#include "paisaje.hpp"
#include "ruido.hpp"

namespace pintor {
namespace {

// Bottom of the pier: the lower edge of the top of the pillar it stands on.
int baseDelPilar(const Punto& f) {
  // Only even rows are searched, and the window of 25 to 45 pixels picks the wall row just under
  // the flame. A row centre 35 below gives f.y + 35 + 15 - 14 = f.y + 36, the same as the fallback
  // used when no row fits.
  for (int j = 0; j < ALTO; j += 2) {
    const int d = filaY(j) - f.y;
    if (d >= 25 && d <= 45) return filaY(j) + MEDIO_HILERA - ALZADA;
  }
  return f.y + 36;
}

// Adds a closed teardrop to the current path and leaves the fill to the caller. The lean shifts
// just the tip, so the foot stays in the bowl.
void gota(cairo_t* cr, double x, double base, double alto, double ancho, double ladeo) {
  cairo_move_to(cr, x, base);
  cairo_curve_to(cr, x - ancho, base - alto * 0.1, x - ancho * 0.7, base - alto * 0.6, x + ladeo, base - alto);
  cairo_curve_to(cr, x + ancho * 0.7, base - alto * 0.6, x + ancho, base - alto * 0.1, x, base);
  cairo_close_path(cr);
}

}  // namespace

Rect pilastra(const Punto& f) {
  const int cima = f.y - 27;
  return {f.x - 20, cima, 40, baseDelPilar(f) + 2 - cima};
}

bool bajoUnAdorno(int x, int y) {
  for (const Punto& f : fuegos) {
    const Rect r = pilastra(f);
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  }
  return sobreUnAltar(x, y);
}

void pintarAntorchas(Lienzo& l, const Tema& t) {
  cairo_t* cr = l.cr();
  cairo_save(cr);
  for (const Punto& f : fuegos) {
    const double x0 = f.x - 19, x1 = f.x + 19;
    const double cima = f.y - 26, frente = f.y - 17, base = baseDelPilar(f);
    // Shadow on the pillar behind.
    rgb(cr, Color{}, 0.35);
    cairo_rectangle(cr, x0 + 3, cima + 4, 38, base - cima);
    cairo_fill(cr);
    // Cap and front of the pier.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    const Color s = t.piedraAntorcha;
    cairo_pattern_add_color_stop_rgb(p, 0, s.r * 0.75, s.g * 0.75, s.b * 0.75);
    cairo_pattern_add_color_stop_rgb(p, 0.45, s.r, s.g, s.b);
    cairo_pattern_add_color_stop_rgb(p, 1, s.r * 0.6, s.g * 0.6, s.b * 0.6);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x0, frente, 38, base - frente);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    rgb(cr, s * 1.3);
    cairo_rectangle(cr, x0 - 1, cima, 40, frente - cima);
    cairo_fill(cr);
    rgb(cr, s * 0.55);
    cairo_rectangle(cr, x0 - 1, frente - 1, 40, 2);
    cairo_fill(cr);
    // A carved panel with courses of stone.
    rgb(cr, s * 0.6);
    cairo_rectangle(cr, x0 + 5, frente + 5, 28, base - frente - 10);
    cairo_fill(cr);
    rgb(cr, s * 0.82);
    cairo_rectangle(cr, x0 + 6, frente + 6, 26, base - frente - 12);
    cairo_fill(cr);
    // Each torch gets its own generator seeded from its position, so its joints do not depend on
    // the order of the torches.
    Aleatorio azar(static_cast<std::uint32_t>(f.x * 31 + f.y) + t.semilla);
    rgb(cr, s * 0.5, 0.8);
    // For f.y = 100 and a base of 136, frente is 83 and the courses fall at 96, 105, 114 and 123.
    // Lines and joints gather in one path, painted by the single fill after the loop.
    for (double y = frente + 13; y < base - 6; y += 9) {
      cairo_rectangle(cr, x0 + 6, y, 26, 1);
      const double junta = x0 + 10 + azar() * 18;
      cairo_rectangle(cr, junta, y - 8, 1, 8);
    }
    cairo_fill(cr);
    // Iron bracket and bowl.
    const Color m = t.metal;
    rgb(cr, m * 0.6);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, f.x, f.y + 24);
    cairo_curve_to(cr, f.x - 7, f.y + 18, f.x - 5, f.y + 12, f.x, f.y + 10);
    cairo_stroke(cr);
    rgb(cr, m);
    cairo_rectangle(cr, f.x - 3, f.y + 22, 6, 5);
    cairo_fill(cr);
    // The squash turns the half circle into a bowl 18 wide and 4.5 deep. The scale can be undone
    // before the fill because cairo does not keep the path in the saved state: the finished shape
    // stays.
    cairo_save(cr);
    cairo_translate(cr, f.x, f.y + 7);
    cairo_scale(cr, 1, 0.5);
    cairo_arc(cr, 0, 0, 9, 0, PI);
    cairo_close_path(cr);
    cairo_restore(cr);
    rgb(cr, m * 0.8);
    cairo_fill(cr);
    rgb(cr, m * 1.4);
    cairo_rectangle(cr, f.x - 9, f.y + 6, 18, 1.5);
    cairo_fill(cr);
    // Soot-black niche behind the flame.
    cairo_pattern_t* hollin = cairo_pattern_create_radial(f.x, f.y - 4, 2, f.x, f.y - 4, 17);
    cairo_pattern_add_color_stop_rgba(hollin, 0, 0.02, 0.01, 0, 0.92);
    cairo_pattern_add_color_stop_rgba(hollin, 0.6, 0.02, 0.01, 0, 0.6);
    cairo_pattern_add_color_stop_rgba(hollin, 1, 0, 0, 0, 0);
    cairo_set_source(cr, hollin);
    cairo_rectangle(cr, x0, cima, 38, 30);
    cairo_fill(cr);
    cairo_pattern_destroy(hollin);
  }
  cairo_restore(cr);
}

void pintarResplandores(Lienzo& l, const Tema& t) {
  cairo_t* cr = l.cr();
  for (const Punto& f : fuegos) {
    halo(cr, f.x, f.y, 64, t.luzAntorcha, 0.22);
    halo(cr, f.x, f.y - 2, 26, t.luzAntorcha, 0.35);
  }
}

void pintarLlamas(Lienzo& l, const Tema& t) {
  cairo_t* cr = l.cr();
  const Color c = t.luzAntorcha;
  for (const Punto& f : fuegos) {
    // The lean is drawn before the sparks, so an extra draw in between would move all the sparks
    // of this torch.
    Aleatorio azar(static_cast<std::uint32_t>(f.x * 7 + f.y * 13) + t.semilla);
    const double ladeo = azar.entre(-3, 3);
    cairo_pattern_t* p = cairo_pattern_create_radial(f.x, f.y + 3, 1, f.x, f.y - 2, 17);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.8, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 0.72, 0.25, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.75, c.r, c.g * 0.55, c.b * 0.3, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g * 0.3, 0, 0);
    cairo_set_source(cr, p);
    // The drop rises from f.y + 8 to f.y - 22, but the gradient is already transparent at f.y -
    // 19, so the tip fades out instead of ending in a hard point.
    gota(cr, f.x, f.y + 8, 30, 9, ladeo);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, 1, 0.93, 0.75, 0.9);
    gota(cr, f.x, f.y + 6, 14, 4, ladeo * 0.4);
    cairo_fill(cr);
    // A few sparks rising.
    for (int k = 0; k < 4; ++k) {
      const double sx = f.x + azar.entre(-8, 8) + ladeo, sy = f.y - azar.entre(24, 44);
      cairo_set_source_rgba(cr, 1, 0.7, 0.3, azar.entre(0.35, 0.8));
      cairo_rectangle(cr, sx, sy, 1.6, 2.2);
      cairo_fill(cr);
    }
  }
}

}  // namespace pintor
