#include "puente.hpp"

#include <optional>

#include "comandos.hpp"

namespace varnoth {

namespace {

using nlohmann::json;

struct ErrorArgumento : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void rechazar(std::string_view comando, std::string_view nombre, std::string_view motivo) {
  throw ErrorArgumento("argumento `" + std::string(nombre) + "` del comando `" + std::string(comando) + "`: " +
                       std::string(motivo));
}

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

std::optional<std::string> textoOpcional(std::string_view comando, const json& argumentos, const char* nombre) {
  const auto it = argumentos.find(nombre);
  if (it == argumentos.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) rechazar(comando, nombre, "debe ser un texto o null");
  return it->get<std::string>();
}

}  // namespace

RespuestaComando despachar(std::string_view comando, const json& argumentos, Contexto& c) {
  try {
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
    const bool correcto = booleano(comando, argumentos, "correcto");
    const std::optional<std::string> detalle = textoOpcional(comando, argumentos, "detalle");
    resultado(c.app, correcto, detalle, c.errores);
    return {true, nullptr, {}};
  } catch (const ErrorArgumento& e) {
    return {false, nullptr, e.what()};
  }
}

std::string atender(std::string_view mensaje, Contexto& contexto) {
  RespuestaComando r;
  std::string comando;
  try {
    const json m = json::parse(mensaje);
    if (!m.is_object() || !m.contains("comando") || !m["comando"].is_string()) {
      r = {false, nullptr, "mensaje del puente sin comando"};
    } else {
      comando = m["comando"].get<std::string>();
      const json argumentos = m.contains("argumentos") && !m["argumentos"].is_null() ? m["argumentos"] : json::object();
      r = despachar(comando, argumentos, contexto);
    }
  } catch (const json::parse_error&) {
    r = {false, nullptr, "mensaje del puente ilegible"};
  } catch (const std::exception& e) {
    r = {false, nullptr, "el comando `" + comando + "` se detuvo: " + e.what()};
  } catch (...) {
    r = {false, nullptr, "el comando `" + comando + "` se detuvo"};
  }
  json salida = {{"ok", r.correcta}};
  if (r.correcta) salida["valor"] = r.valor;
  else salida["error"] = r.error;
  return salida.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace varnoth
