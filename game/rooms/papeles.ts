// Who the local player is in the room: hero, Zeus, fallen, frozen.
import { Caceria } from "../rules";
import type { Partida } from "../maze";
import { hayPartida, partida } from "../frame";
import { conexion, yo } from "./estado";

/** The hero whose capture ended the game (he only watches the end). */
export function vencido(id: number, p: Partida): boolean {
  const c = p.caza as { fase?: unknown; rival?: unknown } | null;
  return c !== null && c.fase === "fin" && c.rival === id;
}

export function soyZeus(): boolean {
  const s = conexion.sala;
  return s !== null && s.zeus === s.yo;
}

export function esZeus(id: number): boolean {
  return conexion.sala !== null && conexion.sala.zeus === id;
}

/** Outside a room always; in one: not Zeus, not fallen, not beaten at the end. */
export function esHeroe(): boolean {
  const s = conexion.sala;
  if (!s) return true;
  const j = yo();
  return !soyZeus() && !(j?.muerto ?? false) && !vencido(s.yo, partida());
}

/** Not a hero, or frozen by Zeus right now. */
export function inmovil(): boolean {
  if (!conexion.sala) return false;
  if (!esHeroe()) return true;
  const j = yo();
  return j !== null && performance.now() < j.hasta;
}

/** The shields a player carries (own by default); 0 without a hunt. */
export function escudos(id?: number): number {
  const c = hayPartida() ? partida().caza : null;
  if (!c) return 0;
  const quien = id ?? conexion.sala?.yo ?? 0;
  return Caceria.escudos(c as Parameters<typeof Caceria.escudos>[0], quien);
}
