// The classic plan drawn from its corridor table, and the fixed positions
// the game copies from the pictures, against the geometry the painter uses.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>
#include <vector>

#include "geometria.hpp"
#include "plano.hpp"

using namespace pintor;

namespace {

// Drawn as text, 19 rows of 31 characters, '#' for wall and '.' for floor. Rows come first, so a
// tile is read as [row][column], the reverse of the (x, y) order used for pixels.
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

// Counts the pixels of one class inside a half-open rectangle: the right and bottom edges are left
// out, so a patch lying wholly in that class yields exactly w * h.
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
  // trazado() has one floor tile fewer than mapa(). Row 3, column 26 is open in the drawing above
  // but must still be wall in trazado().
  EXPECT_EQ(suelos(trazado()), 278);
  EXPECT_EQ(trazado()[3][26], '#');
}

TEST(Plano, CadaAntorchaSeAlzaSobreUnPilarConSueloDelante) {
  for (const Punto& f : fuegos) {
    // -1 means no match. The ASSERTs below stop the test on it, so esMuro never gets a negative
    // index.
    int columna = -1, fila = -1;
    // Only even columns and rows are searched, the grid lines between the cells at odd positions.
    // A torch must be within 1 pixel of a column's x, and the row's y must lie 25 to 45 pixels
    // below the torch.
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
  for (const Punto& p : piedras) {
    const Rect r = piedra(p);
    EXPECT_EQ(contar(r, Clase::piso), r.w * r.h) << p.x << "," << p.y;
  }
}

// The game lays patch 3·b + a where the repeat of the cobbles is at (42·a, 39·b).
TEST(Plano, CadaParcheDeAdoquinEstaEnSuLugarDeLaRepeticion) {
  ASSERT_EQ(piedras.size(), 9u);
  for (std::size_t k = 0; k < piedras.size(); ++k) {
    const int a = static_cast<int>(k % 3), b = static_cast<int>(k / 3);
    // Positions are compared modulo the repeat, so a patch may lie whole periods away from its
    // nominal place. For k = 5, a = 2 and b = 1, so the offset from patch 0 must equal (84, 39) up
    // to multiples of PERIODO_X and PERIODO_Y.
    EXPECT_EQ(((piedras[k].x - piedras[0].x - 42 * a) % PERIODO_X + PERIODO_X) % PERIODO_X, 0) << k;
    EXPECT_EQ(((piedras[k].y - piedras[0].y - 39 * b) % PERIODO_Y + PERIODO_Y) % PERIODO_Y, 0) << k;
  }
}

TEST(Plano, LosParchesDeColumnaYDintelCaenSobreMuros) {
  for (const Punto& p : columnas) {
    const Rect r = columna(p);
    // Up to about 15% of the patch may fall outside the wall top, but the cell under its centre
    // must be a column piece.
    EXPECT_GE(contar(r, Clase::tope), r.w * r.h * 85 / 100) << p.x << "," << p.y;
    const Celda c = geometria().celdaDelTope(p.x + r.w / 2, p.y + r.h / 2);
    EXPECT_EQ(Geometria::pieza(c.i, c.j), Pieza::columna) << p.x << "," << p.y;
  }
  for (const Punto& p : dinteles)
    EXPECT_GE(contar(dintel(p, false), Clase::tope), 45 * 30 * 85 / 100) << p.x << "," << p.y;
}

TEST(Plano, ElEstanqueEncierraLaCamaraYLasFranjasQuedanFuera) {
  // The 5 by 5 block of tiles around (CX, CY) must have its points strictly inside the rectangle;
  // touching an edge fails.
  for (int j = CY - 2; j <= CY + 2; ++j)
    for (int i = CX - 2; i <= CX + 2; ++i) {
      const int x = columnaX(i), y = filaY(j);
      EXPECT_TRUE(x > estanque.x && x < estanque.x + estanque.w && y > estanque.y && y < estanque.y + estanque.h);
    }
  for (Rect r : {franjaCielo, franjaSuelo, laderaIzquierda, laderaDerecha})
    EXPECT_EQ(contar(r, Clase::margen), r.w * r.h) << r.x << "," << r.y;
}

// The painter's data is written from the file the game imports; a stale copy
// (or one edited by hand) shows here as a difference from that file.
namespace {

// VARNOTH_LAMINA has to be defined by the build as the path of the file. If it cannot be opened,
// the parse of empty input throws and the test fails.
nlohmann::json laminaDelJuego() {
  std::ifstream archivo(VARNOTH_LAMINA);
  return nlohmann::json::parse(archivo);
}

using Pares = std::vector<std::array<int, 2>>;

Pares paresDe(const nlohmann::json& lista) { return lista.get<Pares>(); }

template <typename Lista>
std::vector<std::array<int, 2>> comoPares(const Lista& lista) {
  std::vector<std::array<int, 2>> v;
  for (const auto& p : lista) {
    // The decay strips the const reference from p's type; without it the comparison with Celda
    // would never match. The branch is chosen at compile time because cells carry i, j and points
    // carry x, y.
    if constexpr (std::is_same_v<std::decay_t<decltype(p)>, Celda>) v.push_back({p.i, p.j});
    else v.push_back({p.x, p.y});
  }
  return v;
}

}  // namespace

TEST(Plano, LosDatosDelPintorSonLosQueLeeElJuego) {
  const nlohmann::json j = laminaDelJuego();
  // Vector equality also checks length and order, so the same entries in a different sequence
  // count as a difference.
  EXPECT_EQ(paresDe(j["fuegos"]), comoPares(fuegos)) << "fuegos";
  EXPECT_EQ(paresDe(j["anillos"]), comoPares(anillos)) << "anillos";
  EXPECT_EQ(paresDe(j["altares"]), comoPares(altares)) << "altares";
  EXPECT_EQ(paresDe(j["muestrasPiso"]), comoPares(muestrasPiso)) << "muestrasPiso";
  EXPECT_EQ(paresDe(j["muestrasMuro"]), comoPares(muestrasMuro)) << "muestrasMuro";
  EXPECT_EQ(paresDe(j["piedras"]), comoPares(piedras)) << "piedras";
  EXPECT_EQ(paresDe(j["dinteles"]), comoPares(dinteles)) << "dinteles";
  EXPECT_EQ(paresDe(j["columnas"]), comoPares(columnas)) << "columnas";
  for (int i = 0; i < ANCHO; ++i) EXPECT_EQ(j["columnasX"][i].get<int>(), columnaX(i)) << i;
  for (int f = 0; f < ALTO; ++f) EXPECT_EQ(j["filasY"][f].get<int>(), filaY(f)) << f;
  // Each name must match its key under "rectangulos", and it labels the failure message.
  const std::vector<std::pair<const char*, Rect>> rectangulos{{"tapaDeAltar", tapaDeAltar},
                                                              {"murallaAntorcha", murallaAntorcha},
                                                              {"pieAntorcha", pieAntorcha},
                                                              {"cuadroAltar", cuadroAltar},
                                                              {"estanque", estanque},
                                                              {"camara", camara},
                                                              {"franjaCielo", franjaCielo},
                                                              {"franjaSuelo", franjaSuelo},
                                                              {"laderaIzquierda", laderaIzquierda},
                                                              {"laderaDerecha", laderaDerecha},
                                                              {"templo", templo}};
  for (const auto& [nombre, r] : rectangulos) {
    const auto& e = j["rectangulos"][nombre];
    EXPECT_EQ((std::array<int, 4>{e["x"], e["y"], e["ancho"], e["alto"]}), (std::array<int, 4>{r.x, r.y, r.w, r.h}))
        << nombre;
  }
  // the corridor table: the plan drawn from the file's own table is the painter's
  Plano propio;
  // Starts as solid wall; the loops below only carve floor, so whatever the table leaves out stays
  // closed.
  propio.fill(std::string(ANCHO, '#'));
  ASSERT_EQ(j["pasillos"].size(), 9u);
  for (int y = 0; y < 9; ++y) {
    // Cell (x, y) of the 15 by 9 table lands on plan column 2x + 1, row 2y + 1. The four diagonal
    // neighbours of the centre cell (7, 4) stay wall: (6, 3), for instance, is row 7, column 13.
    for (int x = 0; x < 15; ++x)
      if (!(std::abs(x - 7) == 1 && std::abs(y - 4) == 1)) propio[2 * y + 1][2 * x + 1] = '.';
    // Horizontal runs are separated by spaces, each "a-b" joining cells a to b by opening the
    // walls between them: "0-3" opens columns 2, 4 and 6. A token without a dash reads the same
    // number for both ends and opens nothing.
    std::istringstream tramos(j["pasillos"][y][0].get<std::string>());
    for (std::string t; tramos >> t;)
      for (int x = std::stoi(t.substr(0, t.find('-'))); x < std::stoi(t.substr(t.find('-') + 1)); ++x)
        propio[2 * y + 1][2 * x + 2] = '.';
    // Each number opens the wall below that cell: x = 4 in row y = 2 clears row 6, column 9. In
    // the last row, y = 8, an entry would cut the bottom border, row 18.
    for (int x : j["pasillos"][y][1]) propio[2 * y + 2][2 * x + 1] = '.';
  }
  // The comparison is with trazado(), not mapa(), whose floor count is one higher.
  EXPECT_EQ(propio, trazado());
}
