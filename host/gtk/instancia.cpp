#include "instancia.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <utility>

namespace varnoth::gtk {

namespace {

bool cabeEnDireccion(const std::string& ruta) { return ruta.size() < sizeof(sockaddr_un::sun_path); }

// Best effort: the first run may be between taking the lock and listening.
void llamarALaPrimera(const std::string& ruta) {
  if (!cabeEnDireccion(ruta)) return;
  const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return;
  sockaddr_un direccion{};
  direccion.sun_family = AF_UNIX;
  std::memcpy(direccion.sun_path, ruta.c_str(), ruta.size() + 1);
  if (connect(s, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) == 0) {
    const char mensaje[] = "mostrar\n";
    [[maybe_unused]] const ssize_t n = write(s, mensaje, sizeof mensaje - 1);
  }
  close(s);
}

gboolean entrante(GSocketService*, GSocketConnection*, GObject*, gpointer dato) {
  // The knock itself is the message: whatever it says, show the window.
  (*static_cast<std::function<void()>*>(dato))();
  return FALSE;
}

}  // namespace

std::optional<InstanciaUnica> InstanciaUnica::tomar(const std::string& carpeta, std::function<void()> alLlamar) {
  InstanciaUnica r;
  r.socket_ = carpeta + "/instancia.sock";
  r.cerrojo_ = open((carpeta + "/instancia.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (r.cerrojo_ < 0) {
    r.socket_.clear();
    return r;
  }
  if (flock(r.cerrojo_, LOCK_EX | LOCK_NB) != 0) {
    llamarALaPrimera(r.socket_);
    r.socket_.clear();  // not ours to remove
    return std::nullopt;
  }
  if (!cabeEnDireccion(r.socket_)) {
    r.socket_.clear();
    return r;
  }
  // Holding the lock, any socket file left there is a crashed run's.
  unlink(r.socket_.c_str());
  r.alLlamar_ = std::make_unique<std::function<void()>>(std::move(alLlamar));
  r.servicio_ = Propio<GSocketService>::adoptar(g_socket_service_new());
  Propio<GSocketAddress> direccion = Propio<GSocketAddress>::adoptar(g_unix_socket_address_new(r.socket_.c_str()));
  if (g_socket_listener_add_address(G_SOCKET_LISTENER(r.servicio_.get()), direccion.get(), G_SOCKET_TYPE_STREAM,
                                    G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, nullptr)) {
    r.entrante_ = Conexion(r.servicio_.get(), "incoming", G_CALLBACK(entrante), r.alLlamar_.get());
    g_socket_service_start(r.servicio_.get());
  } else {
    r.servicio_.soltar();
    r.socket_.clear();
  }
  return r;
}

InstanciaUnica::InstanciaUnica(InstanciaUnica&& otra) noexcept
    : cerrojo_(std::exchange(otra.cerrojo_, -1)),
      socket_(std::exchange(otra.socket_, {})),
      alLlamar_(std::move(otra.alLlamar_)),
      servicio_(std::move(otra.servicio_)),
      entrante_(std::move(otra.entrante_)) {}

InstanciaUnica::~InstanciaUnica() {
  entrante_.desconectar();
  if (servicio_) {
    g_socket_service_stop(servicio_.get());
    g_socket_listener_close(G_SOCKET_LISTENER(servicio_.get()));
  }
  servicio_.soltar();
  if (!socket_.empty()) unlink(socket_.c_str());
  if (cerrojo_ >= 0) close(cerrojo_);  // releases the lock
}

}  // namespace varnoth::gtk
