/*
 * Turns a page's JSON message into a command call and its outcome into a JSON reply. atender
 * applies the size and depth limits, parses, and passes the command and its arguments to
 * despachar, which checks them with the small readers above it before calling cambiarVista or
 * resultado. Bad arguments travel as ErrorArgumento and end in despachar; other exceptions pass
 * through it and become error replies in atender.
 */
#include "puente.hpp"

#include <algorithm>
#include <optional>

#include "comandos.hpp"

namespace varnoth {

namespace {

using nlohmann::json;

// A type of its own lets despachar answer argument errors while other runtime errors from a
// command still escape.
struct ErrorArgumento : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void rechazar(std::string_view comando, std::string_view nombre, std::string_view motivo) {
  throw ErrorArgumento("argumento `" + std::string(nombre) + "` del comando `" + std::string(comando) +
                       "`: " + std::string(motivo));
}

// Returns a reference into argumentos, valid only while that object lives. A null value counts as
// present and is refused by the caller's type check, not as missing.
const json& requerido(std::string_view comando, const json& argumentos, const char* nombre) {
  const auto it = argumentos.find(nombre);
  if (it == argumentos.end()) rechazar(comando, nombre, "falta");
  return *it;
}

std::string texto(std::string_view comando, const json& argumentos, const char* nombre) {
  const json& v = requerido(comando, argumentos, nombre);
  if (!v.is_string()) rechazar(comando, nombre, "debe ser un texto");
  return v.get<std::string>();
}

bool booleano(std::string_view comando, const json& argumentos, const char* nombre) {
  const json& v = requerido(comando, argumentos, nombre);
  if (!v.is_boolean()) rechazar(comando, nombre, "debe ser verdadero o falso");
  return v.get<bool>();
}

// Missing and null both give nullopt; another type is an error and is not ignored.
std::optional<std::string> textoOpcional(std::string_view comando, const json& argumentos, const char* nombre) {
  const auto it = argumentos.find(nombre);
  if (it == argumentos.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) rechazar(comando, nombre, "debe ser un texto o null");
  return it->get<std::string>();
}

}  // namespace

RespuestaComando despachar(std::string_view comando, const json& argumentos, Contexto& c) {
  try {
    // Checked before the arguments, so an unknown command is named as such whatever came with it.
    if (comando != "cambiar_vista" && comando != "resultado") {
      return {false, nullptr, "comando desconocido: " + std::string(comando)};
    }
    if (!argumentos.is_object()) {
      throw ErrorArgumento("los argumentos del comando `" + std::string(comando) + "` deben ser un objeto");
    }
    if (comando == "cambiar_vista") {
      const std::string modo = texto(comando, argumentos, "modo");
      const ResultadoVista r = cambiarVista(c.ventana, c.estado, modo);
      if (!r.vista) return {false, nullptr, r.error};
      return {true, json::array({r.vista->mini, r.vista->grande}), {}};
    }
    // Both arguments are read before resultado is called, so a wrong detalle stops the command
    // before it has had any effect.
    const bool correcto = booleano(comando, argumentos, "correcto");
    const std::optional<std::string> detalle = textoOpcional(comando, argumentos, "detalle");
    resultado(c.app, correcto, detalle, c.errores);
    return {true, nullptr, {}};
  } catch (const ErrorArgumento& e) {
    return {false, nullptr, e.what()};
  }
}

// A single pass without recursion, so deep input costs no stack. Bracket kinds are not matched,
// and surplus closers may take nivel below zero; such text is left for the parser to refuse.
int profundidadDe(std::string_view mensaje) {
  int nivel = 0;
  int maximo = 0;
  bool enTexto = false;
  bool escape = false;
  for (const char c : mensaje) {
    if (enTexto) {
      if (escape) escape = false;
      else if (c == '\\') escape = true;
      else if (c == '"') enTexto = false;
    } else if (c == '"') {
      enTexto = true;
    } else if (c == '[' || c == '{') {
      maximo = std::max(maximo, ++nivel);
      if (maximo > profundidadMaxima) return profundidadMaxima + 1;
    } else if (c == ']' || c == '}') {
      --nivel;
    }
  }
  return maximo;
}

std::string atender(std::string_view mensaje, Contexto& contexto) {
  RespuestaComando r;
  // Declared outside the try so that the handlers can name the command; it stays empty if the stop
  // comes earlier.
  std::string comando;
  try {
    // The order matters: the length limit bounds the depth scan, and the depth limit bounds the
    // parser's nesting.
    if (mensaje.size() > largoMaximoMensaje) {
      r = {false, nullptr, "mensaje del puente demasiado largo"};
    } else if (profundidadDe(mensaje) > profundidadMaxima) {
      r = {false, nullptr, "mensaje del puente demasiado anidado"};
    } else {
      const json m = json::parse(mensaje);
      const auto c = m.is_object() ? m.find("comando") : m.end();
      if (c == m.end() || !c->is_string()) {
        r = {false, nullptr, "mensaje del puente sin comando"};
      } else {
        comando = c->get<std::string>();
        // A named static, so both branches of the choice below are const lvalues and argumentos
        // binds to one of them without a temporary copy.
        static const json vacio = json::object();
        const auto a = m.find("argumentos");
        // Read in place: the arguments are never copied.
        const json& argumentos = a == m.end() || a->is_null() ? vacio : *a;
        r = despachar(comando, argumentos, contexto);
      }
    }
  } catch (const json::exception&) {
    // Unparsable text, and numbers out of range such as 1e999999.
    r = {false, nullptr, "mensaje del puente ilegible"};
  } catch (const std::exception& e) {
    r = {false, nullptr, "el comando `" + comando + "` se detuvo: " + e.what()};
  } catch (...) {
    r = {false, nullptr, "el comando `" + comando + "` se detuvo"};
  }
  json salida = {{"ok", r.correcta}};
  if (r.correcta) salida["valor"] = r.valor;
  else salida["error"] = r.error;
  // Runs outside the try. The replace handler swaps invalid UTF-8, which an exception's text might
  // carry, for a replacement character where dump would otherwise throw.
  return salida.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace varnoth
