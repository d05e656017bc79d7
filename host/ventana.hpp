// What the two host commands need from the window and the application. The
// shell implements it; the tests use a fake.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace varnoth {

// A window operation that failed; its text becomes the command's error.
struct ErrorVentana : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Posicion {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Posicion&) const = default;
};

struct Tamano {
  uint32_t ancho = 0;
  uint32_t alto = 0;
  bool operator==(const Tamano&) const = default;
};

enum class Unidad { fisica, logica };

// The work area in physical pixels and the scale factor.
struct Monitor {
  int32_t izquierda = 0;
  int32_t arriba = 0;
  uint32_t ancho = 0;
  uint32_t alto = 0;
  double escala = 1.0;
};

// Every operation may throw ErrorVentana. Positions and sizes are physical
// pixels unless a Unidad says otherwise.
class Ventana {
 public:
  virtual ~Ventana() = default;
  virtual Posicion posicionExterior() = 0;
  virtual Tamano tamanoInterior() = 0;
  virtual Tamano tamanoExterior() = 0;
  virtual bool estaMaximizada() = 0;
  virtual void maximizar() = 0;
  virtual void desmaximizar() = 0;
  virtual void fijarTamanoInterior(double ancho, double alto, Unidad unidad) = 0;
  virtual void fijarPosicionExterior(Posicion posicion) = 0;
  virtual void fijarPantallaCompleta(bool activa) = 0;
  virtual void fijarSiempreEncima(bool activo) = 0;
  virtual std::optional<Monitor> monitorActual() = 0;
};

class Aplicacion {
 public:
  virtual ~Aplicacion() = default;
  // The process was started with --verificar.
  virtual bool enVerificacion() const = 0;
  // Closes the window; the loop ends and the process exits with this code.
  virtual void salir(int codigo) = 0;
};

}  // namespace varnoth
