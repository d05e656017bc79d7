/*
 * Takes an accepted socket through the TLS handshake and answers HTTP requests one at a time,
 * until one asks for a WebSocket and the TLS stream is moved into a SesionWs. That session handles
 * one message before it reads the next; text that arrives before it has a room must create or join
 * one, and joining can carry the socket to another event loop. Frames for the client go to the
 * write buffer or, while that is full, wait in desborde_. Pending handlers hold a shared_ptr to
 * their session, and that is what keeps it alive between operations.
 */
#include "sesion.hpp"

#include <atomic>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace varnoth::red {
namespace {

// Atomic because sessions are built on several event loops, each with its own thread.
std::atomic<sala::Conexion> siguienteConexion{1};
constexpr std::size_t kColaMaxima = 4096;  // a client this far behind is cut off

// The file a /descargas/ target names inside the folder, or none: one plain
// name, no separators, no dot first, and still inside the folder once resolved.
std::optional<std::filesystem::path> descarga(const std::string& carpeta, std::string_view destino) {
  constexpr std::string_view kPrefijo = "/descargas/";
  // An empty folder setting turns downloads off. For "/descargas/juego.zip" the 11 characters of
  // the prefix go and "juego.zip" is left.
  if (carpeta.empty() || destino.substr(0, kPrefijo.size()) != kPrefijo) return std::nullopt;
  const std::string_view nombre = destino.substr(kPrefijo.size());
  if (nombre.empty() || nombre.size() > 200 || nombre.front() == '.') return std::nullopt;
  // The cast matters: isalnum is undefined for a negative char. '%' is refused too, so escaped
  // names are never decoded.
  for (char c : nombre)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) return std::nullopt;
  std::error_code ec;
  // The folder is resolved as well, since the parent check below compares two canonical paths;
  // through a linked folder it would fail for good files.
  const auto base = std::filesystem::canonical(carpeta, ec);
  if (ec) return std::nullopt;
  const auto ruta = std::filesystem::canonical(base / std::string(nombre), ec);
  // canonical follows symbolic links, so a link that leads out of the folder ends up with another
  // parent and is refused.
  if (ec || ruta.parent_path() != base || !std::filesystem::is_regular_file(ruta, ec)) return std::nullopt;
  return ruta;
}

bool tieneSubprotocolo(std::string_view cabecera) {
  // a comma-separated list; tokens compare exactly
  std::size_t inicio = 0;
  // The <= gives an empty last token its turn; the loop ends because inicio becomes size + 1. In
  // "chat, heroes-v2" the first pass takes "chat" and sets inicio to 5, the second trims "
  // heroes-v2" and matches.
  while (inicio <= cabecera.size()) {
    std::size_t fin = cabecera.find(',', inicio);
    if (fin == std::string_view::npos) fin = cabecera.size();
    std::string_view t = cabecera.substr(inicio, fin - inicio);
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    if (t == "heroes-v2") return true;
    inicio = fin + 1;
  }
  return false;
}

// The HTTP side of a connection, with one operation on the stream at a time: read, answer, then
// read again or close. Each step is started by the handler of the one before, and plazo_ limits
// the handshake, the reads and the TLS shutdown.
class SesionHttp : public std::enable_shared_from_this<SesionHttp> {
 public:
  SesionHttp(Enchufe s, ssl::context& tls, std::shared_ptr<const Contexto> c)
      : flujo_(std::move(s), tls), plazo_(flujo_.get_executor()), contexto_(std::move(c)) {}

  void empezar() {
    conPlazo(20);
    flujo_.async_handshake(ssl::stream_base::server, [self = shared_from_this()](beast::error_code ec) {
      // Cancelled first, so that the deadline of the handshake cannot close the socket during what
      // follows.
      self->plazo_.cancel();
      if (!ec) self->leer();
    });
  }

