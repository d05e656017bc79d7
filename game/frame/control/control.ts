// The duel controller: input → one word per step, the fixed-step loop, the
// panel, the pause, the room's batches and the replay of the last seconds.
import { Caceria, type Caza } from "../../rules";
import { elemento, ponerTexto } from "../vista/elementos";
import { hayPartida, partida } from "../juego/estado";
import { cerrarCine, presentarCine, revisar, ritmoCine, rodarCine, teclaCine, verFinal } from "./cineVista";
import { saltarCine } from "./cine";
import { clicDeAccion, moverPuntero, pausa, presionar, soltarPuntero, soltarTecla, soltarTodo, tecla } from "./entradas";
import { bitDeAtaque, botonesDuelo } from "./mapa";
import { cambiarPeleas, opciones, peleas } from "./peleas";
import { avanzar, panel, reproducir } from "./pasos";
import { sala } from "./sala";
import { ciclo, dialogo, esCnosos, grabacion, guia, lote, mostrarSi, pausado, vista } from "./estado";
import { claseDe, pulsoDe, type Contexto } from "./textos";

export { peleas } from "./peleas";
export type { CazaDelDuelo } from "./estado";

function escudosPropios(): number {
  if (sala.enSala()) return sala.escudos();
  const c = hayPartida() ? (partida().caza as Caza | null) : null;
  if (!c || typeof c !== "object") return 0;
  const n = Caceria.escudos(c, 0);
  return Number.isFinite(n) ? n : 0;
}

/** `d`: the hunt's duel record; anything but a fixed-step duel shows no duel. */
function mostrar(d: unknown, propio: boolean, nombre: string, practica: boolean): void {
  const duelo = esCnosos(d) ? d : null;
  const nuevo = duelo !== vista.duelo;
  if (nuevo) {
    ciclo.resto = 0;
    lote.n = 0;
    soltarTodo();
    guia().hidden = true;
    vista.ultimo = duelo ? duelo.sec : 0;
    vista.duelo = duelo;
  }
  vista.propio = propio;
  vista.nombre = nombre;
  vista.practica = practica;
  cerrarCine();
  if (duelo && grabacion.origen && grabacion.origen !== duelo) grabacion.descartar();
  const enSala = sala.enSala();
  mostrarSi("verFinal", !duelo && grabacion.cuantos > 0 && !!grabacion.origen && !enSala);
  mostrarSi("repetirDuelo", practica);
  mostrarSi("finPractica", practica);
  mostrarSi("pausaDuelo", !enSala);
  const dlg = dialogo();
  const listo = duelo?.modo === "listo";
  const activo = !!duelo && propio && !sala.detenido();
  dlg.classList.toggle("previo", listo);
  mostrarSi("entrada", !!duelo && listo);
  mostrarSi("luchar", activo && listo);
  const luchando = activo && duelo?.modo === "lucha";
  mostrarSi("jugadas", luchando);
  mostrarSi("direccionDuelo", luchando);
  // Enter on the intro starts the fight; once it runs, no button keeps the
  // focus, so Enter and the space bar only reach the fight
  const foco = document.activeElement;
  if (activo && listo && nuevo) elemento("luchar").focus({ preventScroll: true });
  else if (luchando && foco instanceof HTMLElement && dlg.contains(foco) && foco !== dlg) dlg.focus({ preventScroll: true });
  if (duelo) {
    const ctx: Contexto = {
      practica,
      propio,
      activo,
      conectado: !sala.detenido(),
      enSala,
      escudos: escudosPropios(),
      nombre,
    };
    ponerTexto(elemento("nombreHeroe"), nombre);
    ponerTexto(elemento("claseDuelo"), claseDe(ctx));
    ponerTexto(elemento("pulso"), pulsoDe(ctx));
    panel(duelo);
  }
  rotularSonido();
}

