// The temple of the conquered altars, built piece by piece on its own clock,
// and where the altars' rings stand on the running board.
import { limitar, type Partida } from "../maze";
import type { Posicion } from "./heroe";
import { movimientoReducido } from "./movimiento";
import { anillos, erigir, maqueta, piezasOlimpo, type Maqueta } from "./templo";

export class ObraDelTemplo {
  readonly modelo: Maqueta = maqueta();
  iniciales = 0;
  total = 0;
  piezas = 0;
  objetivo = 0;
  construccion = 0;
  anillos: Posicion[] = [];

  /** A new game: its temple stands as far as its conquered altars reach. */
  preparar(partida: Partida): void {
    const t = partida.tablero;
    this.iniciales = t.altares.includes(t.salida) ? 1 : 0;
    this.total = t.altares.length - this.iniciales;
    this.piezas = this.objetivo = piezasOlimpo(partida.encendidos.size - this.iniciales, this.total);
    this.construccion = 0;
    this.anillos =
      t.original && partida.opciones.altares === 4
        ? anillos.map((a) => ({ ...a }))
        : t.altares.map((id) => {
            const punto = partida.puntos.get(id);
            return { x: punto?.x ?? 0, y: punto?.y ?? 0 };
          });
  }

  /** A build is running on its own clock. */
  get construyendo(): boolean {
    return this.piezas !== this.objetivo;
  }

  // The temple builds toward the pieces of the conquered altars; an altar
  // conquered mid-build waits for the running build to end.
  dibujar(v: CanvasRenderingContext2D, partida: Partida, t: number, pulso: number): void {
    const ahora = performance.now();
    const meta = piezasOlimpo(partida.encendidos.size - this.iniciales, this.total);
    if (this.piezas === this.objetivo && meta !== this.objetivo) {
      this.objetivo = meta;
      this.construccion = ahora;
    }
    const duracion = 750 + 145 * (this.objetivo - this.piezas);
    const u = movimientoReducido() || this.piezas === this.objetivo ? 1 : limitar((ahora - this.construccion) / duracion);
    v.save();
    v.globalCompositeOperation = "source-over";
    erigir(v, partida, this.modelo, t, pulso, this.piezas, this.objetivo, u);
    v.restore();
    if (u === 1) this.piezas = this.objetivo;
  }
}
