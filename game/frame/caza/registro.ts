// The hunt record of the running game and the single player's hero as the rules see them.
import { Caceria, type Caza, type HeroeCaza } from "../../rules";
import { hayPartida, partida } from "../juego/estado";
import { quierePelear } from "./mando";

export const reglas = Caceria;

export function caza(): Caza | null {
  if (!hayPartida()) return null;
  const c = partida().caza as unknown;
  return typeof c === "object" && c !== null ? (c as Caza) : null;
}

export function ponerCaza(c: Caza): void {
  partida().caza = c;
}

/** The single player's hero: id 0, his point, the duels switch. */
export function heroeLocal(): HeroeCaza {
  return { id: 0, pos: partida().pos, pelea: quierePelear() };
}

/** A random 32-bit seed from the platform's cryptographic generator. */
export function semillaAzar(): number {
  return crypto.getRandomValues(new Uint32Array(1))[0]!;
}
