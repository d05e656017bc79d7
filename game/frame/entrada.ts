// Keyboard, on-screen pad and pointer input of the map view.

/** Walking keys of the map view, by direction name of the board. */
export const teclasDir: Readonly<Record<string, "izquierda" | "derecha" | "arriba" | "abajo">> = {
  ArrowLeft: "izquierda",
  a: "izquierda",
  ArrowRight: "derecha",
  d: "derecha",
  ArrowUp: "arriba",
  w: "arriba",
  ArrowDown: "abajo",
  s: "abajo",
};

/** Window key-down handler. */
export function tecla(_e: KeyboardEvent): void {}

/** Keyboard and window listeners: key down and up, blur, page hidden. */
export function escuchar(): void {}

/** The on-screen pad buttons `[data-dir]`. */
export function escucharPad(): void {}

/** The point a pointer press on the map designates. */
export function destinoDelMouse(_e: PointerEvent): { id: number | null; bordeVisible: boolean } {
  return { id: null, bordeVisible: false };
}

/** Pointer-down handler of `mapa`: walk to the designated point. */
export function ir(_e: PointerEvent): void {}
