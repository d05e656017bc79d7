// The duel record as the document's JSON.
#include <charconv>
#include <cmath>
#include <string>

#include "calculo.hpp"
#include "json_comun.hpp"

namespace varnoth::reglas {

namespace detalle {

bool verdadero(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
    case json::value_t::discarded:
      return false;
    case json::value_t::boolean:
      return v.get<bool>();
    case json::value_t::string:
      return !v.get_ref<const std::string&>().empty();
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return cierto(v.get<double>());
    default:
      return true;  // objects, arrays, binary
  }
}

double numeroJs(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return 0;
    case json::value_t::boolean:
      return v.get<bool>() ? 1 : 0;
    case json::value_t::string:
      return js::numeroDeTexto(v.get_ref<const std::string&>());
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return v.get<double>();
    case json::value_t::array:
      // An array becomes the text of its elements joined by commas.
      if (v.empty()) return 0;
      if (v.size() == 1) {
        const json& e = v[0];
        if (e.is_null()) return 0;
        if (e.is_boolean() || e.is_object()) return noNumero;
        return numeroJs(e);
      }
      return noNumero;
    default:
      return noNumero;
  }
}

}  // namespace detalle

using namespace detalle;

json numeroJson(double v) {
  if (!std::isfinite(v)) return nullptr;
  if (v == std::trunc(v) && std::fabs(v) < 9.2e18) return static_cast<std::int64_t>(v);
  return v;
}

std::string textoNumero(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0";
  char buf[64];
  auto [fin, error] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  (void)error;
  std::string s(buf, fin);
  bool negativo = s[0] == '-';
  if (negativo) s.erase(0, 1);
  auto e = s.find('e');
  int exponente = std::stoi(s.substr(e + 1));
  std::string cifras;
  for (char c : s.substr(0, e))
    if (c != '.') cifras += c;
  int k = static_cast<int>(cifras.size());
  int n = exponente + 1;  // position of the decimal point
  std::string r;
  if (k <= n && n <= 21) {
    r = cifras + std::string(n - k, '0');
  } else if (0 < n && n <= 21) {
    r = cifras.substr(0, n) + "." + cifras.substr(n);
  } else if (-6 < n && n <= 0) {
    r = "0." + std::string(-n, '0') + cifras;
  } else {
    r = cifras.substr(0, 1);
    if (k > 1) r += "." + cifras.substr(1);
    r += "e";
    r += n - 1 >= 0 ? "+" : "-";
    r += std::to_string(std::abs(n - 1));
  }
  return negativo ? "-" + r : r;
}

