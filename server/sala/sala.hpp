// One room as pure state: who sits where, the maze, what the team has lit and
// uncovered. It never does I/O; everything it says goes through a Buzon, so the
// same code runs on the server's event loops and under the tests.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <deque>
#include <vector>

#include <nlohmann/json.hpp>

#include "../laberinto/azar.hpp"
#include "../laberinto/tablero.hpp"
#include "caza_sala.hpp"
#include "limites.hpp"
#include "pedidos.hpp"

namespace varnoth::sala {

using Conexion = std::uint64_t;  // 0 = none
using Instante = std::int64_t;   // monotonic milliseconds

// What a room says to one connection. The bytes are only valid during the call:
// a mailbox that keeps them copies them (the relay of a step allocates nothing).
struct Envio {
  bool binario = false;
  std::string_view datos;
};

class Buzon {
 public:
  virtual ~Buzon() = default;
  virtual void enviar(Conexion destino, const Envio& envio) = 0;
  // Ends a connection after what was sent to it.
  virtual void cerrar(Conexion destino) = 0;
};

using Token = std::array<std::uint8_t, 16>;
// Fills bytes from the system's generator (a fixed stream in tests).
using Fuente = std::function<void(std::span<std::uint8_t>)>;

std::string textoError(std::string_view motivo);
std::string tokenEnTexto(const Token& t);
std::optional<Token> tokenDeTexto(std::string_view texto);
// Constant time in the token's bytes.
bool mismoToken(const Token& a, const Token& b);

struct Jugador {
  int id = 0;
  std::uint32_t marca = 1;
  std::string nombre;
  std::string heroe = "viajero";
  int pos = 0;
  bool luz = true;
  int flashes = 3;
  Capacidades capacidades;
  Instante cuentaHasta = -1;  // -1: countdown not started
  Token token{};
  Conexion conexion = 0;
  Instante desconectadoDesde = 0;
  bool bot = false;
  bool puedeEscribir = false;
  bool llego = false;  // reached the Olympus in this round
  Instante ultimoMensaje = -1'000'000'000;
  int rumbo = 0;                // bots only: the last step taken
  bool muerto = false;          // fell to a bolt of Zeus: only watches
  Instante hieloHasta = 0;      // frozen by Zeus until then
  Instante otroHieloHasta = 0;  // Zeus may freeze him again from then on
};

class Sala {
 public:
  Sala(std::string codigo, const Forma& forma, Limites limites, Fuente fuente, Buzon& buzon);

  const std::string& codigo() const { return codigo_; }
  int turno() const { return turno_; }
  bool cerrada() const { return cerrada_; }
  // Closed because nobody sent anything for too long (a later rejoin hears "inactiva").
  bool cerradaPorInactividad() const { return inactiva_; }
  bool llena() const;
  int conectados() const;
  const laberinto::Laberinto& laberinto() const { return *laberinto_; }
  const std::array<std::optional<Jugador>, 4>& jugadores() const { return jugadores_; }
  const std::vector<int>& encendidos() const { return encendidos_; }
  bool potente() const { return potente_; }
  const CazaSala& caza() const { return caza_; }
  std::optional<int> zeus() const { return zeus_; }
  bool rolesFijos() const { return rolesFijos_; }
  // How often the room's clock should tick: the hunt needs a fine one.
  int latidoMs() const { return caza_.activa() ? 100 : bots_ ? 150 : 1000; }
  // The test room: it stays open with only its computer-driven heroes in it.
  void hacerPermanente() { permanente_ = true; }

  // The creator's join, the first one of the room.
  void crear(Conexion c, const PedidoCrear& p, Instante ahora);
  void entrar(Conexion c, const PedidoEntrar& p, Instante ahora);
  void volver(Conexion c, const PedidoVolver& p, Instante ahora);
  void recibir(Conexion c, const PedidoSala& p, Instante ahora);
  void binario(Conexion c, std::span<const std::uint8_t> datos, Instante ahora);
  void desconectar(Conexion c, Instante ahora);
  // Periodic: bots walk, seats expire, an idle room closes.
  void latido(Instante ahora);
  void agregarBot(std::string nombre, std::string heroe, Instante ahora);
  // Server shutdown: everyone is told and the room closes.
  void clausurar();

 private:
  int asiento(Conexion c) const;
  int libre() const;
  Jugador nuevoJugador(int slot, std::string nombre, std::string heroe, const Capacidades& cap, Instante ahora);
  void sentar(Conexion c, Jugador j, const char* motivo, Instante ahora);
  void empezarRonda(const Forma& forma);
  void alumbrar(int id);
  void pisar(Jugador& j, int pos);
  void relevar(const Jugador& j, bool rapido);
  void enviarInicio(const Jugador& j, const char* motivo, Instante ahora);
  void enviarEquipo(Instante ahora);
  void enviar(Conexion c, std::string texto);
  void enviarError(Conexion c, std::string_view motivo);
  void aviso(Conexion c, std::string_view motivo);
  void aTodos(const Envio& e, int excepto);
  void quitar(int slot, Instante ahora);
  void pasearBots(Instante ahora);
  void enviarCaza(nlohmann::json efecto = nullptr);
  void empezarCaza();
  nlohmann::json registroCaza() const;
  nlohmann::json zeusJson() const { return zeus_ ? nlohmann::json(*zeus_) : nlohmann::json(); }
  // Zeus's powers and the organiser's choice of Zeus: carried out or refused with a notice.
  void poder(int slot, const PedidoPoder& q, Instante ahora);
  void rol(int slot, const PedidoRol& q, Instante ahora);
  // A hero Zeus may aim at: seated, the `marca` given, connected, not Zeus, not fallen.
  Jugador* objetivo(int id, std::uint32_t marca);
  bool esHeroeVivo(const Jugador& j) const;
  unsigned mascaraAltares() const;
  nlohmann::json equipoJson(Instante ahora) const;

  std::string codigo_;
  Forma forma_;
  Limites limites_;
  Fuente fuente_;
  Buzon& buzon_;
  std::shared_ptr<const laberinto::Laberinto> laberinto_;
  std::array<std::optional<Jugador>, 4> jugadores_;
  int dueno_ = 0;
  int turno_ = 0;
  std::vector<int> encendidos_;
  bool potente_ = false;
  std::vector<std::pair<int, bool>> huellas_;
  std::unordered_map<int, std::size_t> indiceHuellas_;
  std::deque<Instante> reinicios_;
  Instante actividad_ = 0;
  Instante pasoBots_ = 0;
  bool cerrada_ = false;
  bool inactiva_ = false;
  bool permanente_ = false;
  laberinto::Aleatorio azarBots_{12345};
  CazaSala caza_;
  std::optional<int> zeus_;
  Instante rayoHasta_ = 0;   // Zeus's lightning recharges until then
  bool rolesFijos_ = false;  // the hunt began (a step or a power): Zeus stays until the next round
  Instante relojCaza_ = -1;
  bool bots_ = false;
};

}  // namespace varnoth::sala
