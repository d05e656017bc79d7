/*
 * Tasks from other threads enter one locked queue, which an idle source drains on the main loop.
 * Waits poll their condition there through enBucle. fijarHiloPrincipal must come first, since both
 * paths depend on thread identity.
 */
#include "hilo_principal.hpp"

#include <gtk/gtk.h>

#include <deque>
#include <mutex>
#include <utility>

namespace varnoth::gtk {

namespace {

std::thread::id principal;

struct Cola {
  std::mutex cerrojo;
  std::deque<std::function<void()>> tareas;
  bool despertada = false;  // a drain is already scheduled on the loop
};

Cola& cola() {
  static Cola c;
  return c;
}

gboolean drenar(gpointer) {
  correrPendientes();
  return G_SOURCE_REMOVE;
}

}  // namespace

void fijarHiloPrincipal() { principal = std::this_thread::get_id(); }

bool enHiloPrincipal() { return std::this_thread::get_id() == principal; }

void encolarEnBucle(std::function<void()> tarea) {
  Cola& c = cola();
  bool despertar = false;
  {
    std::lock_guard g(c.cerrojo);
    c.tareas.push_back(std::move(tarea));
    // Three pushes before a drain schedule one idle source: only the first finds the flag false.
    despertar = !std::exchange(c.despertada, true);
  }
  if (despertar) g_idle_add_full(G_PRIORITY_DEFAULT, drenar, nullptr, nullptr);
}

void correrPendientes() {
  Cola& c = cola();
  std::deque<std::function<void()>> lote;
  {
    std::lock_guard g(c.cerrojo);
    // Swapped out so tasks run unlocked; one may queue another, left for the next drain.
    lote.swap(c.tareas);
    c.despertada = false;
  }
  for (auto& tarea : lote) tarea();
}

bool esperarHasta(const std::function<bool()>& condicion, std::chrono::milliseconds limite) {
  const auto fin = std::chrono::steady_clock::now() + limite;
  while (true) {
    // Tested before the deadline, so a zero limit still checks once.
    if (enBucle(condicion)) return true;
    if (std::chrono::steady_clock::now() >= fin) return false;
    // Blocking here would stop the very events the condition waits for.
    if (enHiloPrincipal()) {
      while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
      g_usleep(5000);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
}

}  // namespace varnoth::gtk
