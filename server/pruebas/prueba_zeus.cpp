// Zeus in a room: the organiser's choice, and each power carried out through
// the rules or refused with the notice the client shows.
#include <gtest/gtest.h>

#include <varnoth/reglas.hpp>

#include "buzon_prueba.hpp"

using namespace varnoth::sala;
using namespace varnoth::sala::prueba;
using nlohmann::json;

namespace {

constexpr Capacidades kCliente{true, true, true, false};

// No minotaurs, so nothing but Zeus touches the heroes; one shield to pick up and move.
Forma forma() {
  Forma f;
  f.opciones.minotauros = 0;
  f.opciones.espadas = 1;
  return f;
}

// Connections count from 1 and slots from 0: Ana is connection 1 in slot 0, Beto 2 in slot 1, Cora
// 3 in slot 2. Helpers that send take a connection first, so `poder(1, "rayo", 2)` is Ana striking
// Cora and `caminarHasta(2, 1, p)` walks Beto.
class ZeusPrueba : public ::testing::Test {
 protected:
  ZeusPrueba() : sala("ZEUS2345", forma(), Limites{}, fuenteFija(), buzon) {}

  // Ana (1) creates as Zeus; Beto (2) and Cora (3) are heroes whose countdown is over.
  void armar() {
    sala.crear(1, PedidoCrear{"Ana", "viajero", forma(), true, kCliente}, t);
    sala.entrar(2, PedidoEntrar{"Beto", "griego", "ZEUS2345", kCliente}, t);
    sala.entrar(3, PedidoEntrar{"Cora", "griego", "ZEUS2345", kCliente}, t);
    pedir(2, R"({"tipo":"preparado","turno":)" + turno() + "}");
    pedir(3, R"({"tipo":"preparado","turno":)" + turno() + "}");
    // Exactly the length of the countdown: at 4000 ms it is over, while at 3999 a hero is still
    // out of reach.
    t += 4000;
  }
  void pedir(Conexion c, const std::string& texto) {
    auto p = leerPedido(texto);
    ASSERT_TRUE(p) << texto;
    sala.recibir(c, *p, t);
  }
  std::string turno() const { return std::to_string(sala.turno()); }
  // The slot must be taken: an empty one has nothing to dereference.
  const Jugador& jugador(int id) const { return *sala.jugadores()[id]; }
  std::string marca(int id) const { return std::to_string(jugador(id).marca); }
  // Sends the target's current mark, so the slot must be occupied. `escudos` is the number of
  // shields the sender believes the target has; a bolt is refused when it differs from the real
  // one.
  void poder(Conexion c, const std::string& accion, int id, int escudos = 0) {
    pedir(c, R"({"tipo":"poder","accion":")" + accion + R"(","id":)" + std::to_string(id) + R"(,"marca":)" + marca(id) +
                 R"(,"turno":)" + turno() + R"(,"escudos":)" + std::to_string(escudos) + "}");
  }
  void mover(int de, int a) {
    pedir(1, R"({"tipo":"poder","accion":"mover","de":)" + std::to_string(de) + R"(,"a":)" + std::to_string(a) +
                 R"(,"turno":)" + turno() + "}");
  }
  void paso(Conexion c, int pos) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(sala.turno()), 0, static_cast<std::uint8_t>(pos & 255),
                               static_cast<std::uint8_t>(pos >> 8)};
    sala.binario(c, b, t);
  }
  // Walks hero c to `destino` along the shortest corridor.
  void caminarHasta(Conexion c, int id, int destino) {
    const auto& lab = sala.laberinto();
    const auto& tb = lab.tablero();
    // The pursuit rules work in doubles, so the board's integers are converted one by one.
    varnoth::reglas::TableroCaza tc{static_cast<double>(tb.ancho),
                                    static_cast<double>(tb.alto),
                                    static_cast<double>(tb.centro),
                                    static_cast<double>(tb.salida),
                                    {}};
    // The search is repeated from the hero's real position and only its first step is used. The
    // cap of 400 ends the loop when the room refuses the steps, and the check after it then
    // reports the failure.
    for (int k = 0; k < 400 && jugador(id).pos != destino; ++k) {
      auto h = varnoth::reglas::Caceria::buscar(tc, lab.plano(), jugador(id).pos, {static_cast<double>(destino)});
      ASSERT_TRUE(h);
      paso(c, h->paso);
    }
    ASSERT_EQ(jugador(id).pos, destino);
  }
  // Empty text means that no notice has arrived; otherwise it is the newest one since the mailbox
  // was last emptied.
  std::string ultimoAviso(Conexion c) const {
    auto a = buzon.json(c, "aviso");
    return a.empty() ? "" : a.back()["motivo"].get<std::string>();
  }
  json ultimaCaza(Conexion c) const { return buzon.json(c, "caza").back(); }
  // A corridor point where nothing stands: not a shield, an altar, the centre or a hero.
  int puntoLibre() const {
    const auto& lab = sala.laberinto();
    const auto& tb = lab.tablero();
    const auto& espadas = sala.caza().registro().espadas;
    for (int p = 0; p < tb.ancho * tb.alto; ++p) {
      // A point without neighbours is a wall, and `altar` gives a negative number where there is
      // no altar.
      if (lab.vecinosDe(p).empty() || p == tb.centro || lab.altar(p) >= 0) continue;
      if (std::find(espadas.begin(), espadas.end(), p) != espadas.end()) continue;
      bool heroe = false;
      // Slots may be empty, hence the test of `j` first. Zeus's own place counts as occupied too.
      for (const auto& j : sala.jugadores()) heroe |= j && j->pos == p;
      if (!heroe) return p;
    }
    return -1;
  }

  BuzonPrueba buzon;
  Sala sala;
  Instante t = 1'000'000;
};

