// Artemis's forest: mossy grey stone under the moon, roots and ferns around.
#include <algorithm>
#include <array>
#include <cmath>

#include "escenario.hpp"

namespace pintor {
namespace {

// Undergrowth seen from above: clumps of leaves lit by the moon from the
// upper right, darker in the hollows between them.
Color follaje(int x, int y, std::uint32_t s) {
  auto alto = [&](double u, double v) { return fbm(u / 24.0, v / 20.0, 4, s); };
  const double h = alto(x, y);
  // Compares the height two pixels down and left with the one here: where the leaves rise that
  // way, the slope faces the upper right and luz is positive.
  const double luz = (alto(x - 2, y + 2) - h) * 7.0;
  const Voronoi hoja = voronoi(x, y, 4.2, s + 2);
  const double tono = (hoja.id & 0xFFFF) / 65535.0;
  Color c = mezclar(Color::hex(0x06120a), Color::hex(0x2e5a2a), suave((h - 0.3) / 0.45));
  c = c * (0.75 + 0.5 * tono) * std::clamp(0.9 + luz, 0.45, 1.6);
  // f2 - f1 shrinks to 0 on the border between two leaves, so their edges darken toward 70% and
  // each leaf stands out.
  c = c * (0.7 + 0.3 * suave((hoja.f2 - hoja.f1) / 2.0));
  if (luz > 0.25 && tono > 0.6) c = mezclar(c, Color::hex(0x86b5a6), std::min(0.5, (luz - 0.25) * 1.5));
  return c;
}

Color margen(int x, int y, const Tema& t) {
  Color c;
  if (bordeDeTerraza(x, y, Color::hex(0x6f786a), t.semilla + 61, c)) {
    const double musgo = fbm(x / 12.0, y / 8.0, 3, t.semilla + 62);
    return mezclar(c, Color::hex(0x2f4f24), suave((musgo - 0.5) / 0.2) * 0.8);
  }
  if (y < bordeSuperior()) {
    const double v = y / 82.0;
    c = mezclar(Color::hex(0x070c22), Color::hex(0x1d3152), v);
    if (hash2(x, y, t.semilla + 63) % 1400 == 0) c = Color::hex(0xdfe8ff);
    // Height of the treeline, with broad crowns from the first noise and small notches from the
    // second. With both at 0.5 it is 44 + 13 - 7 = 50, and sky pixels below that row become
    // foliage, covering any star.
    const double copa = 44 + 26 * fbm(x / 38.0, 1.0, 4, t.semilla + 64) - 14 * fbm(x / 9.0, 2.0, 2, t.semilla + 65);
    if (y > copa) {
      c = follaje(x, y, t.semilla + 66) * (0.45 + 0.25 * (y - copa) / 40.0);
      if (y < copa + 3) c = mezclar(c, Color::hex(0x6d8fa0), 0.22 * (copa + 3 - y) / 3.0);
    }
    return c;
  }
  // The same seed offset as under the treeline, so the leaves run on without a seam where the sky
  // band ends.
  c = follaje(x, y, t.semilla + 66);
  const double d = fueraDelLaberinto(x, y);
  return c * (0.55 + 0.45 * suave(d / 40.0));
}

// Draws one stretch of root as five bent steps of 10 to 22 pixels, then continues from its tip
// with a thinner one. Called with nivel 2 and a width of 5, it draws widths 5, 3 and 1.8. The
// chain ends at nivel 0 or once the width is 1.5 or less, so nivel bounds the recursion.
void raiz(cairo_t* cr, Aleatorio& azar, double x, double y, double ang, double grosor, int nivel) {
  double cx = x, cy = y;
  cairo_move_to(cr, cx, cy);
  for (int k = 0; k < 5; ++k) {
    ang += azar.entre(-0.5, 0.5);
    const double paso = azar.entre(10, 22);
    const double nx = cx + std::cos(ang) * paso, ny = cy + std::sin(ang) * paso;
    cairo_curve_to(cr, cx + std::cos(ang + 0.4) * paso * 0.5, cy + std::sin(ang + 0.4) * paso * 0.5,
                   nx - std::cos(ang - 0.4) * paso * 0.5, ny - std::sin(ang - 0.4) * paso * 0.5, nx, ny);
    cx = nx;
    cy = ny;
  }
  cairo_set_line_width(cr, grosor);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  rgb(cr, Color::hex(0x2a1d12));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, grosor * 0.45);
  rgb(cr, Color::hex(0x6b5236));
  cairo_stroke(cr);
  if (nivel > 0 && grosor > 1.5) raiz(cr, azar, cx, cy, ang + azar.entre(-0.9, 0.9), grosor * 0.6, nivel - 1);
}

// A tree crown seen from above: a dark mass covered in leaves, the outer
// ones first, lighter on the side of the moon (upper right).
void copa(cairo_t* cr, Aleatorio& azar, double x, double y, double radio) {
  rgb(cr, Color{0, 0.02, 0}, 0.55);
  cairo_arc(cr, x - radio * 0.2, y + radio * 0.25, radio * 1.02, 0, 2 * PI);
  cairo_fill(cr);
  rgb(cr, Color::hex(0x0b1f0d));
  cairo_arc(cr, x, y, radio * 0.95, 0, 2 * PI);
  cairo_fill(cr);
  const int n = static_cast<int>(radio * 9);
  for (int k = 0; k < n; ++k) {
    const double u = 1.0 - static_cast<double>(k) / n;  // from the rim inward
    const double a = azar.entre(0, 2 * PI), d = radio * std::pow(u, 0.8) * azar.entre(0.85, 1.0);
    const double lx = std::cos(a) * d / radio, ly = std::sin(a) * d / radio;
    // (0.6, -0.8) is a unit vector to the upper right, since y grows downward. A leaf on the rim
    // facing the moon gets 0.55 + 0.45 = 1.0, one on the far rim 0.1, raised to 0.2, and one at
    // the centre 0.9.
    const double luz = std::clamp(0.55 + 0.45 * (lx * 0.6 - ly * 0.8) + 0.35 * (1 - d / radio), 0.2, 1.2);
    const Color verde = mezclar(Color::hex(0x1c4a1e), Color::hex(0x5f9a4e), azar()) * luz;
    hoja(cr, x + std::cos(a) * d, y + std::sin(a) * d, a + azar.entre(-0.8, 0.8), azar.entre(6, 11), verde);
  }
}

// A fern frond: a curved stem with leaflets shrinking toward the tip.
void helecho(cairo_t* cr, double x, double y, double ang, double largo, Color c) {
  const int pares = 9;
  for (int k = 0; k < pares; ++k) {
    const double u = (k + 0.5) / pares;
    const double curva = 0.35 * u * u;
    const double px = x + std::cos(ang + curva) * largo * u, py = y + std::sin(ang + curva) * largo * u;
    const double tam = largo * 0.28 * (1.0 - u * 0.8);
    const Color tono = c * (0.75 + 0.45 * u);
    hoja(cr, px, py, ang + curva + 1.1, tam, tono);
    hoja(cr, px, py, ang + curva - 1.1, tam, tono * 0.85);
  }
  cairo_set_line_width(cr, 1.0);
  rgb(cr, c * 0.6);
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + std::cos(ang) * largo * 0.5, y + std::sin(ang) * largo * 0.5,
                 x + std::cos(ang + 0.2) * largo * 0.8, y + std::sin(ang + 0.2) * largo * 0.8,
                 x + std::cos(ang + 0.35) * largo, y + std::sin(ang + 0.35) * largo);
  cairo_stroke(cr);
}

