// The room as pure state: joins, the team, relaying, rounds and limits.
#include <gtest/gtest.h>

#include <map>

#include "buzon_prueba.hpp"

using namespace varnoth::sala;
using namespace varnoth::sala::prueba;
using nlohmann::json;

namespace {

constexpr Capacidades kCliente{true, true, true, true};

// Time never flows by itself here: each call into the room receives `t`, so a test moves it by
// hand and lands on the exact millisecond it wants. Replies are read back from the mailbox, sorted
// by connection number and, for JSON, by the value of `tipo`.
class SalaPrueba : public ::testing::Test {
 protected:
  SalaPrueba() : sala("ABCD2345", Forma{}, limites(), fuenteFija(), buzon) {}

  // Short limits, so one addition to `t` crosses them: a lost seat is given up at 20'001 ms, a
  // quiet room closes at 60'001 ms, and a third new labyrinth within the minute is refused.
  static Limites limites() {
    Limites l;
    l.inactividadMs = 60'000;
    l.lugarMs = 20'000;
    l.reiniciosPorMinuto = 2;
    return l;
  }

  void crear(Conexion c, const char* nombre = "Ana") {
    sala.crear(c, PedidoCrear{nombre, "viajero", Forma{}, false, kCliente}, t);
  }
  void entrar(Conexion c, const char* nombre) {
    sala.entrar(c, PedidoEntrar{nombre, "griego", "ABCD2345", kCliente}, t);
  }
  // Reads the newest `inicio` sent to `c`, so `c` must have been seated before; with no such
  // message `back()` would have nothing to return.
  std::string token(Conexion c) { return buzon.json(c, "inicio").back()["token"]; }
  // The message is round, operation, then the position with its low byte first: 469 travels as
  // 213, 1 (213 + 256). A negative `turno` means the round running now; tests pass a number only
  // to send a stale or future one.
  void accion(Conexion c, std::uint8_t op, int pos, int turno = -1) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(turno < 0 ? sala.turno() : turno), op,
                               static_cast<std::uint8_t>(pos & 255), static_cast<std::uint8_t>(pos >> 8)};
    sala.binario(c, b, t);
  }
  // ASSERT leaves only this helper, not the test that called it, so after a text that does not
  // parse the test goes on without the request having been sent.
  void pedir(Conexion c, const std::string& texto) {
    auto p = leerPedido(texto);
    ASSERT_TRUE(p) << texto;
    sala.recibir(c, *p, t);
  }
  std::string turno() { return std::to_string(sala.turno()); }
  // Walks c's hero along ids, each a neighbour of the last.
  void caminar(Conexion c, std::initializer_list<int> ids) {
    for (int id : ids) accion(c, 0, id);
  }

  // Must stay declared before `sala`: members are built in this order and destroyed in reverse, so
  // the mailbox handed to the room's constructor exists first and outlives it.
  BuzonPrueba buzon;
  Sala sala;
  Instante t = 1'000'000;
};

TEST_F(SalaPrueba, CadaUnionRecibeUnInicioCompletoYElEquipoSeEntera) {
  crear(1);
  entrar(2, "Beto");
  const auto inicio = buzon.json(2, "inicio");
  ASSERT_EQ(inicio.size(), 1u);
  const json& m = inicio[0];
  EXPECT_EQ(m["codigo"], "ABCD2345");
  EXPECT_EQ(m["yo"], 1);
  EXPECT_EQ(m["dueno"], 0);
  EXPECT_TRUE(m["zeus"].is_null());
  EXPECT_EQ(m["motivo"], "entrar");
  EXPECT_EQ(m["token"].get<std::string>().size(), 32u);
  // Each seat gets its own token; a shared one would let one player return to another's place.
  EXPECT_NE(m["token"], token(1));
  // The round travels as the first byte of the binary messages, so it has to fit 0 to 255.
  EXPECT_GE(m["turno"].get<int>(), 0);
  EXPECT_LE(m["turno"].get<int>(), 255);
  ASSERT_EQ(m["jugadores"].size(), 2u);
  EXPECT_EQ(m["jugadores"][1]["nombre"], "Beto");
  // -1 stands for a countdown that has not been started, as distinct from one with 0 ms left.
  EXPECT_EQ(m["jugadores"][1]["cuenta"], -1);
  EXPECT_NE(m["jugadores"][0]["marca"], 0);
  const json& p = m["partida"];
  EXPECT_EQ(p["version"], 1);
  EXPECT_EQ(p["pos"], 468);
  EXPECT_EQ(p["filas"], 9);
  EXPECT_EQ(p["encendidos"], json::array({468}));
  EXPECT_EQ(p["huellas"], json::parse("[[468,false]]"));
  // the creator hears of the newcomer
  const auto equipo = buzon.json(1, "equipo");
  ASSERT_FALSE(equipo.empty());
  EXPECT_EQ(equipo.back()["jugadores"].size(), 2u);
}

