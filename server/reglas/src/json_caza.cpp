// The hunt record, boards, plans and heroes as the document's JSON.
#include "caza_interna.hpp"
#include "calculo.hpp"
#include "json_comun.hpp"

namespace varnoth::reglas {

using namespace detalle;

namespace {

// The place of each word is the enumerator's value: buscar casts the index to the enum and nombre
// casts it back. Reordering a table or an enum alone would silently change what saved records
// mean.
constexpr std::array<std::string_view, 6> nombresFase{"laberinto", "duelo", "victoria", "salvado", "fin", "ganada"};
constexpr std::array<std::string_view, 7> nombresTurnos{"listo", "carga",     "impacto", "ventaja",
                                                        "corte", "repliegue", "caida"};
constexpr std::array<std::string_view, 3> nombresRol{"perseguir", "rondar", "vigilar"};

template <class E, std::size_t N>
std::optional<E> buscar(const std::array<std::string_view, N>& nombres, const json& v) {
  if (!v.is_string()) return std::nullopt;
  const auto& texto = v.get_ref<const std::string&>();
  for (std::size_t k = 0; k < N; ++k)
    if (nombres[k] == texto) return static_cast<E>(k);
  return std::nullopt;
}

/** A list of numbers; an entry that is not one can match no point. */
std::vector<double> numeros(const json& o, const char* clave) {
  std::vector<double> lista;
  auto it = o.find(clave);
  if (it == o.end() || !it->is_array()) return lista;
  lista.reserve(it->size());
  // A bad entry keeps its place as NaN, so [4, "x", 7] reads as three entries and not two.
  for (const json& v : *it) lista.push_back(v.is_number() ? v.get<double>() : noNumero);
  return lista;
}

// Only a JSON true counts: 1, "true" and a missing key all read as false.
bool esVerdad(const json& o, const char* clave) {
  auto it = o.find(clave);
  return it != o.end() && it->is_boolean() && it->get<bool>();
}

// Null and absent mean the same here, unlike in opcionalOSucio, where null becomes NaN.
// escribirCaza writes an empty rival as null, so null has to read back as nothing.
std::optional<double> nulable(const json& o, const char* clave) {
  auto it = o.find(clave);
  if (it == o.end() || it->is_null()) return std::nullopt;
  return it->is_number() ? it->get<double>() : noNumero;
}

json lista(const std::vector<double>& v) {
  json l = json::array();
  for (double x : v) l.push_back(numeroJson(x));
  return l;
}

// An empty value leaves the key out instead of writing null, since opcionalOSucio would read that
// null back as NaN.
void opcional(json& o, const char* clave, const std::optional<double>& v) {
  if (v) o[clave] = numeroJson(*v);
}

// Sorts the duel into four cases: none, a Cnosos duel (cn is 1), a turn duel (no cn of 1), or the
// JSON as it came. The last case lets a duel of unrecognised shape survive a read and a write
// unchanged.
std::variant<std::monostate, DueloCnosos, DueloPorTurnos, json> leerDueloDeCaza(const json& o) {
  auto it = o.find("duelo");
  if (it == o.end() || it->is_null()) return std::monostate{};
  const json& j = *it;
  if (j.is_object()) {
    auto cn = j.find("cn");
    bool fijo = cn != j.end() && cn->is_number() && cn->get<double>() == 1;
    auto modo = j.find("modo");
    // leerDuelo would turn an unknown mode into listo, so the mode is checked first and such a
    // duel stays raw JSON. The result can be dereferenced because leerDuelo gives nothing only for
    // a non-object.
    if (fijo && modo != j.end() && modo->is_string() && modoDe(modo->get_ref<const std::string&>()))
      return *leerDuelo(j);
    auto turnos = modo != j.end() ? buscar<ModoTurnos>(nombresTurnos, *modo) : std::nullopt;
    if (!fijo && turnos) {
      DueloPorTurnos d;
      d.vida = numeroOSucio(j, "vida");
      d.vigor = numeroOSucio(j, "vigor");
      d.turno = numeroOSucio(j, "turno");
      d.modo = *turnos;
      d.duracion = numeroOSucio(j, "duracion");
      d.esquivo = esVerdad(j, "esquivo");
      return d;
    }
  }
  return j;
}

}  // namespace

// desconocida has no word in the table, so it is answered before the index is used.
std::string_view nombre(FaseCaza f) {
  return f == FaseCaza::desconocida ? std::string_view{} : nombresFase[static_cast<std::size_t>(f)];
}
std::string_view nombre(ModoTurnos m) { return nombresTurnos[static_cast<std::size_t>(m)]; }
std::string_view nombre(RolBestia r) { return nombresRol[static_cast<std::size_t>(r)]; }

std::optional<Caza> leerCaza(const json& j) {
  if (!j.is_object()) return std::nullopt;
  Caza c;
  c.espadas = numeros(j, "espadas");
  c.bestias = numeros(j, "bestias");
  c.armado = numeroOSucio(j, "armado");
  c.bloqueos = numeroOSucio(j, "bloqueos");
  auto fase = j.find("fase");
  auto conocida = fase != j.end() ? buscar<FaseCaza>(nombresFase, *fase) : std::nullopt;
  if (conocida) {
    c.fase = *conocida;
  } else {
    // The value as read is kept, so a phase such as "pausa" is written back as "pausa". An absent
    // phase leaves faseLeida null, and escribirCaza then writes no key for it.
    c.fase = FaseCaza::desconocida;
    c.faseLeida = fase != j.end() ? *fase : json();
  }
  c.iniciada = esVerdad(j, "iniciada");
  c.cerca = esVerdad(j, "cerca");
  c.ganada = esVerdad(j, "ganada");
  c.resta = numeroOSucio(j, "resta");
  c.rival = nulable(j, "rival");
  c.duelo = leerDueloDeCaza(j);
  c.enfrentado = opcionalOSucio(j, "enfrentado");
  c.retirada = opcionalOSucio(j, "retirada");
  c.numero = opcionalOSucio(j, "numero");
  c.portador = opcionalOSucio(j, "portador");
  c.protegido = opcionalOSucio(j, "protegido");
  if (auto r = j.find("reservas"); r != j.end()) c.reservas = *r;
  // Each key read above must be listed here. One left out would also land in otros, and for an
  // optional field escribirCaza would then write the old value back after the field was cleared.
  static const char* const propias[] = {"espadas",  "bestias", "armado",   "bloqueos",  "fase",    "iniciada",
                                        "cerca",    "resta",   "rival",    "duelo",     "ganada",  "enfrentado",
                                        "retirada", "numero",  "portador", "protegido", "reservas"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool propia = false;
    for (const char* p : propias)
      if (it.key() == p) propia = true;
    if (!propia) c.otros[it.key()] = it.value();
  }
  return c;
}

json escribirCaza(const Caza& c) {
  // Unknown keys go in first, so a known field written after them wins over an entry of the same
  // name in otros.
  json o = c.otros.is_object() ? c.otros : json::object();
  o["espadas"] = lista(c.espadas);
  o["bestias"] = lista(c.bestias);
  o["armado"] = numeroJson(c.armado);
  o["bloqueos"] = numeroJson(c.bloqueos);
  if (c.fase != FaseCaza::desconocida) o["fase"] = nombre(c.fase);
  else if (!c.faseLeida.is_null()) o["fase"] = c.faseLeida;
  o["iniciada"] = c.iniciada;
  o["cerca"] = c.cerca;
  o["resta"] = numeroJson(c.resta);
  o["rival"] = c.rival ? numeroJson(*c.rival) : json();
  if (const auto* d = std::get_if<DueloCnosos>(&c.duelo)) {
    o["duelo"] = escribirDuelo(*d);
  } else if (const auto* t = std::get_if<DueloPorTurnos>(&c.duelo)) {
    // No cn is written, which is how leerDueloDeCaza tells this duel from a Cnosos one.
    o["duelo"] = {{"vida", numeroJson(t->vida)}, {"vigor", numeroJson(t->vigor)},       {"turno", numeroJson(t->turno)},
                  {"modo", nombre(t->modo)},     {"duracion", numeroJson(t->duracion)}, {"esquivo", t->esquivo}};
  } else if (const auto* j = std::get_if<json>(&c.duelo)) {
    o["duelo"] = *j;
  } else {
    o["duelo"] = nullptr;
  }
  o["ganada"] = c.ganada;
  opcional(o, "enfrentado", c.enfrentado);
  opcional(o, "retirada", c.retirada);
  opcional(o, "numero", c.numero);
  opcional(o, "portador", c.portador);
  opcional(o, "protegido", c.protegido);
  if (!c.reservas.is_null()) o["reservas"] = c.reservas;
  return o;
}

TableroCaza leerTablero(const json& j) {
  TableroCaza t;
  if (!j.is_object()) return t;
  t.ancho = numeroOSucio(j, "ancho");
  t.alto = numeroOSucio(j, "alto");
  t.centro = numeroOSucio(j, "centro");
  t.salida = numeroOSucio(j, "salida");
  t.altares = numeros(j, "altares");
  return t;
}

PlanoCaza leerPlano(const json& j) {
  PlanoCaza p;
  if (!j.is_array()) return p;
  // A row that is not text becomes an empty row, so the rows after it keep their index.
  for (const json& fila : j) p.push_back(fila.is_string() ? fila.get<std::string>() : std::string());
  return p;
}

std::optional<HeroeCaza> leerHeroe(const json& j) {
  if (!j.is_object()) return std::nullopt;
  HeroeCaza h;
  h.id = numeroOSucio(j, "id");
  h.pos = numeroOSucio(j, "pos");
  h.pelea = esVerdad(j, "pelea");
  return h;
}

OpcionesCaza leerOpciones(const json& j) {
  OpcionesCaza o;
  if (!j.is_object()) return o;
  // Values out of range fall back to omision and are not clamped: 7 or 2.5 for minotauros gives 1,
  // not 6. The range check comes before the cast to int.
  auto entero = [&](const char* clave, int minimo, int maximo, int omision) {
    auto v = comoNumero(j, clave);
    return v && js::esEntero(*v) && *v >= minimo && *v <= maximo ? static_cast<int>(*v) : omision;
  };
  o.minotauros = entero("minotauros", 0, 6, 1);
  o.altares = entero("altares", 1, 10, 4);
  // escudos wins by being present, even when its value is unusable: escudos 20 with espadas 3
  // gives 1, not 3.
  o.espadas = entero(j.contains("escudos") ? "escudos" : "espadas", 0, 8, 1);
  return o;
}

json escribirPlan(const PlanBestia& p) {
  return {{"i", p.i},         {"rol", nombre(p.rol)}, {"heroe", numeroJson(p.heroe)},
          {"ancla", p.ancla}, {"meta", p.meta},       {"anterior", p.anterior ? json(*p.anterior) : json()},
          {"hasta", p.hasta}};
}

}  // namespace varnoth::reglas
