#include "obrero.hpp"

namespace varnoth {

Obrero::Obrero(std::size_t capacidad) : capacidad_(capacidad), hilo_([this] { trabajar(); }) {}

Obrero::~Obrero() {
  cerrar();
  unir();
}

bool Obrero::encargar(Tarea& tarea) {
  {
    std::lock_guard g(cerrojo_);
    if (cerrado_ || cola_.size() >= capacidad_) return false;
    cola_.push_back(std::move(tarea));
  }
  aviso_.notify_one();
  return true;
}

std::deque<Obrero::Tarea> Obrero::cerrar() {
  std::deque<Tarea> pendientes;
  {
    std::lock_guard g(cerrojo_);
    cerrado_ = true;
    pendientes.swap(cola_);
  }
  aviso_.notify_one();
  return pendientes;
}

bool Obrero::libre() {
  std::lock_guard g(cerrojo_);
  return !ocupado_ && (cerrado_ || cola_.empty());
}

void Obrero::unir() {
  if (hilo_.joinable()) hilo_.join();
}

void Obrero::trabajar() {
  std::unique_lock g(cerrojo_);
  while (true) {
    aviso_.wait(g, [this] { return cerrado_ || !cola_.empty(); });
    if (cola_.empty()) return;  // closed
    Tarea tarea = std::move(cola_.front());
    cola_.pop_front();
    ocupado_ = true;
    g.unlock();
    // A task reports its own failures; one that escapes must not take the
    // thread and every later command with it.
    try {
      tarea();
    } catch (...) {}
    tarea = nullptr;  // what it holds goes before the next one starts
    g.lock();
    ocupado_ = false;
  }
}

}  // namespace varnoth
