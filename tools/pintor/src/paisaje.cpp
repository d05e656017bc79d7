/*
 * Paints one landscape by running the shared painters in a fixed order on a single canvas. Stone,
 * decorations, torches and altars come first because iluminar multiplies the colours already
 * there; the temple and the glowing things come after it and keep their own. The glow is added to
 * the picture, and only the output of pintarResplandores passes through the mask that spares the
 * copied pieces.
 */
#include "paisaje.hpp"

#include <cmath>

#include "muestras.hpp"

namespace pintor {
namespace {

void pintarBase(Lienzo& l, const Tema& t) {
  const auto& g = geometria();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) l.poner(x, y, materialDelLaberinto(x, y, g.clase(x, y), t));
  l.tocar();
}

// Where the flames' glow may fall (see brilloPermitido).
cairo_surface_t* mascaraDeBrillo() {
  cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, W, H);
  cairo_surface_flush(m);
  unsigned char* datos = cairo_image_surface_get_data(m);
  // Cairo may pad each row, so rows are found by the stride and not by W.
  const int paso = cairo_image_surface_get_stride(m);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      datos[static_cast<std::size_t>(y) * paso + x] =
          static_cast<unsigned char>(std::lround(255.0 * brilloPermitido(x, y)));
  cairo_surface_mark_dirty(m);
  return m;
}

}  // namespace

// Draws with the context's current operator and replaces its source.
void halo(cairo_t* cr, double x, double y, double radio, Color c, double fuerza) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radio);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, fuerza);
  cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, fuerza * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, radio, 0, 2 * PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

std::unique_ptr<Lienzo> pintarPaisaje(const Tema& tema) {
  auto l = std::make_unique<Lienzo>(W, H);
  pintarBase(*l, tema);
  if (tema.decorar) tema.decorar(*l, tema);
  pintarAntorchas(*l, tema);
  pintarAltares(*l, tema);
  iluminar(*l, tema);
  if (tema.conTemplo) pintarTemplo(*l, tema);
  cairo_t* cr = l->cr();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  // The halos gather in a group of their own, so the mask dims them without touching the picture
  // below.
  cairo_push_group(cr);
  pintarResplandores(*l, tema);
  cairo_pop_group_to_source(cr);
  cairo_surface_t* mascara = mascaraDeBrillo();
  cairo_mask_surface(cr, mascara, 0, 0);
  cairo_surface_destroy(mascara);
  pintarLlamas(*l, tema);
  pintarLucesDeAltar(*l, tema);
  if (tema.conTemplo) pintarBrilloDelTemplo(*l);
  if (tema.brillos) tema.brillos(*l, tema);
  cairo_restore(cr);
  cairo_surface_flush(l->superficie());
  return l;
}

}  // namespace pintor
