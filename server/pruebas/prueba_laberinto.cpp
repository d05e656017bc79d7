// The server's mazes must be the document's mazes: same walls, same altars.
#include <gtest/gtest.h>

#include "laberinto/tablero.hpp"

using namespace varnoth::laberinto;

namespace {
std::uint32_t fnv(const Plano& p) {
  std::uint32_t h = 2166136261u;
  for (std::size_t j = 0; j < p.size(); ++j) {
    if (j) h = (h ^ '\n') * 16777619u;
    for (char c : p[j]) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return h;
}

struct Caso {
  int filas, columnas;
  std::uint32_t semilla;
  int altares;
  std::uint32_t huella;
  std::vector<int> esperados;
  int centro, salida;
};

// Written by the document's own maze code for these sizes, seeds and altar counts.
const Caso kCasos[] = {
    {9, 15, 0u, 4, 1458649897u, {468, 96, 120, 492}, 294, 468},
    {9, 15, 1u, 4, 402372801u, {468, 96, 120, 492}, 294, 468},
    {9, 15, 4294967295u, 7, 2658347001u, {468, 96, 120, 492, 42, 538, 50}, 294, 468},
    {5, 5, 0u, 1, 1971941566u, {20}, 60, 100},
    {5, 5, 77u, 10, 3623970343u, {100, 12, 20, 108, 16, 56, 64, 104, 14, 18}, 60, 100},
    {30, 50, 12u, 10, 3502808155u, {5760, 306, 400, 5854, 138, 5994, 2948, 572, 6026, 3212}, 3182, 5760},
    {13, 21, 99u, 2, 1397031164u, {992, 168}, 580, 992},
    {7, 11, 0u, 3, 3270199939u, {256, 72, 88}, 172, 256},
    {6, 8, 5u, 5, 899743611u, {190, 20, 30, 200, 58}, 128, 190},
};
}  // namespace

TEST(Laberinto, CadaTamanoYSemillaDaLasParedesYLosAltaresDelDocumento) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(::testing::Message() << c.filas << "x" << c.columnas << " semilla " << c.semilla);
    const Laberinto l(c.filas, c.columnas, c.semilla, c.altares);
    EXPECT_EQ(fnv(l.plano()), c.huella);
    EXPECT_EQ(l.tablero().altares, c.esperados);
    EXPECT_EQ(l.tablero().centro, c.centro);
    EXPECT_EQ(l.tablero().salida, c.salida);
  }
}

TEST(Laberinto, UnTamanoFueraDeLimitesEsElClasico) {
  for (auto [f, c] : {std::pair{4, 15}, {9, 51}, {31, 20}, {0, 0}}) {
    const Laberinto l(f, c, 0, 4);
    EXPECT_EQ(l.tablero().filas, 9);
    EXPECT_EQ(l.tablero().columnas, 15);
    EXPECT_EQ(l.cantidadPuntos(), 279);
  }
}

TEST(Laberinto, LosVecinosSonSueloContiguoYNuncaCruzanElBorde) {
  const Laberinto l(9, 15, 0, 4);
  EXPECT_TRUE(l.esPunto(468));
  EXPECT_FALSE(l.esPunto(0));
  EXPECT_FALSE(l.esPunto(-1));
  EXPECT_FALSE(l.esPunto(31 * 19));
  for (int id = 0; id < 31 * 19; ++id) {
    if (!l.esPunto(id)) continue;
    for (int v : l.vecinosDe(id)) {
      EXPECT_TRUE(l.esPunto(v));
      EXPECT_TRUE(v == id + 1 || v == id - 1 || v == id + 31 || v == id - 31);
      EXPECT_TRUE(l.vecinos(v, id));
    }
  }
  EXPECT_FALSE(l.vecinos(468, 470));
}
