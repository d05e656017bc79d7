// Hades: basalt under a cavern roof, rivers of fire, embers and red glow.
#include <cmath>

#include "escenario.hpp"

namespace pintor {
namespace {

// Gives each Voronoi cell one flat tone from the low 16 bits of its id, so neighbouring stones
// tend to differ, and adds fine grain from fbm. Scaling x by 0.8 makes cells about 16 / 0.8 = 20
// pixels wide and 16 high.
Color roca(int x, int y, std::uint32_t s) {
  const Voronoi v = voronoi(x * 0.8, y, 16, s);
  const double tono = (v.id & 0xFFFF) / 65535.0;
  Color c = mezclar(Color::hex(0x120a0e), Color::hex(0x3b2a2e), tono * 0.7 + 0.3 * fbm(x / 6.0, y / 6.0, 2, s + 1));
  // Zero on the line between two cells and growing towards a cell's centre, so a threshold on it
  // draws the cracks.
  const double grieta = v.f2 - v.f1;
  // A slow noise field decides where cracks burn: 0.5 or less gives cold rock, 0.65 or more full
  // fire.
  const double fuego = suave((fbm(x / 70.0, y / 70.0, 3, s + 2) - 0.5) / 0.15);
  if (grieta < 1.8) {
    const Color brasa = mezclar(Color::hex(0xff7a22), Color::hex(0x5a1006), grieta / 1.8);
    // With fuego at 0 the crack stays as rock darkened to 0.4; with 1 it is pure ember.
    c = mezclar(c * 0.4, brasa, fuego);
  }
  return c;
}

Color lava(int x, int y, std::uint32_t s) {
  // The inner noise bends the outer one by up to 1.5 lattice cells, which makes the streams
  // meander. Dividing x by 90 but y by 9 stretches them ten times wider than high.
  const double flujo = fbm(x / 90.0 + fbm(x / 40.0, y / 12.0, 3, s) * 1.5, y / 9.0, 4, s + 3);
  Color c = mezclar(Color::hex(0xb3200a), Color::hex(0xffc35a), suave((flujo - 0.35) / 0.4));
  // Floating plates of cooled crust, their rims still glowing.
  const Voronoi costra = voronoi(x, y * 1.6, 22, s + 4);
  // Stays 0 until f2 - f1 passes 1.5 and reaches 1 at 7.5, so it grows from a plate's rim to its
  // middle.
  const double dentro = suave((costra.f2 - costra.f1 - 1.5) / 6.0);
  const double hay = suave((fbm(x / 70.0, y / 20.0, 2, s + 5) - 0.48) / 0.1);
  const Color placa = mezclar(Color::hex(0x6a1a08), Color::hex(0x22100e), dentro);
  // Cover is already full at dentro 0.4, while the plate's colour is still near the red rim tone;
  // that gap makes the glowing edge. The factor 0.9 lets some lava tint through.
  return mezclar(c, placa, hay * std::min(1.0, dentro * 2.5) * 0.9);
}

// The tests run in priority order: terrace edge, cavern roof, fire river, then plain rock at the
// sides. Each band uses its own seed offset, so their patterns do not repeat each other.
Color margen(int x, int y, const Tema& t) {
  Color c;
  if (bordeDeTerraza(x, y, Color::hex(0x5a3f45), t.semilla + 61, c)) return c;
  if (y < bordeSuperior()) {
    // Rock brightens from 0.5 at the top row to 1.1 at y = 82. The glow added next is squared, so
    // at y = 41 it has a quarter of its strength.
    c = roca(x, y, t.semilla + 62) * (0.5 + 0.6 * y / 82.0);
    // Glow of the fires below on the cavern roof.
    c = c + Color{0.35, 0.07, 0.02} * std::pow(y / 82.0, 2.0);
    return c;
  }
  if (y > bordeInferior() + 24) return lava(x, y, t.semilla + 63);
  c = roca(x, y, t.semilla + 64);
  const double d = fueraDelLaberinto(x, y);
  // Two red tints are added: a faint one that fades to nothing at the bottom, and a cubic one that
  // gathers there. Halfway down the cubic one has 0.125 of its strength.
  c = c + Color{0.25, 0.05, 0.01} * (1.0 - y / 941.0) * 0.3 + Color{0.3, 0.06, 0.01} * std::pow(y / 941.0, 3.0);
  return c * (0.6 + 0.4 * suave(d / 30.0));
}

// Draws shapes with cairo first, then darkens single pixels between leer and tocar. Keep pixel and
// poner inside that pair, as the other passes do.
void decorar(Lienzo& l, const Tema& t) {
  cairo_t* cr = l.cr();
  // One generator feeds both loops below, so adding or removing a draw changes every later
  // stalactite and bone.
  Aleatorio azar(t.semilla + 81);
  // Stalactites hanging from the cavern roof.
  for (int k = 0; k < 70; ++k) {
    const double x = azar() * W, largo = azar.entre(10, 40), ancho = azar.entre(4, 11);
    cairo_move_to(cr, x - ancho, 0);
    cairo_line_to(cr, x + ancho, 0);
    cairo_line_to(cr, x + azar.entre(-2, 2), largo);
    cairo_close_path(cr);
    // The gradient ends at this stalactite's own length, so each tip reaches the red tone whatever
    // its size.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, largo);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.08, 0.04, 0.05);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.32, 0.1, 0.07);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // Bones of the fallen on the cobbles.
  for (int k = 0; k < 1100; ++k) {
    const double x = azar() * W, y = azar() * H;
    if (!sueloLibre(x, y)) continue;
    if (azar() < 0.12) {
      // A skull, looking up.
      rgb(cr, Color{}, 0.5);
      cairo_arc(cr, x + 0.8, y + 1.2, 3.6, 0, 2 * PI);
      cairo_fill(cr);
      rgb(cr, Color::hex(0xcfc3ab));
      cairo_arc(cr, x, y, 3.4, 0, 2 * PI);
      cairo_fill(cr);
      cairo_rectangle(cr, x - 2, y + 1.5, 4, 2.6);
      cairo_fill(cr);
      rgb(cr, Color::hex(0x1a0e0c));
      cairo_arc(cr, x - 1.3, y + 0.3, 0.9, 0, 2 * PI);
      cairo_fill(cr);
      cairo_arc(cr, x + 1.3, y + 0.3, 0.9, 0, 2 * PI);
      cairo_fill(cr);
      continue;
    }
    // Half a turn covers every direction, since a bone looks the same from both ends.
    const double ang = azar.entre(0, PI), largo = azar.entre(5, 9);
    // Half the bone on each side of its centre: length 8 at angle 0 gives dx = 4, with ends at x -
    // 4 and x + 4.
    const double dx = std::cos(ang) * largo / 2, dy = std::sin(ang) * largo / 2;
    const Color hueso = mezclar(Color::hex(0x9c9080), Color::hex(0xd8ccb4), azar());
    // A darker, wider stroke set slightly down and right goes first and serves as the bone's
    // shadow.
    rgb(cr, hueso * 0.5);
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, x - dx + 0.6, y - dy + 0.8);
    cairo_line_to(cr, x + dx + 0.6, y + dy + 0.8);
    cairo_stroke(cr);
    rgb(cr, hueso);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, x - dx, y - dy);
    cairo_line_to(cr, x + dx, y + dy);
    cairo_stroke(cr);
    for (double s : {-1.0, 1.0}) {
      cairo_arc(cr, x + s * dx, y + s * dy, 1.3, 0, 2 * PI);
      cairo_fill(cr);
    }
  }
  // Soot and scorch on the stone, none on the pieces the game copies.
  const auto& g = geometria();
  l.leer();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Clase c = g.clase(x, y);
      if (c == Clase::margen) continue;
      const double s = fbm(x / 55.0, y / 55.0, 3, t.semilla + 83);
      // Soot starts at noise 0.6 and peaks at 0.35 from 0.8 on. At s = 0.7 with luzPareja 0 it is
      // 0.175, leaving 0.825 of the pixel; where luzPareja is 1 there is none.
      const double hollin = 0.35 * suave((s - 0.6) / 0.2) * (1.0 - luzPareja(x, y));
      if (s > 0.6 && c != Clase::tope) l.poner(x, y, l.pixel(x, y) * (1.0 - hollin));
    }
  l.tocar();
}

