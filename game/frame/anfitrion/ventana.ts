// Window modes as the document sees them: the in-page small map over the
// first-person view, the host's floating window and full screen, with the
// three header buttons that show which one is on.
import { paseo } from "../../ruinas";
import { escritorio, mac, navegadorSolo } from "./anfitrion";
import { ventanas } from "../juego/estado";
import { detener } from "../entrada/desplazamiento";

/** What this module needs from the frame: its message line and map focus. */
export interface EnlaceVentana {
  aviso(texto: string, ms?: number): void;
  foco(): void;
}

let enlace: EnlaceVentana = {
  aviso: (texto) => console.warn(texto),
  foco: () => document.getElementById("mapa")?.focus({ preventScroll: true }),
};

/** The frame hands over its message line and focus once, before `botones`. */
export function conectarVentana(nuevo: EnlaceVentana): void {
  enlace = nuevo;
}

type DocumentoPrefijado = Document & {
  webkitFullscreenElement?: Element | null;
  webkitExitFullscreen?: () => Promise<void> | void;
};
type RaizPrefijada = HTMLElement & { webkitRequestFullscreen?: () => Promise<void> | void };

function elementoEnPantallaCompleta(): Element | null {
  const d = document as DocumentoPrefijado;
  return d.fullscreenElement ?? d.webkitFullscreenElement ?? null;
}

function buscar(id: string): HTMLElement | null {
  return document.getElementById(id);
}

/** One button's icon (a symbol of the markup), label and tooltip. */
export function icono(id: string, nombre: string, texto: string, atajo: string): void {
  const boton = buscar(id);
  if (!boton) return;
  const uso = boton.querySelector("use");
  if (uso) {
    const destino = "#" + nombre;
    if (uso.getAttribute("href") !== destino) uso.setAttribute("href", destino);
  }
  if (boton.getAttribute("aria-label") !== texto) boton.setAttribute("aria-label", texto);
  const pista = `${texto} (${atajo})`;
  if (boton.dataset.pista !== pista) boton.dataset.pista = pista;
}

/** Refreshes the three window-mode buttons from the flags and the page. */
export function botones(): void {
  const v = ventanas();
  const llena = v.grandeMac || elementoEnPantallaCompleta() !== null;
  const enMini = v.miniMac || v.miniWeb;
  if (llena) icono("llena", "volver", "Salir de pantalla completa", "Mayús + F");
  else icono("llena", "grande", "Pantalla completa", "Mayús + F");
  if (v.miniMac) icono("mini", "volver", "Volver a la ventana normal", "M");
  else if (v.miniWeb) icono("mini", "volver", "Ampliar laberinto", "M");
  else icono("mini", "chica", "Reducir mapa y ver en primera persona", "M");
  if (v.miniMac) icono("flotante", "volver", "Restaurar ventana", "Mayús + M");
  else icono("flotante", "copiar", "Ventana flotante", "Mayús + M");
  buscar("mini")?.setAttribute("aria-pressed", String(enMini));
  buscar("juego")?.classList.toggle("miniNativo", v.miniMac);
  for (const id of ["flotante", "teclaFlotante", "usoFlotante"]) {
    const nodo = buscar(id);
    if (nodo) nodo.hidden = navegadorSolo;
  }
}

/** How a host reports its window state (both hosts call it). */
export function cambioDeVentana(mini: boolean, grande: boolean): void {
  const v = ventanas();
  v.miniMac = mini === true;
  v.grandeMac = grande === true;
  botones();
}

/** Asks the desktop host for a window mode; the flags change only on success. */
export async function cambiarVista(modo: "mini" | "grande"): Promise<void> {
  try {
    if (!escritorio) throw new Error("sin anfitrión de escritorio");
    const respuesta = await escritorio.invoke("cambiar_vista", { modo });
    if (!Array.isArray(respuesta) || typeof respuesta[0] !== "boolean" || typeof respuesta[1] !== "boolean") {
      throw new Error("respuesta inesperada del anfitrión");
    }
    cambioDeVentana(respuesta[0], respuesta[1]);
  } catch {
    enlace.aviso("No se pudo ajustar la ventana.");
  }
}

