// Build tool: paints a stand-in application icon (a gold eight-pointed star
// in a ring on a dark blue rounded square) for a size the art lacks.
//
//   icono_provisional <lado> <salida.png>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: icono_provisional <lado> <salida.png>\n");
    return 64;
  }
  const int lado = std::atoi(argv[1]);
  if (lado < 8 || lado > 1024) return 64;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, lado, lado);
  cairo_t* g = cairo_create(s);
  const double l = lado, r = l * 0.2;
  cairo_new_sub_path(g);
  cairo_arc(g, l - r, r, r, -M_PI / 2, 0);
  cairo_arc(g, l - r, l - r, r, 0, M_PI / 2);
  cairo_arc(g, r, l - r, r, M_PI / 2, M_PI);
  cairo_arc(g, r, r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(g);
  cairo_set_source_rgb(g, 0.03, 0.06, 0.14);
  cairo_fill(g);
  const double c = l / 2;
  cairo_set_source_rgb(g, 1.0, 0.81, 0.47);
  cairo_set_line_width(g, std::max(1.0, l * 0.04));
  cairo_arc(g, c, c, l * 0.38, 0, 2 * M_PI);
  cairo_stroke(g);
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8 - M_PI / 2;
    const double d = (i % 2 == 0) ? l * 0.3 : l * 0.12;
    if (i == 0) cairo_move_to(g, c + d * std::cos(a), c + d * std::sin(a));
    else cairo_line_to(g, c + d * std::cos(a), c + d * std::sin(a));
  }
  cairo_close_path(g);
  cairo_fill(g);
  cairo_destroy(g);
  const bool bien = cairo_surface_write_to_png(s, argv[2]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return bien ? 0 : 1;
}
