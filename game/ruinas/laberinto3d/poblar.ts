// Turns the placements around the hero into the floor batch, the instanced
// models and the flames: all a step's rebuild does besides finding the reach.
import type { Group, Object3D } from "three";
import type { Ejemplares } from "./ejemplares";
import type { Lote, Pieza } from "./lote";
import type { Llama, Obra } from "./obra";

/** Makes (or reuses) the objects of one flame: its quad and its glow. */
export type HacerLlama = (l: Llama, k: number) => readonly Object3D[];

export function poblar(
  suelo: Lote,
  ejemplares: Ejemplares,
  grupoLlamas: Group,
  obra: Obra,
  pieza: (clave: string) => Pieza,
  llama: HacerLlama,
): void {
  suelo.vaciar();
  for (const c of obra.suelos) suelo.agregar(pieza(c.clave), c.x, c.y, c.z, c.giro);
  suelo.cerrar();
  ejemplares.vaciar();
  for (const c of obra.piezas) ejemplares.agregar(c.clave, c.x, c.y, c.z, c.giro);
  ejemplares.todas();
  grupoLlamas.clear();
  obra.llamas.forEach((l, k) => grupoLlamas.add(...llama(l, k)));
}