// Works in layers, each drawn over the last: moss by pixel, then roots, ivy, ferns, fallen leaves
// and crowns through Cairo. It runs before iluminar, which skips the margin, so what lies out
// there keeps the colours given here and must carry its own moonlight. One Aleatorio feeds all the
// Cairo layers, so adding or removing a draw shifts everything after it.
void decorar(Lienzo& l, const Tema& t) {
  const auto& g = geometria();
  // Moss on the wall tops and in the joints of the floor.
  l.leer();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Clase c = g.clase(x, y);
      if (c != Clase::tope && c != Clase::cara) continue;
      const double m = fbm(x / 16.0, y / 12.0, 4, t.semilla + 81);
      // Moss starts where the noise passes 0.52 and is full at 0.68, at 70% on a wall top and 80%
      // on a south face before the fine noise thins it.
      const double k = suave((m - 0.52) / 0.16) * (c == Clase::tope ? 0.7 : 0.8);
      if (k <= 0) continue;
      const double fino = fbm(x / 2.5, y / 2.5, 2, t.semilla + 83);
      const Color musgo = mezclar(Color::hex(0x3f6a28), Color::hex(0xa2c060), fino);
      l.poner(x, y, mezclar(l.pixel(x, y), musgo, k * (0.55 + 0.45 * fino)));
    }
  l.tocar();
  cairo_t* cr = l.cr();
  Aleatorio azar(t.semilla + 85);
  // Roots coming in from the forest up to the outer walls.
  cairo_save(cr);
  cairo_rectangle(cr, 0, bordeSuperior(), W, H - bordeSuperior());
  // A hole in the clip: the negative width runs it leftward from bordeDerecho() - 4 to
  // bordeIzquierdo() + 4, and the even-odd rule takes it out of the first rectangle. Roots can
  // thus creep 4 pixels over the walls at the sides and bottom, but no further in.
  cairo_rectangle(cr, bordeDerecho() - 4, bordeSuperior() + 6, -(bordeDerecho() - bordeIzquierdo() - 8),
                  bordeInferior() - bordeSuperior() - 10);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  for (int k = 0; k < 30; ++k) {
    const int lado = k % 3;
    double x, y, ang;
    if (lado == 0) {
      x = azar.entre(0, 60);
      y = azar.entre(100, 860);
      ang = azar.entre(-0.4, 0.4);
    } else if (lado == 1) {
      x = azar.entre(1610, 1672);
      y = azar.entre(100, 860);
      ang = PI + azar.entre(-0.4, 0.4);
    } else {
      x = azar.entre(90, 1580);
      y = azar.entre(888, 940);
      ang = -PI / 2 + azar.entre(-0.5, 0.5);
    }
    raiz(cr, azar, x, y, ang, azar.entre(3, 6), 2);
  }
  cairo_restore(cr);
  // Ivy hanging over some south faces, ferns along the edges.
  for (int k = 0; k < 420; ++k) {
    const int x = static_cast<int>(azar() * W), y = static_cast<int>(azar() * H);
    const Clase c = g.clase(x, y);
    const double ang = azar.entre(0, 2 * PI), largo = azar.entre(4, 7);
    const Color verde = mezclar(Color::hex(0x1f4a1c), Color::hex(0x5f8f3a), azar());
    // The noise gathers the ivy in patches. Five leaves turned 1.3 radians apart fan out over most
    // of a circle.
    if ((c == Clase::tope || c == Clase::cara) && fbm(x / 30.0, y / 30.0, 2, t.semilla + 87) > 0.52)
      for (int h = 0; h < 5; ++h) hoja(cr, x + azar.entre(-5, 5), y + azar.entre(-3, 6), ang + h * 1.3, largo, verde);
  }
  for (int k = 0; k < 240; ++k) {
    const double x = azar() * W, y = azar() * H;
    // fueraDelLaberinto is 0 inside, so this drops the whole maze, a 12-pixel strip around it and
    // the sky band.
    if (fueraDelLaberinto(static_cast<int>(x), static_cast<int>(y)) < 12 || y < bordeSuperior() + 20) continue;
    const Color verde = mezclar(Color::hex(0x1d4a20), Color::hex(0x6f9d4a), azar());
    const int hojas = 3 + static_cast<int>(azar() * 3);
    const double base = azar.entre(0, 2 * PI);
    for (int h = 0; h < hojas; ++h)
      helecho(cr, x, y, base + h * 2 * PI / hojas + azar.entre(-0.3, 0.3), azar.entre(16, 30), verde);
  }
  // Fallen leaves on the cobbles.
  for (int k = 0; k < 2600; ++k) {
    const double x = azar() * W, y = azar() * H;
    // 2600 is the number of tries, not of leaves: a spot that is not free is dropped and no other
    // is drawn for it.
    if (!sueloLibre(x, y)) continue;
    const Color otono = mezclar(Color::hex(0x6b4a1c), Color::hex(0xa8782a), azar());
    const Color c = azar() < 0.3 ? mezclar(Color::hex(0x3f5a22), Color::hex(0x6f8a35), azar()) : otono;
    hoja(cr, x, y, azar.entre(0, 2 * PI), azar.entre(5, 8), c);
  }
  // Old trees framing the maze, their crowns kept clear of its walls.
  const double arboles[][3] = {{22, 120, 44},   {34, 330, 38},   {18, 560, 42},   {30, 800, 40},
                               {1640, 150, 42}, {1630, 420, 36}, {1648, 640, 40}, {1636, 860, 44},
                               {300, 930, 34},  {760, 935, 30},  {1180, 930, 34}};
  for (const auto& a : arboles) copa(cr, azar, a[0], a[1], a[2]);
}

