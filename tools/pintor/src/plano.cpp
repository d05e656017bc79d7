#include "plano.hpp"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace pintor {
namespace {

struct FilaDePasillos {
  const char* tramos;
  std::vector<int> abajo;
};

// One entry per row of positions: open stretches, then cells open to the south.
const std::array<FilaDePasillos, 9> pasillos{{
    {"0-3 4-7 8-12 13-14", {0, 2, 3, 4, 7, 8, 10, 12, 14}},
    {"0-2 4-6 7-8 9-10 11-12 13-14", {0, 1, 3, 5, 6, 8, 9, 11, 13, 14}},
    {"1-3 4-5 6-10 11-13", {0, 2, 4, 5, 7, 10, 12, 14}},
    {"0-4 9-11 12-14", {1, 3, 5, 7, 9, 11, 13}},
    {"0-1 2-3 4-10 11-12 13-14", {0, 2, 4, 7, 10, 12, 14}},
    {"0-2 3-4 9-12 13-14", {1, 3, 5, 7, 9, 11, 13}},
    {"0-3 4-7 8-9 10-11 12-14", {0, 2, 4, 5, 8, 10, 12, 14}},
    {"0-2 3-6 7-10 11-12 13-14", {0, 1, 3, 6, 7, 9, 11, 13}},
    {"0-1 2-3 4-6 7-9 10-13 13-14", {}},
}};

Plano dibujar() {
  Plano filas;
  filas.fill(std::string(ANCHO, '#'));
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 15; ++x)
      if (!(std::abs(x - 7) == 1 && std::abs(y - 4) == 1)) filas[2 * y + 1][2 * x + 1] = '.';
    std::istringstream tramos(pasillos[y].tramos);
    std::string tramo;
    while (tramos >> tramo) {
      const auto guion = tramo.find('-');
      const int a = std::stoi(tramo.substr(0, guion));
      const int b = std::stoi(tramo.substr(guion + 1));
      for (int x = a; x < b; ++x) filas[2 * y + 1][2 * x + 2] = '.';
    }
    for (int x : pasillos[y].abajo) filas[2 * y + 2][2 * x + 1] = '.';
  }
  return filas;
}

constexpr std::array<int, ANCHO> columnasX{100,  149,  198,  247,  296,  345,  394,  443,
                                           492,  542,  591,  640,  689,  738,  787,  836,
                                           885,  934,  983,  1032, 1081, 1130, 1179, 1228,
                                           1277, 1327, 1376, 1425, 1474, 1523, 1572};
constexpr std::array<int, ALTO> filasY{111, 152, 194, 235, 276, 316, 356, 397, 439, 479,
                                       519, 560, 601, 644, 685, 725, 766, 807, 849};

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

int columnaX(int i) { return columnasX.at(i); }
int filaY(int j) { return filasY.at(j); }

bool esMuro(int i, int j) {
  if (i < 0 || j < 0 || i >= ANCHO || j >= ALTO) return false;
  return mapa()[j][i] == '#';
}

bool enCamara(int i, int j) { return std::abs(i - CX) <= 2 && std::abs(j - CY) <= 2; }

const std::array<Punto, 22> fuegos{{{198, 244}, {395, 156}, {688, 157}, {1081, 156}, {1473, 156},
                                    {1277, 244}, {590, 322}, {788, 315}, {884, 315}, {1376, 404},
                                    {296, 404}, {99, 485},  {493, 568}, {788, 562}, {884, 562},
                                    {1179, 568}, {296, 649}, {1376, 649}, {197, 730}, {590, 730},
                                    {983, 730}, {1473, 730}}};
const std::array<Punto, 4> anillos{{{247, 715}, {247, 225}, {1425, 225}, {1425, 715}}};
const std::array<Celda, 4> altares{{{3, 15}, {3, 3}, {27, 3}, {27, 15}}};
const std::array<Celda, 8> muestrasPiso{
    {{7, 4}, {29, 4}, {9, 6}, {23, 8}, {9, 10}, {7, 12}, {11, 14}, {7, 16}}};
const std::array<Celda, 13> muestrasMuro{{{11, 2}, {23, 2}, {5, 4}, {21, 4}, {7, 6}, {23, 6}, {5, 8},
                                          {9, 8}, {23, 10}, {5, 12}, {21, 12}, {7, 14}, {5, 16}}};
const std::array<Punto, 6> piedras{
    {{127, 171}, {420, 239}, {914, 202}, {617, 365}, {717, 720}, {815, 151}}};
const std::array<Punto, 12> dinteles{{{274, 247}, {321, 247}, {370, 247}, {519, 411}, {566, 411},
                                      {1059, 246}, {1106, 246}, {1157, 328}, {1401, 328},
                                      {1450, 328}, {370, 247}, {962, 248}}};
const std::array<Punto, 6> columnas{
    {{469, 278}, {667, 277}, {176, 278}, {275, 455}, {1157, 278}, {372, 525}}};

}  // namespace pintor
