// The script engine's number semantics where they differ from C++'s, written
// once: every record field is an IEEE double there, and these are the only
// conversions the rules use.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnoth::reglas::js {

/** Math.round: nearest integer, exact halves toward +∞, decided on the exact double. */
double redondear(double v);

/** `v + 0`: −0 becomes +0, everything else is unchanged. */
double sinMenosCero(double v);

/** ToUint32 (`v >>> 0`): NaN and ±∞ give 0, else the integer part modulo 2^32. */
std::uint32_t aUint32(double v);

/** ToInt32 (`v | 0`). */
std::int32_t aInt32(double v);

/** Number.isInteger. */
bool esEntero(double v);

/** Math.min / Math.max of two numbers: NaN wins, and −0 is below +0. */
double minimo(double a, double b);
double maximo(double a, double b);

/** Number(texto) for a string: trimmed, empty is 0, decimal, 0x/0o/0b, Infinity; else NaN. */
double numeroDeTexto(std::string_view texto);

}  // namespace varnoth::reglas::js
