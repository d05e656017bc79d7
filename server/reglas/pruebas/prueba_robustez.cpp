// Damaged records, from a bad save or a bad peer, never crash the rules and
// never put NaN or an infinity into a record.
#include <gtest/gtest.h>

#include <random>

#include "apoyo.hpp"
#include "interprete.hpp"
#include "varnoth/reglas.hpp"

namespace varnoth::reglas::pruebas {
namespace {

/** The first path holding a number that did not survive (written as null), or "". */
std::string numeroPerdido(const json& v, const std::string& ruta = "") {
  // `numeroJson` turns NaN and infinities into null, so in a written record a null marks a number
  // that went bad.
  if (v.is_null()) return ruta;
  if (v.is_number()) return std::isfinite(v.get<double>()) ? "" : ruta;
  if (v.is_structured())
    for (auto it = v.begin(); it != v.end(); ++it) {
      // Array iterators have no key and asking for one throws, so array steps show as "[]".
      auto r = numeroPerdido(it.value(), ruta + "/" + (v.is_object() ? it.key() : "[]"));
      if (!r.empty()) return r;
    }
  return "";
}

// Wrong types, numbers beyond the 1e12 limit of `reparar` (1099511627776 is just above it), names
// that script objects inherit, and real action names that may land on the wrong fighter or in a
// numeric field.
const json basura = json::parse(R"([null, true, "", "abc", "7", {}, [], [3], -1, 0.5, 1e300, -1e300, 1099511627776,
  "constructor", "__proto__", "tajo", "cuernos", "trueno", "picado", "paso", "salto", 1e308, -0.0])");

// `modo` is not in the list: the test sets it itself before stepping.
const char* const camposDuelo[] = {"t",     "semilla", "vida",  "vigor",  "energia", "furia", "combo", "racha",
                                   "mejor", "romper",  "orden", "espera", "parar",   "lento", "fin",   "sec"};
const char* const camposHeroe[] = {
    "x",    "z",      "y",       "a",     "paso",      "vel",          "f",       "largo",
    "aire", "cadena", "hilo",    "cubre", "parada",    "replica",      "inv",     "carga",
    "cola", "margen", "recarga", "prev",  "direccion", "alturaPicado", "enfriar", "accion"};
const char* const camposMinotauro[] = {"x",      "z",      "a",  "paso", "vel", "f",  "largo",  "rumbo", "daño",
                                       "inicio", "activo", "tx", "tz",   "ox",  "oz", "accion", "golpe", "ultima"};

TEST(Robustez, DuelosDanadosNoRompenNiDanNaN) {
  std::mt19937 azar(17);
  // A plain remainder on mt19937 gives the same picks with every standard library, which the
  // library's distributions do not promise. `n` must not be 0.
  auto elegir = [&](std::size_t n) { return static_cast<std::size_t>(azar() % n); };
  // Sound records at several moments of a fight, to damage.
  std::vector<json> muestras;
  DueloCnosos d = nueva(9);
  d.modo = ModoDuelo::lucha;
  for (int i = 0; i < 3000 && d.modo == ModoDuelo::lucha; ++i) {
    // Guard is held for steps 0–39 of every 280, a cut comes every 11th step, and the hero walks
    // right for steps 90–179 of every 270, so the samples catch varied actions.
    paso(d, (i / 40 % 7 == 0 ? teclas::guardia : 0) | (i % 11 == 0 ? teclas::corte : 0) |
                (i / 90 % 3 == 1 ? teclas::der : 0));
    // Step 0 is sampled, so `muestras` is never empty and the remainder taken by its size below is
    // defined.
    if (i % 60 == 0) muestras.push_back(escribirDuelo(d));
  }
  for (int caso = 0; caso < 800; ++caso) {
    json roto = muestras[caso % muestras.size()];
    // One to four damages per case; a later one may overwrite an earlier one.
    for (int k = 0, veces = 1 + caso % 4; k < veces; ++k) {
      const json& junk = basura[elegir(basura.size())];
      switch (elegir(5)) {
        case 0:
          roto[camposDuelo[elegir(std::size(camposDuelo))]] = junk;
          break;
        case 1:
          roto["h"][camposHeroe[elegir(std::size(camposHeroe))]] = junk;
          break;
        case 2:
          roto["b"][camposMinotauro[elegir(std::size(camposMinotauro))]] = junk;
          break;
        case 3:
          // This can also push the list past the `maximo` of 9 events that a record holds.
          roto["eventos"].push_back(junk);
          break;
        default:
          if (roto["h"].is_object()) roto["h"].erase(camposHeroe[elegir(std::size(camposHeroe))]);
      }
    }
    // Replacing a whole fighter waits until the loop is over, because indexing a string or number
    // by key throws. Case 49 of each hundred spoils `h`, case 99 spoils `b`.
    if (caso % 50 == 49) roto[caso % 100 == 49 ? "h" : "b"] = basura[elegir(basura.size())];
    auto leido = leerDuelo(roto);
    ASSERT_TRUE(leido);
    // A sample may come from the step that ended the fight, and `paso` does nothing outside
    // "lucha".
    leido->modo = ModoDuelo::lucha;
    // The random words set opposite directions together and bits above the ten keys.
    for (int i = 0; i < 150; ++i) paso(*leido, static_cast<std::uint32_t>(azar()));
    EXPECT_EQ(numeroPerdido(escribirDuelo(*leido)), "") << roto.dump();
  }
}

// Guards against a repair that also alters good values, which would make a fight change merely by
// being read.
TEST(Robustez, ElRegistroSanoNoCambiaAlRepararlo) {
  DueloCnosos d = nueva(123);
  d.modo = ModoDuelo::lucha;
  for (int i = 0; i < 700; ++i) paso(d, i % 13 < 4 ? teclas::corte | teclas::izq : teclas::guardia);
  DueloCnosos copia = d;
  reparar(copia);
  EXPECT_EQ(copia, d);
  // `leerDuelo` repairs as well, so this covers writing, reading and repair together. A −0 comes
  // back as 0, which == accepts.
  EXPECT_EQ(*leerDuelo(escribirDuelo(d)), d);
}

TEST(Robustez, CaceriasDanadasSeReparanYSiguen) {
  const Caceria reglas;
  // Points are numbered row × width + column: 12 is row 1, column 1, a floor point.
  TableroCaza t{11, 7, 38, 12, {16, 20}};
  PlanoCaza plano{"###########", "#.........#", "#.#.###.#.#", "#....#....#",
                  "#.#.###.#.#", "#.........#", "###########"};
  // In the mixed list only 13 is a floor point of this plan; the rest are fractional, negative,
  // beyond the plan or not numbers.
  const json malos = json::parse(R"([null, "x", -3, 2.5, 1e300, true, [], {}, [1.5, -1, "a", null, 99999, 13], 5])");
  std::mt19937 azar(5);
  for (int caso = 0; caso < 400; ++caso) {
    // Cases run through 1–6 minotaurs and 0–8 shields, with the case number as seed.
    Caza sana = reglas.crear(t, plano, caso, OpcionesCaza{1 + caso % 6, 4, caso % 9});
    json roto = escribirCaza(sana);
    for (const char* campo : {"espadas", "bestias", "armado", "bloqueos", "fase", "resta", "rival", "duelo", "retirada",
                              "enfrentado", "numero", "reservas", "iniciada"})
      if (azar() % 5 == 0) roto[campo] = malos[azar() % malos.size()];
    auto c = leerCaza(roto);
    ASSERT_TRUE(c);
    // About half the cases are repaired without the board, when ids off the plan are not dropped
    // here; the check on `bestias` at the end still applies to them.
    reglas.reanudar(*c, 12, azar() % 2 ? &t : nullptr, &plano);
    // `iniciada` is one of the fields that may have been spoiled, and the hunt has to be under way
    // for the rounds below.
    c->iniciada = true;
    HeroeCaza h{0, 12, caso % 3 == 0};
    for (int k = 0; k < 25; ++k) {
      reglas.contacto(*c, h, std::nullopt);
      reglas.ronda(*c, t, plano, {h}, std::nullopt);
      // Without this, a hunt that left the maze phase could sit idle for the remaining turns.
      if (c->fase != FaseCaza::laberinto) reglas.continuar(*c);
    }
    json escrito = escribirCaza(*c);
    // `duelo` keeps a value that is no duel as it came, so a null planted there would be mistaken
    // for a lost number.
    escrito.erase("rival");
    escrito.erase("duelo");
    escrito.erase("reservas");  // kept as sent; each entry is read as a count
    EXPECT_EQ(numeroPerdido(escrito), "") << roto.dump();
    // The range test comes first because it protects the lookup in the plan; 77 is 11 × 7.
    for (double b : c->bestias)
      EXPECT_TRUE(b >= 0 && b < 77 && plano[static_cast<int>(b) / 11][static_cast<int>(b) % 11] == '.');
  }
}

TEST(Robustez, UnaCopiaDelRegistroPlaneaDesdeCero) {
  const Caceria reglas;
  TableroCaza t{11, 7, 38, 12, {16, 20}};
  PlanoCaza plano{"###########", "#.........#", "#.#.###.#.#", "#....#....#",
                  "#.#.###.#.#", "#.........#", "###########"};
  Caza c = reglas.crear(t, plano, 4, OpcionesCaza{3, 4, 2});
  c.iniciada = true;
  std::vector<HeroeCaza> heroes{{0, 12, false}};
  // This first round creates the planning state, so there is something for the copy to leave
  // behind.
  reglas.ronda(c, t, plano, heroes);
  EXPECT_FALSE(c.planes.vacio());
  Caza copia = c;
  EXPECT_TRUE(copia.planes.vacio());
  // Equal records with equal planning states make equal moves: a record read
  // back (no state) and the copy both plan afresh, so they agree.
  auto leida = leerCaza(escribirCaza(c));
  ASSERT_TRUE(leida);
  auto a = reglas.ronda(copia, t, plano, heroes);
  auto b = reglas.ronda(*leida, t, plano, heroes);
  // Both rounds must have run before their plans can be dereferenced.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, *b);
  EXPECT_EQ(copia.bestias, leida->bestias);
}

TEST(Replicador, LasLineasIlegiblesSeContestanConUnError) {
  // Each line is valid JSON but an impossible request: no known task, a wrong type, an unknown
  // operation or order, or a missing board.
  const char* const malas[] = {
      R"(5)",
      R"({"nada": 1})",
      R"({"duelo": 3, "teclas": [1]})",
      R"({"duelo": {"modo": "lucha"}, "teclas": ["a"]})",
      R"({"duelo": {"modo": "lucha"}, "teclas": 7})",
      R"({"caceria": {"operaciones": [{"op": "volar"}]}})",
      R"({"caceria": {"operaciones": [{"nombre": "crear"}]}})",
      R"({"caceria": {"caza": [], "operaciones": []}})",
      R"({"caceria": {"operaciones": [{"op": "crear"}]}})",
      R"({"caceria": {"operaciones": [{"op": "actuar", "orden": "bailar"}]}})",
      R"({"caceria": {"operaciones": [{"op": "ronda", "activos": [3]}]}})",
  };
  // A refusal must come back as an `error` text; an exception leaving `responder` would fail the
  // test.
  for (const char* linea : malas) {
    json r = herramienta::responder(json::parse(linea));
    EXPECT_TRUE(r.contains("error") && r["error"].is_string()) << linea << " → " << r.dump();
  }
  // A duel that is not fighting comes back exactly as it was sent.
  json quieto = json::parse(R"({"modo": "listo", "vida": "mucha", "extra": [1]})");
  // The bad `vida` and the unknown key survive, so the record must not pass through the repairing
  // reader here.
  EXPECT_EQ(herramienta::responder({{"duelo", quieto}, {"teclas", {16, 16}}}), quieto);
}

}  // namespace
}  // namespace varnoth::reglas::pruebas
