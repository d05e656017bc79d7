// The one thread that runs the bridge's commands, one after another in the
// order they came, with a bounded queue: a page that floods the bridge gets
// refusals, never more threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace varnoth {

class Obrero {
 public:
  using Tarea = std::function<void()>;

  // Starts the thread; throws std::system_error when it can't be started.
  explicit Obrero(std::size_t capacidad);
  // Closes and joins.
  ~Obrero();
  Obrero(const Obrero&) = delete;
  Obrero& operator=(const Obrero&) = delete;

  // Queues a task; false when the queue is full or closed (the task is
  // left to the caller untouched).
  bool encargar(Tarea& tarea);

  // Takes no more tasks and hands back those not started, for the caller to
  // dispose of on its own thread. The task under way, if any, runs on.
  std::deque<Tarea> cerrar();
  // No task is running (after cerrar, the thread may then be joined).
  bool libre();
  void unir();

 private:
  void trabajar();

  const std::size_t capacidad_;
  std::mutex cerrojo_;
  std::condition_variable aviso_;
  std::deque<Tarea> cola_;
  bool cerrado_ = false;
  bool ocupado_ = false;
  std::thread hilo_;
};

}  // namespace varnoth
