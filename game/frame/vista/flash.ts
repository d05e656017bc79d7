// The three flashes of a game: F and its button show the wall plan for a second.
import { dibujarPlano, prepararPlano, sonidos } from "../../map";
import { grupo } from "../../rooms";
import { aventura } from "../caza/acceso";
import { aviso } from "./aviso";
import { mapaChico } from "./barra";
import { dialogoAbierto, elemento, ponerAtributo, ponerTexto } from "./elementos";
import { enFlash, pantalla, partida } from "../juego/estado";
import { guardar } from "../almacen/guardado";
import { medir } from "../../marcas";

export const usosFlash = 3;
export const duracionFlash = 1000;

/** Counter, label and tooltip of the flash button. It stays clickable at 0 to give its message. */
export function contadorFlash(): void {
  const n = partida().flashes;
  const boton = elemento("flash");
  ponerTexto(elemento("cargas"), "×" + n);
  ponerAtributo(boton, "aria-disabled", String(n === 0));
  ponerAtributo(boton, "aria-label", `Flash, ${n} ${n === 1 ? "uso disponible" : "usos disponibles"}`);
  const pista = n > 0 ? "Ver los muros durante un segundo (F)" : "Ya usaste los tres Flash";
  if (boton.dataset.pista !== pista) boton.dataset.pista = pista;
}

let preparacion: number | null = null;

/** Draws the game's wall plan while the page is idle, so the first flash only copies it. */
export function prepararFlash(): void {
  if (preparacion !== null) return;
  const hacer = () => {
    preparacion = null;
    const p = partida();
    if (p.flashes > 0) medir("plano de muros", () => prepararPlano(elemento<HTMLCanvasElement>("planoFlash"), p, mapaChico()));
  };
  preparacion = typeof requestIdleCallback === "function" ? requestIdleCallback(hacer, { timeout: 3000 }) : window.setTimeout(hacer, 1500);
}

export function ocultarFlash(): void {
  const m = pantalla();
  if (m.temporizadorFlash !== null) clearTimeout(m.temporizadorFlash);
  m.temporizadorFlash = null;
  m.finFlash = 0;
  const plano = document.getElementById("planoFlash");
  if (plano) plano.hidden = true;
  document.getElementById("juego")?.classList.remove("enFlash");
}

export function flash(): void {
  const p = partida();
  const m = pantalla();
  if (p.previa || aventura.ocupado() || dialogoAbierto() || enFlash()) return;
  if (grupo.inmovil() || grupo.detenido()) return;
  if (!p.usarFlash()) {
    aviso("Ya usaste los tres Flash de esta partida.", 1450);
    return;
  }
  grupo.accion(3);
  sonidos.emitir("flash");
  const plano = elemento<HTMLCanvasElement>("planoFlash");
  dibujarPlano(plano, p, mapaChico());
  contadorFlash();
  guardar();
  plano.hidden = false;
  elemento("juego").classList.add("enFlash");
  m.finFlash = performance.now() + duracionFlash;
  m.temporizadorFlash = setTimeout(ocultarFlash, duracionFlash);
}
