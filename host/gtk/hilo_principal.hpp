// Window operations run on the main loop. From the main thread they run at
// once; from another thread they are queued for the loop and waited for.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <type_traits>

namespace varnoth::gtk {

// Marks the calling thread as the one that runs the loop.
void fijarHiloPrincipal();
bool enHiloPrincipal();

// Queues a task for the main loop. The queue is guarded by its own lock, so
// whatever the task carries is handed over visibly to the loop's thread.
void encolarEnBucle(std::function<void()> tarea);

// Runs the tasks queued so far; the main thread calls it while it waits for
// the command worker at shutdown.
void correrPendientes();

template <class F>
auto enBucle(F&& f) -> std::invoke_result_t<F> {
  using R = std::invoke_result_t<F>;
  if (enHiloPrincipal()) return f();
  // Shared with the queued task, so that the promise outlives whichever side
  // finishes last.
  auto tarea = std::make_shared<std::packaged_task<R()>>(std::forward<F>(f));
  auto futuro = tarea->get_future();
  encolarEnBucle([tarea] { (*tarea)(); });
  return futuro.get();
}

// Waits, up to a limit, until a condition read on the loop holds. The window
// manager answers resizes and state changes asynchronously.
bool esperarHasta(const std::function<bool()>& condicion, std::chrono::milliseconds limite);

}  // namespace varnoth::gtk
