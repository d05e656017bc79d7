/*
 * Checks the icon by sampling pixels at every size it is painted in, and the vector emblem by
 * searching its SVG text. Both tests place things in the same 64-unit square, with the ring at
 * radius 22.5 about (32, 32).
 */
#include <gtest/gtest.h>

#include "icono.hpp"
#include "salida.hpp"

using namespace pintor;

namespace {
std::uint32_t argb(Lienzo& l, int x, int y) {
  l.leer();
  // Rows are stepped by the surface's stride, in bytes, which may exceed the width.
  const auto* fila = cairo_image_surface_get_data(l.superficie()) +
                     static_cast<std::size_t>(y) * cairo_image_surface_get_stride(l.superficie());
  return reinterpret_cast<const std::uint32_t*>(fila)[x];
}
}  // namespace

TEST(Icono, EstrellaDeOroEnUnAnilloSobreAzulConEsquinasRedondas) {
  for (int lado : ladosDelIcono) {
    auto icono = pintarIcono(lado);
    ASSERT_EQ(icono->ancho(), lado);
    EXPECT_LT(argb(*icono, 0, 0) >> 24, 8U) << lado;  // rounded corner: transparent
    // Scales the 64-unit drawing to pixels: at 128 the centre is read at 64 and the ring at 109.
    const double k = lado / 64.0;
    const Color centro = icono->pixel(static_cast<int>(32 * k), static_cast<int>(32 * k));
    EXPECT_GT(centro.r, centro.b + 0.3) << lado;  // gold star
    const Color fondo = icono->pixel(static_cast<int>(32 * k), static_cast<int>(4 * k));
    EXPECT_GT(fondo.b, fondo.r + 0.1) << lado;  // dark blue ground
    if (lado >= 128) {
      const Color anillo = icono->pixel(static_cast<int>((32 + 22.5) * k), static_cast<int>(32 * k));
      EXPECT_GT(anillo.r, anillo.b + 0.3) << lado;
    }
  }
}

TEST(Icono, ElEmblemaVectorialUsaLaMismaFigura) {
  const std::string svg = emblemaSvg();
  EXPECT_EQ(svg.rfind("<svg", 0), 0U);
  EXPECT_NE(svg.find("viewBox=\"0 0 64 64\""), std::string::npos);
  EXPECT_NE(svg.find("<circle cx=\"32\" cy=\"32\" r=\"22.50\""), std::string::npos);
  // Sixteen corners: eight points and eight waists.
  const auto d = svg.find(" d=\"");
  ASSERT_NE(d, std::string::npos);
  const std::string estrella = svg.substr(d + 4, svg.find('"', d + 4) - d - 4);
  // The first corner is the path's starting point, so sixteen corners need fifteen lines.
  EXPECT_EQ(std::count(estrella.begin(), estrella.end(), 'L'), 15);
}
