/*
 * Wraps a cairo image surface that can be drawn on through its context or accessed directly as
 * 32-bit pixels, and exports it as PNG or lossy WebP. The two kinds of access must be kept in
 * step: call leer() before reading pixels directly and tocar() after writing them, before cairo
 * draws again. The WebP path goes through rgb(), which flushes by itself.
 */
#include "lienzo.hpp"

#include <webp/encode.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace pintor {
namespace {
std::uint32_t aByte(double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
}  // namespace

Lienzo::Lienzo(int ancho, int alto)
    : ancho_(ancho), alto_(alto), sup_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ancho, alto)) {
  // Cairo reports a failed creation through the status, not a null pointer.
  if (cairo_surface_status(sup_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo surface");
  cr_ = cairo_create(sup_);
  cairo_set_source_rgb(cr_, 0, 0, 0);
  cairo_paint(cr_);
}

Lienzo::~Lienzo() {
  cairo_destroy(cr_);
  cairo_surface_destroy(sup_);
}

void Lienzo::leer() { cairo_surface_flush(sup_); }
void Lienzo::tocar() { cairo_surface_mark_dirty(sup_); }

// Coordinates are not checked, and alpha is dropped. Rows are found by the stride, in bytes, which
// may exceed the width times four.
Color Lienzo::pixel(int x, int y) const {
  const auto* fila =
      cairo_image_surface_get_data(sup_) + static_cast<std::size_t>(y) * cairo_image_surface_get_stride(sup_);
  const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(fila)[x];
  return Color::hex(p & 0xFFFFFF);
}

// Always stores an opaque pixel, so the colour needs no premultiplying by alpha. The caller keeps
// x and y in range.
void Lienzo::poner(int x, int y, Color c) {
  auto* fila = cairo_image_surface_get_data(sup_) + static_cast<std::size_t>(y) * cairo_image_surface_get_stride(sup_);
  reinterpret_cast<std::uint32_t*>(fila)[x] = 0xFF000000U | aByte(c.r) << 16 | aByte(c.g) << 8 | aByte(c.b);
}

std::vector<std::uint8_t> Lienzo::rgb() {
  leer();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(ancho_) * alto_ * 3);
  const auto* datos = cairo_image_surface_get_data(sup_);
  const int paso = cairo_image_surface_get_stride(sup_);
  for (int y = 0; y < alto_; ++y) {
    const auto* fila = reinterpret_cast<const std::uint32_t*>(datos + static_cast<std::size_t>(y) * paso);
    for (int x = 0; x < ancho_; ++x) {
      const std::uint32_t p = fila[x];
      // The output has no row padding: in an image 10 wide, pixel (2, 1) starts at byte 36.
      auto* d = &bytes[(static_cast<std::size_t>(y) * ancho_ + x) * 3];
      d[0] = (p >> 16) & 255;
      d[1] = (p >> 8) & 255;
      d[2] = p & 255;
    }
  }
  return bytes;
}

std::vector<std::uint8_t> Lienzo::webp(float calidad) {
  const auto bytes = rgb();
  WebPConfig config;
  WebPPicture imagen;
  if (!WebPConfigInit(&config) || !WebPPictureInit(&imagen)) throw std::runtime_error("libwebp");
  config.quality = calidad;
  config.method = 6;
  config.sns_strength = 60;
  config.filter_strength = 20;
  config.thread_level = 0;  // one thread: the same bytes every run
  imagen.width = ancho_;
  imagen.height = alto_;
  imagen.use_argb = 0;
  WebPMemoryWriter escritor;
  WebPMemoryWriterInit(&escritor);
  imagen.writer = WebPMemoryWrite;
  imagen.custom_ptr = &escritor;
  if (!WebPPictureImportRGB(&imagen, bytes.data(), ancho_ * 3)) throw std::runtime_error("webp import");
  // The result is kept until the picture and the writer's memory have been released, so a failed
  // encode throws without leaking them. The bytes must be copied out before the writer is cleared.
  const bool bien = WebPEncode(&config, &imagen);
  WebPPictureFree(&imagen);
  std::vector<std::uint8_t> salida(escritor.mem, escritor.mem + escritor.size);
  WebPMemoryWriterClear(&escritor);
  if (!bien) throw std::runtime_error("webp encode");
  return salida;
}

void Lienzo::guardarPng(const std::string& ruta) {
  leer();
  if (cairo_surface_write_to_png(sup_, ruta.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("no se pudo escribir " + ruta);
}

void escribirArchivo(const std::string& ruta, const std::vector<std::uint8_t>& bytes) {
  std::ofstream f(ruta, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("no se pudo escribir " + ruta);
}

}  // namespace pintor
