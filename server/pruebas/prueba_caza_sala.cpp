// The room's hunt: the room starts it, moves the minotaurs on its own clock,
// settles meetings and runs duels from the fighter's input batches.
#include <gtest/gtest.h>

#include "buzon_prueba.hpp"

using namespace varnoth::sala;
using namespace varnoth::sala::prueba;
using nlohmann::json;

namespace {

// Only the fourth flag differs. It decides whether Ana's meeting with a minotaur opens a duel or
// is settled on the spot.
constexpr Capacidades kConPeleas{true, true, true, true};
constexpr Capacidades kSinPeleas{true, true, true, false};

// Ana plays on connection 1 and Beto watches on connection 2, so most checks read what reached
// Beto. Everything runs in memory with a fixed byte stream and a clock that the tests move by
// hand.
class CazaEnSala : public ::testing::Test {
 protected:
  CazaEnSala() : sala("ABCD2345", forma(), Limites{}, fuenteFija(), buzon) {}
  static Forma forma() {
    Forma f;
    f.opciones = {1, 4, 1};
    return f;
  }
  void unir(const Capacidades& ana) {
    sala.crear(1, PedidoCrear{"Ana", "viajero", forma(), false, ana}, t);
    sala.entrar(2, PedidoEntrar{"Beto", "griego", "ABCD2345", kSinPeleas}, t);
  }
  // This is the hunt as it was sent at the start; later states come in the "caza" messages.
  json caza() const { return buzon.json(1, "inicio").at(0)["partida"]["caza"]; }
  // Breadth-first route for Ana that steps around `evitar`.
  std::vector<int> ruta(int hasta, int evitar = -1) {
    const auto& lab = sala.laberinto();
    const int desde = sala.jugadores()[0]->pos;
    // Holds the cell each one was reached from and doubles as the visited mark, with -1 for not
    // reached. The start points to itself so that it is not entered again.
    std::vector<int> previo(static_cast<std::size_t>(lab.tablero().ancho * lab.tablero().alto), -1);
    std::vector<int> cola{desde};
    previo[desde] = desde;
    for (std::size_t k = 0; k < cola.size(); ++k)
      for (int v : lab.vecinosDe(cola[k]))
        if (previo[v] < 0 && v != evitar) previo[v] = cola[k], cola.push_back(v);
    // Walks back from the goal, so the route leaves out the start and ends on the goal. It is
    // empty when the goal cannot be reached or Ana is already there.
    std::vector<int> r;
    if (previo[hasta] < 0) return r;
    for (int p = hasta; p != desde; p = previo[p]) r.insert(r.begin(), p);
    return r;
  }
  void paso(int id) {
    // The id travels low byte first: 469 goes as 213, 1. Each step also advances the clock by 1
    // ms.
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(sala.turno()), 0, static_cast<std::uint8_t>(id & 255),
                               static_cast<std::uint8_t>(id >> 8)};
    sala.binario(1, b, ++t);
  }
  // Builds a batch of duel input: turn, 255 where a step has 0, duel number, an unused byte, the
  // index of the first step in four bytes with the lowest first, then two bytes per step. Four
  // steps make 16 bytes, and a first index of 300 is written 44, 1, 0, 0.
  std::vector<std::uint8_t> lote(int duelo, std::uint32_t primero, int pasos) {
    std::vector<std::uint8_t> b(8 + 2 * static_cast<std::size_t>(pasos), 0);  // idle input words
    b[0] = static_cast<std::uint8_t>(sala.turno());
    b[1] = 255;
    b[2] = static_cast<std::uint8_t>(duelo);
    for (int k = 0; k < 4; ++k) b[4 + k] = static_cast<std::uint8_t>(primero >> (8 * k));
    return b;
  }
  // The parsed request is dereferenced unchecked, so the text must be a valid one.
  void pedir(const std::string& texto) { sala.recibir(1, *leerPedido(texto), t); }

  // Declared before sala, which receives it in its constructor and must not outlive it.
  BuzonPrueba buzon;
  Sala sala;
  Instante t = 0;
};

