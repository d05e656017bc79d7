/*
 * Turns one parsed input line into one JSON answer by running the rules library on it. responder
 * picks the kind of work by key: a duel stepped through a list of key words, a hunt put through a
 * list of operations, or a batch of random fights reduced to fingerprints. Small readers check the
 * types of the input and throw Rechazo, which responder turns into an "error" answer. Nothing is
 * kept from one line to the next, so a record to be continued has to come back in the input.
 */
#include "interprete.hpp"

#include <cstring>
#include <stdexcept>
#include <string>

#include "varnoth/reglas.hpp"

namespace varnoth::reglas::herramienta {

namespace {

// Marks input that is refused, with the text for the answer. responder catches this and the JSON
// library's exceptions; others pass through it.
struct Rechazo : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::uint32_t palabra(const json& v) {
  if (!v.is_number()) throw Rechazo("una tecla no es un número: " + v.dump());
  // Only the low 16 bits are kept: 65537 becomes 1 and -1 becomes 65535.
  return static_cast<std::uint32_t>(js::aInt32(v.get<double>())) & 0xffff;
}

const json& arreglo(const json& o, const char* clave) {
  // Static because a reference is returned. A missing key reads as an empty list, while null or
  // another type is refused. Otherwise the result points into o, which must outlive it.
  static const json vacio = json::array();
  auto it = o.find(clave);
  if (it == o.end()) return vacio;
  if (!it->is_array()) throw Rechazo(std::string("\"") + clave + "\" no es una lista");
  return *it;
}

std::optional<double> numeroOpcional(const json& o, const char* clave) {
  auto it = o.find(clave);
  // Missing and null both mean no value; a wrong type is an error rather than an absence.
  if (it == o.end() || it->is_null()) return std::nullopt;
  if (!it->is_number()) throw Rechazo(std::string("\"") + clave + "\" no es un número");
  return it->get<double>();
}

double numero(const json& o, const char* clave) {
  auto v = numeroOpcional(o, clave);
  // Tests for presence, not for the value, so 0 is accepted.
  if (!v) throw Rechazo(std::string("falta \"") + clave + "\"");
  return *v;
}

json responderDuelo(const json& linea) {
  const json& registro = linea["duelo"];
  if (!registro.is_object()) throw Rechazo("\"duelo\" no es un objeto");
  const json& teclas = arreglo(linea, "teclas");
  std::vector<std::uint32_t> palabras;
  palabras.reserve(teclas.size());
  // All the words are converted before the first step, so a bad one is reported even when the duel
  // would not move.
  for (const json& t : teclas) palabras.push_back(palabra(t));
  // The document's step leaves a record that is not fighting exactly as it
  // was: so does the answer, without reading it into the library's form.
  auto modo = registro.find("modo");
  if (palabras.empty() || modo == registro.end() || *modo != "lucha") return registro;
  DueloCnosos d = *leerDuelo(registro);
  for (std::uint32_t e : palabras) paso(d, e);
  return escribirDuelo(d);
}

Orden orden(const json& op) {
  auto o = op.find("orden");
  // Comparing with a string is simply false for other JSON types, so a number here ends as an
  // unknown order and not as a type error.
  if (o != op.end() && *o == "empezar") return Orden::empezar;
  if (o != op.end() && *o == "esquivar") return Orden::esquivar;
  if (o != op.end() && *o == "atacar") return Orden::atacar;
  throw Rechazo("orden desconocida");
}

/** A list of points; anything that is not a number stands for no point. */
std::vector<double> puntos(const json& o, const char* clave) {
  std::vector<double> salida;
  // Writing -1 instead of skipping the entry keeps the list's length and the places of the others.
  for (const json& p : arreglo(o, clave)) salida.push_back(p.is_number() ? p.get<double>() : -1);
  return salida;
}

HeroeCaza heroe(const json& v) {
  auto h = leerHeroe(v);
  if (!h) throw Rechazo("un héroe no es un objeto");
  return *h;
}

// Applies the operations in order to a single hunt, c, so each one sees what those before it left.
// A refusal partway through discards the results so far and answers only the error.
json responderCaceria(const json& pedido) {
  if (!pedido.is_object()) throw Rechazo("\"caceria\" no es un objeto");
  auto combates = pedido.find("combates");
  // Only a JSON true turns this on; 1 or "true" does not.
  const Caceria reglas(combates != pedido.end() && *combates == true);
  const TableroCaza t = leerTablero(pedido.value("tablero", json()));
  const PlanoCaza plano = leerPlano(pedido.value("plano", json()));
  Caza c = cazaNueva({}, {});
  if (auto registro = pedido.find("caza"); registro != pedido.end()) {
    auto leida = leerCaza(*registro);
    if (!leida) throw Rechazo("\"caza\" no es un objeto");
    c = std::move(*leida);
  }
  json resultados = json::array();
  for (const json& op : arreglo(pedido, "operaciones")) {
    if (!op.is_object() || !op.contains("op") || !op["op"].is_string()) throw Rechazo("una operación sin \"op\"");
    const std::string nombreOp = op["op"];
    // Stays null for operations that give nothing back, and for those whose answer is absent.
    json r;
    if (nombreOp == "crear") {
      c = reglas.crear(t, plano, numero(op, "semilla"), leerOpciones(op.value("opciones", json())));
    } else if (nombreOp == "contacto") {
      r = reglas.contacto(c, heroe(op.value("heroe", json())), numeroOpcional(op, "anterior"));
    } else if (nombreOp == "ronda") {
      std::vector<HeroeCaza> activos;
      for (const json& h : arreglo(op, "activos")) activos.push_back(heroe(h));
      auto planes = reglas.ronda(c, t, plano, activos, numeroOpcional(op, "encendidos"));
      // No plans at all gives null, which the reader can tell from an empty list of plans.
      if (planes) {
        r = json::array();
        for (const PlanBestia& p : *planes) r.push_back(escribirPlan(p));
      }
    } else if (nombreOp == "resolverDuelo") {
      r = reglas.resolverDuelo(c);
    } else if (nombreOp == "actuar") {
      r = reglas.actuar(c, orden(op));
    } else if (nombreOp == "avanzar") {
      reglas.avanzar(c);
    } else if (nombreOp == "ganar") {
      r = reglas.ganar(c);
    } else if (nombreOp == "continuar") {
      r = reglas.continuar(c);
    } else if (nombreOp == "reanudar") {
      bool conTablero = op.value("conTablero", false);
      reglas.reanudar(c, numero(op, "pos"), conTablero ? &t : nullptr, conTablero ? &plano : nullptr);
    } else if (nombreOp == "escudos") {
      r = numeroJson(reglas.escudos(c, numero(op, "id")));
    } else if (nombreOp == "descontar") {
      r = reglas.descontar(c, numero(op, "id"));
    } else if (nombreOp == "puntoLibre") {
      r = Caceria::puntoLibre(c, t, plano, numero(op, "a"), puntos(op, "ocupados"));
    } else if (nombreOp == "moverEscudo") {
      r = reglas.moverEscudo(c, t, plano, numero(op, "de"), numero(op, "a"), puntos(op, "ocupados"));
    } else if (nombreOp == "rayo") {
      if (auto g = reglas.rayo(c, numero(op, "id"), numero(op, "otrosVivos"))) r = std::string(nombre(*g));
    } else if (nombreOp == "buscar") {
      double inicio = numero(op, "inicio");
      // The presence of the key picks the search, even if its list is empty: with it the answer is
      // one step, distance and destination, or null; without it, the full "d" and "ids".
      if (op.contains("paradas")) {
        std::vector<double> paradas;
        for (const json& p : arreglo(op, "paradas")) paradas.push_back(p.is_number() ? p.get<double>() : -1);
        auto h = Caceria::buscar(t, plano, inicio, paradas);
        if (h) r = {{"paso", h->paso}, {"distancia", h->distancia}, {"destino", h->destino}};
      } else {
        Recorrido rec = Caceria::buscar(t, plano, inicio);
        r = {{"d", rec.d}, {"ids", rec.ids}};
      }
    } else if (nombreOp == "lucha") {
      // The owner of the duel starts the fight.
      if (auto* d = std::get_if<DueloCnosos>(&c.duelo); d && d->modo == ModoDuelo::listo) d->modo = ModoDuelo::lucha;
    } else if (nombreOp == "pasos") {
      // If the hunt holds no duel of this type, the keys are neither applied nor checked.
      if (auto* d = std::get_if<DueloCnosos>(&c.duelo))
        for (const json& e : arreglo(op, "teclas")) paso(*d, palabra(e));
    } else {
      throw Rechazo("operación desconocida: " + nombreOp);
    }
    // Pushed even when null, so that result i belongs to operation i.
    resultados.push_back(r);
  }
  return {{"caza", escribirCaza(c)}, {"resultados", resultados}};
}

// Fingerprints of random fights, in step with tools/diferencial/peleas.ts.
constexpr std::uint32_t ausente = 0x9e3779b9u;

// Unsigned arithmetic wraps at 32 bits, and the order of the words changes the outcome.
std::uint32_t mezclar(std::uint32_t h, std::uint32_t w) { return (h ^ w) * 16777619u; }

std::uint32_t mezclar(std::uint32_t h, double v) {
  std::uint64_t b;
  // The exact bits are mixed, so the smallest difference counts and 0 differs from -0. The low
  // half goes first: 1.0 gives the words 0 and 0x3ff00000.
  std::memcpy(&b, &v, sizeof b);
  return mezclar(mezclar(h, static_cast<std::uint32_t>(b)), static_cast<std::uint32_t>(b >> 32));
}

std::uint32_t mezclar(std::uint32_t h, const std::optional<double>& v) {
  // An absent value mixes in one fixed word instead of two, so it is not taken for a zero.
  return v ? mezclar(h, *v) : mezclar(h, ausente);
}

// The order of the fields is part of the result: moving, adding or dropping one changes the
// fingerprints, and the other side has to change with it.
std::uint32_t huellaPaso(std::uint32_t h, const DueloCnosos& d) {
  for (double v : {d.t, d.semilla, d.vida, d.vigor, d.energia, d.furia, d.combo, d.romper, d.orden, d.parar, d.lento,
                   d.fin, d.sec})
    h = mezclar(h, v);
  const HeroeCnosos& a = d.h;
  for (double v : {a.x, a.z, a.y, a.a, a.paso, a.f, a.largo, a.aire, a.cubre, a.inv}) h = mezclar(h, v);
  for (const auto* v : {&a.direccion, &a.alturaPicado, &a.enfriar}) h = mezclar(h, *v);
  const MinotauroCnosos& b = d.b;
  for (double v : {b.x, b.z, b.a, b.paso, b.f, b.largo, b.rumbo}) h = mezclar(h, v);
  for (const auto* v : {&b.tx, &b.tz, &b.ox, &b.oz}) h = mezclar(h, *v);
  return h;
}

json responderPeleas(const json& pedido) {
  if (!pedido.is_object()) throw Rechazo("\"peleas\" no es un objeto");
  double cantidad = numero(pedido, "cantidad"), pasos = numero(pedido, "pasos");
  // Written as a negated range so that NaN, which fails all comparisons, is refused as well.
  if (!(cantidad >= 0 && cantidad <= 1e6 && pasos >= 0 && pasos <= 1e5)) throw Rechazo("demasiadas peleas o pasos");
  std::uint32_t s = js::aUint32(numero(pedido, "semilla"));
  // Advances s and returns it, wrapping at 32 bits; from 1 the first draw is 1015568748. All the
  // fights of a request share this one sequence, so the length of a fight shifts the draws of
  // those after it.
  auto azar = [&] { return s = s * 1664525u + 1013904223u; };
  json huellas = json::array();
  // The count is a double, so 2.5 runs three fights.
  for (int n = 0; n < cantidad; ++n) {
    DueloCnosos d = nueva(azar());
    d.modo = ModoDuelo::lucha;
    std::uint32_t h = 2166136261u;
    std::uint32_t actual = 0;
    for (int i = 0; i < pasos && d.modo == ModoDuelo::lucha; ++i) {
      // The shift binds before the comparison: the top 8 bits are below 30 in 30 of 256 cases,
      // about 12%. Only then is a second draw made, whose bits 8 to 17 give a word from 0 to 1023;
      // otherwise the last word stays held.
      if (azar() >> 24 < 30) actual = (azar() >> 8) & 1023;
      paso(d, actual);
      // Mixed in after each step, so fights that part ways midway and end alike still differ.
      h = huellaPaso(h, d);
    }
    huellas.push_back(h);
  }
  return {{"huellas", huellas}};
}

}  // namespace

json responder(const json& linea) {
  try {
    if (!linea.is_object()) throw Rechazo("la línea no es un objeto");
    // The first key found wins, "duelo" before "caceria" before "peleas". The contains test must
    // come first, because [] on a const object requires the key to exist.
    if (linea.contains("duelo")) return responderDuelo(linea);
    if (linea.contains("caceria")) return responderCaceria(linea["caceria"]);
    if (linea.contains("peleas")) return responderPeleas(linea["peleas"]);
    throw Rechazo("la línea no tiene \"duelo\", \"caceria\" ni \"peleas\"");
  } catch (const Rechazo& e) {
    return {{"error", e.what()}};
  } catch (const json::exception& e) {
    return {{"error", e.what()}};
  }
}

}  // namespace varnoth::reglas::herramienta
