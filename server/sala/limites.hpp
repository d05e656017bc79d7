// Limits of one server instance; each is a setting (see the server's LEEME).
#pragma once
#include <cstddef>
#include <cstdint>

namespace varnoth::sala {

struct Limites {
  int jugadoresPorSala = 4;  // "llena" past it
  int salas = 5000;          // "ocupado" past it
  std::size_t tamanoMensaje = 16 * 1024;
  int mensajesPorSegundo = 60;                  // per connection; a burst of twice that is allowed
  int reiniciosPorMinuto = 4;                   // "espera" past it
  std::int64_t inactividadMs = 30 * 60 * 1000;  // "inactiva": nobody sent anything for this long
  std::int64_t lugarMs = 10 * 60 * 1000;        // a dropped player's seat is kept this long, then "caducada"
  std::int64_t esperaMensajeMs = 8000;          // "esperaMensaje" between two team messages
};

// Token bucket of one connection: `admitir` says whether a message may pass now.
// A connection that keeps flooding after its bucket ran dry is told "ritmo".
class Ritmo {
 public:
  explicit Ritmo(int porSegundo) : porMs_(porSegundo / 1000.0), capacidad_(2.0 * porSegundo), fichas_(capacidad_) {}

  enum class Veredicto { pasa, descartar, expulsar };

  Veredicto admitir(std::int64_t ahoraMs) {
    if (ultimo_ >= 0 && ahoraMs > ultimo_) {
      fichas_ += static_cast<double>(ahoraMs - ultimo_) * porMs_;
      if (fichas_ > capacidad_) fichas_ = capacidad_;
    }
    if (ultimo_ < 0 || ahoraMs > ultimo_) ultimo_ = ahoraMs;
    if (fichas_ >= 1.0) {
      fichas_ -= 1.0;
      descartados_ = 0;
      return Veredicto::pasa;
    }
    return ++descartados_ > capacidad_ ? Veredicto::expulsar : Veredicto::descartar;
  }

 private:
  double porMs_;
  double capacidad_;
  double fichas_;
  std::int64_t ultimo_ = -1;
  double descartados_ = 0;
};

}  // namespace varnoth::sala
