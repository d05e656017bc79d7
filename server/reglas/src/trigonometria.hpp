// sin, cos and atan2 built only from +, −, ×, ÷ (correctly rounded on every
// machine), in the same kernels and the same order as the document's, so a
// duel gives the same bits here as in every browser and web view. Inline: the
// duel's step calls them many times.
#pragma once

#include <cmath>
#include <limits>

#include "varnoth/reglas/numeros.hpp"

namespace varnoth::reglas::trig {

namespace nucleo {

constexpr double infinito = std::numeric_limits<double>::infinity();

// π/2 in parts of 33 bits (the product with a small integer is exact) with
// their tails, and 2/π.
constexpr double invPio2 = 6.36619772367581382433e-1;
constexpr double pio2_1 = 1.57079632673412561417;
constexpr double pio2_2 = 6.0771005063039659766e-11;
constexpr double pio2_2t = 2.02226624879595063154e-21;
constexpr double piCuartos = 7.85398163397448278999e-1;
constexpr double dosPi = 6.283185307179586;
// Past this a heading is not a real one (a damaged record): it is first taken
// modulo 2π, which is exact, so the reduction below stays exact too.
constexpr double grande = 823549.6654187478;

constexpr double S1 = -1.66666666666666324348e-1;
constexpr double S2 = 8.33333333332248946124e-3;
constexpr double S3 = -1.98412698298579493134e-4;
constexpr double S4 = 2.75573137070700676789e-6;
constexpr double S5 = -2.50507602534068634195e-8;
constexpr double S6 = 1.58969099521155010221e-10;
constexpr double C1 = 4.16666666666666019037e-2;
constexpr double C2 = -1.38888888888741095749e-3;
constexpr double C3 = 2.48015872894767294178e-5;
constexpr double C4 = -2.75573143513906633035e-7;
constexpr double C5 = 2.0875723212981748279e-9;
constexpr double C6 = -1.13596475577881948265e-11;
constexpr double pequeno = 7.450580596923828e-9;  // 2^-27

inline double nucleoSeno(double x, double y) {
  if (std::fabs(x) < pequeno) return x;
  double z = x * x;
  double v = z * x;
  double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
  if (y == 0) return x + v * (S1 + z * r);
  return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

inline double nucleoCoseno(double x, double y) {
  if (std::fabs(x) < pequeno) return 1;
  double z = x * x;
  double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
  double hz = 0.5 * z;
  double w = 1 - hz;
  return w + (((1 - w) - hz) + (z * r - x * y));
}

struct Reducido {
  int n;  // quadrant, 0–3
  double y0, y1;
};

inline Reducido reducir(double entrada) {
  double x = entrada;
  if (std::fabs(x) > grande) x = std::fmod(x, dosPi);
  double ax = std::fabs(x);
  if (ax <= piCuartos) return {0, x, 0};
  double fn = js::suelo(ax * invPio2 + 0.5);
  double t = ax - fn * pio2_1;
  double w1 = fn * pio2_2;
  double r = t - w1;
  double w = fn * pio2_2t - ((t - r) - w1);
  double y0 = r - w;
  double y1 = (r - y0) - w;
  int n = static_cast<int>(fn) & 3;  // fn < 2^20 here
  if (x < 0) return {(4 - n) % 4, -y0, -y1};
  return {n, y0, y1};
}

constexpr double atanAlto[] = {4.63647609000806093515e-1, 7.85398163397448278999e-1, 9.82793723247329054082e-1,
                               1.570796326794896558};
constexpr double atanBajo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17, 1.39033110312309984516e-17,
                               6.12323399573676603587e-17};
constexpr double AT0 = 3.33333333333329318027e-1;
constexpr double AT1 = -1.99999999998764832476e-1;
constexpr double AT2 = 1.42857142725034663711e-1;
constexpr double AT3 = -1.1111110405462355788e-1;
constexpr double AT4 = 9.09088713343650656196e-2;
constexpr double AT5 = -7.69187620504482999495e-2;
constexpr double AT6 = 6.66107313738753120669e-2;
constexpr double AT7 = -5.83357013379057348645e-2;
constexpr double AT8 = 4.97687799461593236017e-2;
constexpr double AT9 = -3.6531572744216915527e-2;
constexpr double AT10 = 1.62858201153657823623e-2;
constexpr double pi = 3.141592653589793116;
constexpr double piBajo = 1.2246467991473531772e-16;

/** atan of a number that is not negative (NaN passes through). */
inline double arcoTangente(double x) {
  if (x != x) return x;
  if (x >= 7.378697629483821e19) return atanAlto[3] + atanBajo[3];  // 2^66
  int id;
  double t = x;
  if (x < 0.4375) {
    if (x < 1.862645149230957e-9) return x;  // 2^-29
    id = -1;
  } else if (x < 1.1875) {
    if (x < 0.6875) {
      id = 0;
      t = (2 * x - 1) / (2 + x);
    } else {
      id = 1;
      t = (x - 1) / (x + 1);
    }
  } else if (x < 2.4375) {
    id = 2;
    t = (x - 1.5) / (1 + 1.5 * x);
  } else {
    id = 3;
    t = -1 / x;
  }
  double z = t * t;
  double w = z * z;
  // The series split into its odd and even terms.
  double s1 = z * (AT0 + w * (AT2 + w * (AT4 + w * (AT6 + w * (AT8 + w * AT10)))));
  double s2 = w * (AT1 + w * (AT3 + w * (AT5 + w * (AT7 + w * AT9))));
  if (id < 0) return t - t * (s1 + s2);
  return atanAlto[id] - ((t * (s1 + s2) - atanBajo[id]) - t);
}

}  // namespace nucleo

using namespace nucleo;

inline double seno(double x) {
  if (!(std::fabs(x) < infinito)) return std::numeric_limits<double>::quiet_NaN();
  Reducido r = reducir(x);
  switch (r.n) {
    case 0:
      return nucleoSeno(r.y0, r.y1);
    case 1:
      return nucleoCoseno(r.y0, r.y1);
    case 2:
      return -nucleoSeno(r.y0, r.y1);
    default:
      return -nucleoCoseno(r.y0, r.y1);
  }
}

inline double coseno(double x) {
  if (!(std::fabs(x) < infinito)) return std::numeric_limits<double>::quiet_NaN();
  Reducido r = reducir(x);
  switch (r.n) {
    case 0:
      return nucleoCoseno(r.y0, r.y1);
    case 1:
      return -nucleoSeno(r.y0, r.y1);
    case 2:
      return -nucleoCoseno(r.y0, r.y1);
    default:
      return nucleoSeno(r.y0, r.y1);
  }
}

/** sin and cos of the same angle, sharing one reduction: the same bits as seno and coseno. */
inline void senoYCoseno(double x, double& s, double& c) {
  if (!(std::fabs(x) < infinito)) {
    s = c = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  Reducido r = reducir(x);
  double ks = nucleoSeno(r.y0, r.y1), kc = nucleoCoseno(r.y0, r.y1);
  switch (r.n) {
    case 0:
      s = ks, c = kc;
      break;
    case 1:
      s = kc, c = -ks;
      break;
    case 2:
      s = -ks, c = -kc;
      break;
    default:
      s = -kc, c = ks;
  }
}

inline double arcoTangente2(double y, double x) {
  if (x != x || y != y) return x + y;
  bool negY = std::signbit(y);
  bool negX = std::signbit(x);
  if (y == 0) {
    if (!negX) return y;
    return negY ? -pi : pi;
  }
  if (x == 0) return negY ? -atanAlto[3] : atanAlto[3];
  bool infX = std::isinf(x);
  bool infY = std::isinf(y);
  double z;
  if (infX) {
    if (infY) z = negX ? 3 * piCuartos : piCuartos;
    else z = negX ? pi : 0;
    return negY ? -z : z;
  }
  if (infY) return negY ? -atanAlto[3] : atanAlto[3];
  z = arcoTangente(std::fabs(y / x));
  if (negX) z = pi - (z - piBajo);
  return negY ? -z : z;
}

}  // namespace varnoth::reglas::trig
