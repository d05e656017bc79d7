// One client connection: TLS, then either plain HTTPS (the game page and the
// downloads) or the room's WebSocket. Every handler of one connection runs on
// that connection's event loop (one thread); a connection that joins a room
// moves to the room's loop first, so from then on the room and its connections
// share one thread.
#pragma once
// Boost 1.74's awaitable.hpp uses std::exchange without including it.
#include <utility>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "agrupado.hpp"
#include "ajustes.hpp"
#include "salas.hpp"

namespace varnoth::red {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

// What every connection shares, fixed once the server listens.
struct Contexto {
  Ajustes ajustes;
  std::vector<std::string> origenes;
  std::string documento;  // the game page, read at start
  Registro* registro = nullptr;
};

// Every event loop has exactly one thread, so a connection's handlers are
// already serial on its loop's own executor: no strand, and a concrete
// executor type instead of a type-erased one in every operation.
using Ejecutor = net::io_context::executor_type;
using Enchufe = net::basic_stream_socket<tcp, Ejecutor>;
using Flujo = net::ssl::stream<Enchufe>;

void atenderConexion(Enchufe socket, ssl::context& tls, std::shared_ptr<const Contexto> contexto);

class SesionWs : public std::enable_shared_from_this<SesionWs> {
 public:
  SesionWs(Flujo flujo, std::shared_ptr<const Contexto> contexto);
  ~SesionWs();
  void aceptar(http::request<http::string_body> pedido);

  sala::Conexion id() const { return id_; }
  // Called by the room, on the loop both share: the frame goes straight into
  // the write buffer, the bytes copied only when the buffer is full.
  void encolar(const sala::Envio& envio);
  void terminar();
  // A join that could not reach its room: one "error", then the close.
  void rechazar(const std::string& motivo);

 private:
  struct Guardada {
    bool binario;
    std::string datos;
  };

  void leer();
  void alLeer(beast::error_code ec, std::size_t);
  bool atender();
  bool unirse(std::string_view texto);
  // Moves the socket onto `destino`'s loop, then runs `seguir` there.
  void mudarse(net::io_context& destino, std::function<void()> seguir);
  void ponerTiempos();
  void anexar(bool binario, std::string_view datos);
  void esperarLugar();
  void drenar();
  void cortar();
  void cerrarAhora();

  websocket::stream<Agrupado<Flujo>> ws_;
  std::shared_ptr<const Contexto> contexto_;
  beast::flat_buffer buffer_;
  // Frames the write buffer had no room for, in order; only past its limit.
  std::deque<Guardada> desborde_;
  bool esperandoLugar_ = false;
  bool colaCerrada_ = false;
  bool cerrando_ = false;
  bool cerrado_ = false;
  sala::Conexion id_;
  std::shared_ptr<SalaViva> sala_;
  sala::Ritmo ritmo_;
};

}  // namespace varnoth::red