 private:
  // The next operation must end within `segundos`, else the socket is closed under it.
  void conPlazo(int segundos) {
    // Setting a new expiry cancels the wait before it, whose handler then gets an error and
    // returns without closing anything.
    plazo_.expires_after(std::chrono::seconds(segundos));
    plazo_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (ec) return;
      beast::error_code cierre;
      // Closing the socket makes the pending operation end with an error, so its own handler still
      // runs and lets go of the session.
      self->flujo_.lowest_layer().close(cierre);
    });
  }

  void leer() {
    // A Beast parser serves for one message only, hence a new one per request. buffer_ stays, as
    // it may already hold the start of the next request.
    pedido_.emplace();
    // A request over either limit ends the read with an error, and the connection is closed
    // without an answer.
    pedido_->body_limit(8192);
    pedido_->header_limit(16384);
    conPlazo(30);
    http::async_read(flujo_, buffer_, *pedido_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->plazo_.cancel();
      if (ec) return self->cerrar();
      self->atender(self->pedido_->release());
    });
  }

  void atender(http::request<http::string_body> p) {
    const std::string_view destino(p.target().data(), p.target().size());
    // Without a '?' find gives npos and the whole target is kept; "/sala-2?x=1" becomes "/sala-2".
    const std::string_view ruta = destino.substr(0, destino.find('?'));
    if (websocket::is_upgrade(p)) {
      if (ruta != "/sala-2") return responder(p, http::status::not_found, "No hay nada aquí.\n");
      if (!tieneSubprotocolo(std::string_view(p[http::field::sec_websocket_protocol].data(),
                                              p[http::field::sec_websocket_protocol].size())))
        return responder(p, http::status::bad_request, "Falta el subprotocolo heroes-v2.\n");
      const auto origen = p[http::field::origin];
      // A request with no Origin passes, as programs other than browsers need not send one; when
      // present it must equal a listed origin exactly.
      if (!origen.empty()) {
        bool admitido = false;
        for (const auto& o : contexto_->origenes) admitido |= o == std::string_view(origen.data(), origen.size());
        if (!admitido) return responder(p, http::status::forbidden, "Origen no admitido.\n");
      }
      plazo_.cancel();
      // From here flujo_ is moved from and this object must not touch it again; it goes away when
      // the read handler that called it ends.
      auto ws = std::make_shared<SesionWs>(std::move(flujo_), contexto_);
      ws->aceptar(std::move(p));
      return;
    }
    if (p.method() != http::verb::get && p.method() != http::verb::head)
      return responder(p, http::status::method_not_allowed, "Método no admitido.\n");
    if (ruta == "/" || ruta == "/index.html") {
      if (contexto_->documento.empty())
        return responder(p, http::status::not_found, "Este servidor no tiene la página del juego.\n");
      return responder(p, http::status::ok, contexto_->documento, "text/html; charset=utf-8");
    }
    if (const auto archivo = descarga(contexto_->ajustes.descargas, ruta)) return enviarArchivo(p, *archivo);
    responder(p, http::status::not_found, "No hay nada aquí.\n");
  }

  template <typename Cuerpo>
  void comunes(http::response<Cuerpo>& r, const http::request<http::string_body>& p) {
    r.set(http::field::server, "varnoth-sala");
    r.set("X-Content-Type-Options", "nosniff");
    r.set(http::field::cache_control, "no-cache");
    r.set("Strict-Transport-Security", "max-age=31536000");
    // Copies what the client asked for; the handler in escribir reads it back to choose between
    // another request and the close.
    r.keep_alive(p.keep_alive());
  }

  void responder(const http::request<http::string_body>& p, http::status estado, std::string cuerpo,
                 const char* tipo = "text/plain; charset=utf-8") {
    auto r = std::make_shared<http::response<http::string_body>>(estado, p.version());
    comunes(*r, p);
    r->set(http::field::content_type, tipo);
    const bool cabeza = p.method() == http::verb::head;
    r->body() = std::move(cuerpo);
    // Must come before the body is cleared: it sets Content-Length from the body, and a HEAD
    // answer carries the length that GET would give.
    r->prepare_payload();
    if (cabeza) r->body().clear();
    escribir(r, cabeza);
  }

  void enviarArchivo(const http::request<http::string_body>& p, const std::filesystem::path& ruta) {
    http::file_body::value_type cuerpo;
    beast::error_code ec;
    cuerpo.open(ruta.c_str(), beast::file_mode::scan, ec);
    // The file can vanish between the check in descarga and this open, so a failure here is
    // answered like an unknown path.
    if (ec) return responder(p, http::status::not_found, "No hay nada aquí.\n");
    auto r = std::make_shared<http::response<http::file_body>>(http::status::ok, p.version());
    comunes(*r, p);
    r->set(http::field::content_type, "application/octet-stream");
    r->set(http::field::content_disposition, "attachment; filename=\"" + ruta.filename().string() + "\"");
    const bool cabeza = p.method() == http::verb::head;
    // Taken before the move, because the moved-from body no longer holds the file.
    const auto largo = cuerpo.size();
    r->body() = std::move(cuerpo);
    r->content_length(largo);
    if (cabeza) {
      // HEAD gets a message with no body at all, but with the length of the file.
      auto h = std::make_shared<http::response<http::empty_body>>(http::status::ok, p.version());
      comunes(*h, p);
      h->set(http::field::content_type, "application/octet-stream");
      h->content_length(largo);
      return escribir(h, true);
    }
    escribir(r, false);
  }

  template <typename Respuesta>
  void escribir(std::shared_ptr<Respuesta> r, bool) {
    r->keep_alive(r->keep_alive());
    // The handler captures r because async_write only refers to the message, which has to outlive
    // the write.
    http::async_write(flujo_, *r, [self = shared_from_this(), r](beast::error_code ec, std::size_t) {
      if (ec || !r->keep_alive()) return self->cerrar();
      self->leer();
    });
  }

  void cerrar() {
    // The TLS shutdown waits for the other end to answer; a client that stays silent would hold
    // the session without this limit.
    conPlazo(5);
    flujo_.async_shutdown([self = shared_from_this()](beast::error_code) {
      self->plazo_.cancel();
      beast::error_code cierre;
      self->flujo_.lowest_layer().close(cierre);
    });
  }

  // Declared before plazo_, which takes its executor from it when built.
  Flujo flujo_;
  net::basic_waitable_timer<std::chrono::steady_clock, net::wait_traits<std::chrono::steady_clock>, Ejecutor> plazo_;
  std::shared_ptr<const Contexto> contexto_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> pedido_;
};

}  // namespace

