/*
 * Turns the corridor table into a character plan and answers wall and position queries about it.
 * dibujar carves floor out of solid wall, trazado keeps that result, and mapa keeps a copy with
 * one more opening. esMuro reads mapa, so it sees that opening.
 */
#include "plano.hpp"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace pintor {
namespace {

using lamina::pasillos;

Plano dibujar() {
  Plano filas;
  filas.fill(std::string(ANCHO, '#'));
  for (int y = 0; y < 9; ++y) {
    // Cell (x, y) lands on plan column 2x + 1, row 2y + 1. The four cells diagonal to the centre
    // stay wall.
    for (int x = 0; x < 15; ++x)
      if (!(std::abs(x - 7) == 1 && std::abs(y - 4) == 1)) filas[2 * y + 1][2 * x + 1] = '.';
    std::istringstream tramos(pasillos[y].tramos);
    std::string tramo;
    while (tramos >> tramo) {
      const auto guion = tramo.find('-');
      const int a = std::stoi(tramo.substr(0, guion));
      const int b = std::stoi(tramo.substr(guion + 1));
      // Opens the gaps between neighbouring cells: "3-5" opens columns 8 and 10.
      for (int x = a; x < b; ++x) filas[2 * y + 1][2 * x + 2] = '.';
    }
    for (int k = 0; k < pasillos[y].n; ++k) filas[2 * y + 2][2 * pasillos[y].abajo[k] + 1] = '.';
  }
  return filas;
}

static_assert(lamina::columnasX.size() == ANCHO && lamina::filasY.size() == ALTO);

}  // namespace

const Plano& trazado() {
  static const Plano plano = dibujar();
  return plano;
}

const Plano& mapa() {
  static const Plano plano = [] {
    Plano p = trazado();
    p[3][26] = '.';
    return p;
  }();
  return plano;
}

// An index outside the table throws through at().
int columnaX(int i) { return lamina::columnasX.at(i); }
int filaY(int j) { return lamina::filasY.at(j); }

bool esMuro(int i, int j) {
  if (i < 0 || j < 0 || i >= ANCHO || j >= ALTO) return false;
  return mapa()[j][i] == '#';
}

bool enCamara(int i, int j) { return std::abs(i - CX) <= 2 && std::abs(j - CY) <= 2; }

}  // namespace pintor
