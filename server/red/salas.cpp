/*
 * Runs the live rooms and the registry that finds them by code. A request enters through a
 * SalaViva method, is brought to the room's loop by enHilo, and reaches the Sala through correr,
 * which then checks whether the room has closed. The Sala answers through enviar and cerrar, which
 * look connections up in sesiones_. That map, the timer and quitada_ are used on the room's loop
 * without a lock, while the registry's maps are shared between threads and guarded by its mutex.
 */
#include "salas.hpp"

#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

#include "sesion.hpp"

namespace varnoth::red {

std::atomic<bool> apagando{false};

// A steady clock, so changes to the system time do not disturb timeouts. The values mean nothing
// outside this run.
sala::Instante ahoraMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void bytesSeguros(std::span<std::uint8_t> destino) {
  if (RAND_bytes(destino.data(), static_cast<int>(destino.size())) != 1)
    throw std::runtime_error("el generador del sistema no respondió");
}

SalaViva::SalaViva(net::io_context& io, Registro& registro, std::string codigo, const sala::Forma& forma,
                   const sala::Limites& limites)
    : io_(io),
      ejecutor_(io.get_executor()),
      registro_(registro),
      codigo_(codigo),
      sala_(std::move(codigo), forma, limites, bytesSeguros, *this),
      reloj_(ejecutor_) {}

SalaViva::~SalaViva() = default;

// Once the room has been removed, f gets null and must cope with it: a call posted earlier can
// still arrive after the closing.
template <typename F>
void SalaViva::correr(F& f) {
  if (quitada_) return f(nullptr);
  f(&sala_);
  despues();
}

template <typename F>
void SalaViva::enHilo(F&& f) {
  if (apagando) return;
  // the room's own connections call on its loop: no hop, no allocation
  if (ejecutor_.running_in_this_thread()) return correr(f);
  // Holding self keeps the room alive until the posted call runs, which is what makes a captured
  // this valid in the callers' lambdas.
  net::post(ejecutor_, [self = shared_from_this(), f = std::forward<F>(f)]() mutable { self->correr(f); });
}

// The map holds weak pointers, so the room does not keep a finished session alive; enviar skips
// those that no longer lock.
void SalaViva::anotar(const std::shared_ptr<SesionWs>& s) { sesiones_[s->id()] = s; }

void SalaViva::crear(std::shared_ptr<SesionWs> s, sala::PedidoCrear p) {
  enHilo([this, s, p = std::move(p)](sala::Sala* sala) {
    if (!sala) return s->rechazar("inexistente");
    // Noted before the Sala hears of it, because its answers come back through enviar, which drops
    // messages for an unknown connection. The same order holds in entrar and volver.
    anotar(s);
    sala->crear(s->id(), p, ahoraMs());
    programarLatido();
  });
}

void SalaViva::entrar(std::shared_ptr<SesionWs> s, sala::PedidoEntrar p) {
  enHilo([this, s, p = std::move(p)](sala::Sala* sala) {
    if (!sala) return s->rechazar("inexistente");
    anotar(s);
    sala->entrar(s->id(), p, ahoraMs());
  });
}

void SalaViva::volver(std::shared_ptr<SesionWs> s, sala::PedidoVolver p) {
  enHilo([this, s, p = std::move(p)](sala::Sala* sala) {
    if (!sala) return s->rechazar("inexistente");
    anotar(s);
    sala->volver(s->id(), p, ahoraMs());
  });
}

void SalaViva::recibir(sala::Conexion c, sala::PedidoSala p) {
  enHilo([c, p = std::move(p)](sala::Sala* sala) {
    if (sala) sala->recibir(c, p, ahoraMs());
  });
}

void SalaViva::binario(sala::Conexion c, std::span<const std::uint8_t> datos) {
  if (apagando) return;
  // On the room's loop the span is used directly, since the bytes outlive this call. The posted
  // path below must own a copy.
  if (ejecutor_.running_in_this_thread()) {
    auto f = [c, datos](sala::Sala* sala) {
      if (sala) sala->binario(c, datos, ahoraMs());
    };
    return correr(f);
  }
  enHilo([c, copia = std::vector<std::uint8_t>(datos.begin(), datos.end())](sala::Sala* sala) {
    if (sala) sala->binario(c, copia, ahoraMs());
  });
}

void SalaViva::desconectar(sala::Conexion c) {
  enHilo([this, c](sala::Sala* sala) {
    // Erased even if the room is gone, and before the Sala is told, so nothing it sends in
    // response goes to this connection.
    sesiones_.erase(c);
    if (sala) sala->desconectar(c, ahoraMs());
  });
}

void SalaViva::clausurar() {
  enHilo([](sala::Sala* sala) {
    if (sala) sala->clausurar();
  });
}

void SalaViva::abrirDePrueba() {
  enHilo([this](sala::Sala* sala) {
    if (!sala) return;
    sala->hacerPermanente();
    sala->agregarBot("Ariadna", "griego", ahoraMs());
    sala->agregarBot("Teseo", "viajero", ahoraMs());
    conBots_ = true;
    // The heartbeat otherwise starts in crear, which this room does not go through.
    programarLatido();
  });
}

void SalaViva::enviar(sala::Conexion destino, const sala::Envio& envio) {
  const auto it = sesiones_.find(destino);
  if (it == sesiones_.end()) return;
  if (auto s = it->second.lock()) s->encolar(envio);
}

void SalaViva::cerrar(sala::Conexion destino) {
  const auto it = sesiones_.find(destino);
  if (it == sesiones_.end()) return;
  if (auto s = it->second.lock()) s->terminar();
  sesiones_.erase(it);
}

// After every event: a room that closed leaves the registry and stops its clock.
void SalaViva::despues() {
  // quitada_ lets the removal happen once, though this runs after each event and each heartbeat.
  if (!sala_.cerrada() || quitada_) return;
  quitada_ = true;
  reloj_.cancel();
  registro_.quitar(codigo_, sala_.cerradaPorInactividad());
}

void SalaViva::programarLatido() {
  // Setting the expiry cancels a pending wait, whose handler then gets an error and returns, so
  // one chain of heartbeats runs at a time. The interval is asked for again on each round.
  reloj_.expires_after(std::chrono::milliseconds(sala_.latidoMs()));
  reloj_.async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
    if (ec || self->quitada_) return;
    self->sala_.latido(ahoraMs());
    self->despues();
    if (!self->quitada_) self->programarLatido();
  });
}

