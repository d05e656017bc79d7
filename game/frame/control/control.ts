// The duel controller: input → one word per step, the fixed-step loop, the
// panel, the pause, the room's batches and the replay of the last seconds.
import { Caceria, Cnosos, type Caza, type DueloCnosos } from "../../rules";
import { escribir, leer } from "../almacen";
import { elemento, ponerTexto } from "../elementos";
import { hayPartida, partida } from "../estado";
import { guardar } from "../guardado";
import { abrirCine, alFinal, correrCine, posicionar, saltarCine, type Cine } from "./cine";
import { nuevoCiclo, sumarTiempo, tomarPaso } from "./ciclo";
import { Grabacion } from "./grabacion";
import { Cola, Lote, leerLote, palabraDeLote, retrasoMaximo, type CabeceraLote } from "./lote";
import { bitDeAtaque, bitPausa, bitsDeRaton, bitsDeTecla, botonesDuelo, leerPalanca, palabraDeMando, type MandoLeido, type Palanca } from "./mapa";
import { refrescar, voces } from "./panel";
import { Pulsos } from "./pulsos";
import { sala } from "./sala";
import { claseDe, estadoPeleasDe, pulsoDe, type Contexto } from "./textos";

export const clavePeleas = "varnoth.peleas";

/** The part of a hunt record the controller reads. */
export interface CazaDelDuelo {
  duelo: Caza["duelo"] | DueloCnosos | null;
  numero?: number;
}

const pulsos = new Pulsos();
const ciclo = nuevoCiclo();
const lote = new Lote();
const grabacion = new Grabacion();
const remotos = new WeakMap<DueloCnosos, Cola>();
const cabecera: CabeceraLote = { numero: 0, t0: 0, n: 0 };
const palanca: Palanca = { bits: 0, x: 0, y: 0 };

const vista = {
  duelo: null as DueloCnosos | null,
  propio: false,
  nombre: "",
  practica: false,
  ultimo: 0,
  pulsado: 0,
  mando: 0,
  pad: false,
  anterior: 0,
  ignorarInicio: false,
  punteroPalanca: null as number | null,
  caza: null as CazaDelDuelo | null,
  cine: null as Cine | null,
  iniciado: false,
};

function esCnosos(d: unknown): d is DueloCnosos {
  return !!d && typeof d === "object" && (d as { cn?: unknown }).cn === 1;
}

function guia(): HTMLElement {
  return elemento("guiaDuelo");
}

function pausado(): boolean {
  return !guia().hidden;
}

function dialogo(): HTMLDialogElement {
  return elemento<HTMLDialogElement>("encuentro");
}

/** The duels switch as stored. */
export function peleas(): boolean {
  return leer(clavePeleas) === "si";
}

// ---- input -------------------------------------------------------------

function puedeTocar(): boolean {
  const d = vista.duelo;
  return !!d && d.modo === "lucha" && !pausado() && vista.propio;
}

function soltarTodo(): void {
  pulsos.limpiar();
  vista.punteroPalanca = null;
  centrarPalanca();
}

function pausa(): void {
  if (sala.enSala() || !vista.duelo) return;
  const g = guia();
  g.hidden = !g.hidden;
  soltarTodo();
  if (!g.hidden) elemento("reanudarDuelo").focus();
  else dialogo().focus();
}

function tecla(e: KeyboardEvent): void {
  const nombre = (e.key ?? "").toLowerCase();
  if (nombre === "escape" || nombre === "p") {
    e.preventDefault();
    if (!e.repeat) pausa();
    return;
  }
  if (pausado()) return;
  const d = vista.duelo;
  if (nombre === "enter" && d?.modo === "listo") {
    const luchar = elemento<HTMLButtonElement>("luchar");
    if (!luchar.hidden) {
      e.preventDefault();
      luchar.click();
    }
    return;
  }
  const bits = bitsDeTecla(nombre);
  if (bits === 0) return;
  e.preventDefault();
  if (!e.repeat && d?.modo === "lucha") pulsos.tomar(e.code || nombre, bits);
}

function soltarTecla(e: KeyboardEvent): void {
  pulsos.soltar(e.code || (e.key ?? "").toLowerCase());
}

function centrarPalanca(): void {
  const caja = document.getElementById("direccionDuelo");
  if (!caja) return;
  caja.style.setProperty("--x", "0px");
  caja.style.setProperty("--y", "0px");
}

function dirigir(e: PointerEvent): void {
  const caja = elemento("direccionDuelo").getBoundingClientRect();
  leerPalanca(e.clientX, e.clientY, caja.left, caja.top, caja.width, caja.height, palanca);
  const nodo = elemento("direccionDuelo");
  nodo.style.setProperty("--x", palanca.x.toFixed(1) + "px");
  nodo.style.setProperty("--y", palanca.y.toFixed(1) + "px");
  pulsos.tomar(e.pointerId, palanca.bits);
  // zero bits remove the source, but the pointer still holds the stick
}

