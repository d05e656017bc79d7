// A small TLS WebSocket client for the tests, with a deadline on every wait.
#pragma once
#include <utility>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace varnoth::prueba {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

struct Llegada {
  bool binario = false;
  std::string datos;
  nlohmann::json json() const { return nlohmann::json::parse(datos); }
};

// The io_context runs only inside leer, so incoming messages are handled only while a test is
// waiting for one. A failed read is what marks the connection as closed.
class Cliente {
 public:
  explicit Cliente(unsigned short puerto) : puerto_(puerto), tls_(ssl::context::tls_client), ws_(io_, tls_) {
    tls_.set_verify_mode(ssl::verify_none);
  }

  // The handshake's answer: 101 when the room endpoint took the connection.
  unsigned conectar(const std::string& ruta = "/sala-2", const std::string& subprotocolo = "heroes-v2",
                    const std::string& origen = "") {
    // The layers come up in order: TCP, TLS, then WebSocket. The first two throw on failure, while
    // the last reports through ec so that a refusal still yields its HTTP status.
    beast::get_lowest_layer(ws_).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), puerto_));
    ws_.next_layer().handshake(ssl::stream_base::client);
    // Must be set before the handshake that sends the request. An empty argument leaves its header
    // out altogether, which lets a test connect without a subprotocol or an origin.
    ws_.set_option(websocket::stream_base::decorator([=](websocket::request_type& r) {
      if (!subprotocolo.empty()) r.set(http::field::sec_websocket_protocol, subprotocolo);
      if (!origen.empty()) r.set(http::field::origin, origen);
    }));
    websocket::response_type respuesta;
    beast::error_code ec;
    ws_.handshake(respuesta, "localhost", ruta, ec);
    protocolo_ = std::string(respuesta[http::field::sec_websocket_protocol]);
    return respuesta.result_int();
  }
  const std::string& protocolo() const { return protocolo_; }

  void texto(const std::string& t) {
    // The frame type sticks to the stream, so both senders set it before each write; otherwise
    // text after a binary message would go out as binary.
    ws_.text(true);
    ws_.write(net::buffer(t));
  }
  void json(const nlohmann::json& j) { texto(j.dump()); }
  void binario(const std::string& b) {
    ws_.binary(true);
    ws_.write(net::buffer(b));
  }

  // The next message, or none when nothing came in time (the read stays
  // pending for the next call) or the connection closed.
  std::optional<Llegada> leer(int ms = 2000) {
    if (cerrado_) return std::nullopt;
    // A WebSocket stream allows one read at a time. A read that outlived an earlier call is still
    // running, so this call waits for it instead of starting another.
    if (!pendiente_) {
      pendiente_ = true;
      ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
        pendiente_ = false;
        if (ec) {
          cerrado_ = true;
          return;
        }
        // The bytes are copied out before the buffer is emptied. Without the consume, the next
        // message would be appended to this one.
        llegada_ = Llegada{ws_.got_binary(), beast::buffers_to_string(buffer_.data())};
        buffer_.consume(buffer_.size());
      });
    }
    // A context that ran out of work stays stopped, and run_for would return at once without the
    // restart. It also returns early when the read completes, so ms is only an upper limit.
    io_.restart();
    io_.run_for(std::chrono::milliseconds(ms));
    auto r = std::move(llegada_);
    // Moving from an optional leaves it engaged, so without the reset a later timeout would hand
    // back an emptied message instead of none.
    llegada_.reset();
    return r;
  }
  // The next JSON message of that tipo, skipping others.
  std::optional<nlohmann::json> esperar(const std::string& tipo, int ms = 2000,
                                        const std::function<bool(const nlohmann::json&)>& cumple = {}) {
    // One deadline covers all the reads, so a stream of unrelated messages cannot prolong the
    // wait. Messages that don't match are dropped and cannot be waited for later.
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < fin) {
      // The remaining time is rounded down to whole milliseconds; the extra 1 keeps a last
      // fraction, such as 0.4 ms, from becoming a wait of zero.
      auto l = leer(
          static_cast<int>(
              std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now()).count()) +
          1);
      if (!l) return std::nullopt;
      if (!l->binario) {
        auto j = l->json();
        if (j["tipo"] == tipo && (!cumple || cumple(j))) return j;
      }
    }
    return std::nullopt;
  }
  std::optional<std::string> esperarBinario(int ms = 2000) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < fin) {
      auto l = leer(ms);
      if (!l) return std::nullopt;
      // Text messages that arrive first are discarded.
      if (l->binario) return l->datos;
    }
    return std::nullopt;
  }
  // Tells what the last read found; a close by the server goes unnoticed until leer runs again.
  bool cerrado() const { return cerrado_; }
  // Reads past whatever still arrives; true when the server closed within ms.
  bool seCierra(int ms = 3000) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!cerrado_ && std::chrono::steady_clock::now() < fin) leer(100);
    return cerrado_;
  }
  // The error is dropped, so closing a connection that the server has already ended does not
  // throw. cerrado_ is left as it was.
  void cerrar() {
    beast::error_code ec;
    ws_.close(websocket::close_code::normal, ec);
  }

 private:
  unsigned short puerto_;
  // The stream is built on the context and the TLS settings, so both must be declared before it
  // and outlive it.
  net::io_context io_;
  ssl::context tls_;
  websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws_;
  beast::flat_buffer buffer_;
  std::string protocolo_;
  bool cerrado_ = false;
  bool pendiente_ = false;
  std::optional<Llegada> llegada_;
};

