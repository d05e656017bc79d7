// Practice fights from "Practicar pelea" while the adventure interface does
// not run encounters yet: the duel dialog with a fresh duel, driven through
// the controller, never touching the game or its save.
import { Cnosos, type DueloCnosos } from "../../rules";
import { Ruinas, type Arena } from "../../ruinas";
import { sonidos } from "../../map";
import { panel } from "../dialogo";
import { elemento, ponerTexto } from "../elementos";
import { partida } from "../estado";
import { Control } from "./control";

const estado = {
  caza: null as { duelo: DueloCnosos; numero: number } | null,
  arena: null as Arena | null,
  tiempo: 0,
  fase: "",
};

function nombreLocal(): string {
  return partida().heroe === "griego" ? "Héroe griego" : "Viajero";
}

function dialogo(): HTMLDialogElement {
  return elemento<HTMLDialogElement>("encuentro");
}

function semilla(): number {
  const v = new Uint32Array(1);
  crypto.getRandomValues(v);
  return v[0]!;
}

function presentar(): void {
  const c = estado.caza;
  if (!c) return;
  const d = c.duelo;
  const dlg = dialogo();
  if (!dlg.open) dlg.showModal();
  const fin = d.modo === "victoria" || d.modo === "derrota";
  if (!estado.arena) {
    estado.arena = Ruinas.crear(elemento("escenario"), partida().heroe);
    estado.tiempo = 0;
    estado.arena.dibujar(d, 0, false);
  }
  dlg.setAttribute("aria-labelledby", fin ? "resultadoDuelo" : "tituloDuelo");
  if (fin) dlg.dataset.final = d.modo === "victoria" ? "victoria" : "fin";
  else delete dlg.dataset.final;
  dlg.classList.remove("sinCombate");
  elemento("desenlace").hidden = !fin;
  Control.mostrar(fin ? null : d, true, nombreLocal(), true);
  if (fin) {
    ponerTexto(elemento("resultadoDuelo"), d.modo === "victoria" ? "¡Victoria en Cnosos!" : "Caíste en combate");
    ponerTexto(elemento("detalleDuelo"), "Práctica  ·  Daño causado " + (Cnosos.tope - d.vigor) + "  ·  Mejor cadena ×" + d.mejor);
    ponerTexto(elemento("seguirDuelo"), "Salir de práctica");
    if (estado.fase !== d.modo) sonidos.emitir("victoria");
    elemento("seguirDuelo").focus();
  } else if (d.modo === "listo") elemento("luchar").focus();
  estado.fase = d.modo;
}

function empezar(): void {
  estado.caza = { duelo: Cnosos.nueva(semilla()), numero: 0 };
  estado.arena?.destruir();
  estado.arena = null;
  estado.fase = "";
  panel("");
  presentar();
}

function terminar(): void {
  if (!estado.caza) return;
  estado.caza = null;
  Control.mostrar(null, true, "", false);
  estado.arena?.destruir();
  estado.arena = null;
  const dlg = dialogo();
  if (dlg.open) dlg.close();
  panel("personalizar");
}

// read through a function: the step above changes the mode behind the compiler's back
function terminado(d: DueloCnosos): boolean {
  return d.modo === "victoria" || d.modo === "derrota";
}

export const ensayo = {
  iniciar(): void {
    elemento("entrenar").addEventListener("click", () => {
      if (!(elemento<HTMLButtonElement>("entrenar").disabled)) empezar();
    });
    elemento("repetirDuelo").addEventListener("click", () => estado.caza && empezar());
    elemento("finPractica").addEventListener("click", terminar);
    elemento("seguirDuelo").addEventListener("click", () => estado.caza && terminar());
    elemento("luchar").addEventListener("click", () => {
      const c = estado.caza;
      if (!c || c.duelo.modo !== "listo") return;
      c.duelo.modo = "lucha";
      presentar();
    });
    dialogo().addEventListener("cancel", (e) => {
      if (estado.caza) e.preventDefault();
    });
  },
  ocupado: (): boolean => estado.caza !== null,
  animar(_ahora: number, ms: number): void {
    const c = estado.caza;
    const arena = estado.arena;
    if (!c || !arena) return;
    const d = c.duelo;
    if (d.modo === "victoria" || d.modo === "derrota") {
      Control.revisar(ms, (r) => {
        estado.tiempo += ms / 1000;
        arena.dibujar(r, estado.tiempo, true);
      });
      return;
    }
    if (!Control.avanzar(c, ms, true)) return;
    estado.tiempo += ms * 0.001;
    arena.dibujar(d, estado.tiempo, false);
    if (terminado(d)) presentar();
  },
  tecla(e: KeyboardEvent): void {
    if (Control.teclaCine(e)) return;
    if (e.key === "Tab") return;
    const d = estado.caza?.duelo;
    if (d && (d.modo === "listo" || d.modo === "lucha")) Control.tecla(e);
    else if (e.key === "Enter" && !(e.target instanceof HTMLButtonElement)) elemento("seguirDuelo").click();
  },
};
