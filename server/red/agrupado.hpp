// A write-combining layer under a connection's WebSocket. Every frame written
// is copied into one pending buffer and reported written; that buffer goes to
// TLS in a single write once the handlers queued now have run. A burst of small
// frames (a room relays 5-byte hero states) then costs one TLS record and one
// send instead of one each. Past `kTope` pending bytes a writer waits for the
// write in flight, so a client that does not read still holds writes back.
//
// The room's own messages skip the WebSocket's write operation: `anexarTrama`
// puts the whole frame (server frames carry no mask) straight into the buffer,
// with no handler and no allocation. The WebSocket's own writes (pong, ping,
// close) also land here whole, so frames never interleave.
//
// Everything runs on the connection's single-threaded event loop. The TLS
// stream and the buffers live in a shared core that a write in flight keeps
// alive, so the connection may go away while its last bytes are still sent.
#pragma once

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/teardown.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnoth::red {

template <class Siguiente>
class Agrupado {
 public:
  using executor_type = typename Siguiente::executor_type;
  using next_layer_type = Siguiente;

  explicit Agrupado(Siguiente s) : nucleo_(std::make_shared<Nucleo>(std::move(s))) {}

  executor_type get_executor() noexcept { return nucleo_->s.get_executor(); }

  // True while the buffer is at its limit: the owner keeps further frames itself.
  bool lleno() const noexcept { return nucleo_->pendiente.size() >= kTope; }
  bool fallo() const noexcept { return static_cast<bool>(nucleo_->error); }

  // One unfragmented WebSocket frame, text or binary: unmasked as a server
  // sends it, or masked with `mascara` as a client must (the load client).
  void anexarTrama(bool binario, std::string_view datos, const std::uint8_t* mascara = nullptr) {
    Nucleo& n = *nucleo_;
    if (n.error) return;
    char cabeza[14];
    std::size_t largo = 2;
    cabeza[0] = static_cast<char>(0x80 | (binario ? 2 : 1));
    const std::uint64_t t = datos.size();
    if (t < 126) {
      cabeza[1] = static_cast<char>(t);
    } else if (t <= 0xffff) {
      cabeza[1] = 126;
      cabeza[2] = static_cast<char>(t >> 8);
      cabeza[3] = static_cast<char>(t & 0xff);
      largo = 4;
    } else {
      cabeza[1] = 127;
      for (int k = 0; k < 8; ++k) cabeza[2 + k] = static_cast<char>((t >> (8 * (7 - k))) & 0xff);
      largo = 10;
    }
    if (!mascara) {
      n.pendiente.append(cabeza, largo);
      n.pendiente.append(datos);
      return programar(nucleo_);
    }
    cabeza[1] = static_cast<char>(cabeza[1] | 0x80);
    for (int k = 0; k < 4; ++k) cabeza[largo + k] = static_cast<char>(mascara[k]);
    n.pendiente.append(cabeza, largo + 4);
    const std::size_t desde = n.pendiente.size();
    n.pendiente.append(datos);
    for (std::size_t k = 0; k < datos.size(); ++k) n.pendiente[desde + k] ^= static_cast<char>(mascara[k & 3]);
    programar(nucleo_);
  }

  // `f(ec)` once the write in flight is done (then there is room again, or an error).
  template <class F>
  void alHaberLugar(F f) {
    nucleo_->esperas.push_back(espera(std::move(f)));
    programar(nucleo_);
  }

  // `f(ec)` once nothing is pending nor in flight: the socket may then change hands.
  template <class F>
  void alQuedarQuieto(F f) {
    Nucleo& n = *nucleo_;
    if (!n.enVuelo && !n.programado && (n.pendiente.empty() || n.error)) return f(n.error);
    n.quieto = espera(std::move(f));
  }
  Siguiente& next_layer() noexcept { return nucleo_->s; }
  const Siguiente& next_layer() const noexcept { return nucleo_->s; }

  template <class Buffers, class Handler>
  void async_read_some(const Buffers& b, Handler&& h) {
    nucleo_->s.async_read_some(b, std::forward<Handler>(h));
  }

  template <class Buffers, class Handler>
  void async_write_some(const Buffers& b, Handler&& h) {
    Nucleo& n = *nucleo_;
    const std::size_t largo = boost::asio::buffer_size(b);
    if (n.error) return completar(std::forward<Handler>(h), n.error, 0);
    const std::size_t antes = n.pendiente.size();
    n.pendiente.resize(antes + largo);
    boost::asio::buffer_copy(boost::asio::buffer(n.pendiente.data() + antes, largo), b);
    programar(nucleo_);
    if (n.pendiente.size() < kTope) return completar(std::forward<Handler>(h), {}, largo);
    // too much waiting: this writer goes on once the write in flight is done
    n.esperas.push_back(
        espera([h = std::forward<Handler>(h), largo, ex = get_executor()](boost::system::error_code ec) mutable {
          boost::asio::post(ex, boost::beast::bind_front_handler(std::move(h), ec, ec ? 0 : largo));
        }));
  }

  // The WebSocket's closing: what is pending goes first, then the TLS shutdown.
  template <class Handler>
  friend void async_teardown(boost::beast::role_type rol, Agrupado& a, Handler&& h) {
    std::shared_ptr<Nucleo> n = a.nucleo_;
    auto cerrar = [n, rol, h = std::forward<Handler>(h)](boost::system::error_code) mutable {
      using boost::beast::async_teardown;
      async_teardown(rol, n->s, std::move(h));
    };
    if (!n->enVuelo && !n->programado && n->pendiente.empty()) return cerrar({});
    n->cierre = espera(std::move(cerrar));
    programar(n);
  }

  friend void teardown(boost::beast::role_type rol, Agrupado& a, boost::system::error_code& ec) {
    using boost::beast::teardown;
    teardown(rol, a.nucleo_->s, ec);
  }

 private:
  static constexpr std::size_t kTope = 64 * 1024;

  struct Espera {
    virtual ~Espera() = default;
    virtual void operator()(boost::system::error_code ec) = 0;
  };
  template <class F>
  struct EsperaDe final : Espera {
    explicit EsperaDe(F g) : f(std::move(g)) {}
    void operator()(boost::system::error_code ec) override { f(ec); }
    F f;
  };
  template <class F>
  static std::unique_ptr<Espera> espera(F f) {
    return std::make_unique<EsperaDe<F>>(std::move(f));
  }

  struct Nucleo {
    explicit Nucleo(Siguiente siguiente) : s(std::move(siguiente)) {}
    Siguiente s;
    std::string pendiente;
    std::string enviando;
    bool programado = false;
    bool enVuelo = false;
    boost::system::error_code error;
    std::vector<std::unique_ptr<Espera>> esperas;
    std::unique_ptr<Espera> cierre;  // runs once everything pending is sent
    std::unique_ptr<Espera> quieto;  // likewise, for the owner
  };

  template <class Handler>
  void completar(Handler&& h, boost::system::error_code ec, std::size_t n) {
    // never from inside the initiating call
    boost::asio::post(get_executor(), boost::beast::bind_front_handler(std::forward<Handler>(h), ec, n));
  }

  // One flush after the handlers queued now, unless one is already coming.
  static void programar(const std::shared_ptr<Nucleo>& n) {
    if (n->programado || n->enVuelo) return;
    n->programado = true;
    boost::asio::post(n->s.get_executor(), [n] {
      n->programado = false;
      vaciar(n);
    });
  }

  static void vaciar(const std::shared_ptr<Nucleo>& n) {
    if (n->enVuelo) return;
    if (n->pendiente.empty() || n->error) {
      liberar(n);
      if (auto c = std::move(n->cierre)) (*c)(n->error);
      if (auto q = std::move(n->quieto)) (*q)(n->error);
      return;
    }
    n->enviando.swap(n->pendiente);
    n->pendiente.clear();
    n->enVuelo = true;
    // bound to the loop the socket is on now: TLS may finish the write through
    // a timer of the loop the connection was accepted on
    auto alTerminar = [n](boost::system::error_code ec, std::size_t) {
      n->enVuelo = false;
      n->enviando.clear();
      if (ec) {
        n->error = ec;
        n->pendiente.clear();
      }
      // the waiting writers' bytes are already in: release them, then send the rest
      liberar(n);
      vaciar(n);
    };
    boost::asio::async_write(n->s, boost::asio::buffer(n->enviando),
                             boost::asio::bind_executor(n->s.get_executor(), std::move(alTerminar)));
  }

  static void liberar(const std::shared_ptr<Nucleo>& n) {
    auto esperas = std::move(n->esperas);
    n->esperas.clear();
    for (auto& e : esperas) (*e)(n->error);
  }

  std::shared_ptr<Nucleo> nucleo_;
};

}  // namespace varnoth::red
