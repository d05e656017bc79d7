// The command-line switches: --verificar and --sala=CODE.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

struct Interruptores {
  bool verificar = false;
  // Only in a self-test run, and only a valid code.
  std::optional<std::string> sala;
};

// Exactly 8 characters, each "A"–"Z" or "0"–"9".
bool codigoDeSalaValido(std::string_view codigo);

// Every argument counts, the program path included; all others are ignored.
Interruptores leerArgumentos(const std::vector<std::string>& argumentos);

// The scripts run before the document's own, in order: the room line (when
// there is a code) and the self-test. None outside a self-test run.
std::vector<std::string> guionesInyectados(const Interruptores& interruptores, std::string_view guionVerificacion);

}  // namespace varnoth