// Four seats: the creator holds one and connections 2, 3 and 4 take the rest. The fifth gets a
// single message, the error, and is closed without ever receiving an `inicio`.
TEST_F(SalaPrueba, UnaSalaLlenaRechazaAlQuinto) {
  crear(1);
  for (Conexion c : {2, 3, 4}) entrar(c, "x");
  entrar(5, "quinto");
  ASSERT_EQ(buzon.json(5).size(), 1u);
  EXPECT_EQ(buzon.json(5)[0], json::parse(R"({"tipo":"error","motivo":"llena"})"));
  EXPECT_TRUE(buzon.cerradas.count(5));
  EXPECT_TRUE(buzon.json(5, "inicio").empty());
}

TEST_F(SalaPrueba, VolverConElTokenRecuperaElLugarYLoAndado) {
  crear(1);
  entrar(2, "Beto");
  caminar(2, {469, 470});
  const std::string tk = token(2);
  sala.desconectar(2, t);
  EXPECT_EQ(buzon.json(1, "equipo").back()["jugadores"][1]["conectado"], false);
  // Five seconds is well inside the 20'000 ms a seat is held, so the return finds its place still
  // there.
  t += 5000;
  // The token alone finds the seat: connection 7 has never been seen, yet it gets slot 1 back with
  // Beto's position and footprints.
  sala.volver(7, PedidoVolver{"ABCD2345", tk, kCliente}, t);
  const auto inicio = buzon.json(7, "inicio");
  ASSERT_EQ(inicio.size(), 1u);
  EXPECT_EQ(inicio[0]["motivo"], "volver");
  EXPECT_EQ(inicio[0]["yo"], 1);
  EXPECT_EQ(inicio[0]["partida"]["pos"], 470);
  EXPECT_EQ(inicio[0]["partida"]["huellas"], json::parse("[[468,false],[469,false],[470,false]]"));
  EXPECT_EQ(buzon.json(1, "equipo").back()["jugadores"][1]["conectado"], true);
}

TEST_F(SalaPrueba, VolverMalSeRechazaConSuMotivo) {
  crear(1);
  std::string tk = token(1);
  struct Caso {
    std::string token;
    const char* motivo;
  } casos[] = {
      {"", "caducada"}, {"zz", "caducada"}, {std::string(32, '0'), "caducada"}, {tk.substr(0, 31) + "g", "caducada"}};
  // A fresh connection for each case, so the count of one message covers that case alone.
  Conexion c = 10;
  for (const auto& k : casos) {
    sala.volver(c, PedidoVolver{"ABCD2345", k.token, kCliente}, t);
    ASSERT_EQ(buzon.json(c).size(), 1u);
    EXPECT_EQ(buzon.json(c)[0]["motivo"], k.motivo);
    EXPECT_TRUE(buzon.cerradas.count(c));
    ++c;
  }
}

TEST_F(SalaPrueba, LaMismaPlazaAbiertaEnOtraPestanaEchaALaAnterior) {
  crear(1);
  sala.volver(2, PedidoVolver{"ABCD2345", token(1), kCliente}, t);
  EXPECT_EQ(buzon.json(1, "error").back()["motivo"], "otra");
  EXPECT_TRUE(buzon.cerradas.count(1));
  EXPECT_EQ(buzon.json(2, "inicio").size(), 1u);
  // the old connection's late close changes nothing
  sala.desconectar(1, t);
  // A close is matched by connection number, not by seat. If it were matched by seat, the late
  // close of 1 would mark the player as gone while connection 2 is playing.
  EXPECT_EQ(sala.jugadores()[0]->conexion, 2u);
}

