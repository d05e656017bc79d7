// Board sizes, the seeded generator of the other sizes, and altar placement.
#include "tablero.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "azar.hpp"

namespace varnoth::laberinto {

// Defined in clasico.cpp and declared in no header, so a change to its parameters must be made in
// both places.
Plano crearTrazado(std::uint32_t semilla);

Conjuntos::Conjuntos(int cantidad) : padre_(static_cast<std::size_t>(cantidad)) {
  for (int k = 0; k < cantidad; ++k) padre_[k] = k;
}

// Each visited id is hung from its grandparent on the way up, which shortens later searches. With
// the chain 4, 3, 2, 1, a search from 4 hangs 4 under 2, goes on to 2 and ends at 1.
int Conjuntos::raiz(int a) {
  while (padre_[a] != a) {
    padre_[a] = padre_[padre_[a]];
    a = padre_[a];
  }
  return a;
}

bool Conjuntos::unir(int hijo, int destino) {
  const int a = raiz(hijo);
  const int b = raiz(destino);
  if (a == b) return false;
  padre_[a] = b;
  return true;
}

bool medidasValidas(int filas, int columnas) {
  return filas >= kFilasMin && filas <= kFilasMax && columnas >= kColumnasMin && columnas <= kColumnasMax;
}

namespace {
struct Esquinas {
  int izq, der, arriba, abajo;
};
// With seven or more cells in a direction the altars stand one cell in from the border, otherwise
// in the outermost cell. Fifteen columns give 3 and 27, five give 1 and 9. Rows and columns are
// decided separately.
Esquinas esquinas(int columnas, int filas) {
  const int izq = columnas < 7 ? 1 : 3;
  const int arriba = filas < 7 ? 1 : 3;
  return {izq, 2 * columnas - izq, arriba, 2 * filas - arriba};
}
}  // namespace

// The order is bottom left, top left, top right, bottom right. dimensiones takes the first as the
// start and repartirAltares picks corners by these indices, so it must not change. The 9 x 15
// board gives 468, 96, 120 and 492.
std::vector<int> altaresEsquina(const Tablero& t) {
  const Esquinas e = esquinas(t.columnas, t.filas);
  return {e.abajo * t.ancho + e.izq, e.arriba * t.ancho + e.izq, e.arriba * t.ancho + e.der, e.abajo * t.ancho + e.der};
}

// If either measure is out of range both are replaced, never just one. The centre must land on an
// odd coordinate to be a cell: 15 columns give 15, while 6 give 7, the cell right of the middle.
// The corner altars are computed last because they read the sizes set above them.
Tablero dimensiones(int filasPedidas, int columnasPedidas) {
  const bool valida = medidasValidas(filasPedidas, columnasPedidas);
  Tablero t;
  t.filas = valida ? filasPedidas : 9;
  t.columnas = valida ? columnasPedidas : 15;
  t.ancho = 2 * t.columnas + 1;
  t.alto = 2 * t.filas + 1;
  t.cx = 2 * (t.columnas / 2) + 1;
  t.cy = 2 * (t.filas / 2) + 1;
  t.original = t.filas == 9 && t.columnas == 15;
  t.centro = t.cy * t.ancho + t.cx;
  t.altares = altaresEsquina(t);
  t.salida = t.altares[0];
  return t;
}

namespace {

// The id is that of the wall between two cells, and paso is the distance from it to either one: 1
// for a sideways link, the board width for a vertical one.
struct Enlace {
  int id, paso;
  bool enCruz;
};

// The four cells diagonal to the centre stay wall, as in the classic plan.
bool esEstanque(const Tablero& t, int i, int j) { return std::abs(i - t.cx) == 2 && std::abs(j - t.cy) == 2; }

bool enCruzCentral(const Tablero& t, int i, int j) {
  return (j == t.cy && std::abs(i - t.cx) <= 3) || (i == t.cx && std::abs(j - t.cy) <= 3);
}

Plano generado(const Tablero& t, std::uint32_t semilla) {
  const int ancho = t.ancho, alto = t.alto;
  // seed 0 gives each size its own fixed default maze
  Aleatorio azar(semilla == 0 ? static_cast<std::uint32_t>(t.filas * 65536 + t.columnas) : semilla);
  std::vector<std::uint8_t> celdas(static_cast<std::size_t>(ancho * alto), 0);
  Conjuntos conjuntos(ancho * alto);
  std::vector<Enlace> enlaces;
  for (int j = 1; j < alto; j += 2) {
    // Cells are visited in reading order and linked only to the left and upwards, so each pair
    // yields one link. A skipped pond cell keeps its 0 and therefore gets no links.
    for (int i = 1; i < ancho; i += 2) {
      if (esEstanque(t, i, j)) continue;
      const int id = j * ancho + i;
      celdas[id] = 1;
      if (i >= 3 && celdas[id - 2]) enlaces.push_back({id - 1, 1, enCruzCentral(t, i - 1, j)});
      if (j >= 3 && celdas[id - 2 * ancho]) enlaces.push_back({id - ancho, ancho, enCruzCentral(t, i, j - 1)});
    }
  }
  for (int k = static_cast<int>(enlaces.size()) - 1; k >= 1; --k) {
    const int otro = static_cast<int>(std::floor(azar() * (k + 1)));
    std::swap(enlaces[k], enlaces[otro]);
  }
  auto unir = [&](const Enlace& e) { return conjuntos.unir(e.id + e.paso, e.id - e.paso); };
  std::vector<Enlace> sobrantes;
  // The central cross goes first so that no random link can connect its cells by another way and
  // make one of its own links be refused. Its eight links join nine cells without a loop, so they
  // all open; the rest wait in shuffled order.
  for (const Enlace& e : enlaces) {
    if (!e.enCruz) sobrantes.push_back(e);
    else if (unir(e)) celdas[e.id] = 1;
  }
  // The union must stay on the left of the test: drawing first would use up a number for every
  // link and change every seeded maze. About 14 % of the links that would close a loop are opened
  // anyway.
  for (const Enlace& e : sobrantes) {
    // a number is drawn only for a link that would close a cycle
    if (unir(e) || azar() < 0.14) celdas[e.id] = 1;
  }
  Plano filas(static_cast<std::size_t>(alto), std::string(static_cast<std::size_t>(ancho), '#'));
  for (int j = 0; j < alto; ++j)
    for (int i = 0; i < ancho; ++i)
      if (celdas[j * ancho + i]) filas[j][i] = '.';
  return filas;
}

}  // namespace

Plano nuevoPlano(const Tablero& t, std::uint32_t semilla) {
  return t.original ? crearTrazado(semilla) : generado(t, semilla);
}

void repartirAltares(Tablero& t, const Plano& plano, int cantidad) {
  const std::vector<int> esq = altaresEsquina(t);
  if (cantidad == 4) {
    t.altares = esq;
    return;
  }
  std::vector<int> elegidas;
  // One altar goes to the top right, diagonally opposite the start. Two add the start corner
  // itself and three the top left. Requests above four begin with all the corners and are filled
  // up below.
  if (cantidad == 1) elegidas = {2};
  else if (cantidad == 2) elegidas = {0, 2};
  else if (cantidad == 3) elegidas = {0, 1, 2};
  else elegidas = {0, 1, 2, 3};
  std::vector<int> seleccion;
  for (int k : elegidas) seleccion.push_back(esq[k]);
  struct Celda {
    int i, j;
  };
  // The centre and the start keep altars away even when they hold none. A start that is listed
  // twice does no harm, as only the nearest distance counts.
  std::vector<Celda> fijos;
  for (int id : seleccion) fijos.push_back({id % t.ancho, id / t.ancho});
  fijos.push_back({t.centro % t.ancho, t.centro / t.ancho});
  fijos.push_back({t.salida % t.ancho, t.salida / t.ancho});
  // Each round takes the floor cell whose nearest fixed point is farthest away, then fixes it so
  // that the next altar spreads away from it too. Squared distances are enough for comparing. The
  // strict test leaves ties to the first cell in reading order and never picks an occupied one,
  // whose distance is 0.
  while (static_cast<int>(seleccion.size()) < cantidad) {
    int mejor = -1;
    double lejania = 0;
    for (int j = 1; j < t.alto; j += 2) {
      for (int i = 1; i < t.ancho; i += 2) {
        if (plano[j][i] != '.') continue;
        double cercania = std::numeric_limits<double>::infinity();
        for (const Celda& f : fijos)
          cercania = std::min(cercania, static_cast<double>((i - f.i) * (i - f.i) + (j - f.j) * (j - f.j)));
        if (cercania > lejania) {
          lejania = cercania;
          mejor = j * t.ancho + i;
        }
      }
    }
    // every cell already holds something fixed: stop rather than stack two altars
    if (mejor < 0) break;
    seleccion.push_back(mejor);
    fijos.push_back({mejor % t.ancho, mejor / t.ancho});
  }
  t.altares = std::move(seleccion);
}

// The plan is drawn from tablero_, so that member must stay declared before plano_. Altars come
// after the plan because extra ones need to know the floor.
Laberinto::Laberinto(int filas, int columnas, std::uint32_t semilla, int altares)
    : tablero_(dimensiones(filas, columnas)), plano_(nuevoPlano(tablero_, semilla)) {
  repartirAltares(tablero_, plano_, altares);
  const int total = tablero_.ancho * tablero_.alto;
  vecinos_.resize(static_cast<std::size_t>(total));
  // Adding 1 or -1 cannot link two rows by wrapping round, since both generators leave the outer
  // columns as wall.
  const int pasos[4] = {1, -1, -tablero_.ancho, tablero_.ancho};
  for (int id = 0; id < total; ++id) {
    if (!esPunto(id)) continue;
    ++cantidad_;
    for (int paso : pasos)
      if (esPunto(static_cast<long>(id) + paso)) vecinos_[id].push_back(id + paso);
  }
}

bool Laberinto::esPunto(long id) const {
  if (id < 0 || id >= static_cast<long>(tablero_.ancho) * tablero_.alto) return false;
  return plano_[static_cast<std::size_t>(id / tablero_.ancho)][static_cast<std::size_t>(id % tablero_.ancho)] == '.';
}

// Testing a also protects the index into vecinos_. b needs no test, because the lists hold only
// floor ids.
bool Laberinto::vecinos(int a, int b) const {
  if (!esPunto(a)) return false;
  for (int v : vecinos_[a])
    if (v == b) return true;
  return false;
}

int Laberinto::altar(int id) const {
  for (std::size_t k = 0; k < tablero_.altares.size(); ++k)
    if (tablero_.altares[k] == id) return static_cast<int>(k);
  return -1;
}

}  // namespace varnoth::laberinto
