#include "arranque.hpp"

#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <optional>
#include <thread>

#include "incrustado.hpp"

namespace varnoth {

namespace {

constexpr std::size_t pilaConfiguracion = 8 * 1024 * 1024;
constexpr auto limiteVerificacion = std::chrono::seconds(70);

void* correr(void* dato) {
  (*static_cast<const std::function<void()>*>(dato))();
  return nullptr;
}

// Ends the whole process with code 3 unless it ended before; no clean-up.
void vigilar() {
  std::thread([] {
    std::this_thread::sleep_for(limiteVerificacion);
    _exit(3);
  }).detach();
}

}  // namespace

bool enHiloDeOchoMegas(const std::function<void()>& fn) {
  pthread_attr_t atributos;
  if (pthread_attr_init(&atributos) != 0) return false;
  pthread_t hilo;
  const bool creado = pthread_attr_setstacksize(&atributos, pilaConfiguracion) == 0 &&
                      pthread_create(&hilo, &atributos, correr, const_cast<std::function<void()>*>(&fn)) == 0;
  pthread_attr_destroy(&atributos);
  if (creado) pthread_join(hilo, nullptr);
  return creado;
}

int arrancar(const std::vector<std::string>& argumentos, const FabricaCascara& fabricar, std::ostream& errores) {
  // 1. The shared record and the switches the commands will see.
  EstadoVentana estado;
  const Interruptores interruptores = leerArgumentos(argumentos);

  // 2. The configuration, built on its own thread.
  std::optional<Configuracion> configuracion;
  std::string fallo;
  const bool hilo = enHiloDeOchoMegas([&] {
    try {
      configuracion = crearConfiguracion();
    } catch (const std::exception& e) {
      fallo = e.what();
    } catch (...) {
      fallo = "error desconocido";
    }
  });
  if (!hilo) {
    errores << "unable to create thread with 8MiB stack" << std::endl;
    return codigoFalloArranque;
  }
  if (!configuracion) {
    errores << "No se pudo crear la configuración de Varnoth: " << fallo << std::endl;
    return codigoFalloArranque;
  }

  std::unique_ptr<Cascara> cascara;
  try {
    // 3. The shell, on this thread.
    cascara = fabricar(Arranque{*configuracion, estado, interruptores});
    if (!cascara->iniciar()) {
      errores << "Varnoth ya está abierto con este perfil: se muestra su ventana." << std::endl;
      return 0;
    }
    // 4. The set-up step: the window entry, the self-test and its watchdog,
    // then the window itself.
    const ConfigVentana& ventana = configuracion->ventanas.front();
    const std::vector<std::string> guiones = guionesInyectados(interruptores, incrustado::verificacion());
    if (interruptores.verificar) vigilar();
    cascara->crearVentana(ventana, guiones);
  } catch (const std::exception& e) {
    errores << "No se pudo iniciar Varnoth: " << e.what() << std::endl;
    return codigoFalloArranque;
  }
  // 5. Until the loop ends.
  try {
    return cascara->ejecutar();
  } catch (const std::exception& e) {
    errores << "Varnoth se detuvo: " << e.what() << std::endl;
    return codigoFalloEnMarcha;
  }
}

}  // namespace varnoth
