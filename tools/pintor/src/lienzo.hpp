// An opaque drawing surface (Cairo image) with pixel access and the WebP and
// PNG writers the tool needs.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pintor {

struct Color {
  double r = 0, g = 0, b = 0;
  static Color hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
  }
  Color operator*(double k) const { return {r * k, g * k, b * k}; }
  Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b}; }
  Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b}; }
  double luminancia() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};
inline Color mezclar(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr double PI = 3.14159265358979323846;

inline void rgb(cairo_t* cr, Color c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }
inline void rgb(cairo_t* cr, std::uint32_t hex, double a = 1) { rgb(cr, Color::hex(hex), a); }

class Lienzo {
 public:
  Lienzo(int ancho, int alto);
  ~Lienzo();
  Lienzo(const Lienzo&) = delete;
  Lienzo& operator=(const Lienzo&) = delete;

  int ancho() const { return ancho_; }
  int alto() const { return alto_; }
  cairo_t* cr() { return cr_; }
  cairo_surface_t* superficie() { return sup_; }

  // Direct pixel access; call tocar() after writing, leer() before reading.
  void leer();
  void tocar();
  Color pixel(int x, int y) const;
  void poner(int x, int y, Color c);

  // Tightly packed RGB or RGBA bytes (unpremultiplied).
  std::vector<std::uint8_t> rgb();
  std::vector<std::uint8_t> webp(float calidad);
  void guardarPng(const std::string& ruta);

 private:
  int ancho_, alto_;
  cairo_surface_t* sup_;
  cairo_t* cr_;
};

void escribirArchivo(const std::string& ruta, const std::vector<std::uint8_t>& bytes);

}  // namespace pintor
