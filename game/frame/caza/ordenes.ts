// What the encounter dialog's buttons and keys do.
import type { Orden } from "../../rules";
import { dialogoAbierto } from "../vista/elementos";
import { modoGrande, modoMini } from "../anfitrion/ventana";
import { reiniciar } from "../paneles/reinicio/reinicio";
import { dueloFijo, presentar, puedeSeguir } from "./encuentro";
import { Control } from "./mando";
import { entrenando, terminarPractica } from "./practica";
import { caza, reglas } from "./registro";
import { efectoEnEspera, esPropio, organizador, sala } from "./vecinos";

type OrdenEncuentro = Orden | "continuar";

/** "Entrar en combate" and the continue button, for whoever may give them. */
export function actuar(orden: OrdenEncuentro): void {
  const c = caza();
  if (!c || sala().detenido()) return;
  const permitido = c.fase === "ganada" ? organizador() : esPropio(c.rival);
  if (!permitido) return;
  if (sala().enSala()) {
    // the room's own order carries the round; without it the room drops it
    if (orden === "empezar" || orden === "continuar") sala().duelo?.(orden);
    return;
  }
  if (orden === "empezar" && c.fase === "duelo" && dueloFijo(c.duelo)) {
    if (c.duelo.modo !== "listo") return;
    c.duelo.modo = "lucha";
    presentar();
    return;
  }
  const acepta = orden === "continuar" ? reglas.continuar(c) : reglas.actuar(c, orden);
  if (acepta) presentar();
}

/** The continue button `seguirDuelo`. */
export function seguir(): void {
  const c = caza();
  if (!c) return;
  if (entrenando()) {
    terminarPractica();
    return;
  }
  if (c.fase === "fin") {
    if (!puedeSeguir(c)) return;
    reiniciar("mismo");
    return;
  }
  actuar("continuar");
}

function boton(id: string): HTMLButtonElement | null {
  const b = document.getElementById(id) as HTMLButtonElement | null;
  return b && !b.hidden && b.offsetParent !== null ? b : null;
}

/** Keys while the hunt is busy. Escape never closes the encounter. */
export function tecla(e: KeyboardEvent): void {
  if (Control.teclaCine(e)) return;
  if (e.key === "Escape") e.preventDefault();
  if (efectoEnEspera() || dialogoAbierto() || e.key === "Tab") return;
  const objetivo = e.target as HTMLElement | null;
  if (e.key === "Enter" && objetivo?.tagName === "BUTTON") return;
  const k = e.key.length === 1 ? e.key.toLowerCase() : e.key;
  if (k === "m" && !e.shiftKey) {
    modoMini();
    return;
  }
  if (k === "f" && e.shiftKey) {
    modoGrande();
    return;
  }
  const c = caza();
  if (c?.fase === "duelo") {
    Control.tecla(e);
    return;
  }
  if (e.key === "Enter" && !e.repeat) {
    e.preventDefault();
    boton("seguirDuelo")?.click();
  }
}
