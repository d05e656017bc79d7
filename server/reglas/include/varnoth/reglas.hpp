// The game's rules for the room server: the duel, the hunt and the minotaur
// rounds, pure and without input or output, in step with the document's.
#pragma once

#include "varnoth/reglas/caceria.hpp"
#include "varnoth/reglas/cnosos.hpp"
#include "varnoth/reglas/json.hpp"
#include "varnoth/reglas/numeros.hpp"
