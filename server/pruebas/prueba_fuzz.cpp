// Seeded random frames thrown at the reading and the room, for a bounded time.
// Nothing may throw, and the room must keep its invariants after every frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>

#include "buzon_prueba.hpp"

using namespace varnoth::sala;
using namespace varnoth::sala::prueba;
using nlohmann::json;

namespace {

// VARNOTH_FUZZ_SEGUNDOS widens the run; the default keeps the suite short.
double segundos() {
  const char* v = std::getenv("VARNOTH_FUZZ_SEGUNDOS");
  return v ? std::atof(v) : 2.0;
}

class Generador {
 public:
  explicit Generador(std::uint32_t semilla) : azar_(semilla) {}
  int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }

  json valor() {
    switch (entre(0, 9)) {
      case 0:
        return nullptr;
      case 1:
        return entre(0, 1) == 1;
      case 2:
        return entre(-3, 300);
      case 3:
        return entre(INT32_MIN, INT32_MAX);
      case 4:
        return 1e300 * entre(-1, 1) + 0.5;
      case 5:
        return std::string(static_cast<std::size_t>(entre(0, 40)), static_cast<char>(entre(32, 126)));
      case 6:
        return json::array({entre(0, 600), entre(0, 600)});
      case 7:
        return json::object({{"minotauros", entre(-1, 9)}, {"altares", entre(-1, 12)}});
      case 8:
        return "ABCD2345";
      default:
        return entre(0, 255);
    }
  }

  std::string texto(int turno) {
    static const char* tipos[] = {"crear", "entrar", "volver",  "salir", "preparado", "preferencia", "heroe",
                                  "nuevo", "duelo",  "mensaje", "poder", "rol",       "otro"};
    static const char* campos[] = {"turno",    "nombre",  "heroe", "codigo",   "token", "filas",
                                   "columnas", "semilla", "tema",  "opciones", "pelea", "orden",
                                   "texto",    "accion",  "id",    "marca",    "zeus"};
    if (entre(0, 20) == 0) {
      std::string basura(static_cast<std::size_t>(entre(0, 64)), '\0');
      for (char& c : basura) c = static_cast<char>(entre(0, 255));
      return basura;
    }
    json m = json::object();
    m["tipo"] = entre(0, 15) == 0 ? valor() : json(tipos[entre(0, 12)]);
    for (int k = entre(0, 6); k > 0; --k) m[campos[entre(0, 16)]] = valor();
    if (entre(0, 2) == 0) m["turno"] = turno;
    if (m["tipo"] == "nuevo" && entre(0, 1)) {
      m["filas"] = entre(5, 30);
      m["columnas"] = entre(5, 50);
    }
    return m.dump();
  }

  std::vector<std::uint8_t> binario(int turno, int pos) {
    std::vector<std::uint8_t> b(static_cast<std::size_t>(entre(0, 1) ? 4 : entre(0, 14)));
    for (auto& x : b) x = static_cast<std::uint8_t>(entre(0, 255));
    if (b.size() >= 4 && entre(0, 1)) {
      b[0] = static_cast<std::uint8_t>(turno);
      b[1] = static_cast<std::uint8_t>(entre(0, 5));
      const int p = pos + (entre(0, 3) == 0 ? entre(-40, 40) : std::array{1, -1, 31, -31}[entre(0, 3)]);
      b[2] = static_cast<std::uint8_t>(p & 255);
      b[3] = static_cast<std::uint8_t>((p >> 8) & 255);
    }
    return b;
  }

 private:
  std::mt19937 azar_;
};

