// Ownership of GLib objects: one reference held for the wrapper's lifetime,
// and signal connections undone when their holder goes.
#pragma once

#include <glib-object.h>

#include <utility>

namespace varnoth::gtk {

// Holds one reference to a GObject and drops it on scope exit.
template <class T>
class Propio {
 public:
  Propio() = default;
  // Takes over a reference the caller owns (a _new() result).
  static Propio adoptar(T* objeto) {
    Propio p;
    p.objeto_ = objeto;
    return p;
  }
  // Adds a reference of its own.
  static Propio compartir(T* objeto) {
    if (objeto) g_object_ref(objeto);
    return adoptar(objeto);
  }
  Propio(Propio&& otro) noexcept : objeto_(std::exchange(otro.objeto_, nullptr)) {}
  Propio& operator=(Propio&& otro) noexcept {
    if (this != &otro) {
      soltar();
      objeto_ = std::exchange(otro.objeto_, nullptr);
    }
    return *this;
  }
  Propio(const Propio&) = delete;
  Propio& operator=(const Propio&) = delete;
  ~Propio() { soltar(); }

  T* get() const { return objeto_; }
  explicit operator bool() const { return objeto_ != nullptr; }
  void soltar() {
    if (objeto_) g_object_unref(std::exchange(objeto_, nullptr));
  }

 private:
  T* objeto_ = nullptr;
};

// A signal handler that is disconnected when this holder is destroyed. It
// keeps the emitter alive meanwhile, so the disconnection never touches a
// finalised object.
class Conexion {
 public:
  Conexion() = default;
  Conexion(gpointer emisor, const char* senal, GCallback funcion, gpointer dato)
      : emisor_(Propio<GObject>::compartir(G_OBJECT(emisor))), id_(g_signal_connect(emisor, senal, funcion, dato)) {}
  Conexion(Conexion&& otra) noexcept : emisor_(std::move(otra.emisor_)), id_(std::exchange(otra.id_, 0)) {}
  Conexion& operator=(Conexion&& otra) noexcept {
    if (this != &otra) {
      desconectar();
      emisor_ = std::move(otra.emisor_);
      id_ = std::exchange(otra.id_, 0);
    }
    return *this;
  }
  Conexion(const Conexion&) = delete;
  Conexion& operator=(const Conexion&) = delete;
  ~Conexion() { desconectar(); }

  void desconectar() {
    if (emisor_ && id_ != 0 && g_signal_handler_is_connected(emisor_.get(), id_)) {
      g_signal_handler_disconnect(emisor_.get(), id_);
    }
    id_ = 0;
    emisor_.soltar();
  }

 private:
  Propio<GObject> emisor_;
  gulong id_ = 0;
};

// A main-loop source removed when its holder goes.
class Fuente {
 public:
  Fuente() = default;
  explicit Fuente(guint id) : id_(id) {}
  Fuente(Fuente&& otra) noexcept : id_(std::exchange(otra.id_, 0)) {}
  Fuente& operator=(Fuente&& otra) noexcept {
    if (this != &otra) {
      quitar();
      id_ = std::exchange(otra.id_, 0);
    }
    return *this;
  }
  Fuente(const Fuente&) = delete;
  Fuente& operator=(const Fuente&) = delete;
  ~Fuente() { quitar(); }
  void quitar() {
    if (id_ != 0) g_source_remove(std::exchange(id_, 0));
  }

 private:
  guint id_ = 0;
};

}  // namespace varnoth::gtk
