// The window operations of the two commands over a GTK window.
#pragma once

#include <gtk/gtk.h>

#include "../ventana.hpp"
#include "propio.hpp"

namespace varnoth::gtk {

class VentanaGtk : public Ventana {
 public:
  // Called on the main thread; the window may be destroyed later.
  void adoptar(GtkWindow* ventana);

  Posicion posicionExterior() override;
  Tamano tamanoInterior() override;
  Tamano tamanoExterior() override;
  bool estaMaximizada() override;
  void maximizar() override;
  void desmaximizar() override;
  void fijarTamanoInterior(double ancho, double alto, Unidad unidad) override;
  void fijarPosicionExterior(Posicion posicion) override;
  void fijarPantallaCompleta(bool activa) override;
  void fijarSiempreEncima(bool activo) override;
  std::optional<Monitor> monitorActual() override;

 private:
  GtkWindow* ventana() const;  // main thread only; throws when gone
  GdkWindow* superficie() const;
  int escala() const;
  GdkRectangle marco() const;
  bool enEstado(GdkWindowState bandera) const;
  bool esperarEstado(GdkWindowState bandera, bool activo);  // false: not reached in time
  void esperarQuietud();

  GtkWindow* ventana_ = nullptr;  // main thread only
  Conexion destruida_;            // undone with this object
};

}  // namespace varnoth::gtk
