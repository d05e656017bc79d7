// Helpers shared by the rules' tests: reading JSON lines and comparing values.
#pragma once

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace varnoth::reglas::pruebas {

using json = nlohmann::json;

inline std::vector<json> leerLineas(const std::string& ruta) {
  std::vector<json> lineas;
  std::ifstream archivo(ruta);
  std::string linea;
  while (std::getline(archivo, linea))
    if (!linea.empty()) lineas.push_back(json::parse(linea));
  return lineas;
}

/**
 * The first difference between two JSON values as "path: a ≠ b", or empty.
 * Numbers compare by value (1 and 1.0 are the same double); keys in any order.
 */
inline std::string diferencia(const json& a, const json& b, const std::string& ruta = "") {
  if (a.is_number() && b.is_number()) {
    double x = a.get<double>(), y = b.get<double>();
    if (x == y || (std::isnan(x) && std::isnan(y))) return "";
    return ruta + ": " + a.dump() + " ≠ " + b.dump();
  }
  if (a.type() != b.type()) return ruta + ": " + a.dump() + " ≠ " + b.dump();
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto otro = b.find(it.key());
      if (otro == b.end()) return ruta + "." + it.key() + ": falta a la derecha";
      auto d = diferencia(it.value(), *otro, ruta + "." + it.key());
      if (!d.empty()) return d;
    }
    for (auto it = b.begin(); it != b.end(); ++it)
      if (!a.contains(it.key())) return ruta + "." + it.key() + ": falta a la izquierda";
    return "";
  }
  if (a.is_array()) {
    if (a.size() != b.size())
      return ruta + ": " + std::to_string(a.size()) + " elementos ≠ " + std::to_string(b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
      auto d = diferencia(a[k], b[k], ruta + "[" + std::to_string(k) + "]");
      if (!d.empty()) return d;
    }
    return "";
  }
  return a == b ? "" : ruta + ": " + a.dump() + " ≠ " + b.dump();
}

}  // namespace varnoth::reglas::pruebas
