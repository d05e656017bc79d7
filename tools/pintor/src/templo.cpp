// The temple of Olympus at the centre of its landscape. The game cuts its
// stairs, columns, crystal, lintel, roof and back wall out of this region,
// so every part is painted inside the outline the game cuts with.
#include <cmath>

#include "paisaje.hpp"
#include "ruido.hpp"

namespace pintor {
namespace {

// Centre lines of the columns inside the temple region, in mirrored pairs from the outside in;
// each pair adds up to 221.
constexpr double columnasDelTemplo[6] = {25, 196, 48, 173, 78, 143};

void parada(cairo_pattern_t* p, double o, std::uint32_t hex) {
  const Color c = Color::hex(hex);
  cairo_pattern_add_color_stop_rgb(p, o, c.r, c.g, c.b);
}

// Fills the whole trapezoid in dark brown, then lays 3 rows of 8 lighter tiles over it. The brown
// left between tiles shows as joints.
void suelo(cairo_t* cr) {
  cairo_move_to(cr, 28, 132);
  cairo_line_to(cr, 192, 132);
  cairo_line_to(cr, 209, 167);
  cairo_line_to(cr, 11, 167);
  cairo_close_path(cr);
  rgb(cr, 0x604733);
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 131, 0, 168);
  parada(p, 0, 0xa57a55);
  parada(p, 0.42, 0xddbd99);
  parada(p, 1, 0xfff3d1);
  cairo_set_source(cr, p);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 8; ++i) {
      const double y = 133 + 11 * j;
      // Tiles widen towards the viewer around the axis x = 110. The first tile's left edge runs
      // from 110 - 4 * 20.4 = 28.4 down to 110 - 4 * 21.82 = 22.72, and the next row starts there
      // because j + b matches.
      auto x = [&](int a, int b) { return 110 + (i + a - 4) * (20.4 + 1.42 * (j + b)); };
      cairo_move_to(cr, x(0, 0), y);
      cairo_line_to(cr, x(1, 0) - 0.7, y);
      cairo_line_to(cr, x(1, 1) - 0.7, y + 10.6);
      cairo_line_to(cr, x(0, 1), y + 10.6);
      cairo_close_path(cr);
    }
  // All 24 tiles form one path and are filled together, so the gradient runs over the floor as a
  // whole and not per tile.
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Clips to the stair outline so that simple full-width bands can paint the steps. A cairo clip can
// only shrink, so the closing restore is needed or the parts painted later would be cut to the
// stairs.
void escalinata(cairo_t* cr) {
  cairo_save(cr);
  const double puntos[][2] = {{13, 167},  {207, 167}, {209, 177}, {187, 177}, {187, 180}, {165, 184},
                              {142, 184}, {142, 190}, {136, 190}, {136, 196}, {84, 196},  {84, 190},
                              {78, 190},  {78, 184},  {57, 184},  {33, 180},  {33, 177},  {11, 177}};
  cairo_move_to(cr, puntos[0][0], puntos[0][1]);
  for (const auto& p : puntos) cairo_line_to(cr, p[0], p[1]);
  cairo_close_path(cr);
  cairo_clip(cr);
  // Treads lit from above, risers in shade.
  const double escalones[][2] = {{167, 171}, {171, 177}, {177, 179}, {179, 184},
                                 {184, 186}, {186, 190}, {190, 192}, {192, 196}};
  for (int k = 0; k < 8; ++k) {
    rgb(cr, k % 2 == 0 ? 0xf6efe2 : 0xb9ad9c);
    cairo_rectangle(cr, 0, escalones[k][0], 220, escalones[k][1] - escalones[k][0]);
    cairo_fill(cr);
  }
  rgb(cr, 0x8a7d6d, 0.6);
  // Upright joints on the tall riser, which spans y = 171 to 177.
  for (double x = 20; x < 210; x += 14) cairo_rectangle(cr, x, 171, 1, 6);
  cairo_fill(cr);
  cairo_restore(cr);
}

void muroDelFondo(cairo_t* cr) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 95, 0, 166);
  parada(p, 0, 0x6f6a80);
  parada(p, 1, 0x9d96a0);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 17, 95, 186, 71);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  rgb(cr, 0x4d4a5e, 0.7);
  for (int fila = 0; fila < 7; ++fila) {
    const double y = 100 + fila * 10;
    cairo_rectangle(cr, 17, y, 186, 1);
    // Odd courses start 12 pixels later, half of the 24 pixel block length, so upright joints do
    // not line up between rows.
    for (double x = 20 + (fila % 2) * 12; x < 203; x += 24) cairo_rectangle(cr, x, y, 1, 10);
  }
  cairo_fill(cr);
  // The doorway glowing behind the crystal.
  cairo_pattern_t* puerta = cairo_pattern_create_linear(0, 104, 0, 166);
  parada(puerta, 0, 0x2a1d22);
  parada(puerta, 1, 0x6b4421);
  cairo_set_source(cr, puerta);
  cairo_move_to(cr, 94, 166);
  cairo_line_to(cr, 94, 114);
  // With y pointing down, going from PI to 2 PI passes over the top. The arch starts at (94, 114),
  // where the jamb ended, peaks at y = 98 and ends at (126, 114).
  cairo_arc(cr, 110, 114, 16, PI, 2 * PI);
  cairo_line_to(cr, 126, 166);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(puerta);
  rgb(cr, 0xd9b063);
  cairo_rectangle(cr, 17, 95, 186, 2);
  cairo_fill(cr);
}

