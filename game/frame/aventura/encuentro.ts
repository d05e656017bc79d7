// The encounter dialog: it follows the hunt's phase — closed in the maze, the
// duel's intro and fight, the results, the capture and the end of the game.
import type { Caza, DueloCnosos } from "../../rules";
import { sonidos } from "../../map";
import { grupo } from "../../rooms";
import { actualizar } from "../barra";
import { foco } from "../aviso";
import { panel } from "../dialogo";
import { dialogoAbierto, elemento, ponerAtributo, ponerTexto } from "../elementos";
import { marco, partida } from "../estado";
import { ocultarFlash } from "../flash";
import { guardar } from "../guardado";
import { detener } from "../movimiento";
import { textosDesenlace } from "./desenlace";
import { aventuraEstado } from "./estado";
import { refrescarAlerta } from "./linea";
import { Control } from "./mando";
import { devolverBoton, llevarBoton, recolocarMensaje } from "./olimpo";
import { caza } from "./registro";
import { brillo, crearArena, organizador, despedida, efectoEnEspera, esPropio, jugador, sala, yo } from "./vecinos";

function dialogo(): HTMLDialogElement {
  return elemento<HTMLDialogElement>("encuentro");
}

export function dueloFijo(d: unknown): d is DueloCnosos {
  return typeof d === "object" && d !== null && (d as { cn?: unknown }).cn === 1;
}

/** Closes the dialog and gives the map back. */
export function liberar(): void {
  const a = aventuraEstado();
  Control.mostrar(null, true, "", false);
  a.arena?.destruir();
  a.arena = null;
  devolverBoton();
  const d = dialogo();
  if (d.open) {
    d.close();
    foco();
  }
  recolocarMensaje();
}

function nombreDelRival(c: Caza): string {
  if (typeof c.caido === "string" && c.caido) return c.caido;
  const rival = jugador(c.rival);
  if (rival?.nombre) return rival.nombre;
  return partida().heroe === "griego" ? "Héroe griego" : "Viajero";
}

function figuraDelRival(c: Caza): string {
  return jugador(c.rival)?.heroe ?? partida().heroe;
}

// The hero stops where he is and every panel gives way to the encounter.
function detenerHeroe(): void {
  const m = marco();
  detener();
  m.paso = null;
  m.recorrido = [];
  ocultarFlash();
  document.getElementById("juego")?.classList.remove("oculto");
  if (dialogoAbierto()) panel("");
}

/** Shows the state of the hunt: saves, refreshes the alert, opens or closes the dialog. */
export function presentar(): void {
  const a = aventuraEstado();
  guardar();
  refrescarAlerta();
  const c = caza();
  if (!c || c.fase === "laberinto") {
    a.camino = [];
    a.ultimaFase = "laberinto";
    liberar();
    if (partida().completa) actualizar();
    return;
  }
  detenerHeroe();
  if (efectoEnEspera()) return;
  if (c.fase === "fin" && a.ultimaFase === "laberinto") {
    a.ultimaFase = "humo";
    if (!sala().enSala()) {
      despedida(partida().pos, () => {
        if (caza() === c && c.fase === "fin") presentar();
      });
      return;
    }
  }
  abrir(c);
}

function abrir(c: Caza): void {
  const a = aventuraEstado();
  const d = dialogo();
  if (!d.open) d.showModal();
  recolocarMensaje();
  elemento("abandonar").hidden = !sala().enSala();
  const propio = esPropio(c.rival);
  const nombre = nombreDelRival(c);
  const fin = c.fase !== "duelo";
  ponerAtributo(d, "aria-labelledby", fin ? "resultadoDuelo" : "tituloDuelo");
  if (fin) ponerAtributo(d, "data-final", c.fase);
  else d.removeAttribute("data-final");
  d.classList.toggle("sinCombate", !c.duelo);
  elemento("desenlace").hidden = !fin;

  // only a fixed-step duel has an arena to show
  const duelo = dueloFijo(c.duelo) ? c.duelo : null;
  if (!duelo) {
    a.arena?.destruir();
    a.arena = null;
  } else if (!a.arena) {
    a.arena = crearArena(elemento("escenario"), figuraDelRival(c));
    a.tiempo = 0;
    a.arena?.dibujar(duelo, 0, false);
  }
  const practica = a.practica !== null;
  Control.mostrar(fin ? null : duelo, propio, nombre, practica);
  if (fin) final(c, propio, nombre, practica);
  else if (a.ultimaFase !== c.fase) sonidos.emitir("rugido");
  // the intro's button takes the keys, so Enter starts the fight
  const luchar = elemento<HTMLButtonElement>("luchar");
  if (!fin && duelo?.modo === "listo" && !luchar.hidden && document.activeElement !== luchar) luchar.focus({ preventScroll: true });
  a.ultimaFase = c.fase;
}

/** Whether the local player may press the continue button of this result. */
export function puedeSeguir(c: Caza): boolean {
  if (aventuraEstado().practica !== null) return true;
  if (c.fase === "victoria" || c.fase === "salvado") return esPropio(c.rival);
  return organizador();
}

function final(c: Caza, propio: boolean, nombre: string, practica: boolean): void {
  const a = aventuraEstado();
  const zeus = grupo.soyZeus();
  const ajeno = zeus || yo()?.muerto === true;
  const duelo = dueloFijo(c.duelo) ? c.duelo : null;
  const seguir = puedeSeguir(c);
  const textos = textosDesenlace({
    fase: c.fase,
    ajeno,
    propio,
    zeus,
    puedeSeguir: seguir,
    nombre,
    causa: c.causa,
    dueloPerdido: c.duelo !== null && c.fase === "fin",
    practica: practica && duelo ? { vigor: duelo.vigor, mejor: duelo.mejor } : null,
  });
  ponerTexto(elemento("resultadoDuelo"), textos.titulo);
  ponerTexto(elemento("detalleDuelo"), textos.detalle);
  const boton = elemento<HTMLButtonElement>("seguirDuelo");
  ponerTexto(boton, textos.boton);
  boton.hidden = !seguir;
  if (c.fase === "ganada") {
    llevarBoton();
    if (!a.brilloFinal) {
      a.brilloFinal = true;
      brillo("altar", null, dialogo());
    }
  }
  if (a.ultimaFase !== c.fase) sonidos.emitir(c.fase === "fin" ? "rugido" : "victoria");
  if (seguir && !dialogo().contains(document.activeElement)) boton.focus({ preventScroll: true });
}
