// The classic board and every fixed position the game copies out of the
// landscapes. Kept here as data so the pictures and the game agree.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace pintor {

constexpr int W = 1672;
constexpr int H = 941;
constexpr int ANCHO = 31;  // plan characters per row
constexpr int ALTO = 19;   // plan rows
constexpr int CX = 15, CY = 9;  // the centre cell (Olympus)

struct Punto { int x, y; };
struct Rect { int x, y, w, h; };
struct Celda { int i, j; };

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

extern const std::array<Punto, 22> fuegos;   // torch flames
extern const std::array<Punto, 4> anillos;   // altar lights
extern const std::array<Celda, 4> altares;   // bottom left, top left, top right, bottom right
extern const std::array<Celda, 8> muestrasPiso;
extern const std::array<Celda, 13> muestrasMuro;

// Rectangles the game copies out of every landscape.
extern const std::array<Punto, 6> piedras;     // 42x39 cobble patches
extern const std::array<Punto, 12> dinteles;   // 45 wide, 33 or 59 high
extern const std::array<Punto, 6> columnas;    // 42x44 column faces
constexpr Rect piedra(Punto p) { return {p.x, p.y, 42, 39}; }
constexpr Rect columna(Punto p) { return {p.x, p.y, 42, 44}; }
constexpr Rect dintel(Punto p, bool alto) { return {p.x, p.y, 45, alto ? 59 : 33}; }
constexpr Rect murallaAntorcha{567, 296, 46, 63};
constexpr Rect pieAntorcha{370, 286, 45, 20};
constexpr Rect cuadroAltar{1390, 197, 70, 58};
constexpr Rect estanque{664, 324, 344, 309};
constexpr Rect franjaCielo{0, 0, W, 72};
constexpr Rect franjaSuelo{0, 894, W, 47};
constexpr Rect laderaIzquierda{0, 62, 70, 835};
constexpr Rect laderaDerecha{1607, 62, 65, 835};
// The temple region the game cuts its pieces from (model origin).
constexpr Rect templo{726, 351, 220, 202};

}  // namespace pintor
