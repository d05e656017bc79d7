// The neighbours the hunt calls that may still answer neutrally: effects,
// the room's player records and the duel arena. Each is reached through the
// narrow set of operations the hunt needs; an operation a neighbour does not
// offer yet gives the neutral answer, so the hunt works alone.
import { efectos } from "../../map";
import { grupo } from "../../rooms";
import { Ruinas, type Arena } from "../../ruinas";
import { movimientoReducido } from "../anfitrion/anfitrion";

interface EfectosDeCaza {
  brillo(tipo: string, id?: number | null, capa?: HTMLElement): void;
  lanzar?(tipo: string, id: number, muerte?: boolean): void;
  despedir?(alTerminar: () => void): void;
  esperando(): boolean;
}

export interface JugadorDeSala {
  id: number;
  nombre?: string;
  heroe?: string;
  pos?: number;
  muerto?: boolean;
}

interface SalaDeCaza {
  enSala(): boolean;
  detenido(): boolean;
  soyZeus(): boolean;
  anfitrion(): boolean;
  inmovil(): boolean;
  enviar(mensaje: Record<string, unknown>): void;
  duelo?(orden: "empezar" | "continuar"): void;
  yo?(): JugadorDeSala | null | undefined;
  jugador?(id: number): JugadorDeSala | null | undefined;
  propio?(id: number): boolean;
}

const fx = (): EfectosDeCaza => efectos as unknown as EfectosDeCaza;
/** The room connection by the operations the hunt uses, read at each call. */
export function sala(): SalaDeCaza {
  return grupo as unknown as SalaDeCaza;
}

// The hold of a farewell when the effects cannot time it themselves.
let esperaPropia: ReturnType<typeof setTimeout> | null = null;

export function brillo(tipo: "ganar" | "perder" | "altar", id: number | null, capa?: HTMLElement): void {
  fx().brillo(tipo, id, capa);
}

/** The minotaur's strike at a point, then `alTerminar` once the hold is over. */
export function despedida(id: number, alTerminar: () => void): void {
  fx().lanzar?.("minotauro", id, true);
  const efectosAhora = fx();
  if (efectosAhora.despedir) {
    efectosAhora.despedir(alTerminar);
    return;
  }
  if (esperaPropia) clearTimeout(esperaPropia);
  esperaPropia = setTimeout(
    () => {
      esperaPropia = null;
      alTerminar();
    },
    movimientoReducido ? 900 : 1760,
  );
}

/** A map effect holds the screen (the hunt's own farewell hold counts too). */
export function efectoEnEspera(): boolean {
  return esperaPropia !== null || fx().esperando();
}

/** Drops a farewell of our own that has not run (restart, room change). */
export function olvidarDespedida(): void {
  if (esperaPropia) clearTimeout(esperaPropia);
  esperaPropia = null;
}

/** Alone, the player organises his own game. */
export function organizador(): boolean {
  return !sala().enSala() || sala().anfitrion();
}

export function yo(): JugadorDeSala | null {
  return sala().yo?.() ?? null;
}

export function idPropio(): number {
  return sala().enSala() ? (yo()?.id ?? -1) : 0;
}

export function esPropio(id: number | null | undefined): boolean {
  if (!sala().enSala()) return true;
  if (typeof id !== "number") return false;
  const s = sala();
  return s.propio ? s.propio(id) : id === idPropio();
}

export function jugador(id: number | null | undefined): JugadorDeSala | null {
  if (typeof id !== "number" || !sala().enSala()) return null;
  return sala().jugador?.(id) ?? null;
}

/** The duel arena; a failure to build one leaves the encounter without it. */
export function crearArena(contenedor: HTMLElement, figura: string): Arena | null {
  try {
    return Ruinas.crear(contenedor, figura);
  } catch (error) {
    console.warn(error);
    return null;
  }
}
