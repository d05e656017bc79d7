#include "hilo_principal.hpp"

#include <gtk/gtk.h>

namespace varnoth::gtk {

namespace {
std::thread::id principal;
}

void fijarHiloPrincipal() { principal = std::this_thread::get_id(); }

bool enHiloPrincipal() { return std::this_thread::get_id() == principal; }

bool esperarHasta(const std::function<bool()>& condicion, std::chrono::milliseconds limite) {
  const auto fin = std::chrono::steady_clock::now() + limite;
  while (true) {
    if (enBucle(condicion)) return true;
    if (std::chrono::steady_clock::now() >= fin) return false;
    if (enHiloPrincipal()) {
      while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
      g_usleep(5000);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
}

}  // namespace varnoth::gtk
