// Blows meeting their target: the hero's moves at their contact step, and the
// minotaur's attacks jumped, dodged, parried, blocked or landing.
#include "calculo.hpp"

namespace varnoth::reglas::detalle {

void golpear(DueloCnosos& d, AccionHeroe m) {
  HeroeCnosos& h = d.h;
  MinotauroCnosos& b = d.b;
  const FilaAtaque& fila = ataque(m);
  double dano = fila.dano;
  bool trueno = m == AccionHeroe::trueno;
  // Thunder ignores reach and facing. Other moves need the minotaur within about 93 degrees of the
  // hero's heading. A miss returns before the streak is touched.
  if (!trueno && (distancia(h, b) > fila.alcance || trig::coseno(h.a - rumboHacia(h, b)) < -0.05)) {
    emitir(d, TipoEvento::fallo, h, 0);
    return;
  }
  bool critico = b.accion == AccionMinotauro::abierto || b.accion == AccionMinotauro::aturdido;
  // The minotaur guards its torso while winding up an attack.
  bool resiste = esArte(b.accion) && b.f < valor(b.inicio) && !trueno && m != AccionHeroe::contra;
  // Uses the streak as it was before this hit, adding 4% per hit up to 20%. Damage 20 on a stunned
  // minotaur with a streak of 3 gives 20 × 1.5 × 1.12 = 33.6, rounded to 34.
  double total = js::redondear((resiste ? 0.45 : 1) * dano * (critico ? 1.5 : 1) * (1 + js::minimo(5, d.racha) * 0.04));
  // Clamped to exactly 0, the value `paso` tests to end the duel.
  d.vigor = js::maximo(0, d.vigor - total);
  b.dano = 13;

  d.racha = d.racha + 1;
  d.combo = 100;
  d.mejor = js::maximo(d.mejor, d.racha);
  d.furia = d.furia + (trueno ? 0 : critico ? 14 : 9);
  emitir(d, trueno ? TipoEvento::relampago : critico ? TipoEvento::critico : TipoEvento::acierto, b, total);
  d.parar = trueno ? 12 : dano > 26 ? 6 : 3;

  // An open, stunned or raging minotaur builds up no guard damage. Thunder breaks the guard
  // whatever the total, but for 66 steps instead of 99.
  if (!critico && b.accion != AccionMinotauro::furia) {
    d.romper = d.romper + js::redondear(fila.quiebre * 0.8);
    if (d.romper >= 100 || trueno) exponer(d, trueno ? 66 : 99);
    else if (b.accion == AccionMinotauro::acecho && m == AccionHeroe::ciclon) postura(b, AccionMinotauro::aturdido, 25);
  }

  // No push from 20 steps before impact onward, so a committed attack keeps its line. Damage 20
  // pushes 0.072; the cap applies from about 78.
  if (!esArte(b.accion) || b.f < valor(b.inicio) - 20) mover(b, h.a, js::minimo(0.28, 0.0036 * dano));
}

void herir(DueloCnosos& d, AccionMinotauro x) {
  using M = AccionMinotauro;
  HeroeCnosos& h = d.h;
  MinotauroCnosos& b = d.b;
  const FilaArte& fila = arte(x);
  // Called on successive active steps; this flag stops one attack from landing twice.
  if (b.golpe.value_or(false)) return;
  if (distancia(b, h) > fila.radio) return;
  bool suelo = x == M::sismo || x == M::vuelta;
  if (x != M::salto && !suelo) {
    // Axe, sweep and horns only hit in front.
    if (trig::coseno(rumboHacia(b, h) - b.a) < (x == M::cuernos ? 0.05 : -0.15)) return;
  }
  if (suelo && h.y > 0.35) {
    b.golpe = true;
    emitir(d, TipoEvento::salto, h, 0);
    d.furia = d.furia + 12;
    return;
  }
  // An early dodge step, up to step 11, counts as perfect and uses up the attack. Other
  // invulnerability merely lets this step pass, so the attack may still land when it runs out.
  if (h.inv > 0) {
    if (h.accion == AccionHeroe::paso && h.f <= 11) {
      b.golpe = true;
      d.lento = 24;
      d.furia = d.furia + 17;
      h.replica = 43;
      emitir(d, TipoEvento::justo, h, 0);
    }
    // Without a perfect dodge the attack stays live for its active steps.
    return;
  }
  b.golpe = true;
  bool bloqueable = x != M::sismo && x != M::salto;
  // The parry is tested before the block because both need the guard up. Its 52 points open the
  // minotaur if 48 had already built up; otherwise it is stunned.
  if (bloqueable && h.cubre > 0 && h.parada > 0) {
    emitir(d, TipoEvento::desvio, h, 0);
    d.parar = 8;
    h.replica = 59;
    h.inv = 17;
    d.furia = d.furia + 28;
    d.energia = d.energia + 20;
    d.romper = d.romper + 52;
    if (d.romper >= 100) exponer(d, 110);
    else postura(b, M::aturdido, 53);
    return;
  }
  if (bloqueable && h.cubre > 0 && d.energia >= fila.coste) {
    d.energia = d.energia - fila.coste;
    h.recarga = 36;
    d.furia = d.furia + 7;
    d.parar = 3;
    emitir(d, TipoEvento::bloqueo, h, 0);
    mover(h, rumboHacia(b, h), 0.33);
    return;
  }
  // With the guard up against a blockable attack, getting this far means the energy did not cover
  // the cost. It must be read before `iniciar`, which clears `cubre`.
  bool roto = h.cubre > 0 && bloqueable;
  if (roto) d.energia = 0;
  iniciar(h, roto ? AccionHeroe::rota : AccionHeroe::herida);
  h.inv = 35;
  h.replica = 0;
  h.hilo = 0;
  h.cadena = 0;
  h.aire = 0;
  h.y = 0;
  h.cola = 0;
  d.racha = 0;
  d.combo = 0;
  h.recarga = 25;
  h.direccion = rumboHacia(b, h);
  // Stops at exactly 0, which `paso` compares against to declare the defeat.
  d.vida = js::maximo(0, d.vida - fila.dano);
  d.furia = d.furia + 10;
  d.parar = 6;
  emitir(d, roto ? TipoEvento::quiebre : TipoEvento::impacto, h, fila.dano);
}

}  // namespace varnoth::reglas::detalle
