// A window in memory for the command tests: it keeps its geometry and
// states, logs every operation and can fail any one of them.
#pragma once

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ventana.hpp"

namespace varnoth::prueba {

// Every operation goes through hacer, which logs it, may throw, and otherwise hands back the value
// given. Setters store that result, so an operation made to fail leaves the state unchanged. The
// fields are public so that a test can arrange the starting state and inspect the outcome.
class VentanaFalsa : public Ventana {
 public:
  Posicion posicion{100, 80};
  Tamano interior{1240, 698};
  Tamano borde{2, 30};  // what the frame adds to the inner size
  bool maximizada = false;
  bool completa = false;
  bool encima = false;
  // Physical pixels per logical one; used only when a size is set in logical units.
  double escala = 1.0;
  std::optional<Monitor> monitor = Monitor{0, 0, 1920, 1050, 1.0};

  // Operation names in call order, including one that then throws.
  std::vector<std::string> registro;
  std::string fallaEn;    // this operation throws a window error
  std::string anormalEn;  // this operation stops abnormally

  Posicion posicionExterior() override { return hacer("posicionExterior", posicion); }
  Tamano tamanoInterior() override { return hacer("tamanoInterior", interior); }
  Tamano tamanoExterior() override {
    // With the defaults, 1240 x 698 inside and a 2 x 30 frame give 1242 x 728.
    return hacer("tamanoExterior", Tamano{interior.ancho + borde.ancho, interior.alto + borde.alto});
  }
  bool estaMaximizada() override { return hacer("estaMaximizada", maximizada); }
  // Changes the flag alone; interior and posicion keep their values.
  void maximizar() override { maximizada = hacer("maximizar", true); }
  void desmaximizar() override { maximizada = hacer("desmaximizar", false); }
  void fijarTamanoInterior(double ancho, double alto, Unidad unidad) override {
    // interior is kept in physical pixels. At a scale of 1.5, a logical 300 x 200 is stored as 450
    // x 300; a physical size is only rounded.
    const double s = unidad == Unidad::logica ? escala : 1.0;
    interior = hacer("fijarTamanoInterior", Tamano{static_cast<uint32_t>(std::lround(ancho * s)),
                                                   static_cast<uint32_t>(std::lround(alto * s))});
  }
  void fijarPosicionExterior(Posicion p) override { posicion = hacer("fijarPosicionExterior", p); }
  void fijarPantallaCompleta(bool activa) override { completa = hacer("fijarPantallaCompleta", activa); }
  void fijarSiempreEncima(bool activo) override { encima = hacer("fijarSiempreEncima", activo); }
  std::optional<Monitor> monitorActual() override { return hacer("monitorActual", monitor); }

 private:
  template <class T>
  T hacer(const std::string& operacion, T valor) {
    // Logged before the failure checks, so a test can see that the operation was attempted.
    registro.push_back(operacion);
    if (operacion == fallaEn) throw ErrorVentana("falló " + operacion);
    // Not an ErrorVentana: this is the kind of exception that atender reports as a command that
    // stopped.
    if (operacion == anormalEn) throw std::logic_error("se detuvo " + operacion);
    return valor;
  }
};

class AplicacionFalsa : public Aplicacion {
 public:
  bool verificacion = false;
  // Empty until salir is called, which tells "never asked to exit" from exit code 0.
  std::optional<int> codigo;
  bool enVerificacion() const override { return verificacion; }
  // Returns to the caller instead of ending the process, so the test can go on and check codigo.
  void salir(int c) override { codigo = c; }
};

}  // namespace varnoth::prueba