TEST_F(SalaPrueba, UnLugarVenceYSuTokenYaNoSirve) {
  crear(1);
  entrar(2, "Beto");
  const std::string tk = token(2);
  sala.desconectar(2, t);
  t += 20'001;
  // The seat is freed by the heartbeat, one millisecond past the limit of 20'000. Its slot is left
  // empty and the others keep their numbers.
  sala.latido(t);
  EXPECT_FALSE(sala.jugadores()[1]);
  EXPECT_EQ(buzon.json(1, "equipo").back()["jugadores"].size(), 1u);
  sala.volver(3, PedidoVolver{"ABCD2345", tk, kCliente}, t);
  EXPECT_EQ(buzon.json(3)[0]["motivo"], "caducada");
}

TEST_F(SalaPrueba, LosPasosLleganALosDemasComoEstadoDelHeroe) {
  crear(1);
  entrar(2, "Beto");
  // Drops the traffic of the joins, so what follows is counted from zero.
  buzon.vaciar();
  accion(1, 4, 469);  // a fast step east of the start
  const auto b = buzon.binarios(2);
  ASSERT_EQ(b.size(), 1u);
  ASSERT_EQ(b[0].size(), 5u);
  const auto* d = reinterpret_cast<const std::uint8_t*>(b[0].data());
  EXPECT_EQ(d[0], sala.turno());
  // The flags are split around the position: byte 1 holds bits 0 to 7 and byte 4 bits 8 to 15. The
  // fast bit, 14, therefore arrives as 0x40 in the last byte.
  const unsigned banderas = d[1] | (d[4] << 8);
  EXPECT_EQ(banderas & 3, 0u);        // slot 0
  EXPECT_TRUE(banderas & 4);          // lantern on
  EXPECT_FALSE(banderas & 8);         // no crystal yet
  EXPECT_TRUE(banderas & (1u << 4));  // the start altar is lit
  EXPECT_FALSE(banderas & (1u << 5));
  EXPECT_TRUE(banderas & (1u << 14));  // fast
  EXPECT_EQ(d[2] | (d[3] << 8), 469);
  EXPECT_TRUE(buzon.binarios(1).empty());  // never echoed to the sender
}

TEST_F(SalaPrueba, AccionesFueraDeRondaOImposiblesSeDescartan) {
  crear(1);
  entrar(2, "Beto");
  buzon.vaciar();
  accion(1, 0, 469, (sala.turno() + 1) & 255);  // another round
  accion(1, 0, 470);                            // floor, but two steps from 468
  accion(1, 0, 0);                              // a wall
  accion(1, 0, 60000);                          // off the board
  accion(1, 1, 469);                            // lantern where the hero is not
  // The position is 0xd4 + 256 = 468, where the hero stands, and the round is right, so the
  // unknown operation 9 is the only reason left to drop it.
  const std::uint8_t raro[] = {static_cast<std::uint8_t>(sala.turno()), 9, 0xd4, 1};
  sala.binario(1, raro, t);
  const std::uint8_t lote[] = {static_cast<std::uint8_t>(sala.turno()), 255, 0, 0, 0, 0, 0, 0, 1, 0};
  sala.binario(1, lote, t);  // no duel runs
  EXPECT_TRUE(buzon.binarios(2).empty());
  EXPECT_EQ(sala.jugadores()[0]->pos, 468);
  sala.binario(99, std::span<const std::uint8_t>(raro, 4), t);  // not seated
  // Stronger than the check on connection 2: bad actions get no answer at all, not even a notice
  // to the sender.
  EXPECT_TRUE(buzon.recibidos.empty());
}

