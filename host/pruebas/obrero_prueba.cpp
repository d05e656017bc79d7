/*
 * Exercises Obrero, which runs the tasks given to encargar on a thread of its own, from the test's
 * thread. Promises hold a task in mid-run so that the queue's state is known when it is checked,
 * and atomics or a mutex report progress back. The tests cover order, a full queue, closing with
 * work pending and a task that throws.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "obrero.hpp"

namespace varnoth {
namespace {

using namespace std::chrono_literals;

TEST(Obrero, CorreLasTareasEnElOrdenDeLlegadaEnUnSoloHilo) {
  std::mutex m;
  std::vector<int> orden;
  std::vector<std::thread::id> hilos;
  {
    Obrero o(100);
    for (int i = 0; i < 50; ++i) {
      // i is captured by value because each task runs after its loop turn may have ended; the rest
      // is shared by reference.
      Obrero::Tarea t = [&, i] {
        // Both pushes sit under one lock, so whoever sees 50 entries in orden also finds 50 in
        // hilos.
        std::lock_guard g(m);
        orden.push_back(i);
        hilos.push_back(std::this_thread::get_id());
      };
      ASSERT_TRUE(o.encargar(t));
    }
    // Waits for all 50 before the block destroys o, so the checks do not depend on what happens to
    // tasks still queued then. Sleeping comes before locking, which leaves the mutex free for the
    // worker.
    while (true) {
      std::this_thread::sleep_for(1ms);
      std::lock_guard g(m);
      if (orden.size() == 50) break;
    }
  }
  for (int i = 0; i < 50; ++i) EXPECT_EQ(orden[i], i);
  for (const auto& h : hilos) EXPECT_EQ(h, hilos.front());
  EXPECT_NE(hilos.front(), std::this_thread::get_id());
}

TEST(Obrero, LaColaLlenaRechazaYDevuelveLaTareaIntacta) {
  Obrero o(2);
  std::promise<void> soltar;
  std::shared_future<void> suelto = soltar.get_future().share();
  std::atomic<bool> empezada{false};
  Obrero::Tarea bloqueo = [&, suelto] {
    empezada = true;
    suelto.wait();
  };
  // Once bloqueo has started it no longer takes up a place, so exactly two more tasks fit and the
  // third meets a full queue.
  ASSERT_TRUE(o.encargar(bloqueo));
  while (!empezada) std::this_thread::sleep_for(1ms);
  int corridas = 0;
  for (int i = 0; i < 2; ++i) {
    Obrero::Tarea t = [&] { ++corridas; };
    EXPECT_TRUE(o.encargar(t));
  }
  // Adds 100 so that a wrongly run task would show in the final count, as 102 instead of 2.
  Obrero::Tarea sobra = [&] { corridas += 100; };
  EXPECT_FALSE(o.encargar(sobra));
  ASSERT_TRUE(sobra);  // still the caller's, to answer with a refusal
  soltar.set_value();
  while (!o.libre()) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(corridas, 2);
}

TEST(Obrero, CerrarDevuelveLoPendienteYDejaTerminarLaQueCorre) {
  Obrero o(10);
  std::promise<void> soltar;
  std::shared_future<void> suelto = soltar.get_future().share();
  std::atomic<bool> empezada{false};
  std::atomic<bool> terminada{false};
  Obrero::Tarea larga = [&, suelto] {
    empezada = true;
    suelto.wait();
    terminada = true;
  };
  ASSERT_TRUE(o.encargar(larga));
  while (!empezada) std::this_thread::sleep_for(1ms);
  std::atomic<int> corridas{0};
  for (int i = 0; i < 3; ++i) {
    Obrero::Tarea t = [&] { ++corridas; };
    ASSERT_TRUE(o.encargar(t));
  }
  // Only the three queued tasks come back; larga is already running, which is why libre is still
  // false on the next line.
  EXPECT_EQ(o.cerrar().size(), 3u);
  EXPECT_FALSE(o.libre());
  Obrero::Tarea tarde = [] {};
  EXPECT_FALSE(o.encargar(tarde));
  // Must come before unir: larga cannot finish until the promise is set.
  soltar.set_value();
  o.unir();
  EXPECT_TRUE(terminada);
  EXPECT_TRUE(o.libre());
  EXPECT_EQ(corridas, 0);
}

TEST(Obrero, UnaTareaQueLanzaNoSeLlevaElHilo) {
  Obrero o(4);
  std::atomic<bool> despues{false};
  Obrero::Tarea mala = [] { throw std::runtime_error("x"); };
  Obrero::Tarea buena = [&] { despues = true; };
  ASSERT_TRUE(o.encargar(mala));
  ASSERT_TRUE(o.encargar(buena));
  // Bounded at 2000 turns of at least 1 ms, so a worker lost to the exception fails the test
  // instead of hanging it.
  for (int i = 0; i < 2000 && !despues; ++i) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(despues);
}

}  // namespace
}  // namespace varnoth