// Traces the silhouette around x with relative steps, clips to it and paints the shading through
// that clip. The outline is 18 wide at the capital, 12 along the shaft and 20 at the base, between
// y = 95 and 167.
void columna(cairo_t* cr, double x) {
  cairo_save(cr);
  cairo_move_to(cr, x - 9, 95);
  cairo_rel_line_to(cr, 18, 0);
  cairo_rel_line_to(cr, 0, 7);
  cairo_rel_line_to(cr, -3, 5);
  cairo_rel_line_to(cr, 0, 49);
  cairo_rel_line_to(cr, 4, 6);
  cairo_rel_line_to(cr, 0, 5);
  cairo_rel_line_to(cr, -20, 0);
  cairo_rel_line_to(cr, 0, -5);
  cairo_rel_line_to(cr, 4, -6);
  cairo_line_to(cr, x - 6, 107);
  cairo_rel_line_to(cr, -3, -5);
  cairo_close_path(cr);
  cairo_clip(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x - 10, 0, x + 10, 0);
  parada(p, 0, 0x8c8580);
  parada(p, 0.3, 0xfffaf0);
  parada(p, 0.55, 0xeae2d6);
  parada(p, 1, 0x7d766f);
  cairo_set_source(cr, p);
  // Paint has no shape of its own; the clip above is what limits it to the column.
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  rgb(cr, 0x6e6660, 0.45);
  // Gives three grooves, at offsets -4, -1.3 and 1.4; the next step, 4.1, is past the limit.
  for (double f = -4; f <= 4; f += 2.7) cairo_rectangle(cr, x + f, 108, 0.8, 48);
  cairo_fill(cr);
  // Capital and base with gold rings.
  rgb(cr, 0xf3ead9);
  // Drawn 20 wide, but the clip trims it to the capital's 18. The rings and base below rely on the
  // same trimming.
  cairo_rectangle(cr, x - 10, 95, 20, 4);
  cairo_fill(cr);
  rgb(cr, 0xd8a94f);
  cairo_rectangle(cr, x - 10, 99, 20, 1.5);
  cairo_rectangle(cr, x - 10, 160, 20, 1.5);
  cairo_fill(cr);
  rgb(cr, 0xe9e0d0);
  cairo_rectangle(cr, x - 10, 162, 20, 5);
  cairo_fill(cr);
  // Removes this column's clip; without it the next column would be clipped to the overlap of the
  // two and vanish.
  cairo_restore(cr);
}

void dintelDelTemplo(cairo_t* cr) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 79, 0, 96);
  parada(p, 0, 0xfdf7ea);
  parada(p, 1, 0xb7ad9f);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);  // the context holds its own reference
  // Reaches down to y = 95.8, just past the column tops at 95, so no gap opens between columns and
  // lintel.
  cairo_rectangle(cr, 16, 79, 188, 16.8);
  cairo_fill(cr);
  rgb(cr, 0xd19d43);
  cairo_rectangle(cr, 16, 81, 188, 1.5);
  cairo_rectangle(cr, 16, 93, 188, 1.5);
  cairo_fill(cr);
  rgb(cr, 0x7f7567);
  for (double x = 22; x < 200; x += 12) cairo_rectangle(cr, x, 84, 4, 8);
  cairo_fill(cr);
  rgb(cr, 0xe0b35c);
  for (double x = 28; x < 200; x += 12) {
    // Filled one at a time, because cairo joins a new arc to the current point by a line and a
    // shared path would link the discs.
    cairo_arc(cr, x, 88, 1.5, 0, 2 * PI);
    cairo_fill(cr);
  }
}

