// The walk view bridge: owns the first-person panel, turns the game's steps
// into a heading that eases, relative controls into board directions, keeps
// the compass and the map's heading arrow, and drives the 3D maze engine,
// which is made on first use and let go 12 s after the view is hidden.
import { centroViajeroY } from "../../map/heroe";
import { grupo } from "../../rooms";
import { movimientoReducido } from "../../frame/anfitrion/anfitrion";
import { aventura } from "../../frame/caza/acceso";
import { dialogoAbierto } from "../../frame/vista/elementos";
import { enFlash, hayPartida, marco, partida } from "../../frame/juego/estado";
import { presionar, soltarTecla } from "./pasos";
import type { Plano } from "../../maze";
import { crearPaseo, type MotorPaseo, type RevisionPrograma } from "../laberinto3d";
import { leerMaterialesPOV } from "./materiales";
import {
  avanceRelativo,
  coordenadasHeroe,
  cuartoDe,
  cuartoSiguiente,
  factorSuavizado,
  giroDeArrastre,
  haciaAngulo,
  inclinar,
  letraBrujula,
  rumboAbierto,
  suavizar,
} from "./rumbos";

/** Delay before the hidden view gives its graphics back, ms. */
export const esperaLiberar = 12_000;
const primeraRepeticion = 430;
const repeticion = 340;

export interface Paseo {
  visible(): boolean;
  activar(activo: boolean): void;
  dibujar(pixel: { x: number; y: number }, dt: number, hora: number): void;
  seguir(dir: number): void;
  pulsar(id: string | number, accion: string): void;
  soltar(id?: string | number): void;
  repetirGiro(ahora: number): void;
  direccion(k: string): number;
  liberar(): void;
  /** The engine's programs as this context compiled them; null while there is no engine. */
  revisarProgramas(): RevisionPrograma[] | null;
  /**
   * For a frame loop that skips still frames: false while the shown view still
   * waits for its first picture, and what its picture depends on besides the
   * game (so that a turn is drawn).
   */
  asentado(): boolean;
  estampa(): string;
}

interface Giro {
  id: string | number;
  sentido: number;
  proximo: number;
}

function buscar<T extends Element = HTMLElement>(id: string): T | null {
  return (globalThis.document?.getElementById(id) as T | null) ?? null;
}

