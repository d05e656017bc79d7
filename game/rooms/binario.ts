// The room's binary messages: hero actions out, and the three kinds that come
// in (duel batches, minotaur positions, another hero's state). Byte 0 is always
// the round; everything is little-endian.

/** Hero-action codes. */
export const operaciones = { paso: 0, apagar: 1, encender: 2, flash: 3, pasoVeloz: 4 } as const;

/** The 4-byte hero action: round, operation, the hero's point after it. */
export function accionHeroe(turno: number, op: number, pos: number): Uint8Array {
  return Uint8Array.of(turno & 255, op & 255, pos & 255, (pos >> 8) & 255);
}

/** A duel batch as the duel controller built it, with byte 0 set to the round. */
export function loteConTurno(bytes: Uint8Array, turno: number): Uint8Array | null {
  if (bytes.length < 10 || bytes[1] !== 255) return null;
  const copia = bytes.slice();
  copia[0] = turno & 255;
  return copia;
}

export interface EstadoHeroe {
  tipo: "heroe";
  id: number;
  pos: number;
  luz: boolean;
  /** The team's stronger light (the crystal of the Olympus). */
  cristal: boolean;
  /** Altar indices, in the board's altar order, that this message says are lit. */
  altares: number[];
  veloz: boolean;
}

export interface PosicionesBestias {
  tipo: "bestias";
  cerca: boolean;
  ids: number[];
}

export interface LoteDuelo {
  tipo: "lote";
  datos: Uint8Array;
}

export type MensajeBinario = EstadoHeroe | PosicionesBestias | LoteDuelo;

function palabra(b: Uint8Array, i: number): number {
  return b[i] | (b[i + 1] << 8);
}

export function leerEstadoHeroe(b: Uint8Array): EstadoHeroe {
  const banderas = b[1] | ((b.length > 4 ? b[4] : 0) << 8);
  const altares: number[] = [];
  for (let i = 0; i < 10; i++) if (banderas & (1 << (4 + i))) altares.push(i);
  return {
    tipo: "heroe",
    id: banderas & 3,
    pos: palabra(b, 2),
    luz: (banderas & 4) !== 0,
    cristal: (banderas & 8) !== 0,
    altares,
    veloz: (banderas & (1 << 14)) !== 0,
  };
}

/**
 * What a binary message from the room is, or null when it belongs to another
 * round or has a length no kind uses. `hayDuelo`: the hunt holds a fixed-step duel.
 */
export function leerBinario(b: Uint8Array, turno: number, hayDuelo: boolean): MensajeBinario | null {
  if (b.length < 4 || b[0] !== turno) return null;
  if (b.length > 5 && b[1] === 255 && b.length >= 10) {
    // a batch outside a duel breaks the room's contract; minotaurs must not
    // jump to points read from input words
    return hayDuelo ? { tipo: "lote", datos: b } : null;
  }
  if (b.length >= 6) {
    const ids: number[] = [];
    for (let i = 4; i + 1 < b.length; i += 2) ids.push(palabra(b, i));
    return { tipo: "bestias", cerca: b[1] !== 0, ids };
  }
  return leerEstadoHeroe(b);
}
