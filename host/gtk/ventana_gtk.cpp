#include "ventana_gtk.hpp"

#include <cmath>

#include "hilo_principal.hpp"

namespace varnoth::gtk {

using namespace std::chrono_literals;

void VentanaGtk::adoptar(GtkWindow* ventana) {
  ventana_ = ventana;
  destruida_ =
      Conexion(ventana, "destroy",
               G_CALLBACK(+[](GtkWidget*, gpointer yo) { static_cast<VentanaGtk*>(yo)->ventana_ = nullptr; }), this);
}

GtkWindow* VentanaGtk::ventana() const {
  if (!ventana_) throw ErrorVentana("la ventana ya no existe");
  return ventana_;
}

GdkWindow* VentanaGtk::superficie() const {
  GdkWindow* g = gtk_widget_get_window(GTK_WIDGET(ventana()));
  if (!g) throw ErrorVentana("la ventana todavía no se muestra");
  return g;
}

int VentanaGtk::escala() const { return gtk_widget_get_scale_factor(GTK_WIDGET(ventana())); }

GdkRectangle VentanaGtk::marco() const {
  GdkRectangle r{};
  gdk_window_get_frame_extents(superficie(), &r);
  return r;
}

bool VentanaGtk::enEstado(GdkWindowState bandera) const { return (gdk_window_get_state(superficie()) & bandera) != 0; }

Posicion VentanaGtk::posicionExterior() {
  return enBucle([&] {
    const GdkRectangle r = marco();
    const int s = escala();
    return Posicion{r.x * s, r.y * s};
  });
}

Tamano VentanaGtk::tamanoInterior() {
  return enBucle([&] {
    int w = 0, h = 0;
    gtk_window_get_size(ventana(), &w, &h);
    const int s = escala();
    return Tamano{static_cast<uint32_t>(w * s), static_cast<uint32_t>(h * s)};
  });
}

Tamano VentanaGtk::tamanoExterior() {
  return enBucle([&] {
    const GdkRectangle r = marco();
    const int s = escala();
    return Tamano{static_cast<uint32_t>(r.width * s), static_cast<uint32_t>(r.height * s)};
  });
}

bool VentanaGtk::estaMaximizada() {
  return enBucle([&] { return gtk_window_is_maximized(ventana()) != FALSE; });
}

bool VentanaGtk::esperarEstado(GdkWindowState bandera, bool activo) {
  const bool llego = esperarHasta([&] { return enEstado(bandera) == activo; }, 2000ms);
  esperarQuietud();
  return llego;
}

// The size follows a state change a little later; wait until it stops moving.
void VentanaGtk::esperarQuietud() {
  Tamano anterior = tamanoInterior();
  for (int i = 0; i < 40; ++i) {
    std::this_thread::sleep_for(25ms);
    if (enHiloPrincipal()) {
      while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    }
    const Tamano ahora = tamanoInterior();
    if (ahora == anterior && i >= 1) return;
    anterior = ahora;
  }
}

void VentanaGtk::maximizar() {
  enBucle([&] { gtk_window_maximize(ventana()); });
  esperarEstado(GDK_WINDOW_STATE_MAXIMIZED, true);
}

void VentanaGtk::desmaximizar() {
  enBucle([&] { gtk_window_unmaximize(ventana()); });
  esperarEstado(GDK_WINDOW_STATE_MAXIMIZED, false);
}

void VentanaGtk::fijarTamanoInterior(double ancho, double alto, Unidad unidad) {
  const auto [w, h] = enBucle([&] {
    const double s = unidad == Unidad::fisica ? escala() : 1.0;
    const int lw = std::max(1, static_cast<int>(std::lround(ancho / s)));
    const int lh = std::max(1, static_cast<int>(std::lround(alto / s)));
    gtk_window_resize(ventana(), lw, lh);
    return std::pair{lw, lh};
  });
  esperarHasta(
      [&] {
        int aw = 0, ah = 0;
        gtk_window_get_size(ventana(), &aw, &ah);
        return aw == w && ah == h;
      },
      1500ms);
}

void VentanaGtk::fijarPosicionExterior(Posicion p) {
  const auto [x, y] = enBucle([&] {
    const int s = escala();
    gtk_window_move(ventana(), p.x / s, p.y / s);
    return std::pair{p.x / s, p.y / s};
  });
  esperarHasta(
      [&] {
        const GdkRectangle r = marco();
        return r.x == x && r.y == y;
      },
      1500ms);
}

void VentanaGtk::fijarPantallaCompleta(bool activa) {
  enBucle([&] {
    if (activa) gtk_window_fullscreen(ventana());
    else gtk_window_unfullscreen(ventana());
  });
  // Without a window manager the request is silently dropped; the reply
  // must not claim a mode the window is not in.
  if (!esperarEstado(GDK_WINDOW_STATE_FULLSCREEN, activa)) {
    throw ErrorVentana(activa ? "la ventana no pasó a pantalla completa" : "la ventana no salió de pantalla completa");
  }
}

void VentanaGtk::fijarSiempreEncima(bool activo) {
  enBucle([&] { gtk_window_set_keep_above(ventana(), activo); });
}

std::optional<Monitor> VentanaGtk::monitorActual() {
  return enBucle([&]() -> std::optional<Monitor> {
    GdkWindow* g = superficie();
    GdkMonitor* m = gdk_display_get_monitor_at_window(gdk_window_get_display(g), g);
    if (!m) return std::nullopt;
    GdkRectangle area{};
    gdk_monitor_get_workarea(m, &area);
    const int s = gdk_monitor_get_scale_factor(m);
    return Monitor{area.x * s, area.y * s, static_cast<uint32_t>(area.width * s),
                   static_cast<uint32_t>(area.height * s), static_cast<double>(s)};
  });
}

}  // namespace varnoth::gtk
