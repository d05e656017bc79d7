// The classic board and every fixed position the game copies out of the
// landscapes. The data comes from the file the game reads too (written into
// lamina.hpp by the build), so the pictures and the game agree.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "lamina.hpp"
#include "tipos_plano.hpp"

namespace pintor {

constexpr int W = 1672;
constexpr int H = 941;
constexpr int ANCHO = 31;       // plan characters per row
constexpr int ALTO = 19;        // plan rows
constexpr int CX = 15, CY = 9;  // the centre cell (Olympus)

using Plano = std::array<std::string, ALTO>;

// Corridor table drawn into rows of '#' and '.', without the playable fix.
const Plano& trazado();
// The classic plan: the drawn plan with the floor at column 26, row 3 opened.
const Plano& mapa();

int columnaX(int i);  // pixel of plan column i (0..30)
int filaY(int j);     // pixel of plan row j (0..18)

// Wall in the classic plan; outside the plan is not a wall.
bool esMuro(int i, int j);
// The 5x5 cells around the centre: water and bridges, never wall pieces.
bool enCamara(int i, int j);

inline constexpr const auto& fuegos = lamina::fuegos;    // torch flames
inline constexpr const auto& anillos = lamina::anillos;  // altar lights
inline constexpr const auto& altares = lamina::altares;  // bottom left, top left, top right, bottom right
inline constexpr const auto& muestrasPiso = lamina::muestrasPiso;
inline constexpr const auto& muestrasMuro = lamina::muestrasMuro;

// Rectangles the game copies out of every landscape.
// The floor's cobbles repeat every PERIODO_X × PERIODO_Y pixels: three
// cobble patches each way.
constexpr int PERIODO_X = 3 * 42, PERIODO_Y = 3 * 39;
// 42x39 cobble patches, one per place in that repeat: patch 3·b + a lies
// 42·a and 39·b pixels past patch 0 in it.
inline constexpr const auto& piedras = lamina::piedras;
// Where the patches hold the floor's pixel (x, y): the pixel of the same place in the repeat.
Punto enLasPiedras(int x, int y);
inline constexpr const auto& dinteles = lamina::dinteles;  // 45 wide, 33 or 59 high
inline constexpr const auto& columnas = lamina::columnas;  // 42x44 column faces
// A cobble patch with the pixel around it that the game's smoothing reads.
constexpr Rect piedra(Punto p) { return {p.x - 1, p.y - 1, 44, 41}; }
constexpr Rect columna(Punto p) { return {p.x, p.y, 42, 44}; }
constexpr Rect dintel(Punto p, bool alto) { return {p.x, p.y, 45, alto ? 59 : 33}; }
// The crossing of four corridors whose floor covers an unused altar, copied one to one.
inline constexpr Rect tapaDeAltar = lamina::tapaDeAltar;
inline constexpr Rect murallaAntorcha = lamina::murallaAntorcha;
inline constexpr Rect pieAntorcha = lamina::pieAntorcha;
inline constexpr Rect cuadroAltar = lamina::cuadroAltar;
inline constexpr Rect estanque = lamina::estanque;
inline constexpr Rect camara = lamina::camara;  // the 5x5 cells around the centre
inline constexpr Rect franjaCielo = lamina::franjaCielo;
inline constexpr Rect franjaSuelo = lamina::franjaSuelo;
inline constexpr Rect laderaIzquierda = lamina::laderaIzquierda;
inline constexpr Rect laderaDerecha = lamina::laderaDerecha;
// The temple region the game cuts its pieces from (model origin).
inline constexpr Rect templo = lamina::templo;

}  // namespace pintor
