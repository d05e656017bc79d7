// Window operations run on the main loop. From the main thread they run at
// once; from another thread they are posted to the loop and waited for.
#pragma once

#include <glib.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <type_traits>

namespace varnoth::gtk {

// Marks the calling thread as the one that runs the loop.
void fijarHiloPrincipal();
bool enHiloPrincipal();

template <class F>
auto enBucle(F&& f) -> std::invoke_result_t<F> {
  using R = std::invoke_result_t<F>;
  if (enHiloPrincipal()) return f();
  std::packaged_task<R()> tarea(std::forward<F>(f));
  auto futuro = tarea.get_future();
  g_main_context_invoke(
      nullptr,
      [](gpointer p) -> gboolean {
        (*static_cast<std::packaged_task<R()>*>(p))();
        return G_SOURCE_REMOVE;
      },
      &tarea);
  return futuro.get();
}

// Waits, up to a limit, until a condition read on the loop holds. The window
// manager answers resizes and state changes asynchronously.
bool esperarHasta(const std::function<bool()>& condicion, std::chrono::milliseconds limite);

}  // namespace varnoth::gtk
