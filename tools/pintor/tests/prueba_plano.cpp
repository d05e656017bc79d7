// The classic plan drawn from its corridor table, and the fixed positions
// the game copies from the pictures, against the geometry the painter uses.
#include <gtest/gtest.h>

#include "geometria.hpp"
#include "plano.hpp"

using namespace pintor;

namespace {

const Plano figura{
    "###############################", "#.......#.......#.........#...#", "#.###.#.#.#####.#.###.###.###.#",
    "#.....#.#.....#...#...#.......#", "#.#.###.###.#.###.#.###.###.#.#", "#.#.....#...#.........#.....#.#",
    "#.###.###.#.###.#####.###.###.#", "#.........#.###.###.....#.....#", "###.###.###.###.###.###.###.###",
    "#...#...#.............#...#...#", "#.###.###.#####.#####.###.###.#", "#.....#...#.###.###.......#...#",
    "###.###.###.###.###.###.###.###", "#.......#.......#...#...#.....#", "#.###.###.#.#####.###.###.###.#",
    "#.....#.......#.......#...#...#", "#.#.###.#####.#.###.###.###.###", "#...#...#.....#.....#.........#",
    "###############################"};

int suelos(const Plano& p) {
  int n = 0;
  for (const auto& fila : p)
    for (char c : fila) n += c == '.';
  return n;
}

int contar(Rect r, Clase clase) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += geometria().clase(x, y) == clase;
  return n;
}

}  // namespace

TEST(Plano, ElMapaClasicoSaleDeLaTablaDePasillos) {
  EXPECT_EQ(mapa(), figura);
  EXPECT_EQ(suelos(mapa()), 279);
  EXPECT_EQ(suelos(trazado()), 278);
  EXPECT_EQ(trazado()[3][26], '#');
}

TEST(Plano, CadaAntorchaSeAlzaSobreUnPilarConSueloDelante) {
  for (const Punto& f : fuegos) {
    int columna = -1, fila = -1;
    for (int i = 0; i < ANCHO; i += 2)
      if (std::abs(columnaX(i) - f.x) <= 1) columna = i;
    for (int j = 0; j < ALTO; j += 2)
      if (filaY(j) - f.y >= 25 && filaY(j) - f.y <= 45) fila = j;
    ASSERT_GE(columna, 0) << f.x << "," << f.y;
    ASSERT_GE(fila, 0) << f.x << "," << f.y;
    EXPECT_TRUE(esMuro(columna, fila)) << f.x << "," << f.y;
  }
}

TEST(Plano, LosParchesDeAdoquinSonSoloSuelo) {
  for (const Punto& p : piedras) EXPECT_EQ(contar(piedra(p), Clase::piso), 42 * 39) << p.x << "," << p.y;
}

TEST(Plano, LosParchesDeColumnaYDintelCaenSobreMuros) {
  for (const Punto& p : columnas) {
    const Rect r = columna(p);
    EXPECT_GE(contar(r, Clase::tope), r.w * r.h * 85 / 100) << p.x << "," << p.y;
    const Celda c = geometria().celdaDelTope(p.x + r.w / 2, p.y + r.h / 2);
    EXPECT_EQ(Geometria::pieza(c.i, c.j), Pieza::columna) << p.x << "," << p.y;
  }
  for (const Punto& p : dinteles)
    EXPECT_GE(contar(dintel(p, false), Clase::tope), 45 * 30 * 85 / 100) << p.x << "," << p.y;
}

TEST(Plano, ElEstanqueEncierraLaCamaraYLasFranjasQuedanFuera) {
  for (int j = CY - 2; j <= CY + 2; ++j)
    for (int i = CX - 2; i <= CX + 2; ++i) {
      const int x = columnaX(i), y = filaY(j);
      EXPECT_TRUE(x > estanque.x && x < estanque.x + estanque.w && y > estanque.y && y < estanque.y + estanque.h);
    }
  for (Rect r : {franjaCielo, franjaSuelo, laderaIzquierda, laderaDerecha})
    EXPECT_EQ(contar(r, Clase::margen), r.w * r.h) << r.x << "," << r.y;
}
