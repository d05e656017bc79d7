// What the duel needs from the room connection, read by name: until rooms
// exist each answer is the neutral one (never in a room, always in step).
import { grupo } from "../../rooms";

interface JugadorSala {
  cn?: unknown;
}

interface GrupoDuelo {
  enSala(): boolean;
  detenido(): boolean;
  propio(id: number): boolean;
  yo(): JugadorSala | null | undefined;
  incompatible(): boolean;
  escudos(id?: number): number;
  enviar(mensaje: Record<string, unknown>): void;
  acciones(bytes: Uint8Array): void;
}

// read at each call: the rooms module may still be loading when this one is
const g = (): Partial<GrupoDuelo> => grupo as unknown as Partial<GrupoDuelo>;

export const sala = {
  enSala: (): boolean => g().enSala?.() === true,
  detenido: (): boolean => g().detenido?.() === true,
  propio: (id: number): boolean => {
    const propio = g().propio;
    return typeof propio === "function" ? propio(id) === true : true;
  },
  conCn: (): boolean => {
    const leer = g().yo;
    const yo = typeof leer === "function" ? leer() : null;
    return !!yo && !!yo.cn;
  },
  incompatible: (): boolean => g().incompatible?.() === true,
  escudos: (): number => {
    const contar = g().escudos;
    const n = typeof contar === "function" ? contar() : 0;
    return typeof n === "number" && Number.isFinite(n) ? n : 0;
  },
  enviar: (mensaje: Record<string, unknown>): void => g().enviar?.(mensaje),
  acciones: (bytes: Uint8Array): void => g().acciones?.(bytes),
};
