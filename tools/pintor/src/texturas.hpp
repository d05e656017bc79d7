// The nine tileable textures of the first-person maze: colour maps, and the
// height and normal maps derived from the same height fields, so that the
// relief the shading reads agrees with the picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pintor {

// A square scalar field on the torus: reads wrap on both axes.
struct Campo {
  int lado = 0;
  std::vector<float> v;
  explicit Campo(int n = 0) : lado(n), v(static_cast<std::size_t>(n) * n) {}
  float& at(int x, int y) { return v[indice(x, y)]; }
  float at(int x, int y) const { return v[indice(x, y)]; }

 private:
  std::size_t indice(int x, int y) const {
    const int xx = ((x % lado) + lado) % lado;
    const int yy = ((y % lado) + lado) % lado;
    return static_cast<std::size_t>(yy) * lado + xx;
  }
};

// Tightly packed 8-bit RGB, square.
struct Imagen {
  int lado = 0;
  std::vector<std::uint8_t> rgb;
  explicit Imagen(int n = 0) : lado(n), rgb(static_cast<std::size_t>(n) * n * 3) {}
  std::uint8_t* en(int x, int y) { return &rgb[(static_cast<std::size_t>(y) * lado + x) * 3]; }
  const std::uint8_t* en(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * lado + x) * 3]; }
};

// Periodic value noise over a lattice of `periodo` cells per unit; u, v in [0, 1).
double ruidoCiclico(double u, double v, int periodo, std::uint32_t semilla);
// Fractal sum of periodic noise, in [0, 1].
double fbmCiclico(double u, double v, int periodo, int octavas, std::uint32_t semilla);

// The relief of the ashlar wall and of the flagstones (blocks high, joints
// low, 0–1), and the fine grain of every prop.
Campo alturaPared(int lado);
Campo alturaPiso(int lado);
Campo alturaGrano(int lado);

// Colour maps painted over their own relief.
Imagen colorPared(const Campo& altura);
Imagen colorPiso(const Campo& altura);
Imagen colorCaliza(int lado);
Imagen colorMusgo(int lado);

// A tangent-space normal map (RGB = n·0.5 + 0.5, +y up the picture's rows
// decreasing) of a height field; `relieve` is the height of 1 in pixels.
Imagen normalDe(const Campo& altura, double relieve);
// The field, halved in size by averaging 2 × 2 blocks (keeps the tiling).
Campo mitad(const Campo& campo);
// The field as grey in all three channels.
Imagen gris(const Campo& campo);

// Height per pixel of full height in each normal map.
constexpr double relievePared = 9.0;
constexpr double relievePiso = 7.0;
constexpr double relieveGrano = 2.5;

struct TexturaPintada {
  std::string clave;
  Imagen imagen;
  float calidad;
};

// All nine, in the table's order: pared, relieve, altura, piso, losas,
// hendidura, caliza, grano, musgo.
std::vector<TexturaPintada> pintarTexturas();

std::vector<std::uint8_t> webpDe(const Imagen& imagen, float calidad);

}  // namespace pintor