// The temporary pointer dies at once; the handshake handler holds the session from then on.
void atenderConexion(Enchufe socket, ssl::context& tls, std::shared_ptr<const Contexto> contexto) {
  std::make_shared<SesionHttp>(std::move(socket), tls, std::move(contexto))->empezar();
}

SesionWs::SesionWs(Flujo flujo, std::shared_ptr<const Contexto> contexto)
    : ws_(std::move(flujo)),
      contexto_(std::move(contexto)),
      id_(siguienteConexion++),
      ritmo_(contexto_->ajustes.limites.mensajesPorSegundo) {}

SesionWs::~SesionWs() {
  // posted, never run inside whatever room call dropped the last reference
  if (sala_ && !apagando) net::post(sala_->ejecutor(), [s = sala_, id = id_] { s->desconectar(id); });
}

void SesionWs::ponerTiempos() {
  auto tiempos = websocket::stream_base::timeout::suggested(beast::role_type::server);
  // With the pings on, Beast pings a quiet client halfway through the idle time, here after 20
  // seconds, so only one that does not respond is dropped at 40.
  tiempos.idle_timeout = std::chrono::seconds(40);
  tiempos.keep_alive_pings = true;
  ws_.set_option(tiempos);
}

void SesionWs::aceptar(http::request<http::string_body> pedido) {
  ponerTiempos();
  // Set before async_accept, which builds the response; the subprotocol can be named outright
  // because SesionHttp refused requests that did not offer it.
  ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& r) {
    r.set(http::field::server, "varnoth-sala");
    r.set(http::field::sec_websocket_protocol, "heroes-v2");
  }));
  ws_.read_message_max(contexto_->ajustes.limites.tamanoMensaje);
  ws_.async_accept(pedido, [self = shared_from_this()](beast::error_code ec) {
    if (!ec) self->leer();
  });
}

void SesionWs::leer() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t n) { self->alLeer(ec, n); });
}

void SesionWs::alLeer(beast::error_code ec, std::size_t) {
  // Where the read loop ends, after a close or a failure. The room is told once and released, and
  // the flags make handlers already posted return early.
  if (ec) {
    cerrado_ = true;
    colaCerrada_ = true;
    desborde_.clear();
    if (sala_) {
      sala_->desconectar(id_);
      sala_.reset();
    }
    return;
  }
  // read in place: the room looks at the bytes before the buffer is reused
  const bool seguir = atender();
  // Any view into the message is dead after this. When unirse returned false the hand-over has
  // only been started, and the next read is left to it.
  buffer_.consume(buffer_.size());
  if (seguir) leer();
}

