// Window operations run on the main loop. From the main thread they run at
// once; from another thread they are queued for the loop and waited for.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>

#include "../ventana.hpp"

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

namespace detalle {

// What a queued task hands back: its value or its failure as text. Only
// plain data crosses the threads, under this record's own lock (an
// exception object shared across them would be freed on whichever thread
// comes last, behind the checkers' back).
template <class R>
struct Espera {
  std::mutex cerrojo;
  std::condition_variable aviso;
  bool lista = false;
  std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> valor;
  std::optional<std::string> errorVentana;
  std::optional<std::string> otroError;
};

}  // namespace detalle

template <class F>
auto enBucle(F&& f) -> std::invoke_result_t<F> {
  using R = std::invoke_result_t<F>;
  if (enHiloPrincipal()) return f();
  auto espera = std::make_shared<detalle::Espera<R>>();
  encolarEnBucle([espera, f = std::forward<F>(f)]() mutable {
    std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> valor;
    std::optional<std::string> errorVentana;
    std::optional<std::string> otroError;
    try {
      if constexpr (std::is_void_v<R>) {
        f();
        valor = true;
      } else {
        valor = f();
      }
    } catch (const ErrorVentana& e) {
      errorVentana = e.what();
    } catch (const std::exception& e) {
      otroError = e.what();
    } catch (...) {
      otroError = "error desconocido";
    }
    std::lock_guard g(espera->cerrojo);
    espera->valor = std::move(valor);
    espera->errorVentana = std::move(errorVentana);
    espera->otroError = std::move(otroError);
    espera->lista = true;
    espera->aviso.notify_one();
  });
  std::unique_lock g(espera->cerrojo);
  espera->aviso.wait(g, [&] { return espera->lista; });
  if (espera->errorVentana) throw ErrorVentana(*espera->errorVentana);
  // Not a window error: an abnormal stop, as it would have been on the loop.
  if (espera->otroError) throw std::runtime_error(*espera->otroError);
  if constexpr (!std::is_void_v<R>) return std::move(*espera->valor);
}

// Waits, up to a limit, until a condition read on the loop holds. The window
// manager answers resizes and state changes asynchronously.
bool esperarHasta(const std::function<bool()>& condicion, std::chrono::milliseconds limite);

}  // namespace varnoth::gtk