TEST_F(ZeusPrueba, CrearComoZeusDaUnaCaceriaConEscudosPorHeroe) {
  armar();
  const json inicio = buzon.json(1, "inicio")[0];
  // 0 is Ana's slot, not an absence: a round without Zeus carries null.
  EXPECT_EQ(inicio["zeus"], 0);
  // The list is there but empty, since no hero had joined when this was sent. Without Zeus the key
  // is missing altogether.
  EXPECT_EQ(inicio["partida"]["caza"]["reservas"], json::array());
  EXPECT_EQ(buzon.json(2, "inicio")[0]["zeus"], 0);
  EXPECT_EQ(ultimoAviso(1), "");
}

TEST_F(ZeusPrueba, SoloElOrganizadorEligeAZeusYCadaCambioEsUnInicioNuevo) {
  armar();
  const int antes = sala.turno();
  pedir(2, R"({"tipo":"rol","turno":)" + turno() + R"(,"anterior":0,"id":2,"marca":)" + marca(2) + "}");
  EXPECT_EQ(ultimoAviso(2), "permiso");
  EXPECT_EQ(sala.zeus(), 0);
  pedir(1, R"({"tipo":"rol","turno":)" + turno() + R"(,"anterior":0,"id":2,"marca":)" +
               std::to_string(jugador(2).marca ^ 1) + "}");
  EXPECT_EQ(ultimoAviso(1), "ausente");
  // `anterior` carries the slot that is Zeus at the moment of asking, 0 here and 2 in the later
  // request. The change starts a new round, so `turno()` has to be read again for each request.
  pedir(1, R"({"tipo":"rol","turno":)" + turno() + R"(,"anterior":0,"id":2,"marca":)" + marca(2) + "}");
  EXPECT_EQ(sala.zeus(), 2);
  EXPECT_NE(sala.turno(), antes);
  for (Conexion c : {1, 2, 3}) {
    const json i = buzon.json(c, "inicio").back();
    EXPECT_EQ(i["motivo"], "rol") << c;
    EXPECT_EQ(i["zeus"], 2) << c;
    EXPECT_EQ(i["turno"], sala.turno()) << c;
  }
  // "Sin Zeus": the round plays on shared shields again
  pedir(1, R"({"tipo":"rol","turno":)" + turno() + R"(,"anterior":2,"id":null,"marca":null})");
  EXPECT_FALSE(sala.zeus());
  const json i = buzon.json(3, "inicio").back();
  EXPECT_TRUE(i["zeus"].is_null());
  EXPECT_FALSE(i["partida"]["caza"].contains("reservas"));
}

TEST_F(ZeusPrueba, ElPrimerPasoFijaLosRoles) {
  armar();
  // Any neighbour will do: one accepted step by one hero is enough to lock the roles for the
  // round.
  paso(2, sala.laberinto().vecinosDe(jugador(1).pos)[0]);
  EXPECT_TRUE(sala.rolesFijos());
  EXPECT_EQ(buzon.json(2, "caza").back()["caza"]["rolesFijos"], true);
  pedir(1, R"({"tipo":"rol","turno":)" + turno() + R"(,"anterior":0,"id":null})");
  EXPECT_EQ(ultimoAviso(1), "enCurso");
  EXPECT_EQ(sala.zeus(), 0);
}

