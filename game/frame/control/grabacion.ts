// The last seconds of a single-player fight: up to 14 fragments, each a full
// snapshot of the record every 30 steps and the input words after it.
import type { DueloCnosos } from "../../rules";
import { clonarDuelo, copiarDuelo } from "./copia";

export const maximoFragmentos = 14;
export const pasosPorFragmento = 30;

export interface Fragmento {
  inicio: DueloCnosos;
  /** The step of the snapshot (its `t`). */
  desde: number;
  teclas: Uint16Array;
  n: number;
}

export class Grabacion {
  /** The duel record being recorded, or null. */
  origen: DueloCnosos | null = null;
  private readonly anillo: Fragmento[] = [];
  private primero = 0;
  cuantos = 0;

  descartar(): void {
    this.origen = null;
    this.cuantos = 0;
    this.primero = 0;
  }

  /** The k-th kept fragment, oldest first. */
  fragmento(k: number): Fragmento {
    return this.anillo[(this.primero + k) % maximoFragmentos]!;
  }

  /** Records the word about to be applied to `d`'s next step. */
  recordar(d: DueloCnosos, palabra: number): void {
    if (d !== this.origen) {
      this.origen = d;
      this.cuantos = 0;
      this.primero = 0;
    }
    if (this.cuantos === 0 || d.t % pasosPorFragmento === 0) this.abrir(d);
    const f = this.fragmento(this.cuantos - 1);
    if (f.n < f.teclas.length) f.teclas[f.n++] = palabra;
  }

  private abrir(d: DueloCnosos): void {
    let f: Fragmento;
    if (this.cuantos < maximoFragmentos) {
      const lugar = (this.primero + this.cuantos) % maximoFragmentos;
      f = this.anillo[lugar] ?? (this.anillo[lugar] = { inicio: clonarDuelo(d), desde: d.t, teclas: new Uint16Array(pasosPorFragmento), n: 0 });
      this.cuantos++;
    } else {
      // the oldest slot becomes the newest
      f = this.anillo[this.primero]!;
      this.primero = (this.primero + 1) % maximoFragmentos;
    }
    copiarDuelo(f.inicio, d);
    f.desde = d.t;
    f.n = 0;
  }

  /** The fragment whose steps hold `paso` (first step ≤ paso ≤ first step + words), or null. */
  buscar(paso: number): Fragmento | null {
    for (let k = this.cuantos - 1; k >= 0; k--) {
      const f = this.fragmento(k);
      if (f.desde <= paso && paso <= f.desde + f.n) return f;
    }
    return null;
  }
}
