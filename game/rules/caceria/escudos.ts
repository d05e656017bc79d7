// Shields carried: one shared count, or one per hero in rooms that keep `reservas`.
import type { Caza } from "./tipos";
import { cuenta, reservasDe } from "./valores";

export function escudos(c: Caza, id: number): number {
  const reservas = reservasDe(c);
  if (reservas) return cuenta(reservas[id]);
  return cuenta(c.armado);
}

export function sumarEscudo(c: Caza, id: number): void {
  c.armado = cuenta(c.armado) + 1;
  c.portador = id;
  const reservas = reservasDe(c);
  if (reservas) reservas[id] = cuenta(reservas[id]) + 1;
}

export function descontar(c: Caza, id: number): boolean {
  if (escudos(c, id) === 0) return false;
  const reservas = reservasDe(c);
  if (reservas) reservas[id] = cuenta(reservas[id]) - 1;
  c.armado = Math.max(0, cuenta(c.armado) - 1);
  c.bloqueos = cuenta(c.bloqueos) + 1;
  c.protegido = id;
  return true;
}
