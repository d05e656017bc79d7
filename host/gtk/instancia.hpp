// One run per profile: the first run holds a lock in the profile folder and
// listens on a local socket there; a later run on the same profile asks it
// to bring its window to the front and ends.
#pragma once

#include <gio/gio.h>
#include <gio/gunixsocketaddress.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "propio.hpp"

namespace varnoth::gtk {

class InstanciaUnica {
 public:
  // nullopt when another run holds the profile (it was asked to show its
  // window). A profile where no lock can be made (read-only) is not shared
  // by anything that writes, so it runs unguarded. `alLlamar` runs on the
  // main loop each time a later run knocks.
  static std::optional<InstanciaUnica> tomar(const std::string& carpeta, std::function<void()> alLlamar);

  InstanciaUnica(InstanciaUnica&&) noexcept;
  InstanciaUnica& operator=(InstanciaUnica&&) = delete;
  InstanciaUnica(const InstanciaUnica&) = delete;
  ~InstanciaUnica();

 private:
  InstanciaUnica() = default;
  int cerrojo_ = -1;
  std::string socket_;
  std::unique_ptr<std::function<void()>> alLlamar_;
  Propio<GSocketService> servicio_;
  Conexion entrante_;
};

}  // namespace varnoth::gtk
