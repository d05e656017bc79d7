// The hero's part of a step: input, buffer, actions, walking and stamina.
#include <array>

#include "calculo.hpp"

namespace varnoth::reglas::detalle {

namespace {

using teclas::abajo;
using teclas::arriba;
using teclas::corte;
using teclas::der;
using teclas::fuerte;
using teclas::guardia;
using teclas::izq;
using teclas::rayo;
using teclas::rodar;
using teclas::salto;

constexpr std::int32_t acciones = rodar | corte | fuerte | salto | rayo;

// The eight walking headings, indexed by (dx + 1) × 3 + (dz + 1), with their
// sines and cosines, computed once as the document does.
struct Rumbos {
  std::array<double, 9> rumbo, seno, coseno;
  Rumbos() {
    for (int k = 0; k < 9; ++k) {
      rumbo[k] = trig::arcoTangente2(static_cast<double>(k / 3 - 1), static_cast<double>(k % 3 - 1));
      seno[k] = trig::seno(rumbo[k]);
      coseno[k] = trig::coseno(rumbo[k]);
    }
  }
};
const Rumbos tablaRumbos;
const Rumbos& rumbos() { return tablaRumbos; }

void caminar(HeroeCnosos& h, int k) {
  double v = h.vel * 0.081;
  h.x = h.x + rumbos().seno[k] * v;
  h.z = h.z + rumbos().coseno[k] * v;
}

/** Cuts, thrusts and the counter can be cut short by a roll after contact. */
bool cancelable(const HeroeCnosos& h) {
  AccionHeroe a = h.accion;
  return (a == AccionHeroe::tajo || a == AccionHeroe::reves || a == AccionHeroe::remate || a == AccionHeroe::estocada ||
          a == AccionHeroe::contra) &&
         h.f > ataque(a).contacto + 2;
}

void rodarSiPide(DueloCnosos& d, HeroeCnosos& h, bool mueve, int k) {
  if (!(h.accion == AccionHeroe::ninguna || h.accion == AccionHeroe::tensar || cancelable(h))) return;
  if (!(bits(h.cola) & rodar) || d.energia < 23 || h.aire != 0) return;
  iniciar(h, AccionHeroe::paso);
  h.cola = 0;
  h.inv = 17;
  d.energia = d.energia - 23;
  h.recarga = 23;
  h.direccion = mueve ? rumbos().rumbo[k] : rumboHacia(d.b, h);
  emitir(d, TipoEvento::evadir, h, 0);
}

AccionHeroe elegirGolpe(const HeroeCnosos& h) {
  if (h.replica > 0) return AccionHeroe::contra;
  if (h.aire > 0) return AccionHeroe::picado;
  if (bits(h.cola) & fuerte) return AccionHeroe::tensar;
  if (h.hilo == 0) return AccionHeroe::tajo;
  if (h.cadena == 1) return AccionHeroe::reves;
  if (h.cadena == 2) return AccionHeroe::remate;
  return AccionHeroe::tajo;
}

void atacar(DueloCnosos& d, HeroeCnosos& h) {
  AccionHeroe m = elegirGolpe(h);
  double coste = m == AccionHeroe::tensar ? 20 : 9;
  if (d.energia < coste) {
    emitir(d, TipoEvento::fatiga, h, 0);
    return;
  }
  iniciar(h, m);
  d.energia = d.energia - coste;
  h.recarga = 17;
  h.cadena = m == AccionHeroe::tajo ? 1 : m == AccionHeroe::reves ? 2 : 0;
  h.hilo = 44;
  h.replica = 0;
  if (m == AccionHeroe::picado) {
    h.alturaPicado = h.y;
    h.aire = 12;
  } else if (m == AccionHeroe::contra) {
    h.inv = 22;
  }
  emitir(d, m == AccionHeroe::tensar ? TipoEvento::cargar : TipoEvento::filo, h, 0);
}

/** What an idle hero does with the buffered keys and the guard. */
void decidir(DueloCnosos& d, HeroeCnosos& h, std::int32_t e, std::int32_t nuevo) {
  if (!(e & guardia)) {
    h.cubre = 0;
    h.parada = 0;
  }
  apuntar(h, d.b);
  std::int32_t cola = bits(h.cola);
  if ((cola & rayo) && d.furia >= 100 && h.aire == 0) {
    iniciar(h, AccionHeroe::trueno);
    d.furia = 0;
    h.inv = 63;
    emitir(d, TipoEvento::llamada, h, 0);
  } else if ((cola & salto) && h.aire == 0 && d.energia >= 12) {
    h.aire = 43;
    h.cubre = 0;
    d.energia = d.energia - 12;
    h.recarga = 15;
    emitir(d, TipoEvento::brinco, h, 0);
  } else if (cola & (corte | fuerte)) {
    atacar(d, h);
  } else if ((e & guardia) && h.aire == 0) {
    // Only a fresh press opens the perfect-parry window, and not too often.
    if (h.cubre == 0 && (nuevo & guardia) && !(h.enfriar && cierto(*h.enfriar))) {
      h.parada = 12;
      h.enfriar = 27;
    }
    h.cubre = h.cubre + 1;
  } else {
    h.cubre = 0;
    h.parada = 0;
  }
  // An idle hero uses up the buffer, whether or not it led to anything.
  h.cola = 0;
}

void tensar(DueloCnosos& d, HeroeCnosos& h, std::int32_t e) {
  apuntar(h, d.b);
  h.carga = h.carga + 1;
  if (!(e & fuerte) || h.carga >= 55) {
    iniciar(h, h.carga >= 28 ? AccionHeroe::ciclon : AccionHeroe::estocada);
    emitir(d, TipoEvento::filo, h, 0);
  }
}

/** A striking move: close in until the contact step, then strike. */
void acometer(DueloCnosos& d, HeroeCnosos& h, AccionHeroe m) {
  double contacto = ataque(m).contacto;
  if (h.f < contacto) {
    apuntar(h, d.b);
    if (distancia(h, d.b) > 1.31) {
      double v = m == AccionHeroe::contra ? 0.164 : m == AccionHeroe::tajo || m == AccionHeroe::reves ? 0.081 : 0.104;
      mover(h, h.a, v);
    }
  } else if (h.f == contacto) {
    golpear(d, m);
  }
}

}  // namespace

void heroe(DueloCnosos& d, std::int32_t e) {
  HeroeCnosos& h = d.h;
  std::int32_t nuevo = e & ~bits(h.prev);
  h.prev = e;
  if (h.inv > 0) h.inv = h.inv - 1;
  if (h.recarga > 0) h.recarga = h.recarga - 1;
  if (h.parada > 0) h.parada = h.parada - 1;
  if (h.replica > 0) h.replica = h.replica - 1;
  if (h.hilo > 0) h.hilo = h.hilo - 1;
  if (h.margen > 0) h.margen = h.margen - 1;

  int dx = ((e & der) ? 1 : 0) - ((e & izq) ? 1 : 0);
  int dz = ((e & abajo) ? 1 : 0) - ((e & arriba) ? 1 : 0);
  bool mueve = dx != 0 || dz != 0;
  int k = (dx + 1) * 3 + dz + 1;

  // Presses made while busy wait a few steps for the hero to be free.
  if (nuevo & acciones) {
    h.cola = nuevo & acciones;
    h.margen = 12;
  }
  if (h.margen == 0) h.cola = 0;

  if (h.aire > 0) {
    h.aire = h.aire - 1;
    if (h.accion == AccionHeroe::picado) {
      double q = 1 - h.aire / 12;
      h.y = valor(h.alturaPicado) * (1 - q * q);
    } else {
      h.y = 1.48 * trig::seno((pi * h.aire) / 43);
    }
  }

  if (h.accion != AccionHeroe::ninguna && h.accion != AccionHeroe::tensar) {
    h.f = h.f + 1;
    if (h.f >= h.largo) iniciar(h, AccionHeroe::ninguna);
  }

  rodarSiPide(d, h, mueve, k);
  if (h.accion == AccionHeroe::ninguna) decidir(d, h, e, nuevo);
  if (h.enfriar && *h.enfriar > 0) h.enfriar = *h.enfriar - 1;

  // The action as it stands now rules the rest of the step.
  AccionHeroe A = h.accion;
  h.vel = 0;
  switch (A) {
    case AccionHeroe::ninguna:
      break;
    case AccionHeroe::tensar:
      tensar(d, h, e);
      break;
    case AccionHeroe::paso:
      mover(h, valor(h.direccion), js::maximo(0, 1 - h.f / 23) * 0.199);
      break;
    case AccionHeroe::herida:
    case AccionHeroe::rota:
      mover(h, valor(h.direccion), 0.135 * js::maximo(0, 1 - h.f / 12));
      break;
    default:
      acometer(d, h, A);
  }

  if (mueve && (A == AccionHeroe::ninguna || A == AccionHeroe::tensar)) {
    h.vel = h.cubre > 0 || A == AccionHeroe::tensar ? 0.43 : 1;
    caminar(h, k);
    h.paso = h.paso + h.vel * 0.254;
  }

  if (h.recarga == 0 && A == AccionHeroe::ninguna && h.cubre == 0) d.energia = d.energia + 0.8;
}

}  // namespace varnoth::reglas::detalle