// One HTTPS request; returns status and body.
inline std::pair<unsigned, std::string> pedirHttps(unsigned short puerto, const std::string& destino,
                                                   http::verb metodo = http::verb::get) {
  net::io_context io;
  ssl::context tls(ssl::context::tls_client);
  tls.set_verify_mode(ssl::verify_none);
  beast::ssl_stream<beast::tcp_stream> s(io, tls);
  beast::get_lowest_layer(s).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), puerto));
  s.handshake(ssl::stream_base::client);
  http::request<http::string_body> p(metodo, destino, 11);
  p.set(http::field::host, "localhost");
  http::write(s, p);
  beast::flat_buffer b;
  http::response_parser<http::string_body> r;
  // The answer to HEAD may announce a length but carries no body. Without this the parser would
  // wait for bytes that never come.
  r.skip(metodo == http::verb::head);
  beast::error_code ec;
  // A read error is not thrown; the caller gets whatever was parsed up to then.
  http::read(s, b, r, ec);
  return {r.get().result_int(), r.get().body()};
}

// The status a WebSocket upgrade request gets, read as plain HTTP.
inline unsigned pedirMejora(unsigned short puerto, const std::string& ruta, const std::string& subprotocolo,
                            const std::string& origen) {
  net::io_context io;
  ssl::context tls(ssl::context::tls_client);
  tls.set_verify_mode(ssl::verify_none);
  beast::ssl_stream<beast::tcp_stream> s(io, tls);
  beast::get_lowest_layer(s).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), puerto));
  s.handshake(ssl::stream_base::client);
  http::request<http::empty_body> p(http::verb::get, ruta, 11);
  p.set(http::field::host, "localhost");
  p.set(http::field::connection, "Upgrade");
  p.set(http::field::upgrade, "websocket");
  p.set(http::field::sec_websocket_version, "13");
  // Any well-formed key will do, since the accept value in the answer is not checked here.
  p.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
  if (!subprotocolo.empty()) p.set(http::field::sec_websocket_protocol, subprotocolo);
  if (!origen.empty()) p.set(http::field::origin, origen);
  http::write(s, p);
  beast::flat_buffer b;
  http::response_parser<http::empty_body> r;
  beast::error_code ec;
  // Only the header is read, because after a 101 the connection no longer carries HTTP. A failed
  // read gives 0, which no real status equals.
  http::read_header(s, b, r, ec);
  return ec ? 0 : r.get().result_int();
}

}  // namespace varnoth::prueba
