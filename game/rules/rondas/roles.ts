// Who does what this round: one chaser per hero (or group of heroes), guards
// for unlit altars, and every other minotaur prowls around a hero.
import type { PlanBestia, RolBestia } from "../caceria/tipos";
import { lejania } from "./estado";
import { cercania, distanciaRejilla, type HeroeRonda, type Ronda } from "./contexto";
import { destino } from "./destino";

function conservaMeta(r: Ronda, previo: PlanBestia, pos: number, rol: RolBestia, h: HeroeRonda): boolean {
  return previo.meta !== pos && previo.hasta > r.turno && cercania(r, previo.meta) >= 4 && (rol !== "rondar" || lejania(r.e, h.d, previo.meta) <= 12);
}

function asignar(r: Ronda, i: number, rol: RolBestia, h: HeroeRonda, ancla: number): void {
  const pos = r.bestias[i]!;
  const previo = r.e.memoria[i];
  const repetir = previo !== undefined && previo.rol === rol && previo.heroe === h.id && (rol !== "vigilar" || previo.ancla === ancla);
  let meta: number;
  if (rol === "perseguir") meta = h.pos;
  else if (repetir && conservaMeta(r, previo!, pos, rol, h)) meta = previo!.meta;
  else meta = destino(r, i, pos, rol, h, ancla);
  if (rol !== "perseguir") r.prohibidos.add(meta);
  const plan: PlanBestia = {
    i,
    rol,
    heroe: h.id,
    ancla,
    meta,
    anterior: previo ? previo.anterior : null,
    hasta: repetir && meta === previo!.meta ? previo!.hasta : r.turno + 7 + (i % 4),
  };
  r.planes[i] = plan;
  r.orden.push(plan);
}

function libre(r: Ronda, i: number): boolean {
  return r.planes[i] === undefined;
}

function perseguidores(r: Ronda): void {
  const propuestas: { i: number; h: HeroeRonda; d: number; costo: number }[] = [];
  r.bestias.forEach((p, i) => {
    const previo = r.e.memoria[i];
    for (const h of r.heroes) {
      const d = lejania(r.e, h.d, p);
      const insiste = previo?.rol === "perseguir" && previo.heroe === h.id && d > 5;
      propuestas.push({ i, h, d, costo: insiste ? d - 2 : d });
    }
  });
  // Array sort is stable: equal pairs keep the heroes' order.
  propuestas.sort((a, b) => a.costo - b.costo || a.i - b.i);
  const atendidos: HeroeRonda[] = [];
  for (const { i, h, d } of propuestas) {
    if (!libre(r, i)) continue;
    if (atendidos.some((a) => lejania(r.e, a.d, h.pos) < 7)) continue;
    // A hero on the move now and then sees his chaser circle instead of closing in.
    const rodea = h.movio && d >= 7 && d <= 15 && (r.turno + 5 * i) % 17 >= 13;
    asignar(r, i, rodea ? "rondar" : "perseguir", h, h.pos);
    atendidos.push(h);
  }
}

function guardias(r: Ronda, pendientes: number[]): void {
  const ancho = r.e.ancho;
  const libres = () => r.bestias.map((_, i) => i).filter((i) => libre(r, i));
  const veces = Math.min(pendientes.length, Math.ceil(libres().length / 2));
  const guardados = new Set<number>();
  for (let k = 0; k < veces; k++) {
    let mejor = Infinity;
    let eleccion: { i: number; a: number; h: HeroeRonda } | null = null;
    const disponibles = libres();
    for (const a of pendientes) {
      if (guardados.has(a)) continue;
      let h = r.heroes[0]!;
      for (const otro of r.heroes) if (lejania(r.e, otro.d, a) < lejania(r.e, h.d, a)) h = otro;
      const alAltar = lejania(r.e, h.d, a);
      for (const i of disponibles) {
        const previo = r.e.memoria[i];
        let costo = alAltar + 0.65 * distanciaRejilla(ancho, a, r.bestias[i]!);
        if (previo?.rol === "vigilar" && previo.ancla === a) costo -= 6;
        if (costo < mejor) {
          mejor = costo;
          eleccion = { i, a, h };
        }
      }
    }
    if (!eleccion) break;
    guardados.add(eleccion.a);
    asignar(r, eleccion.i, "vigilar", eleccion.h, eleccion.a);
  }
}

function patrullas(r: Ronda): void {
  let disponibles: HeroeRonda[] = [];
  r.bestias.forEach((p, i) => {
    if (!libre(r, i)) return;
    if (disponibles.length === 0) disponibles = [...r.heroes];
    const previo = r.e.memoria[i];
    let mejor = disponibles[0]!;
    let menor = Infinity;
    for (const h of disponibles) {
      const costo = lejania(r.e, h.d, p) - (previo?.heroe === h.id ? 5 : 0);
      if (costo < menor) {
        menor = costo;
        mejor = h;
      }
    }
    disponibles.splice(disponibles.indexOf(mejor), 1);
    asignar(r, i, "rondar", mejor, mejor.pos);
  });
}

/** Fills `r.orden` with the round's plans: chasers, then guards, then patrols. */
export function repartirRoles(r: Ronda, pendientes: number[]): void {
  perseguidores(r);
  guardias(r, pendientes);
  patrullas(r);
}
