/*
 * Turns the command line into switches, and the switches into the scripts to inject. The self-test
 * switch governs both steps: without it no room code is read and no script comes out.
 */
#include "argumentos.hpp"

#include <algorithm>

namespace varnoth {

bool codigoDeSalaValido(std::string_view codigo) {
  return codigo.size() == 8 && std::all_of(codigo.begin(), codigo.end(),
                                           [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

Interruptores leerArgumentos(const std::vector<std::string>& argumentos) {
  Interruptores r;
  r.verificar = std::find(argumentos.begin(), argumentos.end(), "--verificar") != argumentos.end();
  if (!r.verificar) return r;
  constexpr std::string_view prefijo = "--sala=";
  const auto primera =
      std::find_if(argumentos.begin(), argumentos.end(), [&](const std::string& a) { return a.starts_with(prefijo); });
  // The first --sala= decides; an invalid code is dropped without a word.
  if (primera != argumentos.end()) {
    // The whole rest of the argument is the code, so "--sala=ABCD1234" passes and a ninth
    // character rejects it.
    std::string codigo = primera->substr(prefijo.size());
    if (codigoDeSalaValido(codigo)) r.sala = std::move(codigo);
  }
  return r;
}

std::vector<std::string> guionesInyectados(const Interruptores& interruptores, std::string_view guionVerificacion) {
  std::vector<std::string> guiones;
  if (!interruptores.verificar) return guiones;
  // The code is pasted in unescaped: leerArgumentos admits only capitals and digits, so no quote
  // can end the string early.
  if (interruptores.sala) guiones.push_back("window.salaPrueba='" + *interruptores.sala + "';");
  guiones.emplace_back(guionVerificacion);
  return guiones;
}

}  // namespace varnoth