TEST_F(CazaEnSala, ElInicioTraeLaCazaYElPrimerPasoLaEmpieza) {
  unir(kSinPeleas);
  const json c = caza();
  ASSERT_TRUE(c.is_object());
  EXPECT_EQ(c["bestias"].size(), 1u);
  EXPECT_EQ(c["espadas"].size(), 1u);
  EXPECT_EQ(c["fase"], "laberinto");
  EXPECT_EQ(c["iniciada"], false);
  EXPECT_EQ(c["resta"], 3800);
  for (const auto& id : c["bestias"]) EXPECT_TRUE(sala.laberinto().esPunto(id.get<int>()));
  // nothing moves before the first step
  sala.latido(t += 10'000);
  EXPECT_TRUE(buzon.binarios(2).empty());
  // On the 9 x 15 board the start is 15 * 31 + 3 = 468, and 469 is the floor just to its right.
  paso(469);
  const auto cazas = buzon.json(2, "caza");
  ASSERT_EQ(cazas.size(), 1u);
  EXPECT_EQ(cazas[0]["turno"], sala.turno());
  EXPECT_EQ(cazas[0]["caza"]["iniciada"], true);
}

TEST_F(CazaEnSala, LosMinotaurosSeMuevenConElRelojDeLaSala) {
  unir(kSinPeleas);
  paso(469);
  // Clears the relayed step, so any binary message from here on is a minotaur move.
  buzon.vaciar();
  sala.latido(t);
  // 37 beats of 100 ms reach 3700 ms, short of the 3800 announced as resta; the 200 ms that follow
  // bring it to 3900.
  for (int k = 0; k < 37; ++k) sala.latido(t += 100);
  EXPECT_TRUE(buzon.binarios(1).empty());  // 3.7 s: not yet
  sala.latido(t += 200);
  for (Conexion c : {1u, 2u}) {
    const auto b = buzon.binarios(c);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(b[0].size(), 6u);
    EXPECT_EQ(static_cast<std::uint8_t>(b[0][0]), sala.turno());
    // The position follows a four-byte head, low byte first as in a step.
    const int id = static_cast<std::uint8_t>(b[0][4]) | (static_cast<std::uint8_t>(b[0][5]) << 8);
    EXPECT_TRUE(sala.laberinto().esPunto(id));
    EXPECT_EQ(id, static_cast<int>(sala.caza().registro().bestias.at(0)));
  }
}

TEST_F(CazaEnSala, UnEscudoRecogidoYUnEncuentroSinEscudoLlegaComoCaza) {
  unir(kSinPeleas);
  const int escudo = caza()["espadas"][0], bestia = caza()["bestias"][0];
  // The way to the shield avoids the minotaur, so that they meet only once she is armed. At 1 ms a
  // step, two routes over a board of 589 ids cannot use up the 3800 ms, so the minotaur is still
  // where it began.
  for (int id : ruta(escudo, bestia)) paso(id);
  EXPECT_EQ(buzon.json(2, "caza").back()["caza"]["armado"], 1);
  EXPECT_TRUE(buzon.json(2, "caza").back()["caza"]["espadas"].empty());
  for (int id : ruta(bestia)) paso(id);
  const json ultima = buzon.json(2, "caza").back();
  // the shield saved her: spent, and the minotaur steps back
  EXPECT_EQ(ultima["caza"]["armado"], 0);
  EXPECT_EQ(ultima["caza"]["bloqueos"], 1);
  EXPECT_EQ(ultima["caza"]["fase"], "laberinto");
  ASSERT_TRUE(ultima.contains("efecto"));
  EXPECT_EQ(ultima["efecto"]["id"], 0);
  EXPECT_EQ(ultima["efecto"]["tipo"], "minotauro");
}

TEST_F(CazaEnSala, UnDueloSeEmpiezaSeRetransmiteYLoDecideLaSala) {
  unir(kConPeleas);
  const int bestia = caza()["bestias"][0];
  // She goes straight for the minotaur without fetching the shield first, so losing this duel ends
  // the game.
  for (int id : ruta(bestia)) paso(id);
  json c = buzon.json(2, "caza").back()["caza"];
  ASSERT_EQ(c["fase"], "duelo");
  EXPECT_EQ(c["rival"], 0);
  EXPECT_EQ(c["duelo"]["modo"], "listo");
  const int numero = c["numero"];
  buzon.vaciar();
  auto b = lote(numero, 0, 4);
  sala.binario(1, b, t);  // before the fight starts: dropped
  EXPECT_TRUE(buzon.binarios(2).empty());
  sala.recibir(2, *leerPedido(R"({"tipo":"duelo","turno":)" + std::to_string(sala.turno()) + R"(,"orden":"empezar"})"),
               t);
  EXPECT_TRUE(buzon.json(2, "caza").empty());  // only the fighter starts it
  pedir(R"({"tipo":"duelo","turno":)" + std::to_string(sala.turno()) + R"(,"orden":"empezar"})");
  ASSERT_EQ(buzon.json(2, "caza").back()["caza"]["duelo"]["modo"], "lucha");
  // The batch dropped earlier is now accepted with the same first index 0, so the early attempt
  // did not advance the count.
  sala.binario(1, b, t);
  ASSERT_EQ(buzon.binarios(2).size(), 1u);
  EXPECT_EQ(buzon.binarios(2)[0], std::string(b.begin(), b.end()));  // unchanged
  // After four accepted steps the next batch must begin at 4; this one begins at 10 and is not
  // relayed.
  sala.binario(1, lote(numero, 10, 4), t);                           // a gap
  sala.binario(1, lote(numero + 1, 4, 4), t);                        // another duel
  EXPECT_EQ(buzon.binarios(2).size(), 1u);
  sala.binario(2, lote(numero, 4, 4), t);  // not the fighter
  EXPECT_EQ(buzon.binarios(2).size(), 1u);
  // an idle fighter loses sooner or later; the room's own replay ends the duel
  std::uint32_t primero = 4;
  // Each batch carries on where the last one ended: 4, 64, 124 and so on. The cap of 400 batches,
  // 24000 steps, keeps the test from running forever if the duel never ends.
  for (int k = 0; k < 400 && buzon.json(2, "caza").back()["caza"]["fase"] == "duelo"; ++k, primero += 60)
    sala.binario(1, lote(numero, primero, 60), t);
  c = buzon.json(2, "caza").back()["caza"];
  EXPECT_EQ(c["fase"], "fin");
  EXPECT_EQ(c["duelo"]["modo"], "derrota");
  // every batch up to the end reached the watcher, in order
  const auto relevados = buzon.binarios(2);
  // The first relayed batch is the one of four steps from before the loop, so batch k must begin
  // at 4 + 60 * (k - 1). Two bytes are enough to read it, as the highest possible index is 23944.
  for (std::size_t k = 1; k < relevados.size(); ++k) {
    const auto* d = reinterpret_cast<const std::uint8_t*>(relevados[k].data());
    EXPECT_EQ(d[4] | (d[5] << 8), static_cast<int>(4 + 60 * (k - 1)));
  }
}

TEST_F(CazaEnSala, UnDueloQueNadieEmpiezaSePierdeAlMinuto) {
  unir(kConPeleas);
  const int escudo = caza()["espadas"][0], bestia = caza()["bestias"][0];
  // Fetching the shield first is what makes the lost duel end in "salvado" here and not in "fin".
  for (int id : ruta(escudo, bestia)) paso(id);
  for (int id : ruta(bestia)) paso(id);
  ASSERT_EQ(buzon.json(2, "caza").back()["caza"]["fase"], "duelo");
  sala.latido(t);
  // The beats fall at 59.9 s and 60.1 s, on either side of the minute.
  sala.latido(t += 59'900);
  EXPECT_EQ(buzon.json(2, "caza").back()["caza"]["fase"], "duelo");
  sala.latido(t += 200);
  const json c = buzon.json(2, "caza").back();
  EXPECT_EQ(c["caza"]["fase"], "salvado");  // her shield saved her
  EXPECT_EQ(c["caza"]["armado"], 0);
  EXPECT_EQ(c["efecto"]["id"], 0);
  // The rescue is a pause: the hunt returns to the maze only when the fighter asks to continue.
  pedir(R"({"tipo":"duelo","turno":)" + std::to_string(sala.turno()) + R"(,"orden":"continuar"})");
  EXPECT_EQ(buzon.json(2, "caza").back()["caza"]["fase"], "laberinto");
}

}  // namespace
