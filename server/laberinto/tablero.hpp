// The board of one size and its maze, as the room needs it: which ids are
// floor, how they connect, where the start, the centre and the altars are.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace varnoth::laberinto {

using Plano = std::vector<std::string>;

struct Opciones {
  int minotauros = 1;
  int altares = 4;
  int espadas = 1;
  bool operator==(const Opciones&) const = default;
};

struct Tablero {
  int filas = 9;
  int columnas = 15;
  int ancho = 31;
  int alto = 19;
  int cx = 15;
  int cy = 9;
  bool original = true;
  int centro = 0;
  int salida = 0;
  std::vector<int> altares;
};

constexpr int kFilasMin = 5, kFilasMax = 30, kColumnasMin = 5, kColumnasMax = 50;

bool medidasValidas(int filas, int columnas);
// An invalid size gives the classic 9 x 15 board.
Tablero dimensiones(int filas, int columnas);
std::vector<int> altaresEsquina(const Tablero& t);

Plano nuevoPlano(const Tablero& t, std::uint32_t semilla);
// Replaces t.altares: chosen corners first, then the cells farthest from everything fixed.
void repartirAltares(Tablero& t, const Plano& plano, int cantidad);

// A whole maze: board, plan, and the point graph (neighbours right, left, up, down).
class Laberinto {
 public:
  Laberinto(int filas, int columnas, std::uint32_t semilla, int altares);

  const Tablero& tablero() const { return tablero_; }
  const Plano& plano() const { return plano_; }
  bool esPunto(long id) const;
  bool vecinos(int a, int b) const;
  const std::vector<int>& vecinosDe(int id) const { return vecinos_[static_cast<std::size_t>(id)]; }
  // Index of the altar at `id` in the board's altar order, or -1.
  int altar(int id) const;
  int cantidadPuntos() const { return cantidad_; }

 private:
  Tablero tablero_;
  Plano plano_;
  std::vector<std::vector<int>> vecinos_;
  int cantidad_ = 0;
};

}  // namespace varnoth::laberinto
