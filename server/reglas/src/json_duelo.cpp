// The duel record as the document's JSON.
#include <charconv>
#include <cmath>
#include <vector>
#include <optional>
#include <string>
#include <utility>

#include "calculo.hpp"
#include "json_comun.hpp"

namespace varnoth::reglas {

namespace detalle {

// The texts "0" and "false" are true here, as only empty text is false. An empty array or object
// is true as well, while numbers are left to cierto.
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
      // The text of the single element decides: [5] and ["5"] give 5, [[5]] goes one level down
      // and also gives 5, and [null] is empty text and so 0. [true] becomes the word true and
      // gives NaN, though true by itself gives 1.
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

// JSON has no NaN or infinity, so those become null, which numeroOSucio and opcionalOSucio read
// back as NaN.
json numeroJson(double v) {
  if (!std::isfinite(v)) return nullptr;
  // Whole values go out as integers, 3 and not 3.0. The limit lies just under 2^63, about
  // 9.223e18, so the cast to int64 cannot overflow; 1e19 stays a double.
  if (v == std::trunc(v) && std::fabs(v) < 9.2e18) return static_cast<std::int64_t>(v);
  return v;
}

std::string textoNumero(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Catches -0.0 too, which compares equal to 0 and so loses its sign.
  if (v == 0) return "0";
  char buf[64];
  // Without a precision, to_chars gives the fewest digits that read back as the same double, in a
  // form such as 1.5e+03. The branches below only place the point among those digits.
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
  // Here cifras holds k digits and n says how many places stand before the point. 1500 has cifras
  // 15 and n = 4, so two zeros are added; from n = 22 on the exponent form takes over.
  if (k <= n && n <= 21) {
    r = cifras + std::string(n - k, '0');
  } else if (0 < n && n <= 21) {
    // 12.5 has cifras 125 and n = 2, which gives 12 and 5.
    r = cifras.substr(0, n) + "." + cifras.substr(n);
  } else if (-6 < n && n <= 0) {
    // 0.00015 has n = -3, so three zeros follow the point; 1.5e-7 has n = -6 and falls to the
    // exponent form.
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

// A fighter's plain fields: the numbers and the numbers that may be missing,
// each by its key in the record. Reading and writing go through the same table.
template <class T>
struct Campos {
  std::vector<std::pair<const char*, double T::*>> numeros;
  std::vector<std::pair<const char*, std::optional<double> T::*>> opcionales;
};

const Campos<HeroeCnosos> kCamposHeroe{
    {{"x", &HeroeCnosos::x},
     {"z", &HeroeCnosos::z},
     {"y", &HeroeCnosos::y},
     {"a", &HeroeCnosos::a},
     {"paso", &HeroeCnosos::paso},
     {"vel", &HeroeCnosos::vel},
     {"f", &HeroeCnosos::f},
     {"largo", &HeroeCnosos::largo},
     {"aire", &HeroeCnosos::aire},
     {"cadena", &HeroeCnosos::cadena},
     {"hilo", &HeroeCnosos::hilo},
     {"cubre", &HeroeCnosos::cubre},
     {"parada", &HeroeCnosos::parada},
     {"replica", &HeroeCnosos::replica},
     {"inv", &HeroeCnosos::inv},
     {"carga", &HeroeCnosos::carga},
     {"cola", &HeroeCnosos::cola},
     {"margen", &HeroeCnosos::margen},
     {"recarga", &HeroeCnosos::recarga},
     {"prev", &HeroeCnosos::prev}},
    {{"direccion", &HeroeCnosos::direccion},
     {"alturaPicado", &HeroeCnosos::alturaPicado},
     {"enfriar", &HeroeCnosos::enfriar}},
};

// The key daño keeps its ñ though the member is dano; it is part of the record format, and another
// spelling would read existing records as NaN.
const Campos<MinotauroCnosos> kCamposMinotauro{
    {{"x", &MinotauroCnosos::x},
     {"z", &MinotauroCnosos::z},
     {"a", &MinotauroCnosos::a},
     {"paso", &MinotauroCnosos::paso},
     {"vel", &MinotauroCnosos::vel},
     {"f", &MinotauroCnosos::f},
     {"largo", &MinotauroCnosos::largo},
     {"rumbo", &MinotauroCnosos::rumbo},
     {"daño", &MinotauroCnosos::dano}},
    {{"inicio", &MinotauroCnosos::inicio},
     {"activo", &MinotauroCnosos::activo},
     {"tx", &MinotauroCnosos::tx},
     {"tz", &MinotauroCnosos::tz},
     {"ox", &MinotauroCnosos::ox},
     {"oz", &MinotauroCnosos::oz}},
};

// Overwrites every field in the table, so a missing number replaces the default in v with NaN.
template <class T>
void leerCampos(const json& o, const Campos<T>& campos, T& v) {
  for (const auto& [clave, campo] : campos.numeros) v.*campo = numeroOSucio(o, clave);
  for (const auto& [clave, campo] : campos.opcionales) v.*campo = opcionalOSucio(o, clave);
}

void opcionalJson(json& o, const char* clave, const std::optional<double>& v) {
  if (v) o[clave] = numeroJson(*v);
}

template <class T>
json escribirCampos(const T& v, const Campos<T>& campos) {
  json o = json::object();
  for (const auto& [clave, campo] : campos.numeros) o[clave] = numeroJson(v.*campo);
  for (const auto& [clave, campo] : campos.opcionales) opcionalJson(o, clave, v.*campo);
  return o;
}

void leerHeroeDuelo(const json& o, HeroeCnosos& h) {
  leerCampos(o, kCamposHeroe, h);
  auto accion = o.find("accion");
  h.accion = AccionHeroe::ninguna;
  if (accion != o.end() && accion->is_string())
    h.accion = accionHeroeDe(accion->get_ref<const std::string&>()).value_or(AccionHeroe::ninguna);
}

void leerMinotauroDuelo(const json& o, MinotauroCnosos& b) {
  leerCampos(o, kCamposMinotauro, b);
  auto accion = o.find("accion");
  b.accion = AccionMinotauro::acecho;
  if (accion != o.end() && accion->is_string())
    b.accion = accionMinotauroDe(accion->get_ref<const std::string&>()).value_or(AccionMinotauro::acecho);
  auto golpe = o.find("golpe");
  // A missing golpe leaves the field empty, which is different from false: escribirDuelo omits the
  // key in the first case and writes false in the second.
  if (golpe != o.end()) b.golpe = verdadero(*golpe);
  auto ultima = o.find("ultima");
  if (ultima != o.end() && ultima->is_string()) {
    auto x = accionMinotauroDe(ultima->get_ref<const std::string&>());
    // Only an action that esArte accepts is kept; a valid word for another action is dropped
    // without notice.
    if (x && esArte(*x)) b.ultima = x;
  }
}

void leerEventos(const json& lista, EventosCnosos& eventos) {
  eventos.vaciar();
  for (const json& e : lista) {
    if (!e.is_object()) continue;
    auto tipo = e.find("tipo");
    if (tipo == e.end() || !tipo->is_string()) continue;
    auto t = tipoEventoDe(tipo->get_ref<const std::string&>());
    // An event without a known type is dropped, while one with a bad number stays and holds NaN
    // there.
    if (!t) continue;
    eventos.agregar(EventoCnosos{numeroOSucio(e, "id"), numeroOSucio(e, "t"), *t, numeroOSucio(e, "x"),
                                 numeroOSucio(e, "z"), numeroOSucio(e, "n")});
  }
}

}  // namespace

// Gives nothing only for a non-object. Other damage is absorbed as a default or NaN, and reparar
// gets the whole duel at the end.
std::optional<DueloCnosos> leerDuelo(const json& j) {
  if (!j.is_object()) return std::nullopt;
  DueloCnosos d;
  auto modo = j.find("modo");
  if (modo != j.end() && modo->is_string())
    d.modo = modoDe(modo->get_ref<const std::string&>()).value_or(ModoDuelo::listo);
  d.t = numeroOSucio(j, "t");
  auto semilla = j.find("semilla");
  // A missing semilla is NaN and a numeric one is kept as it is. Other values go through numeroJs
  // and then aUint32 on the next line: "12" starts from 12 and null from 0.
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
  // Uses the truth test, so any non-empty text counts as true, unlike esVerdad for the hunt's
  // flags.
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
  // Reading from an empty object has just filled the fighter with NaN, so a missing or
  // plain-valued h or b is set back to its defaults. A {} or [] is not reset and keeps the NaN
  // values until reparar.
  if (h == j.end() || !h->is_structured()) d.h = HeroeCnosos{};
  if (b == j.end() || !b->is_structured()) d.b = MinotauroCnosos{};
  auto eventos = j.find("eventos");
  if (eventos != j.end() && eventos->is_array()) leerEventos(*eventos, d.eventos);
  reparar(d);
  return d;
}

json escribirDuelo(const DueloCnosos& d) {
  json jh = escribirCampos(d.h, kCamposHeroe);
  jh["accion"] = nombre(d.h.accion);
  json jb = escribirCampos(d.b, kCamposMinotauro);
  jb["accion"] = nombre(d.b.accion);
  if (d.b.golpe) jb["golpe"] = *d.b.golpe;
  if (d.b.ultima) jb["ultima"] = nombre(*d.b.ultima);
  json eventos = json::array();
  for (const EventoCnosos& e : d.eventos)
    eventos.push_back({{"id", numeroJson(e.id)},
                       {"t", numeroJson(e.t)},
                       {"tipo", nombre(e.tipo)},
                       {"x", numeroJson(e.x)},
                       {"z", numeroJson(e.z)},
                       {"n", numeroJson(e.n)}});
  // cn 1 is the mark leerDueloDeCaza looks for; without it the hunt would not read this record
  // back as a Cnosos duel.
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