namespace {

void leerHeroeDuelo(const json& o, HeroeCnosos& h) {
  h.x = numeroOSucio(o, "x");
  h.z = numeroOSucio(o, "z");
  h.y = numeroOSucio(o, "y");
  h.a = numeroOSucio(o, "a");
  h.paso = numeroOSucio(o, "paso");
  h.vel = numeroOSucio(o, "vel");
  auto accion = o.find("accion");
  h.accion = AccionHeroe::ninguna;
  if (accion != o.end() && accion->is_string())
    h.accion = accionHeroeDe(accion->get_ref<const std::string&>()).value_or(AccionHeroe::ninguna);
  h.f = numeroOSucio(o, "f");
  h.largo = numeroOSucio(o, "largo");
  h.aire = numeroOSucio(o, "aire");
  h.cadena = numeroOSucio(o, "cadena");
  h.hilo = numeroOSucio(o, "hilo");
  h.cubre = numeroOSucio(o, "cubre");
  h.parada = numeroOSucio(o, "parada");
  h.replica = numeroOSucio(o, "replica");
  h.inv = numeroOSucio(o, "inv");
  h.carga = numeroOSucio(o, "carga");
  h.cola = numeroOSucio(o, "cola");
  h.margen = numeroOSucio(o, "margen");
  h.recarga = numeroOSucio(o, "recarga");
  h.prev = numeroOSucio(o, "prev");
  h.direccion = opcionalOSucio(o, "direccion");
  h.alturaPicado = opcionalOSucio(o, "alturaPicado");
  h.enfriar = opcionalOSucio(o, "enfriar");
}

void leerMinotauroDuelo(const json& o, MinotauroCnosos& b) {
  b.x = numeroOSucio(o, "x");
  b.z = numeroOSucio(o, "z");
  b.a = numeroOSucio(o, "a");
  b.paso = numeroOSucio(o, "paso");
  b.vel = numeroOSucio(o, "vel");
  auto accion = o.find("accion");
  b.accion = AccionMinotauro::acecho;
  if (accion != o.end() && accion->is_string())
    b.accion = accionMinotauroDe(accion->get_ref<const std::string&>()).value_or(AccionMinotauro::acecho);
  b.f = numeroOSucio(o, "f");
  b.largo = numeroOSucio(o, "largo");
  b.rumbo = numeroOSucio(o, "rumbo");
  b.dano = numeroOSucio(o, "daño");
  auto golpe = o.find("golpe");
  if (golpe != o.end()) b.golpe = verdadero(*golpe);
  auto ultima = o.find("ultima");
  if (ultima != o.end() && ultima->is_string()) {
    auto x = accionMinotauroDe(ultima->get_ref<const std::string&>());
    if (x && esArte(*x)) b.ultima = x;
  }
  b.inicio = opcionalOSucio(o, "inicio");
  b.activo = opcionalOSucio(o, "activo");
  b.tx = opcionalOSucio(o, "tx");
  b.tz = opcionalOSucio(o, "tz");
  b.ox = opcionalOSucio(o, "ox");
  b.oz = opcionalOSucio(o, "oz");
}

void leerEventos(const json& lista, EventosCnosos& eventos) {
  eventos.vaciar();
  for (const json& e : lista) {
    if (!e.is_object()) continue;
    auto tipo = e.find("tipo");
    if (tipo == e.end() || !tipo->is_string()) continue;
    auto t = tipoEventoDe(tipo->get_ref<const std::string&>());
    if (!t) continue;
    eventos.agregar(EventoCnosos{numeroOSucio(e, "id"), numeroOSucio(e, "t"), *t, numeroOSucio(e, "x"),
                                 numeroOSucio(e, "z"), numeroOSucio(e, "n")});
  }
}

void opcionalJson(json& o, const char* clave, const std::optional<double>& v) {
  if (v) o[clave] = numeroJson(*v);
}

}  // namespace

std::optional<DueloCnosos> leerDuelo(const json& j) {
  if (!j.is_object()) return std::nullopt;
  DueloCnosos d;
  auto modo = j.find("modo");
  if (modo != j.end() && modo->is_string())
    d.modo = modoDe(modo->get_ref<const std::string&>()).value_or(ModoDuelo::listo);
  d.t = numeroOSucio(j, "t");
  auto semilla = j.find("semilla");
  d.semilla = semilla == j.end() ? noNumero : semilla->is_number() ? semilla->get<double>() : numeroJs(*semilla);
  if (semilla != j.end() && !semilla->is_number()) d.semilla = js::aUint32(d.semilla);
  d.vida = numeroOSucio(j, "vida");
  d.vigor = numeroOSucio(j, "vigor");
  d.energia = numeroOSucio(j, "energia");
  d.furia = numeroOSucio(j, "furia");
  d.combo = numeroOSucio(j, "combo");
  d.racha = numeroOSucio(j, "racha");
  d.mejor = numeroOSucio(j, "mejor");
  d.romper = numeroOSucio(j, "romper");
  auto furioso = j.find("furioso");
  d.furioso = furioso != j.end() && verdadero(*furioso);
  d.orden = numeroOSucio(j, "orden");
  d.espera = numeroOSucio(j, "espera");
  d.parar = numeroOSucio(j, "parar");
  d.lento = numeroOSucio(j, "lento");
  d.fin = numeroOSucio(j, "fin");
  d.sec = numeroOSucio(j, "sec");
  // An array counts as an object here, as it does for the document: its fields are all missing.
  auto h = j.find("h");
  leerHeroeDuelo(h != j.end() && h->is_structured() ? *h : json::object(), d.h);
  auto b = j.find("b");
  leerMinotauroDuelo(b != j.end() && b->is_structured() ? *b : json::object(), d.b);
  if (h == j.end() || !h->is_structured()) d.h = HeroeCnosos{};
  if (b == j.end() || !b->is_structured()) d.b = MinotauroCnosos{};
  auto eventos = j.find("eventos");
  if (eventos != j.end() && eventos->is_array()) leerEventos(*eventos, d.eventos);
  reparar(d);
  return d;
}

