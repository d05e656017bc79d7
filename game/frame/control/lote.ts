// Duel input batches for the room: the binary layout, the local words not yet
// sent, and the queue of another hero's words waiting to be stepped.

/** Words per batch sent while fighting. */
export const palabrasPorLote = 6;
/** How far a watcher may lag behind the words received. */
export const retrasoMaximo = 12;
const cabecera = 8;

/** The local words not yet sent, with one buffer per batch length (nothing allocated while fighting). */
export class Lote {
  readonly palabras = new Uint16Array(palabrasPorLote);
  n = 0;
  private readonly mensajes = Array.from({ length: palabrasPorLote + 1 }, (_, k) => new Uint8Array(cabecera + 2 * k));

  poner(palabra: number): void {
    if (this.n < palabrasPorLote) this.palabras[this.n++] = palabra;
  }

  lleno(): boolean {
    return this.n >= palabrasPorLote;
  }

  /** The message for the words held, whose first word applied at step `t` − n; the batch is emptied. */
  cerrar(numero: number, t: number): Uint8Array {
    const n = this.n;
    const m = this.mensajes[n]!;
    escribirLote(m, numero, t - n, this.palabras, n);
    this.n = 0;
    return m;
  }
}

/** Writes the layout: byte 0 left for the room's round, 255, duel number, first step, words. */
export function escribirLote(m: Uint8Array, numero: number, t0: number, palabras: ArrayLike<number>, n: number): void {
  const v = new DataView(m.buffer, m.byteOffset, m.byteLength);
  m[0] = 0;
  m[1] = 255;
  v.setUint16(2, ((numero % 65536) + 65536) % 65536, true);
  v.setUint32(4, t0 >>> 0, true);
  for (let k = 0; k < n; k++) v.setUint16(cabecera + 2 * k, (palabras[k] ?? 0) & 0xffff, true);
}

/** The header of a received batch, or null when it is not one. */
export interface CabeceraLote {
  numero: number;
  t0: number;
  n: number;
}

export function leerLote(bytes: Uint8Array, destino: CabeceraLote): CabeceraLote | null {
  if (bytes.length < cabecera + 2 || bytes[1] !== 255 || (bytes.length - cabecera) % 2 !== 0) return null;
  const v = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  destino.numero = v.getUint16(2, true);
  destino.t0 = v.getUint32(4, true);
  destino.n = (bytes.length - cabecera) / 2;
  return destino;
}

export function palabraDeLote(bytes: Uint8Array, k: number): number {
  return bytes[cabecera + 2 * k]! | (bytes[cabecera + 2 * k + 1]! << 8);
}

/** Another hero's words in arrival order (a ring that grows only when a burst outruns it). */
export class Cola {
  private datos = new Uint16Array(64);
  private inicio = 0;
  largo = 0;

  poner(palabra: number): void {
    if (this.largo === this.datos.length) {
      const mas = new Uint16Array(this.datos.length * 2);
      for (let k = 0; k < this.largo; k++) mas[k] = this.datos[(this.inicio + k) % this.datos.length]!;
      this.datos = mas;
      this.inicio = 0;
    }
    this.datos[(this.inicio + this.largo) % this.datos.length] = palabra;
    this.largo++;
  }

  /** The oldest word (0 from an empty queue). */
  sacar(): number {
    if (this.largo === 0) return 0;
    const w = this.datos[this.inicio]!;
    this.inicio = (this.inicio + 1) % this.datos.length;
    this.largo--;
    return w;
  }

  vaciar(): void {
    this.inicio = 0;
    this.largo = 0;
  }
}
