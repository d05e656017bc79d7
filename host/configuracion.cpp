/*
 * Builds the start-up settings; arrancar takes ventanas.front(), so the list must never be empty.
 */
#include "configuracion.hpp"

namespace varnoth {

Configuracion crearConfiguracion() {
  Configuracion c;
  c.ventanas.push_back(ConfigVentana{});
  c.recursos = tablaIncrustada();
  return c;
}

}  // namespace varnoth
