// One step (or none) for every minotaur, in the round's order.
import type { PlanBestia } from "../caceria/tipos";
import { campo, lejania, LEJOS } from "./estado";
import type { Campo } from "./memoria";
import { cercania, distanciaRejilla, type HeroeRonda, type Ronda } from "./contexto";

/** Whether the corridor that starts at v, seen from p, runs into a reserved point within 7 points. */
function ocupadoDelante(r: Ronda, reservados: ReadonlySet<number>, p: number, v: number): boolean {
  const { grado, salidas } = r.e;
  let atras = p;
  let punto = v;
  for (let k = 0; k < 7; k++) {
    if (reservados.has(punto)) return true;
    if (grado[punto] !== 2) return false;
    let siguiente = salidas[punto * 4]!;
    if (siguiente === atras) siguiente = salidas[punto * 4 + 1]!;
    atras = punto;
    punto = siguiente;
  }
  return false;
}

/** A chaser does not cut in front of another hero on its way to its own. */
function estorbaOtroHeroe(r: Ronda, plan: PlanBestia, p: number, v: number, d: Campo): boolean {
  return r.heroes.some((o) => {
    if (o.id === plan.heroe) return false;
    const av = lejania(r.e, o.d, v);
    return av < 4 && av < lejania(r.e, o.d, p) && av < lejania(r.e, d, v);
  });
}

function agolpamiento(r: Ronda, plan: PlanBestia, v: number, persigue: boolean): number {
  let costo = 0;
  const ancho = r.e.ancho;
  r.bestias.forEach((q, j) => {
    if (j === plan.i) return;
    const g = distanciaRejilla(ancho, v, q);
    if (g <= 4) costo += (5 - g) * (persigue ? 1 : 3);
    if (!persigue) {
      if (g <= 2) costo += 18;
      if (v === r.planes[j]?.anterior) costo += 8;
    }
  });
  return costo;
}

function costoAcecho(r: Ronda, reservados: ReadonlySet<number>, plan: PlanBestia, p: number, v: number, previo: number, d: Campo): number {
  const { grado } = r.e;
  const cerca = cercania(r, v);
  let costo = 4 * lejania(r.e, d, v);
  if (v === plan.anterior) costo += 6;
  if (v === p) costo += 3;
  if (cerca < 5) costo += (5 - cerca) * 28;
  if (cerca <= 6 && grado[p]! >= 3 && grado[v] === 2 && v !== p && cerca > previo && ocupadoDelante(r, reservados, p, v)) {
    costo += 8;
  }
  if (r.especiales.has(v)) costo += v === p ? 21 : 3;
  if (grado[v] === 1) costo += 6;
  return costo;
}

/** The point the plan's minotaur goes to from p. */
function paso(r: Ronda, reservados: ReadonlySet<number>, plan: PlanBestia, p: number): number {
  const persigue = plan.rol === "perseguir";
  const d = campo(r.e, plan.meta, r.capacidad);
  const previo = cercania(r, p);
  const { grado, salidas } = r.e;
  let elegido = p;
  let menor = Infinity;
  const total = p >= 0 && p < grado.length ? grado[p]! : 0;
  for (let k = -1; k < total; k++) {
    const v = k < 0 ? p : salidas[p * 4 + k]!;
    if (k >= 0 && reservados.has(v)) continue;
    if (persigue) {
      if (estorbaOtroHeroe(r, plan, p, v, d)) continue;
    } else {
      const cerca = cercania(r, v);
      if (cerca < 5 && cerca < previo) continue;
      if (k >= 0 && cerca <= previo && ocupadoDelante(r, reservados, p, v)) continue;
    }
    let costo = agolpamiento(r, plan, v, persigue);
    if (persigue) {
      if (cercania(r, v) === 0) return v;
      costo += 14 * lejania(r.e, d, v);
    } else {
      costo += costoAcecho(r, reservados, plan, p, v, previo, d);
    }
    if (costo < menor) {
      menor = costo;
      elegido = v;
    }
  }
  return elegido;
}

/**
 * Moves the minotaurs one after another. Returns the hero a minotaur stepped
 * onto (with the point it came from), which ends the round, or the nearest
 * distance between minotaurs and heroes after everybody moved.
 */
export function moverBestias(r: Ronda): { atrapado: HeroeRonda; desde: number } | { cercania: number } {
  const inicio = r.bestias.slice();
  const reservados = new Set(inicio);
  let menor = LEJOS;
  for (const plan of r.orden) {
    const p = inicio[plan.i]!;
    const v = paso(r, reservados, plan, p);
    if (v !== p) plan.anterior = p;
    else plan.hasta = r.turno;
    r.e.memoria[plan.i] = plan;
    reservados.add(v);
    r.bestias[plan.i] = v;
    menor = Math.min(menor, cercania(r, v));
    const atrapado = r.heroes.find((h) => h.pos === v);
    if (atrapado) return { atrapado, desde: p };
  }
  return { cercania: menor };
}
