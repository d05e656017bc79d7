// What a client may ask of a room, read and checked before it reaches one.
// Anything that fails here never touches a room.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "../laberinto/tablero.hpp"

namespace varnoth::sala {

inline constexpr std::size_t kLargoNombre = 16;
inline constexpr std::size_t kLargoTexto = 140;
inline constexpr std::size_t kLargoCodigo = 8;

struct Capacidades {
  bool olimpico = false;
  bool vista = false;
  bool cn = false;
  bool pelea = false;
};

// The maze a room plays: size, seed, landscape and adventure limits.
struct Forma {
  int filas = 9;
  int columnas = 15;
  std::uint32_t semilla = 0;
  std::string tema = "olimpo";
  laberinto::Opciones opciones;
};

struct PedidoCrear {
  std::string nombre;
  std::string heroe;
  Forma forma;
  bool zeus = false;
  Capacidades capacidades;
};
struct PedidoEntrar {
  std::string nombre;
  std::string heroe;
  std::string codigo;
  Capacidades capacidades;
};
struct PedidoVolver {
  std::string codigo;
  std::string token;
  Capacidades capacidades;
};
using PedidoUnion = std::variant<PedidoCrear, PedidoEntrar, PedidoVolver>;

struct PedidoSalir {};
struct PedidoPreparado {
  int turno;
};
struct PedidoPreferencia {
  bool pelea;
};
struct PedidoHeroe {
  std::string heroe;
};
struct PedidoNuevo {
  Forma forma;
};
struct PedidoDuelo {
  int turno;
  bool empezar;  // false: "continuar"
};
struct PedidoMensaje {
  std::string texto;
  int turno;
};
enum class Poder : std::uint8_t { congelar, liberar, rayo, mover };
// Zeus's power. A hero is named by slot and `marca` (-1 / 0 when missing: the
// room then finds nobody); "rayo" carries the shields Zeus saw, "mover" the two points.
struct PedidoPoder {
  int turno;
  Poder accion = Poder::rayo;
  int id = -1;
  std::uint32_t marca = 0;
  int escudos = -1;
  int de = -1;
  int a = -1;
};
// The organiser's choice of Zeus: none when `id` is missing or null.
struct PedidoRol {
  int turno;
  std::optional<int> id;
  std::uint32_t marca = 0;
};
using PedidoSala = std::variant<PedidoSalir, PedidoPreparado, PedidoPreferencia, PedidoHeroe, PedidoNuevo, PedidoDuelo,
                                PedidoMensaje, PedidoPoder, PedidoRol>;

// The first message of a connection; none when it is not a well-formed join request.
std::optional<PedidoUnion> leerUnion(std::string_view texto);
// A later text message; none when malformed (it is then dropped).
std::optional<PedidoSala> leerPedido(std::string_view texto);

// Binary: a hero action (4 bytes) or a duel batch (byte 1 = 255).
struct AccionHeroe {
  std::uint8_t turno;
  std::uint8_t operacion;  // 0 step, 4 fast step, 1 lantern off, 2 lantern on, 3 flash
  int pos;
};
struct LoteDuelo {
  std::uint8_t turno;
  int duelo;
  std::uint32_t primerPaso;
  std::size_t pasos;
};
std::optional<AccionHeroe> leerAccion(std::span<const std::uint8_t> datos);
std::optional<LoteDuelo> leerLote(std::span<const std::uint8_t> datos);

bool codigoValido(std::string_view codigo);
// Trimmed, control characters removed, cut to `largo` code points.
std::string textoLimpio(std::string_view crudo, std::size_t largo);

}  // namespace varnoth::sala