TEST_F(ZeusPrueba, PoderesRechazados) {
  armar();
  struct Caso {
    const char* que;
    Conexion quien;
    std::string pedido;
    const char* motivo;
  };
  // One reading serves the whole table, because a refused power does not start a new round.
  const std::string tu = turno();
  // Each case spoils one thing and leaves the rest valid, so the notice can have only one cause.
  // Beto's bolt, for example, carries Cora's real mark and shield count and fails only because he
  // is not Zeus; the bolt with 2 shields fails because Beto has none.
  const std::vector<Caso> casos = {
      {"un héroe no es Zeus", 2,
       R"({"tipo":"poder","accion":"rayo","id":2,"marca":)" + marca(2) + R"(,"turno":)" + tu + R"(,"escudos":0})",
       "soloZeus"},
      {"otra marca", 1,
       R"({"tipo":"poder","accion":"congelar","id":1,"marca":)" + std::to_string(jugador(1).marca ^ 4) +
           R"(,"turno":)" + tu + "}",
       "ausente"},
      {"Zeus mismo", 1, R"({"tipo":"poder","accion":"congelar","id":0,"marca":)" + marca(0) + R"(,"turno":)" + tu + "}",
       "ausente"},
      {"nadie en ese lugar", 1, R"({"tipo":"poder","accion":"congelar","id":3,"marca":5,"turno":)" + tu + "}",
       "ausente"},
      {"liberar a quien no está congelado", 1,
       R"({"tipo":"poder","accion":"liberar","id":1,"marca":)" + marca(1) + R"(,"turno":)" + tu + "}", "ausente"},
      {"rayo con otra cuenta de escudos", 1,
       R"({"tipo":"poder","accion":"rayo","id":1,"marca":)" + marca(1) + R"(,"turno":)" + tu + R"(,"escudos":2})",
       "cambioEscudo"},
      {"mover un escudo que no está", 1, R"({"tipo":"poder","accion":"mover","de":0,"a":1,"turno":)" + tu + "}",
       "casilla"},
  };
  for (const auto& c : casos) {
    // Without this, a notice from an earlier case could answer for this one.
    buzon.vaciar();
    pedir(c.quien, c.pedido);
    EXPECT_EQ(ultimoAviso(c.quien), c.motivo) << c.que;
    // A refusal stays between the room and the sender: the other players hear nothing of it.
    EXPECT_TRUE(buzon.json(2, "caza").empty()) << c.que;
  }
}

TEST_F(ZeusPrueba, UnHeroeEnSuCuentaNoPuedeSerBlanco) {
  sala.crear(1, PedidoCrear{"Ana", "viajero", forma(), true, kCliente}, t);
  sala.entrar(2, PedidoEntrar{"Beto", "griego", "ZEUS2345", kCliente}, t);
  // Beto has not even said he is ready: a countdown not yet started protects him as well as one
  // that is running.
  poder(1, "congelar", 1);
  EXPECT_EQ(ultimoAviso(1), "preparando");
  pedir(2, R"({"tipo":"preparado","turno":)" + turno() + "}");
  t += 3999;
  poder(1, "congelar", 1);
  EXPECT_EQ(ultimoAviso(1), "preparando");
}

TEST_F(ZeusPrueba, CongelarDetieneAlHeroeHastaQueSeLibera) {
  armar();
  const int inicio = jugador(1).pos;
  const int vecino = sala.laberinto().vecinosDe(inicio)[0];
  poder(1, "congelar", 1);
  // Read from Cora, who is neither Zeus nor the target: the effect goes to the whole room.
  const json e = ultimaCaza(3)["efecto"];
  EXPECT_EQ(e, json::parse(R"({"tipo":"congelar","id":1,"pos":)" + std::to_string(inicio) +
                           R"(,"hielo":4000,"muerte":false})"));
  const json equipo = buzon.json(3, "equipo").back()["jugadores"][1];
  // Two clocks start with the freeze: the ice lasts 4000 ms and the next freeze on this hero has
  // to wait 6000.
  EXPECT_EQ(equipo["hielo"], 4000);
  EXPECT_EQ(equipo["otroHielo"], 6000);
  paso(2, vecino);
  EXPECT_EQ(jugador(1).pos, inicio);  // frozen: the step is not taken
  poder(1, "congelar", 1);
  EXPECT_EQ(ultimoAviso(1), "recarga");
  // Freeing ends the ice at once but not the wait: the 5999 ms below still fall short, and the
  // 6000th lets the new freeze through.
  poder(1, "liberar", 1);
  EXPECT_EQ(ultimaCaza(2)["efecto"]["tipo"], "liberar");
  paso(2, vecino);
  EXPECT_EQ(jugador(1).pos, vecino);
  // the freeze ends by itself too, and the cooldown counts from the freeze
  t += 5999;
  poder(1, "congelar", 1);
  EXPECT_EQ(ultimoAviso(1), "recarga");
  t += 1;
  poder(1, "congelar", 1);
  EXPECT_EQ(ultimaCaza(2)["efecto"]["tipo"], "congelar");
  // The ice is gone at exactly 4000 ms, with no `liberar` needed.
  t += 4000;
  paso(2, inicio);
  EXPECT_EQ(jugador(1).pos, inicio);
}

