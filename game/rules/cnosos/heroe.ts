// The hero's part of a step: input, buffer, actions, walking and stamina.
import { ataques, teclas, type AccionHeroe, type Golpe } from "./tablas";
import type { DueloCnosos, HeroeCnosos } from "./registro";
import { apuntar, desplazar, medida, medirDistancia, rumboHacia } from "./calculo";
import { emitir, iniciar } from "./comunes";
import { golpear } from "./golpear";
import { arcoTangente2, coseno, seno, senoYCosenoEnTrig, trig } from "./trigonometria";

const { izq, der, arriba, abajo, corte, fuerte, guardia, rodar, salto, rayo } = teclas;
const ACCIONES = rodar | corte | fuerte | salto | rayo;

// The eight walking headings, indexed by (dx + 1) × 3 + (dz + 1), with their
// sines and cosines: the same bits as computing them every step, for less.
const RUMBOS: readonly number[] = Array.from({ length: 9 }, (_, k) => arcoTangente2(Math.floor(k / 3) - 1, (k % 3) - 1));
const SENOS = RUMBOS.map((a) => seno(a));
const COSENOS = RUMBOS.map((a) => coseno(a));

/** One walking step along RUMBOS[k] at the hero's speed. */
function caminar(h: HeroeCnosos, k: number): void {
  const v = h.vel * 0.081;
  h.x = h.x + SENOS[k] * v;
  h.z = h.z + COSENOS[k] * v;
}

/** Cuts, thrusts and the counter can be cut short by a roll after contact. */
function cancelable(h: HeroeCnosos): boolean {
  const a = h.accion;
  return (a === "tajo" || a === "reves" || a === "remate" || a === "estocada" || a === "contra") && h.f > ataques[a][1] + 2;
}

/** k indexes RUMBOS: the heading of the keys held. */
function rodarSiPide(d: DueloCnosos, h: HeroeCnosos, mueve: boolean, k: number): void {
  if (!(h.accion === "" || h.accion === "tensar" || cancelable(h))) return;
  if (!(h.cola & rodar) || d.energia < 23 || h.aire !== 0) return;
  iniciar(h, "paso");
  h.cola = 0;
  h.inv = 17;
  d.energia = d.energia - 23;
  h.recarga = 23;
  h.direccion = mueve ? RUMBOS[k] : rumboHacia(d.b, h);
  emitir(d, "evadir", h, 0);
}

function elegirGolpe(h: HeroeCnosos): AccionHeroe {
  if (h.replica > 0) return "contra";
  if (h.aire > 0) return "picado";
  if (h.cola & fuerte) return "tensar";
  if (h.hilo === 0) return "tajo";
  if (h.cadena === 1) return "reves";
  if (h.cadena === 2) return "remate";
  return "tajo";
}

function atacar(d: DueloCnosos, h: HeroeCnosos): void {
  const m = elegirGolpe(h);
  const coste = m === "tensar" ? 20 : 9;
  if (d.energia < coste) {
    emitir(d, "fatiga", h, 0);
    return;
  }
  iniciar(h, m);
  d.energia = d.energia - coste;
  h.recarga = 17;
  h.cadena = m === "tajo" ? 1 : m === "reves" ? 2 : 0;
  h.hilo = 44;
  h.replica = 0;
  if (m === "picado") {
    h.alturaPicado = h.y;
    h.aire = 12;
  } else if (m === "contra") {
    h.inv = 22;
  }
  emitir(d, m === "tensar" ? "cargar" : "filo", h, 0);
}

