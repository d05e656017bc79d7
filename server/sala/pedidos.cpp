/*
 * Turns raw client messages into typed requests, or nullopt when a required part is absent or
 * malformed. Text goes through objeto, which insists on a JSON object with a string tipo;
 * leerUnion then reads requests to create, enter or return to a room, and leerPedido the orders
 * given inside one. leerAccion and leerLote read the binary messages, with numbers low byte first.
 * Looks and maze settings fall back to defaults, while a bad required field refuses the whole
 * message. No state is kept between calls.
 */
#include "pedidos.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace varnoth::sala {
namespace {

using nlohmann::json;

// Leaves out I, O, 0 and 1. Lowercase letters aren't in it either, so codigoValido refuses them.
constexpr std::string_view kAlfabeto = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// An integral JSON number (3 and 3.0 alike) within [minimo, maximo].
std::optional<long long> entero(const json& o, const char* clave, long long minimo, long long maximo) {
  const auto it = o.find(clave);
  if (it == o.end() || !it->is_number()) return std::nullopt;
  long long v;
  if (it->is_number_float()) {
    const double d = it->get<double>();
    // The bounds come before the cast, which is undefined for a double that long long can't hold.
    // Below 9e15 a double still holds every whole number exactly. 3.0 passes as 3; 3.5 is refused.
    if (!std::isfinite(d) || d != std::floor(d) || d < -9e15 || d > 9e15) return std::nullopt;
    v = static_cast<long long>(d);
  } else if (it->is_number_unsigned()) {
    const auto u = it->get<unsigned long long>();
    // Tested while still unsigned: a value past long long's range could turn negative in the cast
    // and slip under the upper bound.
    if (u > 9'000'000'000'000'000ULL) return std::nullopt;
    v = static_cast<long long>(u);
  } else {
    v = it->get<long long>();
  }
  if (v < minimo || v > maximo) return std::nullopt;
  return v;
}

std::optional<int> turnoDe(const json& o) {
  const auto t = entero(o, "turno", 0, 255);
  if (!t) return std::nullopt;
  return static_cast<int>(*t);
}

// Points into o without copying, so it is valid only while o lives; null when the key is absent or
// isn't text.
const std::string* texto(const json& o, const char* clave) {
  const auto it = o.find(clave);
  return it != o.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// Only true and the number 1 count; 2, "true" or an absent key give false.
bool verdad(const json& o, const char* clave) {
  const auto it = o.find(clave);
  if (it == o.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number()) return it->get<double>() == 1;
  return false;
}

std::string heroeDe(const json& o) {
  const std::string* h = texto(o, "heroe");
  return h && (*h == "viajero" || *h == "griego") ? *h : "viajero";
}

std::string temaDe(const json& o) {
  const std::string* t = texto(o, "tema");
  return t && (*t == "olimpo" || *t == "bosque" || *t == "hades") ? *t : "olimpo";
}

// A value out of range gives the default, not the nearest bound: 9 minotaurs become 1, not 6.
int limite(const json& o, const char* clave, int minimo, int maximo, int omision) {
  const auto v = entero(o, clave, minimo, maximo);
  return v ? static_cast<int>(*v) : omision;
}

// Each limit within its bounds or its default; `escudos`, when present, stands for `espadas`.
laberinto::Opciones opcionesDe(const json& o) {
  laberinto::Opciones r;
  const auto it = o.find("opciones");
  // Without an options object the struct's own initial values stand, not the defaults below.
  if (it == o.end() || !it->is_object()) return r;
  const json& op = *it;
  r.minotauros = limite(op, "minotauros", 0, 6, 1);
  r.altares = limite(op, "altares", 1, 10, 4);
  // The key is picked by presence alone: an invalid `escudos` gives 1 even beside a valid
  // `espadas`.
  r.espadas = limite(op, op.contains("escudos") ? "escudos" : "espadas", 0, 8, 1);
  return r;
}

std::uint32_t semillaDe(const json& o) {
  const auto it = o.find("semilla");
  if (it == o.end() || !it->is_number()) return 0;
  const double d = it->get<double>();
  if (!std::isfinite(d) || d != std::floor(d)) return 0;
  // The cast wraps modulo 2^32, so −1 becomes 4294967295.
  if (it->is_number_integer()) return static_cast<std::uint32_t>(it->get<long long>());
  const double m = std::fmod(d, 4294967296.0);
  // fmod keeps the sign, so a negative remainder is lifted into range first; −1.0 then gives the
  // same seed as the integer −1.
  return static_cast<std::uint32_t>(m < 0 ? m + 4294967296.0 : m);
}

Forma formaDe(const json& o) {
  Forma f;
  const auto filas = entero(o, "filas", laberinto::kFilasMin, laberinto::kFilasMax);
  const auto columnas = entero(o, "columnas", laberinto::kColumnasMin, laberinto::kColumnasMax);
  // Both or neither: a valid filas with a bad columnas leaves the two at Forma's own values.
  if (filas && columnas) {
    f.filas = static_cast<int>(*filas);
    f.columnas = static_cast<int>(*columnas);
  }
  f.semilla = semillaDe(o);
  f.tema = temaDe(o);
  f.opciones = opcionesDe(o);
  return f;
}

Capacidades capacidadesDe(const json& o) {
  return {verdad(o, "olimpico"), verdad(o, "vista"), verdad(o, "cn"), verdad(o, "pelea")};
}

// The final false makes a parse error a discarded value instead of an exception. The test on tipo
// is what lets both readers take it by reference without checking again.
std::optional<json> objeto(std::string_view crudo) {
  json o = json::parse(crudo.begin(), crudo.end(), nullptr, false);
  if (o.is_discarded() || !o.is_object() || !o.contains("tipo") || !o["tipo"].is_string()) return std::nullopt;
  return o;
}

}  // namespace

bool codigoValido(std::string_view codigo) {
  if (codigo.size() != kLargoCodigo) return false;
  for (char c : codigo)
    if (kAlfabeto.find(c) == std::string_view::npos) return false;
  return true;
}

// `largo` counts code points, not bytes. Control characters become spaces before trimming, so they
// vanish at the ends too.
std::string textoLimpio(std::string_view crudo, std::size_t largo) {
  // the parser has already refused ill-formed UTF-8, so lead bytes mark code points
  std::string limpio;
  // Unsigned matters: as a signed char, a UTF-8 byte from 0x80 up would be negative, fall below
  // 0x20 and become a space.
  for (unsigned char c : crudo) {
    if (c < 0x20 || c == 0x7f) c = ' ';
    limpio.push_back(static_cast<char>(c));
  }
  const auto primero = limpio.find_first_not_of(' ');
  if (primero == std::string::npos) return {};
  limpio = limpio.substr(primero, limpio.find_last_not_of(' ') - primero + 1);
  std::size_t puntos = 0, corte = 0;
  for (; corte < limpio.size(); ++corte) {
    // Bytes of the form 10xxxxxx continue a character and aren't counted, so the cut always falls
    // before a lead byte. "ñandú" with largo 2 stops at byte 3 and leaves "ña".
    if ((static_cast<unsigned char>(limpio[corte]) & 0xC0) != 0x80) {
      if (puntos == largo) break;
      ++puntos;
    }
  }
  // The cut can expose a space inside the text: "ana maria" at 4 gives "ana ", hence the second
  // trim.
  limpio.resize(corte);
  while (!limpio.empty() && limpio.back() == ' ') limpio.pop_back();
  return limpio;
}

std::optional<PedidoUnion> leerUnion(std::string_view crudo) {
  const auto o = objeto(crudo);
  if (!o) return std::nullopt;
  const std::string& tipo = (*o)["tipo"].get_ref<const std::string&>();
  if (tipo == "crear") {
    const std::string* nombre = texto(*o, "nombre");
    if (!nombre) return std::nullopt;
    return PedidoCrear{textoLimpio(*nombre, kLargoNombre), heroeDe(*o), formaDe(*o), verdad(*o, "zeus"),
                       capacidadesDe(*o)};
  }
  if (tipo == "entrar") {
    const std::string* nombre = texto(*o, "nombre");
    const std::string* codigo = texto(*o, "codigo");
    // Only the code's size is limited here; its letters are codigoValido's matter.
    if (!nombre || !codigo || codigo->size() > 64) return std::nullopt;
    return PedidoEntrar{textoLimpio(*nombre, kLargoNombre), heroeDe(*o), *codigo, capacidadesDe(*o)};
  }
  if (tipo == "volver") {
    const std::string* codigo = texto(*o, "codigo");
    const std::string* token = texto(*o, "token");
    if (!codigo || !token || codigo->size() > 64 || token->size() > 256) return std::nullopt;
    return PedidoVolver{*codigo, *token, capacidadesDe(*o)};
  }
  return std::nullopt;
}

std::optional<PedidoSala> leerPedido(std::string_view crudo) {
  const auto o = objeto(crudo);
  if (!o) return std::nullopt;
  const std::string& tipo = (*o)["tipo"].get_ref<const std::string&>();
  if (tipo == "salir") return PedidoSalir{};
  if (tipo == "preparado") {
    if (auto t = turnoDe(*o)) return PedidoPreparado{*t};
    return std::nullopt;
  }
  if (tipo == "preferencia") {
    // Must be a real boolean; unlike verdad, a 1 is refused.
    const auto it = o->find("pelea");
    if (it == o->end() || !it->is_boolean()) return std::nullopt;
    return PedidoPreferencia{it->get<bool>()};
  }
  if (tipo == "heroe") {
    const std::string* h = texto(*o, "heroe");
    if (!h || (*h != "viajero" && *h != "griego")) return std::nullopt;
    return PedidoHeroe{*h};
  }
  if (tipo == "nuevo") return PedidoNuevo{formaDe(*o)};
  if (tipo == "duelo") {
    const auto t = turnoDe(*o);
    const std::string* orden = texto(*o, "orden");
    if (!t || !orden || (*orden != "empezar" && *orden != "continuar")) return std::nullopt;
    return PedidoDuelo{*t, *orden == "empezar"};
  }
  if (tipo == "mensaje") {
    const auto t = turnoDe(*o);
    const std::string* tx = texto(*o, "texto");
    // Limits bytes before any cleaning. A code point takes at most four bytes in UTF-8, so a text
    // of full length always fits, with 64 to spare.
    if (!t || !tx || tx->size() > 4 * kLargoTexto + 64) return std::nullopt;
    std::string limpio = textoLimpio(*tx, kLargoTexto);
    if (limpio.empty()) return std::nullopt;
    return PedidoMensaje{std::move(limpio), *t};
  }
  if (tipo == "poder") {
    const auto t = turnoDe(*o);
    const std::string* accion = texto(*o, "accion");
    if (!t || !accion) return std::nullopt;
    PedidoPoder p{*t};
    if (*accion == "congelar") p.accion = Poder::congelar;
    else if (*accion == "liberar") p.accion = Poder::liberar;
    else if (*accion == "rayo") p.accion = Poder::rayo;
    else if (*accion == "mover") p.accion = Poder::mover;
    else return std::nullopt;
    const int kPunto = 0xffff;
    // A missing or invalid field doesn't refuse the order: it becomes −1, or 0 for marca, values
    // outside the accepted ranges. Whoever carries out the power must check the ones it needs.
    p.id = static_cast<int>(entero(*o, "id", 0, 3).value_or(-1));
    p.marca = static_cast<std::uint32_t>(entero(*o, "marca", 1, 0x7fffffff).value_or(0));
    p.escudos = static_cast<int>(entero(*o, "escudos", 0, 1000).value_or(-1));
    p.de = static_cast<int>(entero(*o, "de", 0, kPunto).value_or(-1));
    p.a = static_cast<int>(entero(*o, "a", 0, kPunto).value_or(-1));
    return p;
  }
  if (tipo == "rol") {
    const auto t = turnoDe(*o);
    if (!t) return std::nullopt;
    PedidoRol p{*t};
    const auto id = o->find("id");
    // An absent or null id is a valid request and leaves id and marca at their initial values; a
    // given id needs a valid marca with it.
    if (id != o->end() && !id->is_null()) {
      const auto slot = entero(*o, "id", 0, 3);
      const auto marca = entero(*o, "marca", 1, 0x7fffffff);
      if (!slot || !marca) return std::nullopt;
      p.id = static_cast<int>(*slot);
      p.marca = static_cast<std::uint32_t>(*marca);
    }
    return p;
  }
  return std::nullopt;
}

std::optional<AccionHeroe> leerAccion(std::span<const std::uint8_t> d) {
  if (d.size() != 4 || d[1] > 4) return std::nullopt;
  // The last two bytes form one number: 44, 1 is 300.
  return AccionHeroe{d[0], d[1], d[2] | (d[3] << 8)};
}

std::optional<LoteDuelo> leerLote(std::span<const std::uint8_t> d) {
  // The 255 in the second byte tells a batch from a hero's action, where leerAccion allows 4 at
  // most. A bare header with no steps is accepted.
  if (d.size() < 8 || d[1] != 255 || (d.size() - 8) % 2 != 0) return std::nullopt;
  // Widened before shifting, because a high byte of 128 or more moved up 24 bits would reach an
  // int's sign bit.
  const std::uint32_t paso = static_cast<std::uint32_t>(d[4]) | (static_cast<std::uint32_t>(d[5]) << 8) |
                             (static_cast<std::uint32_t>(d[6]) << 16) | (static_cast<std::uint32_t>(d[7]) << 24);
  // Two bytes a step after the header: 14 bytes hold 3 steps.
  return LoteDuelo{d[0], d[2] | (d[3] << 8), paso, (d.size() - 8) / 2};
}

}  // namespace varnoth::sala
