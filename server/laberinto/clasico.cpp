// The classic 9 x 15 plan, drawn from its corridor table, and its seeded variants.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "azar.hpp"
#include "tablero.hpp"

namespace varnoth::laberinto {
namespace {

// Each board cell takes an odd column and row, and the even ones between hold walls or gaps, so 15
// x 9 cells need 2 * 15 + 1 = 31 by 2 * 9 + 1 = 19 characters.
constexpr int kAncho = 31;
constexpr int kAlto = 19;

struct Tramo {
  int a, b;
};
struct FilaDePasillos {
  std::vector<Tramo> tramos;
  std::vector<int> bajadas;
};

const std::array<FilaDePasillos, 9>& pasillos() {
  static const std::array<FilaDePasillos, 9> tabla = {{
      {{{0, 3}, {4, 7}, {8, 12}, {13, 14}}, {0, 2, 3, 4, 7, 8, 10, 12, 14}},
      {{{0, 2}, {4, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}}, {0, 1, 3, 5, 6, 8, 9, 11, 13, 14}},
      {{{1, 3}, {4, 5}, {6, 10}, {11, 13}}, {0, 2, 4, 5, 7, 10, 12, 14}},
      {{{0, 4}, {9, 11}, {12, 14}}, {1, 3, 5, 7, 9, 11, 13}},
      {{{0, 1}, {2, 3}, {4, 10}, {11, 12}, {13, 14}}, {0, 2, 4, 7, 10, 12, 14}},
      {{{0, 2}, {3, 4}, {9, 12}, {13, 14}}, {1, 3, 5, 7, 9, 11, 13}},
      {{{0, 3}, {4, 7}, {8, 9}, {10, 11}, {12, 14}}, {0, 2, 4, 5, 8, 10, 12, 14}},
      {{{0, 2}, {3, 6}, {7, 10}, {11, 12}, {13, 14}}, {0, 1, 3, 6, 7, 9, 11, 13}},
      {{{0, 1}, {2, 3}, {4, 6}, {7, 9}, {10, 13}, {13, 14}}, {}},
  }};
  return tabla;
}

int idDe(int i, int j) { return kAncho * j + i; }

Plano trazado() {
  Plano rejilla(kAlto, std::string(kAncho, '#'));
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 15; ++x) {
      // the four corners of the central chamber stay wall
      if (std::abs(x - 7) == 1 && std::abs(y - 4) == 1) continue;
      rejilla[2 * y + 1][2 * x + 1] = '.';
    }
    for (const Tramo& t : pasillos()[y].tramos)
      for (int x = t.a; x < t.b; ++x) rejilla[2 * y + 1][2 * x + 2] = '.';
    for (int x : pasillos()[y].bajadas) rejilla[2 * y + 2][2 * x + 1] = '.';
  }
  return rejilla;
}

// Opens the floor west of the upper-right altar.
Plano jugable(Plano p) {
  p[3][26] = '.';
  return p;
}

struct Vano {
  int i, j;
};

// Only gaps between a cell and the one below it can vary; the sideways corridors of the table stay
// in every variant. Of the 8 * 15 = 120 positions, 20 around the central chamber and 8 beside the
// altars are left out, so 92 remain.
std::vector<Vano> vanos() {
  std::vector<Vano> lista;
  for (int j = 2; j <= 16; j += 2) {
    for (int i = 1; i <= 29; i += 2) {
      const bool juntoAlCentro = std::abs(i - 15) <= 4 && std::abs(j - 9) <= 3;
      const bool juntoAAltar = (i == 3 || i == 27) && (j <= 4 || j >= 14);
      if (!juntoAlCentro && !juntoAAltar) lista.push_back({i, j});
    }
  }
  return lista;
}

}  // namespace

Plano crearTrazado(std::uint32_t semilla) {
  static const Plano base = trazado();
  if (semilla == 0) return jugable(base);
  Plano rejilla = base;
  Aleatorio azar(semilla);
  std::vector<Vano> opciones = vanos();
  int faltan = 0;
  // Counts the gaps the base plan had open while closing them all, so the variant can aim for the
  // same number.
  for (const Vano& v : opciones) {
    if (rejilla[v.j][v.i] == '.') ++faltan;
    rejilla[v.j][v.i] = '#';
  }
  // Shuffles from the end down, one draw per position. The draw is below 1, so the index stays
  // within 0..k. Changing the direction or the number of draws would give every seed another maze.
  for (int k = static_cast<int>(opciones.size()) - 1; k >= 1; --k) {
    const int otro = static_cast<int>(std::floor(azar() * (k + 1)));
    std::swap(opciones[k], opciones[otro]);
  }
  Conjuntos conjuntos(kAncho * kAlto);
  // Joins the floor that is still connected. Looking only up and left is enough, because the scan
  // reaches each neighbouring pair from its lower or right cell.
  for (int j = 1; j <= kAlto - 2; ++j) {
    for (int i = 1; i <= kAncho - 2; ++i) {
      if (rejilla[j][i] != '.') continue;
      if (rejilla[j - 1][i] == '.') conjuntos.unir(idDe(i, j), idDe(i, j - 1));
      if (rejilla[j][i - 1] == '.') conjuntos.unir(idDe(i, j), idDe(i - 1, j));
    }
  }
  std::vector<Vano> atajos;
  for (const Vano& v : opciones) {
    const int id = idDe(v.i, v.j);
    if (conjuntos.unir(id - kAncho, id + kAncho)) {
      rejilla[v.j][v.i] = '.';
      --faltan;
    } else {
      atajos.push_back(v);
    }
  }
  // The first rejected gaps reopen as loops until the base count is met. If joining the regions
  // already took more gaps than the base had, faltan is negative and none is added.
  for (int k = 0; k < std::max(0, faltan) && k < static_cast<int>(atajos.size()); ++k)
    rejilla[atajos[k].j][atajos[k].i] = '.';
  // the correction comes after the draw so older seeds keep their walls
  return jugable(std::move(rejilla));
}

}  // namespace varnoth::laberinto
