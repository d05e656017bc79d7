// The earlier turn-based duel, kept for rooms that still play it. Each mode's
// length goes into both the duel and the hunt clock, which the room counts down.
#include <array>

#include "caza_interna.hpp"

namespace varnoth::reglas {

namespace {

// Indexed by the numeric value of ModoTurnos, so the order must follow the enum.
constexpr std::array<double, 7> duraciones{0, 930, 520, 1340, 690, 910, 1380};

// Anything but a positive whole number counts as 0, so a 2.5 or −1 in the record cannot enter the
// arithmetic.
double entero(double v) { return js::esEntero(v) && v > 0 ? v : 0; }

// The pointer leads into c.duelo itself, so writes through it change the record. Null means there
// is no turn-based duel to act on.
DueloPorTurnos* enCurso(Caza& c, bool combates) {
  if (!combates || c.fase != FaseCaza::duelo) return nullptr;
  return std::get_if<DueloPorTurnos>(&c.duelo);
}

void entrar(Caza& c, DueloPorTurnos& d, ModoTurnos modo) {
  // The minotaur speeds up every two rounds, three times at most.
  double ritmo = js::minimo(3, std::floor(entero(d.turno) / 2));
  // In round 5 ritmo is floor(5 / 2) = 2, so carga loses 130 and ventaja 180; from round 6 on they
  // lose 195 and 270.
  double largo = duracion(modo);
  if (modo == ModoTurnos::carga) largo -= 65 * ritmo;
  if (modo == ModoTurnos::ventaja) largo -= 90 * ritmo;
  d.modo = modo;
  d.duracion = largo;
  c.resta = largo;
}

}  // namespace

double duracion(ModoTurnos m) { return duraciones[static_cast<std::size_t>(m)]; }

bool Caceria::actuar(Caza& c, Orden orden) const {
  DueloPorTurnos* d = enCurso(c, combates_);
  if (!d) return false;
  if (orden == Orden::empezar && d->modo == ModoTurnos::listo) {
    entrar(c, *d, ModoTurnos::repliegue);
    return true;
  }
  // Only sets the flag; mode and clock run on, and avanzar reads it when carga ends. A second
  // dodge changes nothing and returns false.
  if (orden == Orden::esquivar && d->modo == ModoTurnos::carga && !d->esquivo) {
    d->esquivo = true;
    return true;
  }
  if (orden == Orden::atacar && d->modo == ModoTurnos::ventaja) {
    d->vigor = js::maximo(0, entero(d->vigor) - 1);
    entrar(c, *d, ModoTurnos::corte);
    return true;
  }
  return false;
}

void Caceria::avanzar(Caza& c) const {
  DueloPorTurnos* d = enCurso(c, combates_);
  if (!d) return;
  switch (d->modo) {
    case ModoTurnos::repliegue:
      // The round is raised before entrar, which reads it for the pace, and the old dodge is
      // cleared so it can't cover the new charge.
      d->turno = entero(d->turno) + 1;
      d->esquivo = false;
      entrar(c, *d, ModoTurnos::carga);
      break;
    case ModoTurnos::carga:
      if (!d->esquivo) d->vida = js::maximo(0, entero(d->vida) - 1);
      entrar(c, *d, ModoTurnos::impacto);
      break;
    case ModoTurnos::impacto:
      // Lost life is tested first, so a dodge opens ventaja only while life remains.
      entrar(c, *d,
             entero(d->vida) == 0 ? ModoTurnos::caida
             : d->esquivo         ? ModoTurnos::ventaja
                                  : ModoTurnos::repliegue);
      break;
    case ModoTurnos::ventaja:
      entrar(c, *d, ModoTurnos::repliegue);
      break;
    case ModoTurnos::corte:
      entrar(c, *d, entero(d->vigor) > 0 ? ModoTurnos::repliegue : ModoTurnos::caida);
      break;
    case ModoTurnos::caida:
      // Both sides' defeats pass through caida; life left over is what tells victory from the end.
      c.fase = entero(d->vida) > 0 ? FaseCaza::victoria : FaseCaza::fin;
      c.resta = 0;
      break;
    case ModoTurnos::listo:
      break;
  }
}

}  // namespace varnoth::reglas