TEST_F(SalaPrueba, ConLaLinternaApagadaSeCaminaSinMarcarNiConquistar) {
  crear(1);
  // Operation 1 switches the lantern and must name the hero's own position, here the start.
  accion(1, 1, 468);
  caminar(1, {469});
  EXPECT_EQ(sala.jugadores()[0]->pos, 469);
  ASSERT_EQ(buzon.json(1, "inicio").size(), 1u);
  // Actions do not bring the sender a new `inicio`, so the test reads the room's state by
  // returning with the token. That moves the seat to connection 2, which is why the next actions
  // come from 2.
  sala.volver(2, PedidoVolver{"ABCD2345", token(1), kCliente}, t);
  const json p = buzon.json(2, "inicio").back()["partida"];
  EXPECT_EQ(p["luz"], false);
  EXPECT_EQ(p["huellas"].size(), 1u);
  accion(2, 3, 469);
  // The second flash from the same point adds nothing: the count below stays at 1.
  accion(2, 3, 469);
  sala.volver(3, PedidoVolver{"ABCD2345", token(1), kCliente}, t);
  EXPECT_EQ(buzon.json(3, "inicio").back()["partida"]["flashes"], 1);
}

// A 5 x 5 board with one altar keeps the walk to every goal short.
TEST(SalaRecorrido, ElCristalYElUltimoAltarLleganATodosYElOlimpoPermiteUnMensaje) {
  BuzonPrueba buzon;
  Forma f;
  f.filas = 5;
  f.columnas = 5;
  f.opciones.altares = 1;
  // A room of its own, because the fixture always builds the default board. No new round starts in
  // this test, so the reference `lab` below stays good to the end.
  Sala sala("ABCD2345", f, Limites{}, fuenteFija(), buzon);
  Instante t = 0;
  sala.crear(1, PedidoCrear{"Ana", "viajero", f, false, kCliente}, t);
  sala.entrar(2, PedidoEntrar{"Beto", "griego", "ABCD2345", kCliente}, t);
  const auto& lab = sala.laberinto();
  // breadth-first routes through the plan, like a player would walk
  auto ruta = [&](int desde, int hasta) {
    // -1 marks a point not yet reached. The start is its own predecessor, so the search never
    // enters it again.
    std::vector<int> previo(static_cast<std::size_t>(lab.tablero().ancho * lab.tablero().alto), -1);
    std::vector<int> cola{desde};
    previo[desde] = desde;
    // Goes by index because the queue grows while it is being walked; a range loop would be broken
    // by the reallocation.
    for (std::size_t k = 0; k < cola.size(); ++k)
      for (int v : lab.vecinosDe(cola[k]))
        if (previo[v] < 0) previo[v] = cola[k], cola.push_back(v);
    std::vector<int> r;
    // Walks back from the goal and puts each point in front, so the route leaves out `desde` and
    // ends in `hasta`. The goal must be reachable: otherwise the walk back would index with -1.
    for (int p = hasta; p != desde; p = previo[p]) r.insert(r.begin(), p);
    return r;
  };
  auto ir = [&](int hasta) {
    // The route is worked out once, from where the hero stands at the start, and each step moves
    // the clock 1 ms.
    for (int id : ruta(sala.jugadores()[0]->pos, hasta)) {
      const std::uint8_t b[4] = {static_cast<std::uint8_t>(sala.turno()), 0, static_cast<std::uint8_t>(id & 255),
                                 static_cast<std::uint8_t>(id >> 8)};
      sala.binario(1, b, ++t);
    }
  };
  const int centro = lab.tablero().centro, altar = lab.tablero().altares[0];
  ir(centro);
  EXPECT_TRUE(sala.potente());
  EXPECT_TRUE(buzon.json(1, "olimpo").empty());  // the altar is still dark
  ir(altar);
  ASSERT_EQ(sala.encendidos(), std::vector<int>{altar});
  const std::string ultimo = buzon.binarios(2).back();
  // Each byte goes through `uint8_t` first: where `char` is signed, a byte of 128 or more would
  // turn negative and fill the upper bits.
  const unsigned banderas = static_cast<std::uint8_t>(ultimo[1]) | (static_cast<std::uint8_t>(ultimo[4]) << 8);
  EXPECT_TRUE(banderas & 8);
  EXPECT_TRUE(banderas & (1u << 4));
  ir(centro);
  ASSERT_EQ(buzon.json(1, "olimpo").size(), 1u);
  EXPECT_EQ(buzon.json(1, "olimpo")[0]["turno"], sala.turno());
  ir(altar);
  ir(centro);
  EXPECT_EQ(buzon.json(1, "olimpo").size(), 1u);  // once per round

  const std::string m = R"({"tipo":"mensaje","turno":)" + std::to_string(sala.turno()) + R"(,"texto":"¡Ganamos!"})";
  sala.recibir(1, *leerPedido(m), t);
  EXPECT_EQ(buzon.json(1, "entregado").size(), 1u);
  ASSERT_EQ(buzon.json(2, "mensaje").size(), 1u);
  EXPECT_EQ(buzon.json(2, "mensaje")[0]["nombre"], "Ana");
  EXPECT_EQ(buzon.json(2, "mensaje")[0]["texto"], "¡Ganamos!");
  // A hundred seconds later in the same round the notice is the same, so waiting does not earn a
  // second message.
  sala.recibir(1, *leerPedido(m), t + 100'000);
  EXPECT_EQ(buzon.json(1, "aviso").back()["motivo"], "esperaMensaje");
  sala.recibir(2, *leerPedido(m), t);  // Beto never reached the Olympus
  EXPECT_EQ(buzon.json(2, "aviso").back()["motivo"], "esperaMensaje");
  // The sender gets `entregado` instead of a copy, and Beto's refused message reached nobody.
  EXPECT_EQ(buzon.json(1, "mensaje").size(), 0u);
}

TEST_F(SalaPrueba, ElLaberintoNuevoEsDelOrganizadorYTieneSuRitmo) {
  crear(1);
  entrar(2, "Beto");
  const std::string nuevo = R"({"tipo":"nuevo","filas":5,"columnas":7,"semilla":3,"tema":"bosque"})";
  pedir(2, nuevo);
  EXPECT_EQ(buzon.json(2, "aviso").back()["motivo"], "permiso");
  pedir(1, R"({"tipo":"preparado","turno":)" + turno() + "}");
  // Ana's own countdown has just started and runs 4000 ms; a new labyrinth is refused while it
  // lasts, and 4001 ms later it goes through.
  pedir(1, nuevo);
  EXPECT_EQ(buzon.json(1, "aviso").back()["motivo"], "preparando");
  t += 4001;
  const int antes = sala.turno();
  caminar(1, {469});
  pedir(1, nuevo);
  // The round is one byte and wraps: after 255 comes 0.
  EXPECT_EQ(sala.turno(), (antes + 1) & 255);
  for (Conexion c : {1u, 2u}) {
    const json m = buzon.json(c, "inicio").back();
    EXPECT_EQ(m["motivo"], "nuevo");
    EXPECT_EQ(m["turno"], sala.turno());
    EXPECT_EQ(m["partida"]["columnas"], 7);
    EXPECT_EQ(m["partida"]["tema"], "bosque");
    EXPECT_EQ(m["partida"]["pos"], sala.laberinto().tablero().salida);
    EXPECT_EQ(m["jugadores"][0]["cuenta"], -1);
  }
  // steps of the old round are stale now
  buzon.vaciar();
  accion(1, 0, 469, antes);
  EXPECT_TRUE(buzon.binarios(2).empty());
  pedir(1, nuevo);
  EXPECT_EQ(buzon.json(1, "aviso").size(), 0u);
  // Third labyrinth at the same instant, with two already granted in this minute: the limit of the
  // fixture.
  pedir(1, nuevo);
  EXPECT_EQ(buzon.json(1, "aviso").back()["motivo"], "espera");
  t += 60'000;
  pedir(1, nuevo);
  EXPECT_EQ(buzon.json(1, "aviso").back()["motivo"],
            "espera");  // the refused one was not counted, the two are a minute old
}

TEST_F(SalaPrueba, PreparadoPoneLaCuentaYSoloUnaVez) {
  crear(1);
  entrar(2, "Beto");
  pedir(2, R"({"tipo":"preparado","turno":)" + std::to_string((sala.turno() + 1) & 255) + "}");
  // A request that names another round is ignored, so a late click from the previous labyrinth
  // cannot start a countdown in this one.
  EXPECT_EQ(sala.jugadores()[1]->cuentaHasta, -1);
  pedir(2, R"({"tipo":"preparado","turno":)" + turno() + "}");
  EXPECT_EQ(buzon.json(1, "equipo").back()["jugadores"][1]["cuenta"], 4000);
  t += 1000;
  pedir(2, R"({"tipo":"preparado","turno":)" + turno() + "}");
  // The room keeps the moment the countdown ends and sends the time left. A second `preparado` at
  // 1'001'000 leaves the end at 1'004'000 instead of pushing it to 1'005'000.
  EXPECT_EQ(sala.jugadores()[1]->cuentaHasta, 1'000'000 + 4000);
}

TEST_F(SalaPrueba, SalirPasaLaOrganizacionYLaUltimaSalidaCierraLaSala) {
  crear(1);
  entrar(2, "Beto");
  pedir(1, R"({"tipo":"salir"})");
  EXPECT_TRUE(buzon.cerradas.count(1));
  const json e = buzon.json(2, "equipo").back();
  // `dueno` is a slot number, not a place in the list: Beto is still 1 although the list now has
  // one entry.
  EXPECT_EQ(e["dueno"], 1);
  EXPECT_EQ(e["jugadores"].size(), 1u);
  EXPECT_FALSE(sala.cerrada());
  pedir(2, R"({"tipo":"salir"})");
  EXPECT_TRUE(sala.cerrada());
  sala.entrar(3, PedidoEntrar{"x", "viajero", "ABCD2345", kCliente}, t);
  EXPECT_EQ(buzon.json(3)[0]["motivo"], "inexistente");
}

TEST_F(SalaPrueba, UnaSalaQuietaSeCierraYAvisaInactiva) {
  crear(1);
  entrar(2, "Beto");
  t += 59'000;
  caminar(2, {469});
  t += 59'000;
  // One player's step counts for the whole room: Beto's at 1'059'000 leaves it 59'000 ms quiet
  // here. The heartbeat itself is no activity, or the one 1'001 ms later would not find 60'001 ms
  // and close the room.
  sala.latido(t);
  EXPECT_FALSE(sala.cerrada());
  t += 1'001;
  sala.latido(t);
  EXPECT_TRUE(sala.cerrada());
  EXPECT_TRUE(sala.cerradaPorInactividad());
  for (Conexion c : {1u, 2u}) {
    EXPECT_EQ(buzon.json(c, "error").back()["motivo"], "inactiva");
    EXPECT_TRUE(buzon.cerradas.count(c));
  }
}

TEST_F(SalaPrueba, LosHeroesDeLaSalaDePruebaCaminanPorPasillos) {
  sala.hacerPermanente();
  sala.agregarBot("Ariadna", "griego", t);
  sala.agregarBot("Teseo", "viajero", t);
  // The two bots hold slots 0 and 1, so the first person gets slot 2.
  entrar(1, "Windows");
  const json inicio = buzon.json(1, "inicio").at(0);
  EXPECT_EQ(inicio["jugadores"].size(), 3u);
  EXPECT_EQ(inicio["yo"], 2);
  EXPECT_EQ(inicio["dueno"], 2);  // a computer never organises
  buzon.vaciar();
  std::map<int, int> ultimo = {{0, sala.laberinto().tablero().salida}, {1, sala.laberinto().tablero().salida}};
  for (int k = 0; k < 20; ++k) sala.latido(t += 500);
  const auto b = buzon.binarios(1);
  // Twenty heartbeats half a second apart, with one step from each of two heroes at every beat.
  EXPECT_EQ(b.size(), 40u);
  for (const std::string& m : b) {
    const int slot = m[1] & 3, pos = static_cast<std::uint8_t>(m[2]) | (static_cast<std::uint8_t>(m[3]) << 8);
    // Each step is compared with the last one seen for that slot, so a lost message would show up
    // as a jump as surely as a walk through a wall.
    EXPECT_TRUE(sala.laberinto().vecinos(ultimo[slot], pos)) << ultimo[slot] << " -> " << pos;
    ultimo[slot] = pos;
  }
  // idleness never closes the test room, and bots alone keep it
  sala.desconectar(1, t);
  // 10'000'000 ms is far beyond the 60'000 that closes an ordinary room.
  sala.latido(t += 10'000'000);
  EXPECT_FALSE(sala.cerrada());
}

}  // namespace
