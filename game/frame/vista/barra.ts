// The status bar: lantern button, objective, altar counter and pips.
import { dibujarPlano } from "../../map";
import { grupo } from "../../rooms";
import { elemento, ponerAtributo, ponerTexto } from "./elementos";
import { enFlash, escena, hayEscena, pantalla, partida } from "../juego/estado";
import { guardar } from "../almacen/guardado";

/** Narrow map: the wall plan and other drawings use their small style. */
export function mapaChico(): boolean {
  return elemento("mapa").getBoundingClientRect().width < 760;
}

function botonLinterna(luz: boolean): void {
  const boton = elemento("linterna");
  const nombre = luz ? "Apagar linterna" : "Encender linterna";
  ponerAtributo(boton, "aria-pressed", String(luz));
  ponerAtributo(boton, "aria-label", nombre);
  if (boton.dataset.pista !== nombre + " (L)") boton.dataset.pista = nombre + " (L)";
  const texto = boton.querySelector("span");
  if (texto) ponerTexto(texto, luz ? "Linterna" : "Linterna apagada");
  elemento("juego").classList.toggle("aOscuras", !luz);
}

function objetivo(): string {
  const p = partida();
  if (grupo.soyZeus()) return "Zeus";
  if ((p.caza as { ganada?: unknown } | null)?.ganada === true) return "Olimpo conquistado";
  if (p.completa) return "Volvé al Olimpo";
  return "Conquistá los altares";
}

function pips(encendidos: ReadonlySet<number>, altares: readonly number[]): void {
  const luces = elemento("luces");
  ponerAtributo(luces, "aria-label", `${encendidos.size} de ${altares.length} altares conquistados`);
  if (luces.children.length !== altares.length) {
    luces.replaceChildren(...altares.map(() => document.createElement("i")));
  }
  luces.classList.toggle("muchos", altares.length > 5);
  altares.forEach((id, k) => luces.children[k].classList.toggle("pendiente", !encendidos.has(id)));
}

/** Refreshes everything the bar shows after a change of the game, then saves. */
export function actualizar(): void {
  const p = partida();
  botonLinterna(p.luz);
  ponerTexto(elemento("meta"), objetivo());
  const altares = p.tablero.altares;
  ponerTexto(elemento("avanceAltares"), `Altares ${p.encendidos.size}/${altares.length}`);
  if (enFlash()) dibujarPlano(elemento<HTMLCanvasElement>("planoFlash"), p, mapaChico());
  pips(p.encendidos, altares);
  elemento("inicio").classList.toggle("usado", pantalla().jugando);
  if (hayEscena()) escena().actualizar(p);
  guardar();
}
