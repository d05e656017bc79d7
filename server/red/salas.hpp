// Live rooms: each pure Sala runs on one event loop, and every loop has exactly
// one thread, so a room's events run one after another without a strand. The
// room's connections move to that loop when they join, so what they read goes
// into the room, and what the room says goes out, without leaving the thread.
// The registry finds rooms by code.
#pragma once
// Boost 1.74's awaitable.hpp uses std::exchange without including it.
#include <utility>
#include <boost/asio.hpp>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>

#include "../sala/sala.hpp"

namespace varnoth::red {

namespace net = boost::asio;

class SesionWs;
class Registro;

sala::Instante ahoraMs();
// Set once the server stops: from then on nothing is posted to an event loop
// that may already be gone.
extern std::atomic<bool> apagando;
// Bytes from the system's generator (OpenSSL's RAND_bytes, seeded by the kernel).
void bytesSeguros(std::span<std::uint8_t> destino);

class SalaViva : public std::enable_shared_from_this<SalaViva>, public sala::Buzon {
 public:
  SalaViva(net::io_context& io, Registro& registro, std::string codigo, const sala::Forma& forma,
           const sala::Limites& limites);
  ~SalaViva() override;

  const std::string& codigo() const { return codigo_; }
  net::io_context& contexto() const { return io_; }
  net::io_context::executor_type ejecutor() const { return ejecutor_; }
  // Everything below runs at once when called on the room's loop, else it is
  // posted there.
  void crear(std::shared_ptr<SesionWs> s, sala::PedidoCrear p);
  void entrar(std::shared_ptr<SesionWs> s, sala::PedidoEntrar p);
  void volver(std::shared_ptr<SesionWs> s, sala::PedidoVolver p);
  void recibir(sala::Conexion c, sala::PedidoSala p);
  // The bytes are only read during the call (copied when it must be posted).
  void binario(sala::Conexion c, std::span<const std::uint8_t> datos);
  void desconectar(sala::Conexion c);
  void clausurar();
  // The test room: two computer-driven heroes, open for the server's life.
  void abrirDePrueba();

  void enviar(sala::Conexion destino, const sala::Envio& envio) override;
  void cerrar(sala::Conexion destino) override;

 private:
  template <typename F>
  void enHilo(F&& f);
  template <typename F>
  void correr(F& f);
  void anotar(const std::shared_ptr<SesionWs>& s);
  void despues();
  void programarLatido();

  net::io_context& io_;
  net::io_context::executor_type ejecutor_;
  Registro& registro_;
  std::string codigo_;
  sala::Sala sala_;
  std::unordered_map<sala::Conexion, std::weak_ptr<SesionWs>> sesiones_;
  net::steady_timer reloj_;
  bool conBots_ = false;
  bool quitada_ = false;
};

class Registro {
 public:
  // `contexto` deals out the event loop each new room runs on.
  Registro(std::function<net::io_context&()> contexto, sala::Limites limites)
      : contexto_(std::move(contexto)), limites_(limites) {}

  // A new room under a fresh random code, on the loop `io`; none when the
  // instance is full.
  std::shared_ptr<SalaViva> crear(const sala::Forma& forma, net::io_context& io);
  // The next loop in turn when none is given.
  std::shared_ptr<SalaViva> crearCon(const std::string& codigo, const sala::Forma& forma,
                                     net::io_context* io = nullptr);
  std::shared_ptr<SalaViva> buscar(const std::string& codigo);
  // The key a join for a missing room hears: "inactiva" when it closed for idleness.
  std::string motivoAusente(const std::string& codigo);
  void quitar(const std::string& codigo, bool porInactividad);
  void clausurarTodas();
  std::size_t cantidad();
  const sala::Limites& limites() const { return limites_; }

 private:
  std::function<net::io_context&()> contexto_;
  sala::Limites limites_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<SalaViva>> salas_;
  std::unordered_map<std::string, sala::Instante> inactivas_;
};

}  // namespace varnoth::red