Color luzExtra(int x, int y, const Tema& t) {
  // Moonlight falling in slanted shafts through the canopy.
  const double haz = fbm((x + y * 0.6) / 260.0, 0.5, 3, t.semilla + 91);
  return Color{0.1, 0.15, 0.25} * suave((haz - 0.45) / 0.12);
}

void brillos(Lienzo& l, const Tema& t) {
  cairo_t* cr = l.cr();
  halo(cr, 1512, 30, 80, Color{0.6, 0.75, 1.0}, 0.35);
  cairo_pattern_t* luna = cairo_pattern_create_radial(1508, 26, 2, 1512, 30, 15);
  cairo_pattern_add_color_stop_rgba(luna, 0, 0.95, 0.97, 1.0, 0.95);
  cairo_pattern_add_color_stop_rgba(luna, 1, 0.7, 0.78, 0.92, 0.9);
  cairo_set_source(cr, luna);
  cairo_arc(cr, 1512, 30, 15, 0, 2 * PI);
  cairo_fill(cr);
  cairo_pattern_destroy(luna);
  // The caller sets ADD, which could only lighten the moon, so its dark spots need OVER; ADD is
  // set again for the fireflies.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  for (auto [mx, my, mr] : {std::array<double, 3>{1507, 26, 4.5}, {1517, 33, 3.5}, {1514, 23, 2.2}, {1505, 35, 2.5}}) {
    cairo_set_source_rgba(cr, 0.5, 0.58, 0.72, 0.2);
    cairo_arc(cr, mx, my, mr, 0, 2 * PI);
    cairo_fill(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  Aleatorio azar(t.semilla + 93);
  // Fireflies, kept off the cobbles the game copies.
  for (int k = 0; k < 90; ++k) {
    const double x = azar() * W, y = azar() * H;
    // The margin of 12 is wider than the halo's radius of 7, so not even the glow reaches a copied
    // piece.
    if (cercaDeMuestras(x, y, 12)) continue;
    halo(cr, x, y, 7, Color{0.75, 1.0, 0.45}, 0.35);
    cairo_set_source_rgba(cr, 0.9, 1.0, 0.6, 0.9);
    cairo_arc(cr, x, y, 1.1, 0, 2 * PI);
    cairo_fill(cr);
  }
}

}  // namespace

const Tema& temaBosque() {
  // The values follow the order of the fields in Tema, so a field added in the middle needs its
  // value at the same place here. The seed 4410 is the base for the noise above; offsets such as
  // 61 or 81 keep one pattern from repeating another.
  static const Tema t{"bosqueArtemisa",
                      4410,
                      Color::hex(0x283023),
                      Color::hex(0x555a47),
                      Color::hex(0x1c2a16),
                      Color::hex(0x8e9a88),
                      Color::hex(0x66735e),
                      Color::hex(0x4f5947),
                      0.25,
                      Labra::sillares,
                      Color::hex(0x12343a),
                      Color::hex(0x86bcc4),
                      Color{0.55, 0.64, 0.82},
                      Color{1.0, 0.62, 0.32},
                      0.9,
                      Color::hex(0x6a6f62),
                      Color::hex(0x7a6a48),
                      margen,
                      decorar,
                      luzExtra,
                      brillos,
                      false};
  return t;
}

}  // namespace pintor
