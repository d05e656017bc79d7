// One line of the replayer: a duel, or a hunt with a list of operations, in
// the JSON the document writes; the answer is one JSON value.
#pragma once

#include <nlohmann/json.hpp>

namespace varnoth::reglas::herramienta {

/** The answer to one input line; a line that cannot be read gives {"error": why}. */
nlohmann::json responder(const nlohmann::json& linea);

}  // namespace varnoth::reglas::herramienta
