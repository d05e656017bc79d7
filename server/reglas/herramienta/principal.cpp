// varnoth-reglas: replays duel and hunt records given as JSON lines on
// standard input and writes one JSON line per input line (see LEEME.md).
#include <iostream>
#include <string>

#include "interprete.hpp"

int main() {
  std::ios::sync_with_stdio(false);
  std::string linea;
  while (std::getline(std::cin, linea)) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    nlohmann::json respuesta;
    auto entrada = nlohmann::json::parse(linea, nullptr, false);
    if (entrada.is_discarded()) respuesta = {{"error", "no es JSON"}};
    else respuesta = varnoth::reglas::herramienta::responder(entrada);
    // Invalid UTF-8 read from a peer is replaced, never a reason to stop.
    std::cout << respuesta.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    std::cout.flush();
  }
  return 0;
}