export function prepararPaseo(): Paseo {
  let objetivo = 0;
  let yaw = 0;
  let vertical = 0;
  let pitch = 0;
  let motor: MotorPaseo | null = null;
  let plano: Plano | null = null;
  let posicionSalida: number | null = null;
  let arrastre: { x: number; y: number; id: number } | null = null;
  let giroActivo: Giro | null = null;
  let latente: ReturnType<typeof setTimeout> | null = null;
  let letra = "";
  // the engine has put a picture on the canvas since it was made
  let pintado = false;
  let lienzoCableado: HTMLCanvasElement | null = null;
  let mandoCableado = false;

  const panel = () => buscar("primeraPersona");
  const lienzo = () => buscar<HTMLCanvasElement>("pasillos");
  const flecha = () => buscar<SVGElement>("rumboHeroe");

  function mirar(a: number): void {
    objetivo = haciaAngulo(objetivo, a);
    vertical = 0;
  }

  function iniciarVista(): void {
    const p = partida();
    plano = p.plano;
    yaw = objetivo = rumboAbierto(p);
    vertical = pitch = 0;
    const paso = marco().paso;
    if (paso) seguir(paso.fin.id - p.pos);
  }

  function seguir(dir: number): void {
    if (!hayPartida()) return;
    const k = cuartoDe(partida(), dir);
    if (k >= 0) mirar((k * Math.PI) / 2);
  }

  function girar(sentido: number): void {
    const m = marco();
    // the step under way still finishes; what would follow it is dropped
    m.recorrido = [];
    m.tramo = 0;
    m.pendiente = 0;
    m.pausaCruce = 0;
    mirar(cuartoSiguiente(objetivo, sentido));
  }

  function pulsar(id: string | number, accion: string): void {
    if (accion !== "q" && accion !== "e") {
      if (accion === "w" || accion === "s" || accion === "a" || accion === "d") presionar(id, accion);
      return;
    }
    const sentido = accion === "q" ? -1 : 1;
    girar(sentido);
    giroActivo = { id, sentido, proximo: performance.now() + primeraRepeticion };
  }

  function soltar(id?: string | number): void {
    if (id === undefined || giroActivo?.id === id) giroActivo = null;
    if (id !== undefined) soltarTecla(id);
  }

  function repetirGiro(ahora: number): void {
    if (!giroActivo || ahora < giroActivo.proximo) return;
    girar(giroActivo.sentido);
    giroActivo.proximo = ahora + repeticion;
  }

  function direccion(k: string): number {
    return hayPartida() ? avanceRelativo(partida(), objetivo, k) : 0;
  }

  function liberar(): void {
    if (latente !== null) clearTimeout(latente);
    latente = null;
    const viejo = motor;
    motor = null;
    pintado = false;
    if (!viejo) return;
    viejo.liberar();
    // a canvas keeps its lost context for good: the next engine needs a new one
    const c = lienzo();
    if (c) {
      const nuevo = c.cloneNode(false) as HTMLCanvasElement;
      c.replaceWith(nuevo);
    }
  }

  // Presses are ignored while the hunt holds the screen or the panels are open.
  const bloqueado = () => aventura.ocupado() || dialogoAbierto();

  function enfocar(): void {
    buscar("mapa")?.focus({ preventScroll: true });
  }

  function cablear(): void {
    cablearMando();
    const c = lienzo();
    if (!c || lienzoCableado === c) return;
    lienzoCableado = c;
    c.addEventListener("pointerdown", (e) => {
      if (e.button !== 0 || bloqueado()) return;
      enfocar();
      try {
        c.setPointerCapture(e.pointerId);
      } catch {
        // a pointer that is already gone drags nothing
      }
      arrastre = { x: e.clientX, y: e.clientY, id: e.pointerId };
    });
    c.addEventListener("dblclick", () => {
      if (bloqueado() || matchMedia?.("(pointer: coarse)").matches || !c.requestPointerLock) return;
      try {
        const pedido = c.requestPointerLock() as unknown as Promise<void> | undefined;
        pedido?.catch?.(() => {});
      } catch {
        // a refused lock leaves dragging as it was
      }
    });
    c.addEventListener("pointermove", (e) => {
      if (bloqueado()) return;
      const bloqueadoAlLienzo = document.pointerLockElement === c;
      let dx: number;
      let dy: number;
      if (bloqueadoAlLienzo) {
        dx = e.movementX;
        dy = e.movementY;
      } else if (arrastre && arrastre.id === e.pointerId) {
        dx = e.clientX - arrastre.x;
        dy = e.clientY - arrastre.y;
        arrastre.x = e.clientX;
        arrastre.y = e.clientY;
      } else return;
      const previo = vertical;
      mirar(objetivo + giroDeArrastre(dx, innerWidth));
      vertical = inclinar(previo, dy, innerHeight);
    });
    const fin = () => {
      arrastre = null;
    };
    c.addEventListener("lostpointercapture", fin);
    c.addEventListener("pointercancel", fin);
  }

  function cablearMando(): void {
    if (mandoCableado || !globalThis.document) return;
    mandoCableado = true;
    for (const boton of document.querySelectorAll<HTMLElement>("#mandoPaseo [data-rumbo], #mandoPaseo [data-paseo]")) {
      const accion = boton.dataset.rumbo ?? boton.dataset.paseo ?? "";
      boton.addEventListener("pointerdown", (e) => {
        if (bloqueado()) return;
        e.preventDefault();
        try {
          boton.setPointerCapture(e.pointerId);
        } catch {
          // released before the capture: nothing held
        }
        pulsar(e.pointerId, accion);
      });
      for (const nombre of ["pointerup", "lostpointercapture", "pointercancel"] as const) {
        boton.addEventListener(nombre, (e) => soltar(e.pointerId));
      }
    }
  }

  function activar(activo: boolean): void {
    if (latente !== null) clearTimeout(latente);
    latente = null;
    arrastre = null;
    const c = lienzo();
    if (!activo && c && document.pointerLockElement === c) document.exitPointerLock();
    const p = panel();
    if (p) p.hidden = !activo;
    const f = flecha();
    if (f) f.style.visibility = "hidden";
    if (activo) {
      cablear();
      const entrada = buscar("entradaPaseo");
      if (entrada) entrada.hidden = false;
      if (hayPartida()) {
        const juego = partida();
        if (juego.plano !== plano || juego.pos !== posicionSalida) iniciarVista();
      }
      if (!motor && c) {
        motor = crearPaseo(c, leerMaterialesPOV(), movimientoReducido);
        pintado = false;
      }
      if (!motor) throw new Error("WebGL 2 no disponible");
    } else {
      posicionSalida = hayPartida() ? partida().pos : null;
      latente = setTimeout(() => {
        latente = null;
        liberar();
      }, esperaLiberar);
    }
  }

  function dibujar(pixel: { x: number; y: number }, dt: number, hora: number): void {
    if (!hayPartida()) return;
    const juego = partida();
    if (juego.plano !== plano) iniciarVista();
    const f = factorSuavizado(dt, arrastre !== null, movimientoReducido);
    yaw = suavizar(yaw, objetivo, f);
    pitch = suavizar(pitch, vertical, f);
    const nueva = letraBrujula(yaw);
    if (nueva !== letra) {
      letra = nueva;
      const rotulo = buscar("rumbo") ?? buscar("brujula")?.querySelector("span, b");
      if (rotulo) rotulo.textContent = nueva;
    }
    if (!motor) return;
    const [x, z] = coordenadasHeroe(juego, pixel);
    const dibujado = motor.dibujar(juego, grupo, x, z, yaw, pitch, dt, hora, enFlash());
    if (!dibujado) return;
    pintado = true;
    const entrada = buscar("entradaPaseo");
    if (entrada && !entrada.hidden) entrada.hidden = true;
    ponerFlecha(pixel, juego.tablero.s);
  }

  function ponerFlecha(pixel: { x: number; y: number }, s: number): void {
    const f = flecha();
    if (!f) return;
    const centro = centroViajeroY(pixel, true, Math.max(0.58, s));
    const margen = Math.max(0, Math.min(pixel.x, 1672 - pixel.x, centro, 941 - centro));
    const estilo = f.style;
    estilo.maxWidth = `${(200 * margen) / 1672}%`;
    estilo.left = `${(100 * pixel.x) / 1672}%`;
    estilo.top = `${(100 * centro) / 941}%`;
    estilo.transform = `translate(-50%, -50%) rotate(${yaw}rad)`;
    estilo.visibility = "visible";
  }

  return {
    visible: () => panel()?.hidden === false,
    activar,
    dibujar,
    seguir,
    pulsar,
    soltar,
    repetirGiro,
    direccion,
    liberar,
    revisarProgramas: () => motor?.revisarProgramas() ?? null,
    asentado: () => panel()?.hidden !== false || pintado,
    estampa: () => (panel()?.hidden === false ? `${objetivo}|${vertical}` : ""),
  };
}