/** What an idle hero does with the buffered keys and the guard. */
function decidir(d: DueloCnosos, h: HeroeCnosos, e: number, nuevo: number): void {
  if (!(e & guardia)) {
    h.cubre = 0;
    h.parada = 0;
  }
  apuntar(h, d.b);
  if (h.cola & rayo && d.furia >= 100 && h.aire === 0) {
    iniciar(h, "trueno");
    d.furia = 0;
    h.inv = 63;
    emitir(d, "llamada", h, 0);
  } else if (h.cola & salto && h.aire === 0 && d.energia >= 12) {
    h.aire = 43;
    h.cubre = 0;
    d.energia = d.energia - 12;
    h.recarga = 15;
    emitir(d, "brinco", h, 0);
  } else if (h.cola & (corte | fuerte)) {
    atacar(d, h);
  } else if (e & guardia && h.aire === 0) {
    // Only a fresh press opens the perfect-parry window, and not too often.
    if (h.cubre === 0 && nuevo & guardia && !h.enfriar) {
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

function tensar(d: DueloCnosos, h: HeroeCnosos, e: number): void {
  apuntar(h, d.b);
  h.carga = h.carga + 1;
  if (!(e & fuerte) || h.carga >= 55) {
    iniciar(h, h.carga >= 28 ? "ciclón" : "estocada");
    emitir(d, "filo", h, 0);
  }
}

/** A striking move: close in until the contact step, then strike. */
function acometer(d: DueloCnosos, h: HeroeCnosos, m: Golpe): void {
  const contacto = ataques[m][1];
  if (h.f < contacto) {
    apuntar(h, d.b);
    medirDistancia(h, d.b);
    if (medida[0] > 1.31) {
      medida[0] = h.a;
      medida[1] = m === "contra" ? 0.164 : m === "tajo" || m === "reves" ? 0.081 : 0.104;
      desplazar(h);
    }
  } else if (h.f === contacto) {
    golpear(d, m);
  }
}

export function heroe(d: DueloCnosos, e: number): void {
  const h = d.h;
  const nuevo = e & ~h.prev;
  h.prev = e;
  if (h.inv > 0) h.inv = h.inv - 1;
  if (h.recarga > 0) h.recarga = h.recarga - 1;
  if (h.parada > 0) h.parada = h.parada - 1;
  if (h.replica > 0) h.replica = h.replica - 1;
  if (h.hilo > 0) h.hilo = h.hilo - 1;
  if (h.margen > 0) h.margen = h.margen - 1;

  const dx = (e & der ? 1 : 0) - (e & izq ? 1 : 0);
  const dz = (e & abajo ? 1 : 0) - (e & arriba ? 1 : 0);
  const mueve = dx !== 0 || dz !== 0;
  const k = (dx + 1) * 3 + dz + 1;

  // Presses made while busy wait a few steps for the hero to be free.
  if (nuevo & ACCIONES) {
    h.cola = nuevo & ACCIONES;
    h.margen = 12;
  }
  if (h.margen === 0) h.cola = 0;

  if (h.aire > 0) {
    h.aire = h.aire - 1;
    if (h.accion === "picado") {
      const q = 1 - h.aire / 12;
      h.y = (h.alturaPicado as number) * (1 - q * q);
    } else {
      trig[0] = (Math.PI * h.aire) / 43;
      senoYCosenoEnTrig();
      h.y = 1.48 * trig[0];
    }
  }

  if (h.accion !== "" && h.accion !== "tensar") {
    h.f = h.f + 1;
    if (h.f >= h.largo) iniciar(h, "");
  }

  rodarSiPide(d, h, mueve, k);
  if (h.accion === "") decidir(d, h, e, nuevo);
  if ((h.enfriar as number) > 0) h.enfriar = (h.enfriar as number) - 1;

  // The action as it stands now rules the rest of the step.
  const A = h.accion;
  h.vel = 0;
  switch (A) {
    case "":
      break;
    case "tensar":
      tensar(d, h, e);
      break;
    case "paso":
      medida[0] = h.direccion as number;
      medida[1] = Math.max(0, 1 - h.f / 23) * 0.199;
      desplazar(h);
      break;
    case "herida":
    case "rota":
      medida[0] = h.direccion as number;
      medida[1] = 0.135 * Math.max(0, 1 - h.f / 12);
      desplazar(h);
      break;
    default:
      acometer(d, h, A);
  }

  if (mueve && (A === "" || A === "tensar")) {
    h.vel = h.cubre > 0 || A === "tensar" ? 0.43 : 1;
    caminar(h, k);
    h.paso = h.paso + h.vel * 0.254;
  }

  if (h.recarga === 0 && A === "" && h.cubre === 0) d.energia = d.energia + 0.8;
}
