// Choosing the point a prowling or guarding minotaur heads for.
import type { RolBestia } from "../caceria/tipos";
import { lejania, sellar } from "./estado";
import { cercania, type HeroeRonda, type Ronda } from "./contexto";

/**
 * Searches around the anchor for a well-connected point at the preferred
 * depth, away from heroes and from every point already taken this round.
 */
export function destino(r: Ronda, i: number, desde: number, rol: RolBestia, h: HeroeRonda, ancla: number): number {
  const { e, turno } = r;
  if (ancla < 0 || ancla >= e.grado.length) return desde;
  const vigilar = rol === "vigilar";
  const radio = vigilar ? 5 : 11;
  const peso = vigilar ? 3 : 6 + ((i + turno) % 4);
  const alAncla = lejania(r.e, h.d, ancla);
  const sello = sellar(e);
  const { marca, nivel, cola, grado, salidas } = e;
  marca[ancla] = sello;
  nivel[ancla] = 0;
  cola[0] = ancla;
  let fin = 1;
  let mejor = -Infinity;
  let elegido = desde;
  for (let cabeza = 0; cabeza < fin; cabeza++) {
    const p = cola[cabeza]!;
    const n = nivel[p]!;
    if (n >= 2 && grado[p] !== 1 && p !== desde && p !== r.centro && !r.prohibidos.has(p)) {
      const cerca = cercania(r, p);
      if (cerca >= 5) {
        // Summed in the written order so every machine rounds alike.
        let puntaje = grado[p]! * 2 - Math.abs(n - peso) * 1.5;
        if (vigilar) puntaje += Math.min(5, alAncla - lejania(r.e, h.d, p));
        puntaje += ((p * 13 + i * 3 + turno * 7) % 17) * 0.11;
        if (puntaje > mejor) {
          mejor = puntaje;
          elegido = p;
        }
      }
    }
    if (n >= radio) continue;
    for (let k = p * 4, tope = k + grado[p]!; k < tope; k++) {
      const v = salidas[k]!;
      if (marca[v] === sello) continue;
      marca[v] = sello;
      nivel[v] = n + 1;
      cola[fin++] = v;
    }
  }
  return elegido;
}