json escribirDuelo(const DueloCnosos& d) {
  const HeroeCnosos& h = d.h;
  const MinotauroCnosos& b = d.b;
  json jh = {{"x", numeroJson(h.x)},         {"z", numeroJson(h.z)},         {"y", numeroJson(h.y)},
             {"a", numeroJson(h.a)},         {"paso", numeroJson(h.paso)},   {"vel", numeroJson(h.vel)},
             {"accion", nombre(h.accion)},   {"f", numeroJson(h.f)},         {"largo", numeroJson(h.largo)},
             {"aire", numeroJson(h.aire)},   {"cadena", numeroJson(h.cadena)}, {"hilo", numeroJson(h.hilo)},
             {"cubre", numeroJson(h.cubre)}, {"parada", numeroJson(h.parada)}, {"replica", numeroJson(h.replica)},
             {"inv", numeroJson(h.inv)},     {"carga", numeroJson(h.carga)}, {"cola", numeroJson(h.cola)},
             {"margen", numeroJson(h.margen)}, {"recarga", numeroJson(h.recarga)}, {"prev", numeroJson(h.prev)}};
  opcionalJson(jh, "direccion", h.direccion);
  opcionalJson(jh, "alturaPicado", h.alturaPicado);
  opcionalJson(jh, "enfriar", h.enfriar);
  json jb = {{"x", numeroJson(b.x)},       {"z", numeroJson(b.z)},         {"a", numeroJson(b.a)},
             {"paso", numeroJson(b.paso)}, {"vel", numeroJson(b.vel)},     {"accion", nombre(b.accion)},
             {"f", numeroJson(b.f)},       {"largo", numeroJson(b.largo)}, {"rumbo", numeroJson(b.rumbo)},
             {"daño", numeroJson(b.dano)}};
  if (b.golpe) jb["golpe"] = *b.golpe;
  if (b.ultima) jb["ultima"] = nombre(*b.ultima);
  opcionalJson(jb, "inicio", b.inicio);
  opcionalJson(jb, "activo", b.activo);
  opcionalJson(jb, "tx", b.tx);
  opcionalJson(jb, "tz", b.tz);
  opcionalJson(jb, "ox", b.ox);
  opcionalJson(jb, "oz", b.oz);
  json eventos = json::array();
  for (const EventoCnosos& e : d.eventos)
    eventos.push_back({{"id", numeroJson(e.id)},
                       {"t", numeroJson(e.t)},
                       {"tipo", nombre(e.tipo)},
                       {"x", numeroJson(e.x)},
                       {"z", numeroJson(e.z)},
                       {"n", numeroJson(e.n)}});
  return {{"cn", 1},
          {"modo", nombre(d.modo)},
          {"t", numeroJson(d.t)},
          {"semilla", numeroJson(d.semilla)},
          {"vida", numeroJson(d.vida)},
          {"vigor", numeroJson(d.vigor)},
          {"energia", numeroJson(d.energia)},
          {"furia", numeroJson(d.furia)},
          {"combo", numeroJson(d.combo)},
          {"racha", numeroJson(d.racha)},
          {"mejor", numeroJson(d.mejor)},
          {"romper", numeroJson(d.romper)},
          {"furioso", d.furioso},
          {"orden", numeroJson(d.orden)},
          {"espera", numeroJson(d.espera)},
          {"parar", numeroJson(d.parar)},
          {"lento", numeroJson(d.lento)},
          {"fin", numeroJson(d.fin)},
          {"h", jh},
          {"b", jb},
          {"sec", numeroJson(d.sec)},
          {"eventos", eventos}};
}

}  // namespace varnoth::reglas