void tejado(cairo_t* cr) {
  const double puntos[][2] = {{5, 47},   {16, 60},  {30, 47},  {59, 34},  {84, 29},  {94, 23},  {110, 2}, {126, 24},
                              {158, 34}, {186, 45}, {201, 61}, {214, 46}, {212, 67}, {210, 80}, {10, 80}, {8, 68}};
  // Kept as a function because filling clears the path, and the same outline is needed again for
  // the gilded stroke at the end.
  auto trazo = [&] {
    cairo_move_to(cr, puntos[0][0], puntos[0][1]);
    for (const auto& q : puntos) cairo_line_to(cr, q[0], q[1]);
    cairo_close_path(cr);
  };
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 2, 0, 80);
  parada(p, 0, 0xfff8ec);
  parada(p, 1, 0xc9bfae);
  cairo_set_source(cr, p);
  trazo();
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Tympanum with a golden sun.
  cairo_move_to(cr, 30, 68);
  cairo_line_to(cr, 110, 16);
  cairo_line_to(cr, 190, 68);
  cairo_close_path(cr);
  rgb(cr, 0x6f7c9c);
  cairo_fill(cr);
  rgb(cr, 0xe4b65e);
  for (int k = 0; k < 12; ++k) {
    // Twelve rays spread over the upper half circle in steps of PI / 11, from left at k = 0 to
    // right at k = 11. Each is a thin triangle 0.12 radians wide.
    const double a = PI + k * PI / 11;
    cairo_move_to(cr, 110, 56);
    cairo_line_to(cr, 110 + 26 * std::cos(a - 0.06), 56 + 26 * std::sin(a - 0.06));
    cairo_line_to(cr, 110 + 26 * std::cos(a + 0.06), 56 + 26 * std::sin(a + 0.06));
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  // The disc comes after the rays to cover the point where they meet.
  cairo_arc(cr, 110, 56, 9, 0, 2 * PI);
  rgb(cr, 0xffd982);
  cairo_fill(cr);
  // Cornice and gilded edges.
  rgb(cr, 0xf7efdf);
  cairo_rectangle(cr, 10, 69, 200, 11);
  cairo_fill(cr);
  rgb(cr, 0x9a8f80);
  for (double x = 14; x < 208; x += 7) cairo_rectangle(cr, x, 74, 3, 4);
  cairo_fill(cr);
  rgb(cr, 0xd9a84e);
  cairo_set_line_width(cr, 1.6);
  // Stroked last, so the gold edge lies on top of the cornice band.
  trazo();
  cairo_stroke(cr);
}

void cristal(cairo_t* cr) {
  // Gold pedestal.
  cairo_pattern_t* p = cairo_pattern_create_linear(91, 0, 130, 0);
  parada(p, 0, 0x9b6a26);
  parada(p, 0.4, 0xf5d88e);
  parada(p, 1, 0x8d5c1e);
  cairo_set_source(cr, p);
  cairo_move_to(cr, 101, 135);
  cairo_line_to(cr, 119, 135);
  cairo_line_to(cr, 130, 140);
  cairo_line_to(cr, 130, 154);
  cairo_line_to(cr, 119, 162);
  cairo_line_to(cr, 101, 162);
  cairo_line_to(cr, 91, 155);
  cairo_line_to(cr, 91, 140);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  rgb(cr, 0x6b4515, 0.8);
  cairo_rectangle(cr, 91, 146, 39, 1.5);
  cairo_fill(cr);
  // The crystal, in facets.
  auto faceta = [&](std::initializer_list<std::pair<double, double>> q, std::uint32_t c) {
    bool primero = true;
    for (auto [x, y] : q) {
      if (primero) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
      primero = false;
    }
    cairo_close_path(cr);
    rgb(cr, c);
    cairo_fill(cr);
  };
  // The four facets share the corner (110, 124). Those on the left are lighter than their partners
  // on the right, which gives the crystal its volume.
  faceta({{110, 102}, {97, 122}, {110, 124}}, 0xd9fbff);
  faceta({{110, 102}, {110, 124}, {123, 122}}, 0x7fd8f2);
  faceta({{97, 122}, {101, 135}, {110, 137}, {110, 124}}, 0x9fe6fa);
  faceta({{110, 124}, {110, 137}, {119, 135}, {123, 122}}, 0x3e9ccc);
  rgb(cr, 0xffffff, 0.85);
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, 110, 103);
  cairo_line_to(cr, 110, 136);
  cairo_stroke(cr);
}

}  // namespace

// Paints in the temple's own coordinates, from back to front. Columns must follow the wall, the
// lintel must cover the column tops, the roof overlaps the lintel's upper edge, and the crystal
// stands before the doorway.
void pintarTemplo(Lienzo& l, const Tema&) {
  cairo_t* cr = l.cr();
  cairo_save(cr);
  // The parts below use positions relative to the temple region; the restore at the end undoes
  // this shift for later drawing.
  cairo_translate(cr, templo.x, templo.y);
  // Shadow the temple throws on the pond behind it.
  cairo_set_source_rgba(cr, 0, 0.02, 0.08, 0.35);
  cairo_rectangle(cr, 14, 40, 196, 130);
  cairo_fill(cr);
  suelo(cr);
  escalinata(cr);
  muroDelFondo(cr);
  for (double x : columnasDelTemplo) columna(cr, x);
  dintelDelTemplo(cr);
  tejado(cr);
  cristal(cr);
  cairo_restore(cr);
}

void pintarBrilloDelTemplo(Lienzo& l) {
  cairo_t* cr = l.cr();
  // No translation is active here, so the region's origin is added by hand. Local (110, 122) lies
  // within the crystal, which spans y = 102 to 137.
  const double x = templo.x + 110, y = templo.y + 122;
  halo(cr, x, y, 46, Color{1.0, 0.7, 0.3}, 0.28);
  halo(cr, x, y, 16, Color{0.6, 0.9, 1.0}, 0.35);
}

}  // namespace pintor
