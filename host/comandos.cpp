/*
 * Carries out the document's commands on an abstract window and application. cambiarVista holds
 * the record's lock throughout, first undoes mini mode if it was on, then applies the requested
 * mode. The record is updated along with the window, so its two fields decide what the next
 * command does.
 */
#include "comandos.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace varnoth {

int32_t margenFisico(double escala) {
  const double m = margenMini * escala;
  // NaN and out-of-range values are handled first because converting them to an integer is
  // undefined. A scale of 1.25 gives 17.5 and so 17.
  if (std::isnan(m)) return 0;
  if (m <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (m >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(m);
}

namespace {

void restaurar(Ventana& ventana, const Geometria& g) {
  ventana.fijarSiempreEncima(false);
  ventana.fijarTamanoInterior(g.ancho, g.alto, Unidad::fisica);
  ventana.fijarPosicionExterior({g.x, g.y});
  // Maximizing comes last, after the normal size and place are set.
  if (g.maximizada) ventana.maximizar();
}

// One axis of the floating window's place: inside the work area, the margin
// away from its far edge, never before its near edge.
int32_t ejeMini(int32_t inicio, uint32_t largoArea, uint32_t largoVentana, int32_t margen) {
  // 64-bit sums keep large areas from overflowing. With an area of 1920 from 0, a window of 520
  // and a margin of 14, libre is 1400 and the place 1386; a window wider than the area lands on
  // inicio.
  const int64_t libre = std::max<int64_t>(0, static_cast<int64_t>(largoArea) - largoVentana);
  const int64_t p = static_cast<int64_t>(inicio) + std::max<int64_t>(0, libre - margen);
  return static_cast<int32_t>(
      std::clamp<int64_t>(p, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void entrarEnMini(Ventana& ventana, EstadoVentana& estado) {
  const Posicion p = ventana.posicionExterior();
  const Tamano t = ventana.tamanoInterior();
  const bool maximizada = ventana.estaMaximizada();
  if (maximizada) ventana.desmaximizar();
  // Saved before the window shrinks: a later failure still leaves the record
  // in mini mode, and the next "mini" restores.
  estado.guardada = Geometria{p.x, p.y, t.ancho, t.alto, maximizada};
  ventana.fijarTamanoInterior(anchoMini, altoMini, Unidad::logica);
  if (const auto monitor = ventana.monitorActual()) {
    // Read after the resize, since the place depends on the small window's outer size, borders
    // included.
    const Tamano exterior = ventana.tamanoExterior();
    const int32_t margen = margenFisico(monitor->escala);
    ventana.fijarPosicionExterior({ejeMini(monitor->izquierda, monitor->ancho, exterior.ancho, margen),
                                   ejeMini(monitor->arriba, monitor->alto, exterior.alto, margen)});
  }
  ventana.fijarSiempreEncima(true);
}

}  // namespace

ResultadoVista cambiarVista(Ventana& ventana, EstadoVentana& estado, std::string_view modo) {
  if (modo != "mini" && modo != "grande") return {std::nullopt, "Vista desconocida"};
  EstadoVentana::Acceso acceso(estado);
  if (!acceso.usable()) return {std::nullopt, "Ventana ocupada"};
  try {
    // Emptied before restoring, so a window error midway leaves the record out of mini mode.
    // anterior still tells below that this "mini" was a way back, not a way in.
    const std::optional<Geometria> anterior = std::exchange(estado.guardada, std::nullopt);
    if (anterior) restaurar(ventana, *anterior);
    if (modo == "grande") {
      // The flag flips only after the window call returns; if that throws, the record keeps the
      // old value.
      ventana.fijarPantallaCompleta(!estado.grande);
      estado.grande = !estado.grande;
    } else if (estado.grande) {
      ventana.fijarPantallaCompleta(false);
      estado.grande = false;
    }
    if (modo == "mini" && !anterior) entrarEnMini(ventana, estado);
    return {Vista{estado.guardada.has_value(), estado.grande}, {}};
  } catch (const ErrorVentana& e) {
    // Caught while acceso is still alive, so its destructor sees no exception in flight and the
    // lock stays usable.
    return {std::nullopt, e.what()};
  }
}

void resultado(Aplicacion& app, bool correcto, const std::optional<std::string>& detalle, std::ostream& errores) {
  if (!app.enVerificacion()) return;
  if (detalle) errores << "Falló la prueba de escritorio. " << *detalle << std::endl;
  // The exit code carries the outcome: 0 for a pass, 2 for a failure.
  app.salir(correcto ? 0 : 2);
}

}  // namespace varnoth
