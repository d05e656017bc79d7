// Keyboard, on-screen pad and pointer input of the map view. Handlers only
// record intentions (held keys, the pending press, the route); the frame
// does the walking.
import { efectos } from "../../map";
import { grupo } from "../../rooms";
import { paseo } from "../../ruinas";
import { navegadorSolo } from "../anfitrion/anfitrion";
import { aventura } from "../caza/acceso";
import { deidad } from "../zeus/deidad";
import { abrirGuia } from "../paneles/dialogo";
import { dialogoAbierto } from "../vista/elementos";
import { enCuenta, escena, hayEscena, hayPartida, marcha, marco, partida, type Accion } from "../juego/estado";
import { aviso, foco, ocultarAviso } from "../vista/aviso";
import { cambiarLuz } from "../vista/linterna";
import { flash, ocultarFlash } from "../vista/flash";
import { modoRapido } from "../vista/rapido";
import { modoFlotante, modoGrande, modoMini } from "../anfitrion/ventana";
import { detener, presionar, soltarTecla } from "./desplazamiento";
import { aPixelesMapa, alcancePuntero, elegirDestino } from "./rutas";

type Direccion = "izquierda" | "derecha" | "arriba" | "abajo";

/** Walking keys of the map view, by direction name of the board. */
export const teclasDir: Readonly<Record<string, Direccion>> = {
  ArrowLeft: "izquierda",
  a: "izquierda",
  ArrowRight: "derecha",
  d: "derecha",
  ArrowUp: "arriba",
  w: "arriba",
  ArrowDown: "abajo",
  s: "abajo",
};

// Keys of the first-person view: arrows walk and turn, letters as they are.
const accionesPaseo: Readonly<Record<string, string>> = {
  ArrowUp: "w",
  ArrowDown: "s",
  ArrowLeft: "q",
  ArrowRight: "e",
  w: "w",
  a: "a",
  s: "s",
  d: "d",
  q: "q",
  e: "e",
};

/** Key names as the handlers compare them: one character lower-cased (Shift+W is "w"). */
export function normalizar(clave: string): string {
  return clave.length === 1 ? clave.toLowerCase() : clave;
}

function desdeLista(e: Event): boolean {
  const origen = e.target as Element | null;
  return origen?.tagName === "SELECT";
}

/** Window key-down handler. */
export function tecla(e: KeyboardEvent): void {
  if (e.ctrlKey || e.altKey || e.metaKey || !hayPartida() || desdeLista(e) || efectos.esperando()) return;
  if (e.key === "Escape" && deidad.arrastrando()) {
    deidad.cancelar();
    return;
  }
  if (aventura.ocupado()) {
    aventura.tecla(e);
    return;
  }
  const k = normalizar(e.key);
  if (dialogoAbierto()) return;
  if (paseo.visible() && k in accionesPaseo) {
    e.preventDefault();
    if (!e.repeat) paseo.pulsar(k, accionesPaseo[k]);
    return;
  }
  const nombre = teclasDir[k];
  if (nombre) {
    e.preventDefault();
    if (!e.repeat) presionar(k, partida().tablero.direcciones[nombre]);
    return;
  }
  if (e.repeat) return;
  if (orden(k, e.shiftKey)) e.preventDefault();
}

// The command keys of the map view; true when the key was one of them.
function orden(k: string, mayus: boolean): boolean {
  switch (k) {
    case "l":
      cambiarLuz();
      return true;
    case "r":
      if (grupo.esHeroe()) modoRapido(!marcha().rapido, true);
      return true;
    case "m":
      if (mayus && !navegadorSolo) modoFlotante();
      else modoMini();
      return true;
    case "f":
      if (mayus) modoGrande();
      else flash();
      return true;
    case "h":
      document.getElementById("juego")?.classList.toggle("oculto");
      foco();
      return true;
    case "?":
      abrirGuia();
      return true;
    case "Escape":
      escapar();
      return true;
  }
  return false;
}

function escapar(): void {
  const juego = document.getElementById("juego");
  const m = marco();
  if (juego?.classList.contains("oculto")) juego.classList.remove("oculto");
  else if (m.miniWeb || m.miniMac) modoMini();
  else if (m.grandeMac) modoGrande();
  else {
    m.recorrido = [];
    detener();
  }
}

function soltar(e: KeyboardEvent): void {
  const k = normalizar(e.key);
  soltarTecla(k);
  paseo.soltar(k);
}

/** Keyboard and window listeners: key down and up, blur, page hidden. */
export function escuchar(): void {
  addEventListener("keydown", tecla);
  addEventListener("keyup", soltar);
  addEventListener("blur", () => detener());
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) ocultarFlash();
  });
}

/** The on-screen pad buttons `[data-dir]`: each pointer is a held key of its own. */
export function escucharPad(): void {
  for (const boton of document.querySelectorAll<HTMLElement>("[data-dir]")) {
    const nombre = boton.dataset.dir as Direccion;
    boton.addEventListener("pointerdown", (e) => {
      if (!hayPartida()) return;
      const accion: Accion | undefined = partida().tablero.direcciones[nombre];
      if (accion === undefined) return;
      e.preventDefault();
      try {
        boton.setPointerCapture(e.pointerId);
      } catch {
        // a pointer that is already gone cannot be captured; the press still counts
      }
      presionar(e.pointerId, accion);
    });
    const suelta = (e: PointerEvent) => soltarTecla(e.pointerId);
    boton.addEventListener("pointerup", suelta);
    boton.addEventListener("pointercancel", suelta);
    boton.addEventListener("lostpointercapture", suelta);
  }
}

/** The point a pointer press on the map designates. */
export function destinoDelMouse(e: PointerEvent | MouseEvent): { id: number | null; bordeVisible: boolean } {
  const estado = partida();
  const caja = document.getElementById("mapa")!.getBoundingClientRect();
  const { x, y } = aPixelesMapa(e.clientX, e.clientY, caja);
  const s = estado.tablero.s;
  const escudo = aventura.tocar(x, y, s);
  if (escudo !== null && escudo !== undefined) return { id: escudo, bordeVisible: true };
  const bordeVisible = hayEscena() && escena().opacidad(x, y) < 255;
  const id = elegirDestino({
    x,
    y,
    s,
    alcance: alcancePuntero(s, caja.width),
    bordeVisible,
    puntos: estado.puntos.values(),
    visible: (id) => estado.visible(id),
    centro: estado.puntos.get(estado.tablero.centro),
  });
  return { id, bordeVisible };
}

/** Pointer-down handler of `mapa`: walk to the designated point. */
export function ir(e: PointerEvent | MouseEvent): void {
  if (!hayPartida() || enCuenta() || aventura.ocupado() || dialogoAbierto() || grupo.detenido()) return;
  if (e.button !== 0) return;
  foco();
  if (grupo.soyZeus()) {
    deidad.tomar(e);
    return;
  }
  if (grupo.inmovil()) return;
  const estado = partida();
  if (!estado.luz) {
    aviso("Usá las flechas o encendé la linterna para ver el camino.");
    return;
  }
  const { id, bordeVisible } = destinoDelMouse(e);
  if (id === null) {
    if (bordeVisible) aviso("Elegí un punto en el camino.", 1100);
    else aviso("Acercate con la linterna para descubrir ese camino.");
    return;
  }
  const m = marcha();
  const desde = m.paso ? m.paso.fin.id : estado.pos;
  const ruta = estado.ruta(desde, id, bordeVisible);
  if (!ruta) return;
  detener();
  m.recorrido = ruta;
  ocultarAviso();
}
