// The frame loop: once per display frame, in a fixed order, with the
// working frames throttled when nothing moves.
import { efectos } from "../../map";
import { grupo } from "../../rooms";
import { paseo } from "../../ruinas";
import { movimientoReducido } from "../anfitrion/anfitrion";
import { aventura } from "../caza/acceso";
import { caza } from "../caza/registro";
import { vencerAviso } from "../vista/aviso";
import { actualizarCuenta } from "../vista/cuenta";
import { deidad } from "../zeus/deidad";
import { dialogoAbierto } from "../vista/elementos";
import { enFlash, escena, marco, partida } from "./estado";
import { ocultarFlash } from "../vista/flash";
import { enMarcha, mover, posicion } from "../entrada/desplazamiento";
import { falloPaseo } from "../anfitrion/ventana";
import { seguirVelo } from "../paneles/veloQuieto";

export const duracionCirculo = 950;
const vidaCelebracion = 1160;
const topeMovimiento = 0.058;
const topeDuelo = 90;

/** Minimum spacing of working frames, ms. */
export function intervalo(opciones: { dialogo: boolean; paseo: boolean; quieto: boolean; reducido: boolean; chica: boolean }): number {
  if (opciones.dialogo) return 200;
  if (opciones.paseo) return 12;
  if (!opciones.quieto) return 12;
  if (opciones.reducido) return 170;
  return opciones.chica ? 65 : 40;
}

// With the dialog open over a still single-player map, a redraw would show the
// same picture and make the page compute the dialog's blurred backdrop again;
// with reduced motion the pulses stand still, so a still map whose hunt has
// not begun is the same picture too: the map is drawn only when something it shows has changed.
let cuadroBajoDialogo: unknown[] | null = null;

function cuadroQuieto(heroe: { x: number; y: number }, chica: boolean, conReloj = true): unknown[] {
  const p = partida();
  const e = escena();
  const m = marco();
  return [
    p,
    p.previa,
    p.tema,
    p.heroe,
    p.pos,
    p.luz,
    p.encendidos.size,
    p.vistos.size,
    p.huellas.size,
    e,
    e.fondo,
    e.cielo,
    movimientoReducido || !conReloj ? 0 : m.reloj,
    m.giro,
    m.recorrido.length,
    heroe.x,
    heroe.y,
    chica,
    innerWidth,
    innerHeight,
    paseo.estampa(),
    ...estadoDeCaza(),
  ];
}

function estadoDeCaza(): unknown[] {
  const c = caza();
  return c ? [c.bestias.join(), c.espadas.join(), c.fase, c.resta, c.armado, c.cerca] : [];
}

function mismoCuadro(a: unknown[] | null, b: unknown[]): boolean {
  return a !== null && a.length === b.length && a.every((v, k) => v === b[k]);
}

// On a still lit map (nothing moved since the last frame, only the flames,
// the hero's lantern and the slow glows change with the clock) a frame
// repaints only the zones those live in: the last full frame stands under them.
// The flames flicker and the glows pulse slowly enough that 12 such frames a
// second look as smooth as 25; the page's repaint is most of a frame's cost.
const pausaEnReposo = 80;
let firmaEnReposo: unknown[] | null = null;
let turnoEnReposo = 0;
let ultimoEnReposo = -Infinity;

function soltarPunteroDelPaseo(): void {
  if (document.pointerLockElement?.id === "pasillos") document.exitPointerLock();
}

export function fotograma(): void {
  try {
    cuadroDelJuego();
  } finally {
    // after the map's drawing, so a still copy of it under the dialog is current
    seguirVelo();
  }
}