Color luzExtra(int x, int y, const Tema& t) {
  (void)t;
  // Red light rising from the fire river below and the cracks at the sides.
  const double abajo = std::exp(-(bordeInferior() + 30 - y) / 170.0);
  // The nearer side decides: 1 on the border, about 0.37 at 90 pixels inside.
  const double lados = std::exp(-std::min(x - bordeIzquierdo(), bordeDerecho() - x) / 90.0);
  return Color{0.5, 0.1, 0.03} * (abajo + 0.5 * lados);
}

void brillos(Lienzo& l, const Tema& t) {
  cairo_t* cr = l.cr();
  const auto& g = geometria();
  // Embers glowing in some joints of the floor.
  l.leer();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (g.clase(x, y) != Clase::piso || cercaDeMuestras(x, y, 0)) continue;
      const double zona = fbm(x / 60.0, y / 60.0, 3, t.semilla + 95);
      // Tested before the Voronoi search, so pixels outside the glowing zones skip that dearer
      // step.
      if (zona < 0.6) continue;
      const Voronoi v = voronoi(x, y * 1.3, 12.5, t.semilla);
      const double junta = v.f2 - v.f1;
      if (junta > 1.2) continue;
      // Both factors fall to 0 at the limits tested above, so the glow has no hard edge. For zona
      // 0.66 and junta 0.6 it is 0.5 * 0.5 = 0.25.
      const double k = suave((zona - 0.6) / 0.12) * (1.0 - junta / 1.2);
      l.poner(x, y, l.pixel(x, y) + Color{0.9, 0.28, 0.05} * k);
    }
  l.tocar();
  // Centres run from x = 60 to 60 + 13 * 120 = 1620, spanning the 1672 pixel width close to the
  // bottom edge.
  for (int k = 0; k < 14; ++k) halo(cr, 60 + k * 120, 925, 110, Color{1.0, 0.35, 0.08}, 0.3);
  Aleatorio azar(t.semilla + 97);
  for (int k = 0; k < 160; ++k) {
    const double x = azar() * W, y = azar() * H;
    if (cercaDeMuestras(x, y, 10)) continue;
    cairo_set_source_rgba(cr, 1.0, azar.entre(0.35, 0.7), 0.15, azar.entre(0.4, 0.9));
    cairo_arc(cr, x, y, azar.entre(0.6, 1.5), 0, 2 * PI);
    cairo_fill(cr);
  }
}

}  // namespace

// The theme is built on the first call and later calls return the same object. Its values are
// positional, so they must follow the member order of Tema. The four functions near the end are
// handed over here because the unnamed namespace hides them from other sources.
const Tema& temaHades() {
  static const Tema t{"hades",
                      6661,
                      Color::hex(0x1f1a20),
                      Color::hex(0x463a40),
                      Color::hex(0x0d0809),
                      Color::hex(0x70728a),
                      Color::hex(0x8a5448),
                      Color::hex(0x34303c),
                      0.2,
                      Labra::basalto,
                      Color::hex(0x2a0e14),
                      Color::hex(0xb84a2a),
                      Color{0.66, 0.56, 0.62},
                      Color{1.0, 0.45, 0.2},
                      1.0,
                      Color::hex(0x4c3e46),
                      Color::hex(0x5a4a40),
                      margen,
                      decorar,
                      luzExtra,
                      brillos,
                      false};
  return t;
}

}  // namespace pintor
