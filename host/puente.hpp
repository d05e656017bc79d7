// The host side of the script bridge: decodes a command with its record of
// named arguments, checks them and runs the command.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "estado_ventana.hpp"
#include "ventana.hpp"

namespace varnoth {

struct Contexto {
  Ventana& ventana;
  EstadoVentana& estado;
  Aplicacion& app;
  std::ostream& errores;
};

struct RespuestaComando {
  bool correcta = false;
  nlohmann::json valor;  // when correcta
  std::string error;     // otherwise
};

// Runs one command. Argument errors name the argument and the command; a
// command's own failure answers with its text. An abnormal stop of a command
// escapes as an exception.
RespuestaComando despachar(std::string_view comando, const nlohmann::json& argumentos, Contexto& contexto);

// What the bridge accepts before it parses anything: a message this long or
// nested this deep is refused unread, so no page script can make the host
// recurse or allocate without bound.
inline constexpr std::size_t largoMaximoMensaje = 64 * 1024;
inline constexpr int profundidadMaxima = 16;

// The message's deepest nesting of arrays and objects (strings skipped), or
// profundidadMaxima + 1 as soon as it goes deeper.
int profundidadDe(std::string_view mensaje);

// The whole message as the page sends it, {"comando", "argumentos"}, and the
// reply as the page reads it, {"ok", "valor"} or {"ok": false, "error"}.
// Never throws: an abnormal stop becomes an error reply.
std::string atender(std::string_view mensaje, Contexto& contexto);

}  // namespace varnoth
