// Records read and written as the document's JSON. Doubles are written with the
// shortest text that reads back to the same bits; −0 is written as 0 and a
// non-finite number as null, as the document's JSON does.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "varnoth/reglas/caceria.hpp"
#include "varnoth/reglas/cnosos.hpp"

namespace varnoth::reglas {

using json = nlohmann::json;

/** A number as the document would write it. */
json numeroJson(double v);

/**
 * A duel record from JSON, repaired as the first step of the document would
 * repair it (bad numbers take their start values, unknown actions become idle,
 * required optional fields are supplied). Nothing when `j` is not an object.
 */
std::optional<DueloCnosos> leerDuelo(const json& j);
json escribirDuelo(const DueloCnosos& d);

/** A hunt record from JSON, values kept as they came (repair is `reanudar`); nothing when not an object. */
std::optional<Caza> leerCaza(const json& j);
json escribirCaza(const Caza& c);

TableroCaza leerTablero(const json& j);
PlanoCaza leerPlano(const json& j);
/** Nothing when `j` is not an object. */
std::optional<HeroeCaza> leerHeroe(const json& j);
OpcionesCaza leerOpciones(const json& j);
json escribirPlan(const PlanBestia& p);

/** Shortest round-trip text of a double, as the document prints numbers. */
std::string textoNumero(double v);

}  // namespace varnoth::reglas