void comprobar(const Sala& sala, const BuzonPrueba& buzon, std::size_t desde) {
  ASSERT_GE(sala.turno(), 0);
  ASSERT_LE(sala.turno(), 255);
  for (const auto& j : sala.jugadores()) {
    if (j) {
      ASSERT_TRUE(sala.laberinto().esPunto(j->pos)) << j->pos;
    }
  }
  for (std::size_t k = desde; k < buzon.recibidos.size(); ++k) {
    const auto& e = buzon.recibidos[k].envio;
    if (e.binario) {
      const auto* d = reinterpret_cast<const std::uint8_t*>(e.datos->data());
      const std::size_t n = e.datos->size();
      ASSERT_GE(n, 5u);
      if (n == 5) {  // a hero's state
        ASSERT_TRUE(sala.laberinto().esPunto(d[2] | (d[3] << 8)));
      } else if (d[1] == 255) {  // a relayed duel batch, only while a duel is fought
        ASSERT_TRUE(sala.caza().enDueloFijo() || sala.caza().registro().fase != varnoth::reglas::FaseCaza::laberinto);
      } else {  // minotaur points, in minotaur order
        ASSERT_EQ((n - 4) % 2, 0u);
        for (std::size_t p = 4; p + 1 < n; p += 2) {
          ASSERT_TRUE(sala.laberinto().esPunto(d[p] | (d[p + 1] << 8)));
        }
      }
    } else {
      const json m = json::parse(*e.datos);
      ASSERT_TRUE(m.is_object());
      ASSERT_TRUE(m["tipo"].is_string());
      if (m.contains("jugadores")) {
        ASSERT_LE(m["jugadores"].size(), 4u);
      }
    }
  }
}

TEST(Fuzz, TramasAlAzarNiRompenLaLecturaNiLaSala) {
  const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(segundos());
  std::uint32_t semilla = 1;
  long tramas = 0;
  while (std::chrono::steady_clock::now() < fin) {
    Generador g(semilla);
    BuzonPrueba buzon;
    Sala sala("ABCD2345", Forma{}, Limites{}, fuenteFija(), buzon);
    Instante t = 0;
    sala.crear(1, PedidoCrear{"Ana", "viajero", Forma{}, false, {}}, t);
    Conexion siguiente = 2;
    std::vector<std::string> tokens;
    for (int k = 0; k < 400; ++k, ++tramas) {
      t += g.entre(0, 3000);
      const std::size_t antes = buzon.recibidos.size();
      const Conexion c = static_cast<Conexion>(g.entre(1, static_cast<int>(siguiente)));
      const int caso = g.entre(0, 9);
      if (caso <= 3) {
        const std::string m = g.texto(sala.turno());
        if (auto p = leerPedido(m)) sala.recibir(c, *p, t);
        if (auto u = leerUnion(m)) {
          if (auto* e = std::get_if<PedidoEntrar>(&*u)) sala.entrar(siguiente++, *e, t);
          if (auto* v = std::get_if<PedidoVolver>(&*u)) sala.volver(siguiente++, *v, t);
        }
      } else if (caso <= 7) {
        const auto& j = sala.jugadores()[static_cast<std::size_t>(g.entre(0, 3))];
        const auto b = g.binario(sala.turno(), j ? j->pos : 468);
        sala.binario(c, b, t);
      } else if (caso == 8) {
        if (!tokens.empty() && g.entre(0, 1))
          sala.volver(siguiente++,
                      PedidoVolver{"ABCD2345", tokens[g.entre(0, static_cast<int>(tokens.size()) - 1)], {}}, t);
        else sala.entrar(siguiente++, PedidoEntrar{"x", "griego", "ABCD2345", {}}, t);
      } else {
        if (g.entre(0, 1)) sala.desconectar(c, t);
        else sala.latido(t);
      }
      for (std::size_t n = antes; n < buzon.recibidos.size(); ++n) {
        const auto& e = buzon.recibidos[n].envio;
        if (!e.binario && e.datos->find("\"inicio\"") != std::string::npos)
          tokens.push_back(json::parse(*e.datos)["token"]);
      }
      comprobar(sala, buzon, antes);
      if (::testing::Test::HasFatalFailure()) {
        ADD_FAILURE() << "semilla " << semilla << ", trama " << k;
        return;
      }
      if (sala.cerrada()) break;
    }
    ++semilla;
  }
  std::cout << "fuzz: " << tramas << " tramas en " << semilla - 1 << " salas, sin fallas\n";
}

}  // namespace