function rotularSonido(): void {
  const interruptor = document.getElementById("sonido");
  const activo = interruptor ? interruptor.getAttribute("aria-checked") !== "false" : false;
  ponerTexto(elemento("sonidoDuelo"), activo ? "Sonido ✓" : "Sin sonido");
}

// ---- wiring ------------------------------------------------------------

function alClic(id: string, accion: (e: MouseEvent) => void): void {
  elemento(id).addEventListener("click", accion);
}

function iniciar(): void {
  if (vista.iniciado) return;
  vista.iniciado = true;
  const dlg = dialogo();
  // focusable itself, so that a running fight can take the focus off its buttons
  if (!dlg.hasAttribute("tabindex")) dlg.tabIndex = -1;
  dlg.addEventListener("pointerdown", presionar);
  dlg.addEventListener("pointermove", moverPuntero);
  dlg.addEventListener("pointerup", soltarPuntero);
  dlg.addEventListener("pointercancel", soltarPuntero);
  dlg.addEventListener("lostpointercapture", soltarPuntero);
  dlg.addEventListener("contextmenu", (e) => e.preventDefault());
  addEventListener("keyup", soltarTecla);
  addEventListener("blur", () => {
    soltarTodo();
    const d = vista.duelo;
    if (!sala.enSala() && d?.modo === "lucha" && !pausado() && dlg.open) pausa();
  });
  for (const b of botonesDuelo) {
    const bit = bitDeAtaque(b.ataque);
    alClic(b.id, (e) => clicDeAccion(e, bit));
  }
  alClic("pausaDuelo", pausa);
  alClic("reanudarDuelo", pausa);
  alClic("sonidoDuelo", () => {
    document.getElementById("sonido")?.click();
    rotularSonido();
  });
  alClic("verFinal", verFinal);
  alClic("cerrarCine", cerrarCine);
  alClic("rodarCine", rodarCine);
  alClic("ritmoCine", ritmoCine);
  const barra = elemento<HTMLInputElement>("instante");
  barra.addEventListener("input", () => {
    const c = vista.cine;
    if (!c) return;
    saltarCine(c, Number(barra.value));
    presentarCine();
  });
  const interruptor = elemento<HTMLInputElement>("peleas");
  interruptor.checked = peleas();
  interruptor.addEventListener("change", cambiarPeleas);
  llenarGuia();
  opciones();
}

function llenarGuia(): void {
  const lista = guia().querySelector("dl.teclas");
  if (lista && lista.childElementCount === 0) {
    const filas: [string, string][] = [
      ["W A S D · Flechas", "Moverse"],
      ["J · Clic", "Corte"],
      ["K · Clic derecho", "Fuerte: mantené para cargar y soltá para golpear"],
      ["L · Mayús", "Guardia: apretala justo antes del golpe para desviarlo"],
      ["Espacio", "Esquiva"],
      ["I", "Salto"],
      ["Q", "Trueno de Zeus, con la furia completa"],
      ["Esc · P", "Pausa"],
    ];
    for (const [tecla, uso] of filas) {
      const dt = document.createElement("dt");
      dt.textContent = tecla;
      const dd = document.createElement("dd");
      dd.textContent = uso;
      lista.append(dt, dd);
    }
  }
  const notas = guia().querySelectorAll("p.nota");
  if (notas[0] && !notas[0].textContent)
    notas[0].textContent = "Con un mando: X corte, Y fuerte, LB guardia, A esquiva, B salto, RB trueno y Start pausa.";
  if (notas[1] && !notas[1].textContent) notas[1].textContent = "Los ataques que brillan en el suelo no se bloquean: esquivalos o saltalos.";
}

/** The duel controller. */
export const Control = {
  iniciar,
  opciones,
  tecla,
  teclaCine,
  mostrar,
  avanzar,
  reproducir,
  revisar,
};

/** For the tests and the benchmark: the word of the last step. */
export function ultimaPalabra(): number {
  return vista.pulsado;
}
