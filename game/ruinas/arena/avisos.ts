// The ground warnings of a minotaur attack: the danger disc for the ground
// attacks and the leap, the lane for the charge. Pure.
import type { DueloCnosos } from "../../rules";
import type { Aviso } from "./respaldo";

export function nuevosAvisos(): Aviso[] {
  return [0, 1].map(() => ({ disco: true, x: 0, z: 0, radio: 0, anillo: 0, lado: false, a: 0, opacidad: 0 }));
}

const radios: Readonly<Record<string, number>> = Object.freeze({ sismo: 3.34, salto: 1.92, vuelta: 2.96 });

/** Fills the warnings shown now; returns how many. */
export function avisosDe(d: DueloCnosos, T: number, out: Aviso[]): number {
  const b = d.b;
  if (d.modo !== "lucha" || d.fin > 0) return 0;
  const inicio = b.inicio ?? 0;
  const u = b.f - inicio;
  if (u >= 9) return 0;
  const p = b.f < inicio && inicio > 0 ? b.f / inicio : 0;
  let n = 0;
  const radio = Object.prototype.hasOwnProperty.call(radios, b.accion) ? radios[b.accion]! : 0;
  if (radio > 0) {
    const a = out[n++]!;
    a.disco = true;
    a.lado = false;
    a.x = b.accion === "salto" ? (b.tx ?? b.x) : b.x;
    a.z = b.accion === "salto" ? (b.tz ?? b.z) : b.z;
    a.radio = radio;
    a.anillo = radio * (1 + Math.max(0, u) * 0.021);
    a.opacidad = 0.18 + 0.19 * p + 0.052 * Math.sin(24 * T);
  }
  if (b.accion === "cuernos" && b.f < inicio) {
    const a = out[n++]!;
    a.disco = false;
    a.lado = true;
    a.x = b.x;
    a.z = b.z;
    a.a = b.a;
    a.opacidad = 0.18 + 0.19 * p + 0.052 * Math.sin(24 * T);
  }
  return n;
}