std::shared_ptr<SalaViva> Registro::crear(const sala::Forma& forma, net::io_context& io) {
  static constexpr char kAlfabeto[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  for (int intento = 0; intento < 16; ++intento) {
    std::uint8_t b[8];
    bytesSeguros(b);
    std::string codigo;
    // The alphabet has 32 characters and 256 is a multiple of 32, so each is equally likely: byte
    // 71 gives 71 & 31 = 7, the letter H.
    for (std::uint8_t x : b) codigo.push_back(kAlfabeto[x & 31]);
    if (auto s = crearCon(codigo, forma, &io)) return s;
    // crearCon returns null both for a full registry and for a code already taken. Being full ends
    // the search; a taken code tries again, up to 16 times. The lock comes after that call because
    // crearCon takes the same mutex.
    std::lock_guard l(mutex_);
    if (static_cast<int>(salas_.size()) >= limites_.salas) return nullptr;
  }
  return nullptr;
}

std::shared_ptr<SalaViva> Registro::crearCon(const std::string& codigo, const sala::Forma& forma, net::io_context* io) {
  std::lock_guard l(mutex_);
  // The check and the insertion share one lock, so two threads cannot both take the same code or
  // the last free place.
  if (static_cast<int>(salas_.size()) >= limites_.salas || salas_.count(codigo)) return nullptr;
  auto s = std::make_shared<SalaViva>(io ? *io : contexto_(), *this, codigo, forma, limites_);
  salas_.emplace(codigo, s);
  inactivas_.erase(codigo);
  return s;
}

std::shared_ptr<SalaViva> Registro::buscar(const std::string& codigo) {
  std::lock_guard l(mutex_);
  const auto it = salas_.find(codigo);
  return it == salas_.end() ? nullptr : it->second;
}

std::string Registro::motivoAusente(const std::string& codigo) {
  std::lock_guard l(mutex_);
  return inactivas_.count(codigo) ? "inactiva" : "inexistente";
}

void Registro::quitar(const std::string& codigo, bool porInactividad) {
  std::lock_guard l(mutex_);
  salas_.erase(codigo);
  if (!porInactividad) return;
  // remembered for a day, and only so many, so the map cannot grow without end
  const sala::Instante ahora = ahoraMs();
  // Old entries are swept only at the cap. If none is older than a day, the whole map is dropped
  // and those rooms are reported as "inexistente".
  if (inactivas_.size() >= 100'000) {
    for (auto it = inactivas_.begin(); it != inactivas_.end();)
      it = ahora - it->second > 86'400'000 ? inactivas_.erase(it) : std::next(it);
    if (inactivas_.size() >= 100'000) inactivas_.clear();
  }
  inactivas_[codigo] = ahora;
}

void Registro::clausurarTodas() {
  // Copied under the lock and closed outside it: a room on this thread's loop closes at once and
  // calls quitar, which locks the same mutex and erases from salas_.
  std::vector<std::shared_ptr<SalaViva>> todas;
  {
    std::lock_guard l(mutex_);
    for (auto& [_, s] : salas_) todas.push_back(s);
  }
  for (auto& s : todas) s->clausurar();
}

std::size_t Registro::cantidad() {
  std::lock_guard l(mutex_);
  return salas_.size();
}

}  // namespace varnoth::red
