// Seeded placement of the shields and minotaurs of a new hunt.
import { aleatorio, type Azar } from "../azar";
import { recorrer } from "./busqueda";
import { cantidades, cazaNueva } from "./nueva";
import { rejillaDe } from "./rejilla";
import type { Caza, OpcionesCaza, PlanoCaza, TableroCaza } from "./tipos";

// A point not yet near any minotaur.
const SIN_VECINO = 32767;

/** Takes a point of `libres` that passes the filter (one draw), or the last one (no draw). */
function elegir(libres: number[], azar: Azar, filtro: (p: number) => boolean): number | undefined {
  if (libres.length === 0) return undefined;
  const validos = libres.filter(filtro);
  const elegido = validos.length > 0 ? validos[Math.floor(azar() * validos.length)]! : libres[libres.length - 1]!;
  libres.splice(libres.indexOf(elegido), 1);
  return elegido;
}

export function crear(t: TableroCaza, plano: PlanoCaza, semilla: number, opciones?: OpcionesCaza): Caza {
  const r = rejillaDe(t, plano);
  const quiere = cantidades(opciones);
  const azar = aleatorio(semilla);
  const desdeSalida = recorrer(r, t?.salida);
  const d = desdeSalida.d;
  const apartados = new Set<number>([t?.centro, t?.salida, ...(Array.isArray(t?.altares) ? t.altares : [])]);
  const libres = desdeSalida.ids.filter((p) => !apartados.has(p));
  const largo = libres.length > 0 ? d[libres[libres.length - 1]!]! : 0;
  const objetivo = Math.min(13, Math.max(4, Math.round(largo * 0.24)));

  const espadas: number[] = [];
  const bestias: number[] = [];
  if (quiere.espadas > 0) {
    const primera = elegir(libres, azar, (p) => Math.abs(d[p]! - objetivo) <= 1);
    if (primera !== undefined) espadas.push(primera);
  }
  // Minotaurs start beyond the first shield so the hero can arm before a meeting.
  const umbral = espadas.length > 0 ? d[espadas[0]!]! : 2;
  const dispersion = new Int16Array(r.suelo.length).fill(SIN_VECINO);
  for (let k = 0; k < quiere.minotauros && libres.length > 0; k++) {
    const lejos = Math.max(largo * (k === 0 ? 0.64 : 0.4), objetivo + 3);
    let mejor = -Infinity;
    let ganador = -1;
    for (const p of libres) {
      if (d[p]! <= umbral) continue;
      const puntaje = Math.min(80, dispersion[p]!) + azar() * 2 + (d[p]! >= lejos ? 5 : 0);
      if (puntaje > mejor) {
        mejor = puntaje;
        ganador = p;
      }
    }
    const bestia = elegir(libres, azar, (p) => p === ganador);
    if (bestia === undefined) break;
    bestias.push(bestia);
    if (k + 1 < quiere.minotauros) {
      const desdeBestia = recorrer(r, bestia).d;
      for (const p of libres) {
        const paso = desdeBestia[p]!;
        if (paso >= 0 && paso < dispersion[p]!) dispersion[p] = paso;
      }
    }
  }
  for (let k = 1; k < quiere.espadas; k++) {
    const espada = elegir(libres, azar, (p) => d[p]! > 3);
    if (espada === undefined) break;
    espadas.push(espada);
  }
  return cazaNueva(espadas, bestias);
}
