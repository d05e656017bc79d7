// The relief and colour of the ashlar wall, the flagstone floor, the fine
// limestone of the props, its grain, and the moss. Every field is a function
// on the torus, so every texture tiles on both axes.
#include <algorithm>
#include <cmath>

#include "lienzo.hpp"
#include "ruido.hpp"
#include "texturas.hpp"

namespace pintor {

namespace {

// Whole courses per repeat keep the top and bottom edges of the texture on a joint.
constexpr int hiladas = 6;  // stone courses per wall repeat (3.6 units)
constexpr int losasPorLado = 5;

double fraccion(double x) { return x - std::floor(x); }

// One wall course: block edges as cumulative positions in [0, 1], last = 1.
std::vector<double> bloquesDeHilada(int fila) {
  // The seed depends on the row alone, so the relief and the colour map get the same blocks on
  // every run.
  Aleatorio azar(7919U + 104729U * static_cast<std::uint32_t>(fila));
  std::vector<double> bordes{0};
  double x = 0;
  while (1 - x > 0.5) {
    x += azar.entre(0.2, 0.36);
    bordes.push_back(x);
  }
  // the rest becomes one or two blocks, never a sliver
  if (1 - x > 0.3) bordes.push_back(x + (1 - x) / 2);
  bordes.push_back(1);
  return bordes;
}

struct Bloque {
  double borde;  // distance to the nearest joint, in pixels
  // Shared by every pixel of the block; it keys the block's random height and its tone.
  std::uint32_t id;
};

// Finds the course from v, shifts u by that course's own offset, and looks the result up among the
// block edges. The shift wraps, so a block cut by the right edge of the picture goes on at the
// left.
Bloque bloqueDePared(double u, double v, int lado) {
  // Built on the first call and kept, since this runs for every pixel.
  static const auto filas = [] {
    std::vector<std::vector<double>> f;
    for (int r = 0; r < hiladas; ++r) f.push_back(bloquesDeHilada(r));
    return f;
  }();
  // The cap keeps v = 1 in the last course instead of indexing past it.
  const int r = std::min(hiladas - 1, static_cast<int>(v * hiladas));
  const double vy = v * hiladas - r;
  const double desplazamiento = azar2(r, 3, 61U);
  const double x = fraccion(u + desplazamiento);
  const auto& bordes = filas[static_cast<std::size_t>(r)];
  std::size_t b = 1;
  while (b + 1 < bordes.size() && bordes[b] <= x) ++b;
  const double du = std::min(x - bordes[b - 1], bordes[b] - x) * lado;
  // Turns a fraction of a course into pixels: 0.25 of a course at lado 1536 is 0.25 / 6 * 1536 =
  // 64.
  const double dv = std::min(vy, 1 - vy) / hiladas * lado;
  // Ids stay distinct while a course has fewer than 31 blocks: course 2, block 3 gives 65.
  return {std::min(du, dv), static_cast<std::uint32_t>(r * 31 + static_cast<int>(b))};
}

struct Losa {
  double borde;   // distance to the nearest joint, in pixels
  double ox, oy;  // offset from the stone's middle, unit coordinates
  std::uint32_t id;
};

// Scatters one stone centre in each cell of a 5 by 5 grid and gives the point to the nearest
// centre, so the joints run midway between neighbours. It searches two cells each way to find the
// two nearest.
Losa losaDePiso(double u, double v, int lado) {
  const int n = losasPorLado;
  const int ci = static_cast<int>(std::floor(u * n));
  const int cj = static_cast<int>(std::floor(v * n));
  double f1 = 1e9, f2 = 1e9;
  double p1x = 0, p1y = 0, p2x = 0, p2y = 0;
  std::uint32_t id = 0;
  for (int dj = -2; dj <= 2; ++dj) {
    for (int di = -2; di <= 2; ++di) {
      const int i = ci + di, j = cj + dj;
      // Only the random lookup uses wrapped indices; the position keeps the raw ones. Cell -1 thus
      // borrows the random values of cell 4 but lies left of 0, which makes the stones match
      // across the edges.
      const int wi = ((i % n) + n) % n, wj = ((j % n) + n) % n;
      const double px = (i + 0.18 + 0.64 * azar2(wi, wj, 401U)) / n;
      const double py = (j + 0.18 + 0.64 * azar2(wi, wj, 409U)) / n;
      const double d = (px - u) * (px - u) + (py - v) * (py - v);
      if (d < f1) {
        // The old nearest must move to second place before it is overwritten.
        f2 = f1, p2x = p1x, p2y = p1y;
        f1 = d, p1x = px, p1y = py;
        id = static_cast<std::uint32_t>(wj * n + wi);
      } else if (d < f2) {
        f2 = d, p2x = px, p2y = py;
      }
    }
  }
  // exact distance to the bisector of the two nearest stones
  const double sep = std::hypot(p2x - p1x, p2y - p1y);
  // With centres 0.2 apart and the point 0.04 from the first on the line between them, (0.0256 -
  // 0.0016) / 0.4 = 0.06, the way left to the midpoint. The floor of 1e-9 avoids a division by
  // zero.
  const double borde = (f2 - f1) / (2 * std::max(1e-9, sep)) * lado;
  return {borde, u - p1x, v - p1y, id};
}

// 0 in the joint, rising over `bisel` pixels to 1 on the face.
double perfil(double borde, double junta, double bisel) { return suave((borde - junta) / bisel); }

Color tonoPiedra(std::uint32_t id, std::uint32_t semilla) {
  static const Color tonos[] = {Color::hex(0xb9ab93), Color::hex(0xa89c87), Color::hex(0xc2b59c),
                                Color::hex(0x9d927f), Color::hex(0xb3a083), Color::hex(0xaaa496)};
  // The same id and seed give the same tone, so a stone is one colour throughout; neighbours may
  // share one.
  return tonos[mezclar(id * 2654435761U + semilla) % 6];
}

}  // namespace

Campo alturaPared(int lado) {
  Campo h(lado);
  // Pixel measures are given for a 1536 picture and scaled by k, so at 768 a joint of 4.5 becomes
  // 2.25 and the look holds.
  const double k = lado / 1536.0;
  for (int y = 0; y < lado; ++y) {
    for (int x = 0; x < lado; ++x) {
      const double u = (x + 0.5) / lado, v = (y + 0.5) / lado;
      // joints wander a little so the courses are not ruled
      const double temblor = (fbmCiclico(u, v, 24, 3, 5U) - 0.5) * 7 * k;
      const Bloque b = bloqueDePared(u, v, lado);
      const double cara = 0.66 + 0.12 * azar2(static_cast<int>(b.id), 1, 17U) + 0.16 * fbmCiclico(u, v, 12, 5, 23U);
      const double picado =
          0.1 * fbmCiclico(u, v, 96, 3, 29U) + 0.05 * suave((ruidoCiclico(u, v, 160, 37U) - 0.62) / 0.2);
      // Without the wander and at k = 1, the height is that of the joint up to 4.5 pixels from its
      // middle and that of the face from 20.5 on.
      const double filo = perfil(b.borde + temblor, 4.5 * k, 16 * k);
      h.at(x, y) = static_cast<float>(limitar(mezcla(0.06 + 0.04 * fbmCiclico(u, v, 64, 2, 31U), cara - picado, filo)));
    }
  }
  return h;
}

Campo alturaPiso(int lado) {
  Campo h(lado);
  const double k = lado / 1536.0;
  for (int y = 0; y < lado; ++y) {
    for (int x = 0; x < lado; ++x) {
      const double u = (x + 0.5) / lado, v = (y + 0.5) / lado;
      const double temblor = (fbmCiclico(u, v, 20, 3, 41U) - 0.5) * 9 * k;
      const Losa l = losaDePiso(u, v, lado);
      const double ax = azar2(static_cast<int>(l.id), 2, 43U) - 0.5;
      const double ay = azar2(static_cast<int>(l.id), 3, 47U) - 0.5;
      // Tilts each flagstone about its centre, where the term is zero. The factor losasPorLado
      // turns the offset into cell units: ax = 0.5 and ox = 0.1 add 0.5 * 0.05 * 5 = 0.125.
      const double inclinada = 0.5 * (ax * l.ox + ay * l.oy) * losasPorLado;
      const double cara = 0.62 + 0.14 * azar2(static_cast<int>(l.id), 1, 53U) + inclinada +
                          0.14 * fbmCiclico(u, v, 10, 5, 59U) - 0.08 * fbmCiclico(u, v, 80, 3, 63U);
      const double filo = perfil(l.borde + temblor, 6 * k, 20 * k);
      h.at(x, y) = static_cast<float>(limitar(mezcla(0.03 + 0.05 * fbmCiclico(u, v, 48, 2, 61U), cara, filo)));
    }
  }
  return h;
}

Campo alturaGrano(int lado) {
  Campo h(lado);
  for (int y = 0; y < lado; ++y) {
    for (int x = 0; x < lado; ++x) {
      const double u = (x + 0.5) / lado, v = (y + 0.5) / lado;
      const double poros = fbmCiclico(u, v, 128, 2, 71U);
      // The weights add up to 1, so the sum stays within the range of the noise and needs no
      // clamp.
      h.at(x, y) = static_cast<float>(0.6 * fbmCiclico(u, v, 32, 4, 67U) + 0.4 * poros);
    }
  }
  return h;
}

namespace {
// Clamps before converting, because the tint factors can pass 1: an unclamped 1.2 would become 306
// and wrap to 50.
void poner(Imagen& img, int x, int y, Color c) {
  auto* p = img.en(x, y);
  p[0] = static_cast<std::uint8_t>(std::lround(limitar(c.r) * 255));
  p[1] = static_cast<std::uint8_t>(std::lround(limitar(c.g) * 255));
  p[2] = static_cast<std::uint8_t>(std::lround(limitar(c.b) * 255));
}
}  // namespace

// Expects the field from alturaPared. It calls bloqueDePared again with the same coordinates and
// size, so each tone covers exactly the block that was raised.
Imagen colorPared(const Campo& h) {
  const int lado = h.lado;
  Imagen img(lado);
  const Color mortero = Color::hex(0x4a4036);
  for (int y = 0; y < lado; ++y) {
    for (int x = 0; x < lado; ++x) {
      const double u = (x + 0.5) / lado, v = (y + 0.5) / lado;
      const Bloque b = bloqueDePared(u, v, lado);
      const double alto = h.at(x, y);
      const double mancha = fbmCiclico(u, v, 8, 5, 83U);
      Color piedra = tonoPiedra(b.id, 89U) * (0.72 + 0.42 * mancha + 0.12 * (ruidoCiclico(u, v, 256, 91U) - 0.5));
      // damp, darker stone towards the foot of every course
      const double hilada = v * hiladas - std::floor(v * hiladas);
      piedra = piedra * (0.88 + 0.12 * (1 - hilada));
      // Mortar is chosen by height, not by distance: full at 0.1 or lower, gone from 0.55 up. The
      // joint floor reaches at most 0.1, so it is all mortar, while deep pits in a face can take a
      // little.
      const double enJunta = 1 - suave((alto - 0.1) / 0.45);
      Color c = mezclar(piedra, mortero, enJunta);
      c = c * (0.8 + 0.3 * alto);
      poner(img, x, y, c);
    }
  }
  return img;
}

Imagen colorPiso(const Campo& h) {
  const int lado = h.lado;
  Imagen img(lado);
  const Color tierra = Color::hex(0x3b3127);
  for (int y = 0; y < lado; ++y) {
    for (int x = 0; x < lado; ++x) {
      const double u = (x + 0.5) / lado, v = (y + 0.5) / lado;
      const Losa l = losaDePiso(u, v, lado);
      const double alto = h.at(x, y);
      const double gastado = fbmCiclico(u, v, 6, 5, 97U);
      Color piedra = tonoPiedra(l.id, 101U) * Color{0.92, 0.9, 0.86} *
                     (0.62 + 0.48 * gastado + 0.12 * (ruidoCiclico(u, v, 256, 99U) - 0.5));
      // Small where the noise crosses 0.5, which happens along thin lines; those are darkened by
      // up to a tenth, fading out 0.125 away from the crossing.
      const double vetas = std::abs(fbmCiclico(u, v, 16, 3, 103U) - 0.5);
      piedra = piedra * (0.9 + 0.1 * suave(vetas * 8));
      const double enJunta = 1 - suave((alto - 0.06) / 0.4);
      poner(img, x, y, mezclar(piedra, tierra, enJunta) * (0.82 + 0.26 * alto));
    }
  }
  return img;
}

Imagen colorCaliza(int lado) {
  Imagen img(lado);
  // a mid buff, not a near white: the hand torch comes within a pace of this stone
  const Color base = Color::hex(0xaea696);
  for (int y = 0; y < lado; ++y) {
    for (int x = 0; x < lado; ++x) {
      const double u = (x + 0.5) / lado, v = (y + 0.5) / lado;
      const double nube = fbmCiclico(u, v, 6, 5, 107U);
      const double grano = ruidoCiclico(u, v, 384, 109U);
      // The same crossing of 0.5 draws the veins here, but thinner: they are gone once the noise
      // is 1/30 away.
      const double veta = 1 - suave(std::abs(fbmCiclico(u, v, 4, 4, 113U) - 0.5) * 30);
      Color c = base * (0.78 + 0.3 * nube + 0.1 * (grano - 0.5));
      c = mezclar(c, Color::hex(0x7b705d), 0.35 * veta);
      poner(img, x, y, c);
    }
  }
  return img;
}

Imagen colorMusgo(int lado) {
  Imagen img(lado);
  const Color musgo = Color::hex(0x3f6a24), tierra = Color::hex(0x5e4630), liquen = Color::hex(0xa9a474);
  for (int y = 0; y < lado; ++y) {
    for (int x = 0; x < lado; ++x) {
      const double u = (x + 0.5) / lado, v = (y + 0.5) / lado;
      const double m = fbmCiclico(u, v, 5, 5, 127U);
      const double l = fbmCiclico(u, v, 20, 3, 131U);
      const double fibra = ruidoCiclico(u, v, 192, 137U);
      // Soil below 0.42, moss above 0.58, and a soft blend between them.
      Color c = mezclar(tierra, musgo * (0.75 + 0.5 * fibra), suave((m - 0.42) / 0.16));
      // Laid after the moss, so lichen covers soil and moss alike, from 0.62 up and at most 80 per
      // cent.
      c = mezclar(c, liquen, 0.8 * suave((l - 0.62) / 0.06));
      poner(img, x, y, c * (0.85 + 0.3 * fbmCiclico(u, v, 40, 2, 139U)));
    }
  }
  return img;
}

}  // namespace pintor