/** Full screen on or off. */
export function modoGrande(): void {
  if (mac) {
    mac.postMessage("grande");
    return;
  }
  if (escritorio) {
    void cambiarVista("grande");
    return;
  }
  const negado = () => enlace.aviso("Tu navegador no permite la pantalla completa en esta vista.");
  const d = document as DocumentoPrefijado;
  try {
    let pedido: Promise<void> | void;
    if (elementoEnPantallaCompleta()) {
      pedido = d.exitFullscreen ? d.exitFullscreen() : d.webkitExitFullscreen?.();
    } else {
      const raiz = document.documentElement as RaizPrefijada;
      if (raiz.requestFullscreen) pedido = raiz.requestFullscreen();
      else if (raiz.webkitRequestFullscreen) pedido = raiz.webkitRequestFullscreen();
      else throw new Error("sin pantalla completa");
    }
    if (pedido && typeof pedido.catch === "function") pedido.catch(negado);
  } catch {
    negado();
  }
}

/** The host's floating window on or off; the in-page small map goes first. */
export function modoFlotante(): void {
  if (ventanas().miniWeb) recuadro(false);
  if (mac) mac.postMessage("mini");
  else if (escritorio) void cambiarVista("mini");
}

/** The small map on or off (or back from the host's floating window). */
export function modoMini(): void {
  const v = ventanas();
  if (v.miniMac) {
    modoFlotante();
    return;
  }
  recuadro(!v.miniWeb);
}

/** The in-page small map over the first-person view. */
export function recuadro(activo: boolean): void {
  detener();
  const v = ventanas();
  v.miniWeb = activo;
  const juego = buscar("juego");
  juego?.classList.toggle("recuadro", activo);
  if (!activo && juego) quitarPosicion(juego);
  try {
    paseo.activar(activo);
  } catch (error) {
    falloPaseo(error);
    return;
  }
  botones();
  enlace.foco();
}

/** Falls back to the map when the first-person view fails. */
export function falloPaseo(error: unknown): void {
  console.warn(error);
  detener();
  // The view is already broken: each call may fail, and hiding it still matters.
  for (const paso of [() => paseo.liberar(), () => paseo.activar(false)]) {
    try {
      paso();
    } catch {
      // the map carries on without it
    }
  }
  botones();
  enlace.foco();
  enlace.aviso("Vista 3D no disponible. Podés jugar en el mapa.", 3500);
}

function quitarPosicion(caja: HTMLElement): void {
  caja.style.removeProperty("left");
  caja.style.removeProperty("top");
  caja.style.removeProperty("bottom");
  delete caja.dataset.ubicado;
}

/** Keeps a box of this size inside the window (CSS pixels). */
export function acotar(
  izquierda: number,
  arriba: number,
  ancho: number,
  alto: number,
  anchoVentana: number,
  altoVentana: number,
): { izquierda: number; arriba: number } {
  return {
    izquierda: Math.max(0, Math.min(izquierda, anchoVentana - ancho)),
    arriba: Math.max(0, Math.min(arriba, altoVentana - alto)),
  };
}

function ubicar(caja: HTMLElement, izquierda: number, arriba: number): void {
  const r = caja.getBoundingClientRect();
  const lugar = acotar(izquierda, arriba, r.width, r.height, window.innerWidth, window.innerHeight);
  caja.style.left = `${lugar.izquierda}px`;
  caja.style.top = `${lugar.arriba}px`;
  caja.style.bottom = "auto";
  caja.dataset.ubicado = "si";
}

/** Wires the dragging of the small map by its header bar (once, at start-up). */
export function prepararRecuadro(): void {
  const juego = buscar("juego");
  const asa = juego?.querySelector<HTMLElement>("#mandos header, header");
  if (!juego || !asa) return;
  let agarre: { dx: number; dy: number } | null = null;
  asa.addEventListener("pointerdown", (e) => {
    if (e.button !== 0 || !ventanas().miniWeb) return;
    if ((e.target as Element | null)?.closest("button, a, input, select, label")) return;
    const r = juego.getBoundingClientRect();
    agarre = { dx: e.clientX - r.left, dy: e.clientY - r.top };
    asa.setPointerCapture(e.pointerId);
    e.preventDefault();
  });
  asa.addEventListener("pointermove", (e) => {
    if (agarre) ubicar(juego, e.clientX - agarre.dx, e.clientY - agarre.dy);
  });
  asa.addEventListener("lostpointercapture", () => {
    agarre = null;
  });
  window.addEventListener("resize", () => {
    if (juego.dataset.ubicado !== "si") return;
    const r = juego.getBoundingClientRect();
    ubicar(juego, r.left, r.top);
  });
}

// A host may report before start-up ends, so the callback is global from load.
(globalThis as { cambioDeVentana?: typeof cambioDeVentana }).cambioDeVentana = cambioDeVentana;

/** Refreshes the buttons on every full-screen change (standard and prefixed). */
export function escucharVentana(): void {
  document.addEventListener("fullscreenchange", botones);
  document.addEventListener("webkitfullscreenchange", botones);
}
