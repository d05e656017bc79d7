// One fixed step of the duel (60 a second), the same on every peer.
#include "calculo.hpp"

namespace varnoth::reglas {

namespace detalle {
namespace {

/** Steps counted by `fin` from the final blow until the result is set. */
constexpr double cierre = 80;

/** `t % 3 === 0`, without a division for the step counts a duel really has. */
bool multiploDeTres(double t) {
  if (t >= 0 && t < 9007199254740992.0 && t == js::suelo(t)) return static_cast<std::uint64_t>(t) % 3 == 0;
  return std::fmod(t, 3) == 0;
}

void separar(HeroeCnosos& h, MinotauroCnosos& b) {
  double r = distancia(h, b);
  double s = b.accion == AccionMinotauro::cuernos && b.f >= valor(b.inicio) ? 1.18 : 1.54;
  if (r < s && h.accion != AccionHeroe::paso && h.y < 0.4 && b.accion != AccionMinotauro::salto) {
    double a = rumboHacia(b, h);
    mover(h, a, (s - r) * 0.75);
    mover(b, a + pi, (s - r) * 0.25);
  }
}

}  // namespace
}  // namespace detalle

DueloCnosos nueva(double semilla) {
  DueloCnosos d;
  d.semilla = js::aUint32(semilla);
  return d;
}

void paso(DueloCnosos& d, std::uint32_t teclas) {
  using namespace detalle;
  if (d.modo != ModoDuelo::lucha) return;
  std::int32_t e = static_cast<std::int32_t>(teclas & 0xffff);
  d.t = d.t + 1;

  if (d.fin > 0) {
    // After a knock-out nothing moves until the result is set.
    d.fin = d.fin + 1;
    if (d.fin >= cierre) d.modo = d.vida > 0 ? ModoDuelo::victoria : ModoDuelo::derrota;
    return;
  }
  if (d.parar > 0) {
    // Hit-stop: presses are kept for the next real step.
    d.parar = d.parar - 1;
    d.espera = bits(d.espera) | e;
    return;
  }
  if (d.combo > 0) {
    d.combo = d.combo - 1;
    if (d.combo == 0) d.racha = 0;
  }
  if (d.b.dano > 0) d.b.dano = d.b.dano - 1;

  heroe(d, e | bits(d.espera));
  d.espera = 0;

  if (d.vigor > 0) {
    if (!d.furioso && d.vigor <= tope * 0.5) {
      d.furioso = true;
      postura(d.b, AccionMinotauro::furia, 69);
      emitir(d, TipoEvento::ira, d.b, 0);
    } else if (d.lento == 0 || multiploDeTres(d.t)) {
      enemigo(d);
    }
  }
  if (d.lento > 0) d.lento = d.lento - 1;

  separar(d.h, d.b);
  limitar(d.h);
  limitar(d.b);
  ajustar(d.h);
  ajustar(d.b);
  d.energia = js::minimo(100, d.energia);
  d.furia = js::minimo(100, d.furia);

  if (d.vida == 0 || d.vigor == 0) {
    d.fin = 1;
    if (d.vida > 0) emitir(d, TipoEvento::triunfo, d.b, 0);
    else emitir(d, TipoEvento::derrota, d.h, 0);
  }
}

}  // namespace varnoth::reglas