TEST_F(ZeusPrueba, ElRayoGastaUnEscudoPropioYSinEscudosElHeroeCae) {
  armar();
  // The board has a single shield, so the first entry is the one Beto goes to fetch.
  const int escudo = static_cast<int>(sala.caza().registro().espadas.at(0));
  caminarHasta(2, 1, escudo);
  EXPECT_EQ(sala.caza().escudos(1), 1);
  EXPECT_EQ(sala.caza().escudos(2), 0);  // his own shield, not the team's
  poder(1, "rayo", 1, 1);
  json c = ultimaCaza(3);
  EXPECT_EQ(c["efecto"]["tipo"], "rayo");
  EXPECT_EQ(c["efecto"]["muerte"], false);
  // `reservas` is indexed by slot, so 1 is Beto. His only shield took the bolt.
  EXPECT_EQ(c["caza"]["reservas"][1], 0);
  poder(1, "rayo", 1, 0);
  EXPECT_EQ(ultimoAviso(1), "recarga");
  // The bolt has its own wait of 1200 ms, and is ready again at exactly that moment.
  t += 1200;
  poder(1, "rayo", 1, 0);
  c = ultimaCaza(3);
  EXPECT_EQ(c["efecto"]["muerte"], true);
  EXPECT_EQ(c["caza"]["fase"], "laberinto");  // Cora still stands
  EXPECT_EQ(buzon.json(3, "equipo").back()["jugadores"][1]["muerto"], true);
  // the fallen only watch: no steps, and no second bolt at him
  const int donde = jugador(1).pos;
  paso(2, sala.laberinto().vecinosDe(donde)[0]);
  EXPECT_EQ(jugador(1).pos, donde);
  // The wait is over, so the refusal that follows is due to the target being dead and not to
  // `recarga`.
  t += 1200;
  poder(1, "rayo", 1, 0);
  EXPECT_EQ(ultimoAviso(1), "ausente");
  // the last one standing falls: the game is lost to the bolt
  poder(1, "rayo", 2, 0);
  c = ultimaCaza(2);
  EXPECT_EQ(c["caza"]["fase"], "fin");
  EXPECT_EQ(c["caza"]["causa"], "rayo");
  EXPECT_EQ(c["caza"]["caido"], "Cora");
}

TEST_F(ZeusPrueba, ZeusMueveUnEscudoSoloAUnCaminoLibre) {
  armar();
  const int escudo = static_cast<int>(sala.caza().registro().espadas.at(0));
  const auto& tb = sala.laberinto().tablero();
  int muro = 0;
  while (!sala.laberinto().vecinosDe(muro).empty()) ++muro;
  // A wall, the centre, a hero's place and the shield's own point are all refused, and the shield
  // stays where it was, which is why the valid move below can still start from `escudo`.
  for (int a : {muro, tb.centro, jugador(1).pos, escudo}) {
    mover(escudo, a);
    EXPECT_EQ(ultimoAviso(1), "casilla") << a;
  }
  const int libre = puntoLibre();
  mover(escudo, libre);
  const json c = ultimaCaza(2);
  EXPECT_EQ(c["efecto"]["tipo"], "mover");
  EXPECT_EQ(c["caza"]["espadas"], json::array({libre}));
  // a hero cannot move shields
  pedir(2, R"({"tipo":"poder","accion":"mover","de":)" + std::to_string(libre) + R"(,"a":)" + std::to_string(escudo) +
               R"(,"turno":)" + turno() + "}");
  EXPECT_EQ(ultimoAviso(2), "soloZeus");
}

TEST_F(ZeusPrueba, ZeusNoCamina) {
  armar();
  const int inicio = jugador(0).pos;
  // The step itself would be legal for a hero, a neighbour in the current round; it is dropped
  // because slot 0 is Zeus, and nothing is relayed.
  paso(1, sala.laberinto().vecinosDe(inicio)[0]);
  EXPECT_EQ(jugador(0).pos, inicio);
  EXPECT_TRUE(buzon.binarios(2).empty());
}

}  // namespace
