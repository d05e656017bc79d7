// The world transform of every joint and part of a posed rig.
import { componer, matriz, multiplicar, aplicar, type Matriz } from "../arena/matriz";
import type { Pose } from "./poses";
import type { Rig } from "./rig";

export interface Mundo {
  juntas: Matriz[];
  piezas: Matriz[];
  local: Matriz[];
}

const temporal = matriz();

/** Room for one rig's matrices; the part matrices' local halves are fixed. */
export function nuevoMundo(rig: Rig): Mundo {
  return {
    juntas: rig.articulaciones.map(() => matriz()),
    piezas: rig.piezas.map(() => matriz()),
    local: rig.piezas.map((p) =>
      componer(matriz(), p.pos[0], p.pos[1], p.pos[2], p.giro[0], p.giro[1], p.giro[2], "xyz", p.escala[0], p.escala[1], p.escala[2]),
    ),
  };
}

/** Joint matrices from the pose (parents come before children in the rig). */
export function situar(rig: Rig, pose: Pose, w: Mundo): Mundo {
  const a = rig.articulaciones;
  for (let j = 0; j < a.length; j++) {
    const art = a[j]!;
    let x = pose.pos[3 * j]!,
      y = pose.pos[3 * j + 1]!,
      z = pose.pos[3 * j + 2]!;
    if (Number.isNaN(x)) x = art.pivote[0];
    if (Number.isNaN(y)) y = art.pivote[1];
    if (Number.isNaN(z)) z = art.pivote[2];
    componer(temporal, x, y, z, pose.giro[3 * j]!, pose.giro[3 * j + 1]!, pose.giro[3 * j + 2]!, art.orden);
    if (art.padre < 0) w.juntas[j]!.set(temporal);
    else multiplicar(w.juntas[j]!, w.juntas[art.padre]!, temporal);
  }
  for (let i = 0; i < rig.piezas.length; i++) multiplicar(w.piezas[i]!, w.juntas[rig.piezas[i]!.articulacion]!, w.local[i]!);
  return w;
}

/** A point given in a joint's own space, in the arena. */
export function puntoEn(w: Mundo, junta: number, x: number, y: number, z: number, out: Float64Array, o = 0): Float64Array {
  aplicar(w.juntas[junta]!, x, y, z, out, o);
  return out;
}
