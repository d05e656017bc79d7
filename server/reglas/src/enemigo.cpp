// The minotaur's part of a step: stalking, attacks and their follow-ups.
#include <array>

#include "calculo.hpp"

namespace varnoth::reglas::detalle {

namespace {

using M = AccionMinotauro;

// Repeated entries act as weights. From this list the horns come up twice as often as the leap,
// unless one of them was the last attack; then the other is certain.
constexpr std::array<M, 3> lejos{M::cuernos, M::salto, M::cuernos};
constexpr std::array<M, 6> furioso{M::vuelta, M::barrido, M::sismo, M::hacha, M::barrido, M::salto};
constexpr std::array<M, 5> sereno{M::hacha, M::barrido, M::vuelta, M::sismo, M::hacha};

/** Aims and starts an attack. */
void preparar(DueloCnosos& d, M x) {
  MinotauroCnosos& b = d.b;
  const HeroeCnosos& h = d.h;
  const FilaArte& fila = arte(x);
  b.ultima = x;
  apuntar(b, h);
  b.tx = h.x;
  b.tz = h.z;
  b.ox = b.x;
  b.oz = b.z;
  // Fury shortens the wind-up and leaves the contact and recovery steps alone: 40 steps become
  // 31.6, rounded to 32.
  double inicio = d.furioso ? js::redondear(fila.anticipacion * 0.79) : fila.anticipacion;
  b.inicio = inicio;
  b.activo = fila.contacto;
  postura(b, x, inicio + fila.contacto + fila.recuperacion);
  emitir(d, x == M::cuernos || x == M::salto ? TipoEvento::rugido : TipoEvento::alerta, b, 0);
}

// Picks among the entries that differ from the last attack by counting down k. With `sereno` after
// `hacha`, three entries remain; a draw of 0.7 gives k = 2, which skips `barrido` and `vuelta` and
// takes `sismo`.
template <std::size_t N>
M sacar(DueloCnosos& d, const std::array<M, N>& lista) {
  const MinotauroCnosos& b = d.b;
  auto esUltima = [&](M x) { return b.ultima && *b.ultima == x; };
  int quedan = 0;
  for (M x : lista)
    if (!esUltima(x)) ++quedan;
  // The draw is made even when an override decides.
  double k = std::floor(sortear(d) * quedan);
  M elegido = lista[0];
  for (M x : lista) {
    if (esUltima(x)) continue;
    if (k == 0) {
      elegido = x;
      break;
    }
    k = k - 1;
  }
  return elegido;
}

/** Draws the next attack, never the same as the last one. */
void elegir(DueloCnosos& d, double r) {
  M x = r > 2.64 ? sacar(d, lejos) : d.furioso ? sacar(d, furioso) : sacar(d, sereno);
  // The opening attack is fixed. These overrides replace the drawn attack without looking at
  // `ultima`.
  if (d.orden == 0) x = M::cuernos;
  else if (d.h.cubre > 34 && r < 3) x = M::sismo;  // punishes a long guard
  else if (r < 1.5 && d.h.accion == AccionHeroe::tensar) x = M::barrido;
  preparar(d, x);
  d.orden = d.orden + 1;
}

bool acechar(DueloCnosos& d, double r) {
  MinotauroCnosos& b = d.b;
  apuntar(b, d.h);
  // The stalk ends when its time runs out or, after the first attack, once 12 steps have passed
  // and the hero is closer than 1.65.
  if (b.f >= b.largo || (d.orden > 0 && b.f > 12 && r < 1.65)) {
    elegir(d, r);
    return true;
  }
  // Before the first attack it waits at a distance instead of closing in.
  double v = d.orden == 0 && r < 3.15 ? 0 : r > 2.1 ? 0.034 : r < 1.63 ? -0.013 : 0.003;
  if (d.furioso) v = v * 1.5;
  mover(b, b.a, v);
  // Circles sideways; `rumbo` is 1 or −1 and picks the side.
  mover(b, b.a + pi / 2, 0.013 * b.rumbo);
  b.vel = std::fabs(v) * 20 + 0.15;
  return false;
}

void embestir(DueloCnosos& d, M x) {
  MinotauroCnosos& b = d.b;
  // Steps relative to the impact, negative during the wind-up. If `inicio` is unset this is NaN
  // and the comparisons below fail, so no blow is dealt.
  double u = b.f - valor(b.inicio);
  if (u < -20) {
    // It keeps aiming until 20 steps before the impact.
    apuntar(b, d.h);
    b.tx = d.h.x;
    b.tz = d.h.z;
  }
  // The leap runs in a straight line from where the attack began to the last aimed point: at u =
  // −10, q is 0.5 and it is halfway. The target no longer follows the hero, which leaves time to
  // step away.
  if (x == M::salto && u >= -20 && u <= 0) {
    double q = (u + 20) / 20;
    double ox = valor(b.ox);
    double oz = valor(b.oz);
    b.x = ox + (valor(b.tx) - ox) * q;
    b.z = oz + (valor(b.tz) - oz) * q;
  }
  if (u == 0) emitir(d, x == M::sismo || x == M::salto ? TipoEvento::temblor : TipoEvento::aire, b, 0);
  if (u >= 0 && u < valor(b.activo)) {
    if (x == M::cuernos) {
      mover(b, b.a, 0.207);
      b.vel = 2.3;
      // Clamped before the blow so that reach is measured from inside the arena.
      bool borde = limitar(b);
      herir(d, x);
      // A parry inside `herir` may already have changed the stance; hitting the wall must not
      // replace it. A charge that missed is stunned for longer, 68 steps against 38.
      if (borde && b.accion == M::cuernos) {
        emitir(d, TipoEvento::muro, b, 0);
        postura(b, M::aturdido, b.golpe.value_or(false) ? 38 : 68);
        d.parar = 4;
      }
    } else {
      if (x == M::hacha || x == M::barrido) mover(b, b.a, 0.046);
      herir(d, x);
    }
  }
}

}  // namespace

void enemigo(DueloCnosos& d) {
  MinotauroCnosos& b = d.b;
  double r = distancia(d.h, b);
  M x = b.accion;
  b.f = b.f + 1;
  b.vel = 0;
  if (x == M::acecho) {
    // Returns at once when an attack has just been prepared, leaving its step count at 0.
    if (acechar(d, r)) return;
  } else if (esArte(x)) {
    embestir(d, x);
  } else if (x == M::furia && b.f == 26) {
    emitir(d, TipoEvento::temblor, b, 0);
  }
  if (b.f >= b.largo) {
    // A sweep with the hero still near chains straight into another attack, with no draw and
    // without advancing `orden`.
    if (x == M::barrido && r < 2.7) {
      preparar(d, d.furioso ? M::vuelta : M::hacha);
      return;
    }
    // The side is drawn before the stalk's length, and swapping them would change replays. The
    // length is 30 to 47 steps, or 16 to 33 when furious.
    b.rumbo = sortear(d) < 0.5 ? 1 : -1;
    postura(b, M::acecho, (d.furioso ? 16 : 30) + std::floor(sortear(d) * 18));
  }
  b.paso = b.paso + b.vel * 0.18;
}

}  // namespace varnoth::reglas::detalle
