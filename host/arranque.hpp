// Start-up in its fixed order, against an abstract shell, and the exit code.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "argumentos.hpp"
#include "configuracion.hpp"
#include "estado_ventana.hpp"

namespace varnoth {

// The platform's window and web-view shell.
class Cascara {
 public:
  virtual ~Cascara() = default;
  // Connects to the display; throws std::exception with a diagnostic.
  // False when another run on the same profile was asked to show its
  // window instead: nothing more to do.
  virtual bool iniciar() = 0;
  // Makes the window with its web view, the scripts injected before the
  // document's own in this order; throws std::exception on failure.
  virtual void crearVentana(const ConfigVentana& ventana, const std::vector<std::string>& guiones) = 0;
  // Runs the event loop to its end; the process's exit code. A failure in
  // mid-run (after the window was set up) is thrown as ErrorEnMarcha.
  virtual int ejecutar() = 0;
};

// Everything a shell is made from: the configuration, the shared record the
// commands receive and the switches (resultado needs to know --verificar).
struct Arranque {
  const Configuracion& configuracion;
  EstadoVentana& estado;
  const Interruptores& interruptores;
};

using FabricaCascara = std::function<std::unique_ptr<Cascara>(const Arranque&)>;

// A failure after the window was set up (the page's process died, the loop
// could not go on): not a start-up failure, so it has its own code.
struct ErrorEnMarcha : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr int codigoFalloArranque = 101;
inline constexpr int codigoFalloEnMarcha = 102;

// Builds fn's result on a thread with an 8 MiB stack and waits for it.
// Returns false when the thread can't be started.
bool enHiloDeOchoMegas(const std::function<void()>& fn);

// The whole life of the process: returns its exit code.
int arrancar(const std::vector<std::string>& argumentos, const FabricaCascara& fabricar, std::ostream& errores);

}  // namespace varnoth
