// Olympus: white marble above a sea of clouds at dawn, gold on the stone.
#include <cmath>

#include "escenario.hpp"

namespace pintor {
namespace {

// Colours one pixel of cloud by its noise density: shadow blue at 0.25 or below, cream at 0.75 or
// above. sol sets how much gold the lit edges may take.
Color nubes(int x, int y, std::uint32_t s, double sol) {
  const double n = fbm(x / 95.0, y / 42.0, 5, s);
  // The same noise read four pixels higher. Where it is thinner than at this pixel, the cloud's
  // top edge is here and catches the sun.
  const double arriba = fbm(x / 95.0, (y - 4) / 42.0, 5, s);
  const Color sombra = Color::hex(0x8f99cc), luz = Color::hex(0xfff3e2), oro = Color::hex(0xffd49a);
  Color c = mezclar(sombra, luz, suave((n - 0.25) / 0.5));
  // A density step of 0.05 gives 0.45 gold before sol is applied. The cap comes before that
  // product, so sol is the largest share gold can reach.
  if (n > arriba) c = mezclar(c, oro, std::min(1.0, (n - arriba) * 9) * sol);
  return c;
}

// The terrace edge wins, then the sky above the maze, and clouds fill the rest.
Color margen(int x, int y, const Tema& t) {
  Color c;
  if (bordeDeTerraza(x, y, Color::hex(0xe3dccf), t.semilla + 61, c)) return c;
  if (y < bordeSuperior()) {
    const double v = y / 82.0;
    // The exponent keeps the blue longer: halfway down, at v = 0.5, only about 0.38 of the horizon
    // colour is mixed in.
    c = mezclar(Color::hex(0x3f6cb1), Color::hex(0xf5d6a6), std::pow(v, 1.4));
    const double n = fbm(x / 140.0, y / 18.0, 5, t.semilla + 63);
    const double nube = suave((n - 0.5) / 0.25) * (0.35 + 0.65 * v);
    c = mezclar(c, mezclar(Color::hex(0xfbe6c8), Color::hex(0xffffff), n), nube);
    // Distant summits on the horizon of clouds.
    const double cima = 62 - 22 * std::pow(fbm(x / 160.0, 3.0, 4, t.semilla + 65), 2.2) * 2.2;
    if (y > cima) c = mezclar(Color::hex(0x9aa3cf), Color::hex(0xd9c2c8), (y - cima) / 30.0);
    // Clouds cover the mountain feet from y = 66 to 82. They share their seed with the clouds
    // painted outside the sky band, so the shapes carry on across the border.
    if (y > 66) c = mezclar(c, nubes(x, y, t.semilla + 67, 1.0), (y - 66) / 16.0);
    return c;
  }
  c = nubes(x, y, t.semilla + 67, 0.8);
  // The terrace's shadow on the clouds.
  const double d = fueraDelLaberinto(x, y);
  return c * (0.62 + 0.38 * suave(d / 45.0));
}

void decorar(Lienzo& l, const Tema& t) {
  // A gilded moulding along the upper edge of every south face.
  const auto& g = geometria();
  l.leer();
  // Starts at row 1 because the row above is read; the test two rows up has its own y > 1 guard.
  // The first row of a face turns gold and the second is darkened as the moulding's shadow.
  for (int y = 1; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (g.clase(x, y) == Clase::cara && g.clase(x, y - 1) == Clase::tope)
        l.poner(x, y, mezclar(l.pixel(x, y), Color::hex(0xd9a84e), 0.85));
      else if (g.clase(x, y) == Clase::cara && y > 1 && g.clase(x, y - 2) == Clase::tope)
        l.poner(x, y, l.pixel(x, y) * 0.7);
  l.tocar();
  cairo_t* cr = l.cr();
  // A gilded boss on every pillar cap.
  for (int j = 0; j < ALTO; j += 2)
    for (int i = 0; i < ANCHO; i += 2) {
      if (Geometria::pieza(i, j) != Pieza::pilar) continue;
      // The cap is drawn ALZADA pixels above the pillar's place on the plan, so the boss is raised
      // by the same amount.
      const double x = columnaX(i), y = filaY(j) - ALZADA;
      rgb(cr, Color::hex(0x8a6a2e));
      cairo_arc(cr, x + 0.6, y + 0.8, 4.2, 0, 2 * PI);
      cairo_fill(cr);
      rgb(cr, Color::hex(0xe6bd63));
      cairo_arc(cr, x, y, 3.6, 0, 2 * PI);
      cairo_fill(cr);
      rgb(cr, Color::hex(0xfff0be));
      cairo_arc(cr, x - 1.1, y - 1.1, 1.2, 0, 2 * PI);
      cairo_fill(cr);
    }
  // Laurel leaves and petals the wind brought up from the offerings.
  Aleatorio azar(t.semilla + 75);
  for (int k = 0; k < 1800; ++k) {
    const double x = azar() * W, y = azar() * H;
    if (!sueloLibre(x, y)) continue;
    const bool petalo = azar() < 0.45;
    // Only the chosen branch draws a number, so petals and leaves both use one draw for their
    // shade.
    const Color c = petalo ? mezclar(Color::hex(0xd98aa0), Color::hex(0xf4c4cf), azar())
                           : mezclar(Color::hex(0x4f6a2a), Color::hex(0x7f9a48), azar());
    hoja(cr, x, y, azar.entre(0, 2 * PI), petalo ? azar.entre(3.5, 5) : azar.entre(5, 7.5), c);
  }
}

Color luzExtra(int x, int y, const Tema& t) {
  // Dawn light from above the maze, warmer near the sky, in broad rays
  // falling from the sun on the horizon.
  const double v = std::max(0.0, 1.0 - y / 900.0);
  // The quotient is constant along lines through (1180, -60), so noise over it fans out as rays:
  // (1240, 0) and (1300, 60) both give 3. The halo in brillos uses the same x of 1180, so move
  // both together.
  const double rayo = fbm((x - 1180) / std::max(60.0, y + 60.0) * 3.0, 0.5, 2, t.semilla + 73);
  return Color{0.1, 0.07, 0.02} * v + Color{0.12, 0.09, 0.04} * suave((rayo - 0.45) / 0.2);
}

void brillos(Lienzo& l, const Tema& t) {
  cairo_t* cr = l.cr();
  halo(cr, 1180, 58, 90, Color{1.0, 0.8, 0.5}, 0.35);
  Aleatorio azar(t.semilla + 71);
  for (int k = 0; k < 70; ++k) {
    const double x = azar() * W, y = azar() * H;
    const double r = azar.entre(0.6, 1.6);
    // Motes closer than 6 to the maze are dropped, leaving its surfaces unmarked; the count of 70
    // is therefore an upper limit.
    if (fueraDelLaberinto(static_cast<int>(x), static_cast<int>(y)) < 6) continue;
    cairo_set_source_rgba(cr, 1, 0.92, 0.7, azar.entre(0.3, 0.7));
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    cairo_fill(cr);
  }
}

}  // namespace

// Built once, on the first call, then shared by reference. The values are matched to Tema's
// members by position, so inserting or swapping one shifts the meaning of the others.
const Tema& temaOlimpo() {
  static const Tema t{"olimpo",
                      1207,
                      Color::hex(0x444757),
                      Color::hex(0x7a7a88),
                      Color::hex(0x2b2b38),
                      Color::hex(0xeee9df),
                      Color::hex(0xb9b2ad),
                      Color::hex(0xa8a096),
                      0.45,
                      Labra::sillares,
                      Color::hex(0x2f6aa0),
                      Color::hex(0xb8e4f5),
                      Color{0.72, 0.74, 0.86},
                      Color{1.0, 0.66, 0.34},
                      0.85,
                      Color::hex(0xa0988c),
                      Color::hex(0xc99a48),
                      margen,
                      decorar,
                      luzExtra,
                      brillos,
                      true};
  return t;
}

}  // namespace pintor
