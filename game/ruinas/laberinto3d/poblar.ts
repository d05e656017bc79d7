// Turns the placements around the hero into the batched meshes, one per
// surface kind, and the flames into sprites: all a step's rebuild does
// besides finding the reach.
import { Group, Sprite, type SpriteMaterial } from "three";
import type { Lote, Pieza } from "./lote";
import type { Tipo } from "./modelos";
import type { Obra } from "./obra";

export interface Llamas {
  naranja: SpriteMaterial;
  azul: SpriteMaterial;
}

/** Refills every batch and the flame group from `obra`. */
export function poblar(
  lotes: ReadonlyMap<Tipo, Lote>,
  grupoLlamas: Group,
  obra: Obra,
  piezas: (clave: string) => ReadonlyMap<Tipo, Pieza>,
  llamas: Llamas,
): void {
  for (const l of lotes.values()) l.vaciar();
  grupoLlamas.clear();
  for (const lista of [obra.suelos, obra.piezas]) {
    for (const c of lista) {
      for (const [tipo, pieza] of piezas(c.clave)) lotes.get(tipo)?.agregar(pieza, c.x, c.y, c.z, c.giro);
    }
  }
  for (const l of lotes.values()) l.cerrar();
  for (const l of obra.llamas) {
    const s = new Sprite(l.azul ? llamas.azul : llamas.naranja);
    s.position.set(l.x, l.y, l.z);
    s.scale.set(l.alto * 0.62, l.alto, 1);
    grupoLlamas.add(s);
  }
}