bool SesionWs::atender() {
  const auto trozo = buffer_.data();
  const std::string_view datos(static_cast<const char*>(trozo.data()), trozo.size());
  // Messages are dropped while closing, but reading goes on, since a read is what takes in the
  // client's close frame and finally ends the loop.
  if (cerrando_) return true;
  // Counted before any parsing, so malformed messages use up the allowance too.
  switch (ritmo_.admitir(ahoraMs())) {
    case sala::Ritmo::Veredicto::pasa:
      break;
    case sala::Ritmo::Veredicto::descartar:
      return true;
    case sala::Ritmo::Veredicto::expulsar:
      rechazar("ritmo");
      return true;
  }
  if (!sala_) {
    if (ws_.got_text()) return unirse(datos);
    rechazar("datos");
  } else if (ws_.got_text()) {
    // Text that cannot be read is ignored once in a room; before joining, the same fault ends the
    // connection.
    if (auto p = sala::leerPedido(datos)) sala_->recibir(id_, std::move(*p));
  } else {
    sala_->binario(id_, std::span(reinterpret_cast<const std::uint8_t*>(datos.data()), datos.size()));
  }
  return true;
}

// False when the connection first moves to its room's loop and reads again there.
bool SesionWs::unirse(std::string_view texto) {
  auto pedido = sala::leerUnion(texto);
  if (!pedido) {
    rechazar("datos");
    return true;
  }
  Registro& registro = *contexto_->registro;
  auto self = shared_from_this();
  if (auto* c = std::get_if<sala::PedidoCrear>(&*pedido)) {
    // a new room lives on the loop its creator already runs on
    sala_ = registro.crear(c->forma, ws_.get_executor().context());
    if (!sala_) rechazar("ocupado");
    else sala_->crear(self, std::move(*c));
    return true;
  }
  const std::string codigo = std::visit(
      [](const auto& p) -> std::string {
        // Requests without a codigo field give an empty string, which lets one visitor serve all
        // the alternatives.
        if constexpr (requires { p.codigo; }) return p.codigo;
        else return {};
      },
      *pedido);
  if (!sala::codigoValido(codigo)) {
    rechazar("inexistente");
    return true;
  }
  // sala_ is set before the move so that the room stays alive while the socket changes loop.
  sala_ = registro.buscar(codigo);
  if (!sala_) {
    rechazar(registro.motivoAusente(codigo));
    return true;
  }
  mudarse(sala_->contexto(), [self, p = std::move(*pedido)]() mutable {
    // The room may have been let go while the move was pending; then there is nothing to join and
    // no read is started.
    if (!self->sala_) return;
    if (auto* e = std::get_if<sala::PedidoEntrar>(&p)) self->sala_->entrar(self, std::move(*e));
    else self->sala_->volver(self, std::get<sala::PedidoVolver>(std::move(p)));
    self->leer();
  });
  return false;
}

// Nothing of this connection may be running or pending on the loop it leaves:
// no read (the caller just finished one), no WebSocket timer (stopped here and
// its cancelled wait runs before the hand-over), and nothing being written.
void SesionWs::mudarse(net::io_context& destino, std::function<void()> seguir) {
  // never at once: the caller still holds the message just read in the buffer
  if (&ws_.get_executor().context() == &destino) return net::post(ws_.get_executor(), std::move(seguir));
  ws_.set_option(
      websocket::stream_base::timeout{websocket::stream_base::none(), websocket::stream_base::none(), false});
  ws_.next_layer().alQuedarQuieto(
      [self = shared_from_this(), &destino, seguir = std::move(seguir)](beast::error_code) mutable {
        // One more turn through the old loop's queue, so that handlers already waiting there run
        // before the socket leaves.
        net::post(self->ws_.get_executor(), [self, &destino, seguir = std::move(seguir)]() mutable {
          Enchufe& viejo = beast::get_lowest_layer(self->ws_);
          beast::error_code ec;
          // Asked while the socket is still open, since assign needs the protocol and release
          // leaves nothing to ask.
          const auto protocolo = viejo.local_endpoint(ec).protocol();
          if (!ec) {
            // Detaches the descriptor from the old loop without closing it. Until assign succeeds
            // no object owns it, which is why a failure there closes it by hand. Only the lowest
            // socket is replaced, so the TLS and WebSocket state above it is kept.
            const auto fd = viejo.release(ec);
            if (!ec) {
              Enchufe nuevo(destino.get_executor());
              nuevo.assign(protocolo, fd, ec);
              if (ec) ::close(fd);
              else viejo = std::move(nuevo);
            }
          }
          if (ec) {
            // the socket is gone: the room never hears of this connection
            self->cerrado_ = true;
            self->colaCerrada_ = true;
            // With sala_ empty the destructor posts no desconectar for a connection that never
            // joined.
            self->sala_.reset();
            beast::error_code cierre;
            viejo.close(cierre);
            return;
          }
          // The old loop must not touch the session after this post. The timeouts switched off for
          // the move are set again before anything is read.
          net::post(destino, [self, seguir = std::move(seguir)]() mutable {
            self->ponerTiempos();
            seguir();
          });
        });
      });
}

