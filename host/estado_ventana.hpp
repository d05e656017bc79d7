// The one shared window-mode record, under its lock.
#pragma once

#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>

namespace varnoth {

// The normal window, saved when mini mode began.
struct Geometria {
  int32_t x = 0;
  int32_t y = 0;
  uint32_t ancho = 0;
  uint32_t alto = 0;
  bool maximizada = false;
  bool operator==(const Geometria&) const = default;
};

class EstadoVentana {
 public:
  // Present exactly while the window is in mini mode.
  std::optional<Geometria> guardada;
  // The window was put into full screen by the command.
  bool grande = false;

  // Holds the lock for its lifetime. A holder that is left by an exception
  // other than a window error (an abnormal stop) makes the lock unusable for
  // good, since the record may be half changed.
  class Acceso {
   public:
    explicit Acceso(EstadoVentana& estado) : estado_(estado), cerrojo_(estado.cerrojo_) {
      if (estado_.inutilizable_) cerrojo_.unlock();
    }
    ~Acceso() {
      if (cerrojo_.owns_lock() && std::uncaught_exceptions() > excepcionesAlEntrar_) estado_.inutilizable_ = true;
    }
    Acceso(const Acceso&) = delete;
    Acceso& operator=(const Acceso&) = delete;
    bool usable() const { return cerrojo_.owns_lock(); }

   private:
    EstadoVentana& estado_;
    std::unique_lock<std::mutex> cerrojo_;
    int excepcionesAlEntrar_ = std::uncaught_exceptions();
  };

  bool inutilizable() {
    std::lock_guard g(cerrojo_);
    return inutilizable_;
  }

 private:
  std::mutex cerrojo_;
  bool inutilizable_ = false;
};

}  // namespace varnoth
