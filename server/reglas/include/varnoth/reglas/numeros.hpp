// The script engine's number semantics where they differ from C++'s, written
// once: every record field is an IEEE double there, and these are the only
// conversions the rules use.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace varnoth::reglas::js {

// Inline: the duel's step calls these many times.

/** floor, exact, without a library call on machines without a rounding instruction. */
inline double suelo(double v) {
  if (!(std::fabs(v) < 4503599627370496.0)) return std::floor(v);  // 2^52: already an integer, or not finite
  double t = static_cast<double>(static_cast<std::int64_t>(v));
  if (t > v) t -= 1;
  return t == 0 ? std::copysign(0.0, v) : t;
}

/** Math.round: nearest integer, exact halves toward +∞, decided on the exact double. */
inline double redondear(double v) {
  if (!std::isfinite(v)) return v;
  double r = suelo(v);
  // v − floor(v) is exact here, so an exact half is decided on the true value.
  if (v - r >= 0.5) r += 1;
  if (r == 0) return std::copysign(0.0, v);
  return r;
}

/** `v + 0`: −0 becomes +0, everything else is unchanged. */
inline double sinMenosCero(double v) { return v == 0 ? 0.0 : v; }

/** ToUint32 (`v >>> 0`): NaN and ±∞ give 0, else the integer part modulo 2^32. */
inline std::uint32_t aUint32(double v) {
  constexpr double dosALa32 = 4294967296.0;
  // The common cases first: a value already in range needs no division.
  if (v >= 0 && v < dosALa32) return static_cast<std::uint32_t>(v);
  if (v < 0 && v > -2147483649.0) return static_cast<std::uint32_t>(static_cast<std::int64_t>(v));
  if (!std::isfinite(v)) return 0;
  double m = std::fmod(std::trunc(v), dosALa32);
  if (m < 0) m += dosALa32;
  return static_cast<std::uint32_t>(m);
}

/** ToInt32 (`v | 0`). */
inline std::int32_t aInt32(double v) { return static_cast<std::int32_t>(aUint32(v)); }

/** Number.isInteger. */
inline bool esEntero(double v) { return std::isfinite(v) && std::trunc(v) == v; }

/** Math.min / Math.max of two numbers: NaN wins, and −0 is below +0. */
inline double minimo(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
  if (a == b) return std::signbit(a) ? a : b;
  return a < b ? a : b;
}
inline double maximo(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
  if (a == b) return std::signbit(a) ? b : a;
  return a > b ? a : b;
}

/** Number(texto) for a string: trimmed, empty is 0, decimal, 0x/0o/0b, Infinity; else NaN. */
double numeroDeTexto(std::string_view texto);

}  // namespace varnoth::reglas::js