function presionar(e: PointerEvent): void {
  if (!puedeTocar()) return;
  const objetivo = e.target instanceof Element ? e.target : null;
  const boton = objetivo?.closest<HTMLElement>("#jugadas button[data-ataque]");
  const enPalanca = objetivo?.closest("#direccionDuelo");
  let bits = 0;
  if (boton) bits = bitDeAtaque(boton.dataset.ataque);
  else if (enPalanca) {
    vista.punteroPalanca = e.pointerId;
    dirigir(e);
  } else if (objetivo?.closest("button, input, a")) return;
  else if (e.pointerType === "touch") return;
  else bits = bitsDeRaton(e.button);
  if (!enPalanca) {
    if (bits === 0) return;
    pulsos.tomar(e.pointerId, bits);
  }
  e.preventDefault();
  try {
    dialogo().setPointerCapture(e.pointerId);
  } catch {
    // a pointer that already went away: its release will not come, drop it now
    pulsos.soltar(e.pointerId);
  }
}

function moverPuntero(e: PointerEvent): void {
  if (vista.punteroPalanca === e.pointerId && puedeTocar()) dirigir(e);
}

function soltarPuntero(e: PointerEvent): void {
  pulsos.soltar(e.pointerId);
  if (vista.punteroPalanca === e.pointerId) {
    vista.punteroPalanca = null;
    centrarPalanca();
  }
}

function clicDeAccion(e: MouseEvent, bit: number): void {
  // a click with pointer detail was already held through the press
  if (e.detail !== 0 || !puedeTocar()) return;
  pulsos.sumar(bit);
}

// ---- gamepad -----------------------------------------------------------

function primerMando(): MandoLeido | null {
  try {
    const lista = navigator.getGamepads?.() ?? [];
    for (const m of lista) if (m && m.connected !== false) return m;
  } catch {
    // a failed read counts as no gamepad
  }
  return null;
}

function rotular(conMando: boolean): void {
  for (const b of botonesDuelo) {
    const kbd = document.querySelector(`#${b.id} kbd`);
    if (kbd) ponerTexto(kbd, conMando ? b.mando : b.teclado);
  }
  const rotulo = document.querySelector("#direccionDuelo kbd");
  if (rotulo) ponerTexto(rotulo, conMando ? "L" : "W A S D");
}

function leerMando(): void {
  const m = primerMando();
  const conMando = m !== null;
  if (conMando !== vista.pad) {
    vista.pad = conMando;
    rotular(conMando);
  }
  let w = palabraDeMando(m);
  const nuevo = w & ~vista.anterior;
  vista.anterior = w;
  if (nuevo & bitPausa) pausa();
  const rodar = Cnosos.teclas.rodar;
  const d = vista.duelo;
  if (nuevo & rodar && d?.modo === "listo" && !pausado()) {
    const luchar = elemento<HTMLButtonElement>("luchar");
    if (!luchar.hidden) {
      luchar.click();
      vista.ignorarInicio = true;
    }
  }
  if (!(w & rodar)) vista.ignorarInicio = false;
  if (vista.ignorarInicio) w &= ~rodar;
  vista.mando = w & ~bitPausa & 0xffff;
}

// ---- steps -------------------------------------------------------------

function colaDe(d: DueloCnosos): Cola {
  let c = remotos.get(d);
  if (!c) remotos.set(d, (c = new Cola()));
  return c;
}

function numeroDe(c: CazaDelDuelo | null): number {
  const n = c?.numero;
  return typeof n === "number" && Number.isFinite(n) ? Math.trunc(n) : 0;
}

function enviarLote(c: CazaDelDuelo, d: DueloCnosos): void {
  const mensaje = lote.cerrar(numeroDe(c), d.t);
  sala.acciones(mensaje);
}

function avanzar(c: CazaDelDuelo, ms: number, propio: boolean): boolean {
  if (propio) leerMando();
  if (pausado()) return false;
  vista.caza = c;
  const d = esCnosos(c?.duelo) ? c.duelo : null;
  if (!d || d.modo !== "lucha") return true;
  const enSala = sala.enSala();
  sumarTiempo(ciclo, ms);
  while (d.modo === "lucha" && tomarPaso(ciclo)) {
    const cola = propio ? null : colaDe(d);
    if (cola && cola.largo === 0) continue;
    const palabra = pulsos.palabra(vista.mando);
    vista.pulsado = palabra;
    if (!enSala) grabacion.recordar(d, palabra);
    Cnosos.paso(d, cola ? cola.sacar() : palabra);
    if (propio && enSala) {
      lote.poner(palabra);
      if (lote.lleno() || d.modo !== "lucha") enviarLote(c, d);
    } else if (!enSala && d.t % 60 === 0) {
      guardar();
    }
  }
  panel(d);
  return true;
}

function panel(d: DueloCnosos): void {
  vista.ultimo = voces(d, vista.ultimo);
  refrescar(d, vista.pulsado);
}

