// Hero movement: steps along the point graph, held keys, fast runs and the
// arrival rules of each point.

export type Accion = number | string;

/** A direction press from a key, a pad pointer or the first-person view. */
export function presionar(_tecla: string | number, _accion: Accion): void {}

/** A key or pad pointer let go. */
export function soltarTecla(_tecla: string | number): void {}

/** Start the next step if one is due. */
export function siguiente(): void {}

/** Advance the step under way by dt seconds (once per working frame). */
export function mover(_dt: number): void {}

/** Hero pixel position: the point, or the interpolation along the step. */
export function posicion(): { x: number; y: number } {
  return { x: 0, y: 0 };
}

/** A step is under way. */
export function caminando(): boolean {
  return false;
}

/** Anything asks for movement: a step, a route, a held or pending key. */
export function enMarcha(): boolean {
  return false;
}

/** Arrival at a point: rules, sounds, messages, status refresh, hunt. */
export function pisar(_id: number, _manual = false, _veloz = false): void {}

/** Forget held keys, the pending press, the fast run and the crossing pause. */
export function detener(): void {}
