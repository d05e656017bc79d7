// Operations shared by the hero's and the minotaur's steps.
#include "calculo.hpp"

namespace varnoth::reglas::detalle {

void emitir(DueloCnosos& d, TipoEvento tipo, double x, double z, double n) {
  // Raised before the event is built, so from a count of 0 the first event carries 1.
  d.sec = d.sec + 1;
  d.eventos.agregar(EventoCnosos{d.sec, d.t, tipo, x, z, n});
}

void iniciar(HeroeCnosos& h, AccionHeroe accion) {
  h.accion = accion;
  h.f = 0;
  h.largo = accion == AccionHeroe::ninguna || accion == AccionHeroe::tensar ? 1 : ataque(accion).largo;
  h.cubre = 0;
  h.parada = 0;
  h.carga = 0;
}

// Clears `golpe` so that a new attack can land once. It leaves `inicio` and `activo` as they were,
// which is why an attack's preparation sets them itself.
void postura(MinotauroCnosos& b, AccionMinotauro accion, double largo) {
  b.accion = accion;
  b.largo = largo;
  b.f = 0;
  b.golpe = false;
  b.vel = 0;
}

void exponer(DueloCnosos& d, double n) {
  postura(d.b, AccionMinotauro::abierto, n);
  d.romper = 0;
  emitir(d, TipoEvento::fractura, d.b, 0);
}

}  // namespace varnoth::reglas::detalle
