// Readings of JSON values with the document's loose semantics.
#pragma once

#include <limits>
#include <optional>

#include "varnoth/reglas/json.hpp"

namespace varnoth::reglas::detalle {

/** The number a JSON value holds; absent or not a number gives nothing. */
inline std::optional<double> comoNumero(const json& o, const char* clave) {
  auto it = o.find(clave);
  if (it == o.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

/** A number field read for repair: present and a number keeps it, anything else is NaN (never sound). */
inline double numeroOSucio(const json& o, const char* clave) {
  auto v = comoNumero(o, clave);
  return v ? *v : std::numeric_limits<double>::quiet_NaN();
}

/** An optional number field: absent is nothing, present but not a number is NaN. */
inline std::optional<double> opcionalOSucio(const json& o, const char* clave) {
  auto it = o.find(clave);
  if (it == o.end()) return std::nullopt;
  return it->is_number() ? it->get<double>() : std::numeric_limits<double>::quiet_NaN();
}

/** The script engine's truth test of a value. */
bool verdadero(const json& v);

/** Number(v) of the script engine for a JSON value. */
double numeroJs(const json& v);

}  // namespace varnoth::reglas::detalle