void SesionWs::encolar(const sala::Envio& envio) {
  if (colaCerrada_ || cerrado_ || !ws_.is_open()) return;
  // With 4095 frames waiting one more is kept; the next finds 4096 and the client is cut off.
  if (desborde_.size() >= kColaMaxima) return cortar();
  anexar(envio.binario, envio.datos);
}

void SesionWs::anexar(bool binario, std::string_view datos) {
  auto& capa = ws_.next_layer();
  // Both tests are needed: with frames still waiting, a new one put straight into the buffer would
  // overtake them.
  if (desborde_.empty() && !capa.lleno()) return capa.anexarTrama(binario, datos);
  desborde_.push_back(Guardada{binario, std::string(datos)});
  esperarLugar();
}

void SesionWs::esperarLugar() {
  // At most one wait is pending, however many frames are set aside meanwhile.
  if (esperandoLugar_) return;
  esperandoLugar_ = true;
  ws_.next_layer().alHaberLugar([self = shared_from_this()](beast::error_code ec) {
    // Cleared before drenar, which may have to wait again.
    self->esperandoLugar_ = false;
    if (ec) {
      self->desborde_.clear();
      return;
    }
    self->drenar();
  });
}

void SesionWs::drenar() {
  auto& capa = ws_.next_layer();
  while (!desborde_.empty() && !capa.lleno() && !cerrado_) {
    capa.anexarTrama(desborde_.front().binario, desborde_.front().datos);
    desborde_.pop_front();
  }
  if (!desborde_.empty() && !cerrado_) return esperarLugar();
  // Finishes a close that rechazar or terminar put off because frames were still waiting.
  if (cerrando_) cerrarAhora();
}

// A client this far behind is cut off.
void SesionWs::cortar() {
  // Set at once, so that encolar takes nothing more; the close itself is posted because the room
  // is still in the middle of its call.
  colaCerrada_ = true;
  desborde_.clear();
  net::post(ws_.get_executor(), [self = shared_from_this()] { self->cerrarAhora(); });
}

void SesionWs::rechazar(const std::string& motivo) {
  net::post(ws_.get_executor(), [self = shared_from_this(), motivo] {
    // Several refusals may be posted before the first one runs; the later ones stop here, so one
    // error is sent.
    if (self->cerrando_ || self->cerrado_) return;
    // the error is the last thing this connection says
    if (!self->colaCerrada_ && self->ws_.is_open()) self->anexar(false, sala::textoError(motivo));
    self->colaCerrada_ = true;
    self->cerrando_ = true;
    if (self->sala_) {
      self->sala_->desconectar(self->id_);
      self->sala_.reset();
    }
    if (self->desborde_.empty()) self->cerrarAhora();
  });
}

// Ends the connection after the frames already accepted, with no error message. sala_ is kept, and
// the room hears of the departure when the read loop ends.
void SesionWs::terminar() {
  net::post(ws_.get_executor(), [self = shared_from_this()] {
    if (self->cerrando_ || self->cerrado_) return;
    self->colaCerrada_ = true;
    self->cerrando_ = true;
    if (self->desborde_.empty()) self->cerrarAhora();
  });
}

void SesionWs::cerrarAhora() {
  // Several paths lead here, and this lets only the first start the close handshake.
  if (cerrado_) return;
  cerrado_ = true;
  colaCerrada_ = true;
  desborde_.clear();
  // the close frame follows whatever the write buffer still holds
  ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {});
}

}  // namespace varnoth::red
