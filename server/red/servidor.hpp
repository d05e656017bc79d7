// The listening server: TLS context, acceptor, worker threads, shutdown.
#pragma once
// Boost 1.74's awaitable.hpp uses std::exchange without including it.
#include <utility>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <atomic>
#include <memory>
#include <vector>
#include <ostream>

#include "ajustes.hpp"
#include "salas.hpp"

namespace varnoth::red {

class Servidor {
 public:
  // Prepares the certificate (making one when asked), reads the page and binds.
  // Throws with a message for the operator on any failure.
  Servidor(Ajustes ajustes, std::ostream& avisos);
  ~Servidor();
  unsigned short puerto() const { return puerto_; }
  // Runs until stop() or SIGTERM/SIGINT; returns when every thread is done.
  void correr();
  void detener();

 private:
  void aceptar();

  net::io_context& siguiente();

  Ajustes ajustes_;
  std::ostream& avisos_;
  // One event loop per thread: a single shared loop funnels every socket
  // through one reactor thread. New connections are dealt out in turn; a room
  // lives on its creator's loop and the others move there when they join.
  std::vector<std::unique_ptr<net::io_context>> contextos_;
  std::atomic<std::size_t> turno_{0};
  net::io_context& io_;
  net::ssl::context tls_;
  net::ip::tcp::acceptor aceptador_;
  net::signal_set senales_;
  std::unique_ptr<Registro> registro_;
  std::shared_ptr<const struct Contexto> contexto_;
  unsigned short puerto_ = 0;
  bool deteniendo_ = false;
};

}  // namespace varnoth::red