function cuadroDelJuego(): void {
  const m = marco();
  const ahora = performance.now();
  if (enFlash() && ahora >= m.finFlash) ocultarFlash();
  actualizarCuenta(ahora);
  const p = partida();
  const chica = innerWidth < 760 || m.miniMac || m.miniWeb;
  if (m.inicioCirculo === null && !document.hidden) m.inicioCirculo = ahora;
  const avance = m.inicioCirculo === null ? 0 : Math.min(1, Math.max(0, (ahora - m.inicioCirculo) / duracionCirculo));
  const quieto = !p.previa && !efectos.activo() && !deidad.arrastrando() && avance === 1 && !grupo.animando(ahora) && !enMarcha();
  const abierto = dialogoAbierto();
  const viendoPaseo = paseo.visible();
  const espera = intervalo({ dialogo: abierto, paseo: viendoPaseo, quieto, reducido: movimientoReducido, chica });
  // scheduled before any work, so a failure below does not stop the loop
  requestAnimationFrame(fotograma);

  const ocupado = aventura.ocupado();
  if (ocupado || abierto) soltarPunteroDelPaseo();
  if (ocupado && !efectos.esperando()) {
    aventura.animar(ahora, Math.min(topeDuelo, ahora - m.ultimaVez));
    m.ultimaVez = ahora;
    return;
  }
  if (ahora - m.ultimaVez < espera) return;
  const dt = Math.min(topeMovimiento, (ahora - m.ultimaVez) / 1000);
  m.ultimaVez = ahora;
  vencerAviso(ahora);
  grupo.fotograma();
  deidad.refrescar(ahora);

  // read again: a room handler above may have replaced the game
  if (!partida().previa && !abierto && !grupo.detenido() && !ocupado) {
    if (viendoPaseo) paseo.repetirGiro(ahora);
    if (!grupo.inmovil()) mover(dt);
    aventura.animar(ahora, dt * 1000);
    m.reloj += dt;
  }
  if (m.celebracion) {
    m.celebracion.vida = (ahora - m.celebracion.inicio) / vidaCelebracion;
    if (m.celebracion.vida >= 1) m.celebracion = null;
  }
  // the game may have been replaced by a handler above
  const actual = partida();
  const t = actual.tablero;
  const heroe = posicion();
  const e = escena();
  const inmovil =
    !efectos.activo() && !deidad.arrastrando() && avance === 1 && !grupo.animando(ahora) && !enMarcha() && !e.construyendo && paseo.asentado();
  const igual = abierto || (movimientoReducido && !caza()?.iniciada);
  const bajoDialogo = igual && inmovil && !m.celebracion && !enFlash() && !grupo.enSala() ? cuadroQuieto(heroe, chica) : null;
  if (bajoDialogo && mismoCuadro(cuadroBajoDialogo, bajoDialogo)) return;
  cuadroBajoDialogo = bajoDialogo;
  const cuadro = {
    partida: actual,
    heroe,
    segundos: movimientoReducido ? 0 : m.reloj,
    signo: m.giro,
    anda: m.paso !== null,
    camino: m.recorrido,
    mini: chica,
    celebracion: movimientoReducido ? null : m.celebracion,
    avance,
    flash: enFlash(),
  };
  const escala = Math.max(t.s, chica ? 0.58 : 0.44);
  const enReposo =
    inmovil &&
    !abierto &&
    !viendoPaseo &&
    !m.celebracion &&
    !enFlash() &&
    !grupo.enSala() &&
    actual.luz &&
    !actual.previa &&
    m.paso === null &&
    !caza()?.iniciada;
  const firma = enReposo ? cuadroQuieto(heroe, chica, false) : null;
  const porZonas = firma !== null && mismoCuadro(firmaEnReposo, firma);
  firmaEnReposo = firma;
  if (porZonas) {
    if (ahora - ultimoEnReposo < pausaEnReposo - 4) return;
    ultimoEnReposo = ahora;
    turnoEnReposo++;
    e.mostrarEn(cuadro, e.zonasEnReposo(cuadro, turnoEnReposo));
    return;
  }
  e.mostrar(cuadro);
  if (e.v) {
    deidad.dibujar(e.v, escala);
    efectos.dibujar(e.v, ahora, escala);
  }
  if (viendoPaseo && !dialogoAbierto() && !aventura.ocupado()) {
    try {
      paseo.dibujar(heroe, dt, ahora);
    } catch (error) {
      falloPaseo(error);
    }
  }
}
