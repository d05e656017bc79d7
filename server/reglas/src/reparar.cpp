// Sane values back into a damaged duel record: a step never spreads NaN.
#include "calculo.hpp"

namespace varnoth::reglas {

namespace {

// Far beyond any value a real duel reaches (the seed is below 2^32), yet small
// enough that no product in a step can overflow.
constexpr double limite = 1e12;

bool sano(double v) { return std::fabs(v) <= limite; }

void numero(double& v, double inicial) {
  if (!sano(v)) v = inicial;
}

/** A field that may be absent; when present, or when required, it must be sound. */
void opcional(std::optional<double>& v, double inicial, bool requerido) {
  if (!v ? requerido : !sano(*v)) v = inicial;
}

void repararHeroe(HeroeCnosos& h) {
  numero(h.x, -1.85);
  numero(h.z, 0.64);
  numero(h.y, 0);
  numero(h.a, 1.91);
  numero(h.paso, 0);
  numero(h.vel, 0);
  numero(h.f, 0);
  numero(h.largo, 1);
  numero(h.aire, 0);
  numero(h.cadena, 0);
  numero(h.hilo, 0);
  numero(h.cubre, 0);
  numero(h.parada, 0);
  numero(h.replica, 0);
  numero(h.inv, 0);
  numero(h.carga, 0);
  numero(h.cola, 0);
  numero(h.margen, 0);
  numero(h.recarga, 0);
  numero(h.prev, 0);
  AccionHeroe a = h.accion;
  opcional(h.direccion, 0, a == AccionHeroe::paso || a == AccionHeroe::herida || a == AccionHeroe::rota);
  opcional(h.alturaPicado, 0, a == AccionHeroe::picado);
  opcional(h.enfriar, 0, false);
}

void repararMinotauro(MinotauroCnosos& b, const HeroeCnosos& h) {
  numero(b.x, 1.68);
  numero(b.z, -0.39);
  numero(b.a, -1.29);
  numero(b.paso, 0);
  numero(b.vel, 0);
  numero(b.f, 0);
  numero(b.largo, 55);
  numero(b.rumbo, -1);
  numero(b.dano, 0);
  bool ataca = esArte(b.accion);
  opcional(b.inicio, ataca ? arte(b.accion).anticipacion : 0, ataca);
  opcional(b.activo, ataca ? arte(b.accion).contacto : 0, ataca);
  opcional(b.tx, h.x, ataca);
  opcional(b.tz, h.z, ataca);
  opcional(b.ox, b.x, ataca);
  opcional(b.oz, b.z, ataca);
}

}  // namespace

void reparar(DueloCnosos& d) {
  numero(d.t, 0);
  if (!sano(d.semilla) || js::aUint32(d.semilla) != d.semilla) d.semilla = js::aUint32(d.semilla);
  numero(d.vida, 100);
  numero(d.vigor, 500);
  numero(d.energia, 100);
  numero(d.furia, 0);
  numero(d.combo, 0);
  numero(d.racha, 0);
  numero(d.mejor, 0);
  numero(d.romper, 0);
  numero(d.orden, 0);
  numero(d.espera, 0);
  numero(d.parar, 0);
  numero(d.lento, 0);
  numero(d.fin, 0);
  numero(d.sec, 0);
  repararHeroe(d.h);
  repararMinotauro(d.b, d.h);
}

}  // namespace varnoth::reglas
