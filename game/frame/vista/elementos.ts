// Short access to the elements of the screen's markup.

/** The element with this id; start-up fails loudly if the markup lacks it. */
export function elemento<T extends HTMLElement = HTMLElement>(id: string): T {
  const encontrado = document.getElementById(id);
  if (!encontrado) throw new Error(`falta el elemento #${id}`);
  return encontrado as T;
}

/** Sets a text only when it changes, so the layout is not touched needlessly. */
export function ponerTexto(nodo: Element, texto: string): void {
  if (nodo.textContent !== texto) nodo.textContent = texto;
}

/** Sets an attribute only when it changes. */
export function ponerAtributo(nodo: Element, nombre: string, valor: string): void {
  if (nodo.getAttribute(nombre) !== valor) nodo.setAttribute(nombre, valor);
}

/** The dialog of the panels is open. */
export function dialogoAbierto(): boolean {
  const manual = document.getElementById("manual") as HTMLDialogElement | null;
  return manual?.open === true;
}