function reproducir(d: unknown, bytes: Uint8Array): void {
  if (!esCnosos(d) || !(bytes instanceof Uint8Array)) return;
  const h = leerLote(bytes, cabecera);
  if (!h) return;
  const caza = cazaActual();
  if (h.numero !== ((numeroDe(caza) % 65536) + 65536) % 65536) return;
  const cola = colaDe(d);
  if (h.t0 !== d.t + cola.largo) return;
  for (let k = 0; k < h.n; k++) cola.poner(palabraDeLote(bytes, k));
  while (cola.largo > retrasoMaximo) Cnosos.paso(d, cola.sacar());
}

function cazaActual(): CazaDelDuelo | null {
  if (hayPartida()) {
    const c = partida().caza as CazaDelDuelo | null;
    if (c && typeof c === "object") return c;
  }
  return vista.caza;
}

// ---- showing a duel ----------------------------------------------------

function mostrarSi(id: string, visible: boolean): void {
  const n = elemento(id);
  if (n.hidden === visible) n.hidden = !visible;
}

function escudosPropios(): number {
  if (sala.enSala()) return sala.escudos();
  const c = hayPartida() ? (partida().caza as Caza | null) : null;
  if (!c || typeof c !== "object") return 0;
  const n = Caceria.escudos(c, 0);
  return Number.isFinite(n) ? n : 0;
}

function mostrar(d: DueloCnosos | null | undefined, propio: boolean, nombre: string, practica: boolean): void {
  const duelo = esCnosos(d) ? d : null;
  if (duelo !== vista.duelo) {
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

// ---- replay ------------------------------------------------------------

function presentarCine(): void {
  const c = vista.cine;
  dialogo().classList.toggle("revision", c !== null);
  mostrarSi("cine", c !== null);
  if (!c) return;
  ponerTexto(elemento("rodarCine"), c.corre ? "Pausa" : alFinal(c) ? "Repetir" : "Seguir");
  ponerTexto(elemento("ritmoCine"), c.ritmo === 1 ? "1 ×" : "½ ×");
}

function verFinal(): void {
  if (sala.enSala()) return;
  const caza = cazaActual();
  const actual = caza && esCnosos(caza.duelo) ? caza.duelo : null;
  if (!grabacion.origen || grabacion.origen !== actual || grabacion.cuantos === 0) return;
  const c = abrirCine(grabacion);
  if (!c) return;
  vista.cine = c;
  const barra = elemento<HTMLInputElement>("instante");
  barra.min = String(c.desde);
  barra.max = String(c.hasta);
  barra.value = String(c.desde);
  presentarCine();
  elemento("rodarCine").focus();
}

function cerrarCine(): void {
  if (!vista.cine) return;
  vista.cine = null;
  presentarCine();
  const volver = document.getElementById("verFinal");
  if (volver && !volver.hidden) volver.focus();
}

function rodarCine(): void {
  const c = vista.cine;
  if (!c) return;
  if (alFinal(c)) {
    c.t = c.desde;
    c.corre = true;
  } else c.corre = !c.corre;
  presentarCine();
}

function ritmoCine(): void {
  const c = vista.cine;
  if (!c) return;
  c.ritmo = c.ritmo === 1 ? 0.5 : 1;
  presentarCine();
}

function revisar(ms: number, pintar: (d: DueloCnosos) => void): boolean {
  const c = vista.cine;
  if (!c) return false;
  const corria = c.corre;
  correrCine(c, ms);
  if (corria !== c.corre) presentarCine();
  const paso = Math.floor(c.t);
  const ancho = innerWidth;
  const alto = innerHeight;
  if (paso === c.visto && ancho === c.ancho && alto === c.alto) return true;
  c.visto = paso;
  c.ancho = ancho;
  c.alto = alto;
  const barra = elemento<HTMLInputElement>("instante");
  if (barra.value !== String(paso)) barra.value = String(paso);
  const d = posicionar(c, grabacion, paso);
  if (d) pintar(d);
  return true;
}

function teclaCine(e: KeyboardEvent): boolean {
  if (!vista.cine) return false;
  e.preventDefault();
  if (e.key === "Escape") elemento("cerrarCine").click();
  else if (e.key === " ") elemento("rodarCine").click();
  return true;
}

// ---- options -----------------------------------------------------------

function opciones(): void {
  const interruptor = elemento<HTMLInputElement>("peleas");
  ponerTexto(elemento("estadoPeleas"), estadoPeleasDe(sala.incompatible(), interruptor.checked));
  elemento<HTMLButtonElement>("entrenar").disabled = sala.enSala();
}

function cambiarPeleas(): void {
  const si = elemento<HTMLInputElement>("peleas").checked;
  escribir(clavePeleas, si ? "si" : "no");
  if (sala.conCn()) sala.enviar({ tipo: "preferencia", pelea: si });
  opciones();
}

// ---- wiring ------------------------------------------------------------

function alClic(id: string, accion: (e: MouseEvent) => void): void {
  elemento(id).addEventListener("click", accion);
}

function iniciar(): void {
  if (vista.iniciado) return;
  vista.iniciado = true;
  const dlg = dialogo();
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
  if (notas[0] && !notas[0].textContent) notas[0].textContent = "Con un mando: X corte, Y fuerte, LB guardia, A esquiva, B salto, RB trueno y Start pausa.";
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
