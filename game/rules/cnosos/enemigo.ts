// The minotaur's part of a step: stalking, attacks and their follow-ups.
import { artes, esArte, type NombreArte } from "./tablas";
import type { DueloCnosos } from "./registro";
import { apuntar, desplazar, limitar, medida, medirDistancia, redondear, sortear } from "./calculo";
import { emitir, postura } from "./comunes";
import { herir } from "./herir";

const LEJOS: readonly NombreArte[] = ["cuernos", "salto", "cuernos"];
const FURIOSO: readonly NombreArte[] = ["vuelta", "barrido", "sismo", "hacha", "barrido", "salto"];
const SERENO: readonly NombreArte[] = ["hacha", "barrido", "vuelta", "sismo", "hacha"];

// The fighters' distance as the minotaur's step begins, read by the helpers
// below instead of passed to them: a double argument is boxed on the heap
// whenever V8 does not inline the call.
const alcance = new Float64Array(1);

/** Aims and starts an attack. */
export function preparar(d: DueloCnosos, X: NombreArte): void {
  const b = d.b;
  const h = d.h;
  const fila = artes[X];
  b.ultima = X;
  apuntar(b, h);
  b.tx = h.x;
  b.tz = h.z;
  b.ox = b.x;
  b.oz = b.z;
  b.inicio = d.furioso ? redondear(fila[0] * 0.79) : fila[0];
  b.activo = fila[1];
  postura(b, X, b.inicio + fila[1] + fila[2]);
  emitir(d, X === "cuernos" || X === "salto" ? "rugido" : "alerta", b, 0);
}

/** Draws the next attack, never the same as the last one. */
function elegir(d: DueloCnosos): void {
  const b = d.b;
  const r = alcance[0];
  const lista = r > 2.64 ? LEJOS : d.furioso ? FURIOSO : SERENO;
  let quedan = 0;
  for (let i = 0; i < lista.length; i++) if (lista[i] !== b.ultima) quedan++;
  // The draw is made even when an override below decides.
  sortear(d);
  let k = Math.floor(medida[0] * quedan);
  let X: NombreArte = lista[0];
  for (let i = 0; i < lista.length; i++) {
    if (lista[i] === b.ultima) continue;
    if (k === 0) {
      X = lista[i];
      break;
    }
    k--;
  }
  if (d.orden === 0) X = "cuernos";
  else if (d.h.cubre > 34 && r < 3)
    X = "sismo"; // punishes a long guard
  else if (r < 1.5 && d.h.accion === "tensar") X = "barrido";
  preparar(d, X);
  d.orden = d.orden + 1;
}

function acechar(d: DueloCnosos): boolean {
  const b = d.b;
  const r = alcance[0];
  apuntar(b, d.h);
  if (b.f >= b.largo || (d.orden > 0 && b.f > 12 && r < 1.65)) {
    elegir(d);
    return true;
  }
  // Before the first attack it waits at a distance instead of closing in.
  let v = d.orden === 0 && r < 3.15 ? 0 : r > 2.1 ? 0.034 : r < 1.63 ? -0.013 : 0.003;
  if (d.furioso) v = v * 1.5;
  medida[0] = b.a;
  medida[1] = v;
  desplazar(b);
  medida[0] = b.a + Math.PI / 2;
  medida[1] = 0.013 * b.rumbo;
  desplazar(b);
  b.vel = Math.abs(v) * 20 + 0.15;
  return false;
}

function embestir(d: DueloCnosos, X: NombreArte): void {
  const b = d.b;
  const u = b.f - (b.inicio as number);
  if (u < -20) {
    // It keeps aiming until 20 steps before the impact.
    apuntar(b, d.h);
    b.tx = d.h.x;
    b.tz = d.h.z;
  }
  if (X === "salto" && u >= -20 && u <= 0) {
    const q = (u + 20) / 20;
    const ox = b.ox as number;
    const oz = b.oz as number;
    b.x = ox + ((b.tx as number) - ox) * q;
    b.z = oz + ((b.tz as number) - oz) * q;
  }
  if (u === 0) emitir(d, X === "sismo" || X === "salto" ? "temblor" : "aire", b, 0);
  if (u >= 0 && u < (b.activo as number)) {
    if (X === "cuernos") {
      medida[0] = b.a;
      medida[1] = 0.207;
      desplazar(b);
      b.vel = 2.3;
      const borde = limitar(b);
      herir(d, X);
      if (borde && b.accion === "cuernos") {
        emitir(d, "muro", b, 0);
        postura(b, "aturdido", b.golpe ? 38 : 68);
        d.parar = 4;
      }
    } else {
      if (X === "hacha" || X === "barrido") {
        medida[0] = b.a;
        medida[1] = 0.046;
        desplazar(b);
      }
      herir(d, X);
    }
  }
}

export function enemigo(d: DueloCnosos): void {
  const b = d.b;
  medirDistancia(d.h, b);
  const r = medida[0];
  alcance[0] = r;
  const X = b.accion;
  b.f = b.f + 1;
  b.vel = 0;
  if (X === "acecho") {
    if (acechar(d)) return;
  } else if (esArte(X)) {
    embestir(d, X);
  } else if (X === "furia" && b.f === 26) {
    emitir(d, "temblor", b, 0);
  }
  if (b.f >= b.largo) {
    if (X === "barrido" && r < 2.7) {
      preparar(d, d.furioso ? "vuelta" : "hacha");
      return;
    }
    sortear(d);
    b.rumbo = medida[0] < 0.5 ? 1 : -1;
    sortear(d);
    postura(b, "acecho", (d.furioso ? 16 : 30) + Math.floor(medida[0] * 18));
  }
  b.paso = b.paso + b.vel * 0.18;
}
