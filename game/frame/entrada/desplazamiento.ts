// Hero movement: steps along the point graph, held keys, fast runs and the
// arrival rules of each point. Handlers only record intentions here; the
// frame advances the step with `mover`.
import { distancia, sigueRecto, type Punto } from "../../maze";
import { efectos, sonidos } from "../../map";
import { grupo } from "../../rooms";
import { paseo } from "../../ruinas";
import { aventura } from "../caza/acceso";
import { enCuenta, hayPartida, marco, partida, type Accion, type Lugar } from "../juego/estado";
import { aviso } from "../vista/aviso";
import { actualizar } from "../vista/barra";

/** Walking speed in classic map pixels per second. */
export const velocidadNormal = 222;
/** Speed during a fast run. */
export const velocidadRapida = 510;
/** Both speeds are divided by this while the first-person view shows. */
export const lentitudPrimeraPersona = 2.38;
/** Pause of a fast run at a crossing where the held key goes straight on. */
export const pausaDeCruce = 0.1;
// Share of a step within which a perpendicular press turns back to the crossing.
const ventanaRegreso = 0.4;

/** Seconds a step from `inicio` to `fin` takes on a board of scale `s`. */
export function duracionPaso(inicio: Lugar, fin: Lugar, s: number, veloz: boolean, primeraPersona: boolean): number {
  const velocidad = (veloz ? velocidadRapida : velocidadNormal) / (primeraPersona ? lentitudPrimeraPersona : 1);
  return distancia(inicio, fin) / (velocidad * s);
}

function punto(id: number): Punto | undefined {
  return partida().puntos.get(id);
}

/** The point next to `desde` in direction `dir`, when the corridor is open. */
function abierto(desde: number, dir: number): boolean {
  return dir !== 0 && punto(desde)?.vecinos.includes(desde + dir) === true;
}

/** A held action as a direction offset: letters are relative to the first-person view. */
function resolver(accion: Accion): number {
  return typeof accion === "number" ? accion : paseo.direccion(accion);
}

// New steps wait during the countdown, a busy hunt, a stalled room or a player who may not act.
function sinPermiso(): boolean {
  return !hayPartida() || enCuenta() || aventura.ocupado() || grupo.inmovil() || grupo.detenido();
}

/** A direction press from a key, a pad pointer or the first-person view. */
export function presionar(tecla: string | number, accion: Accion): void {
  if (sinPermiso()) return;
  const m = marco();
  m.recorrido = [];
  m.pendiente = accion;
  m.pausaCruce = 0;
  m.pulsadas.set(tecla, accion); // a key already held keeps its place
  volverAlCruce(resolver(accion));
  if (!m.paso) siguiente();
}

// Just after leaving a crossing, a press towards a side corridor of that
// crossing brings the hero back the few pixels already walked, so the turn
// neither cuts the corner nor ends facing a wall in the next corridor.
function volverAlCruce(dir: number): void {
  const m = marco();
  const paso = m.paso;
  const pos = partida().pos;
  if (m.tramo !== 0 || !paso || paso.fin.id === pos || paso.tiempo >= ventanaRegreso * paso.duracion) return;
  if (Math.abs(paso.fin.id - pos) === Math.abs(dir)) return;
  if (!abierto(pos, dir) || abierto(paso.fin.id, dir)) return;
  const aqui = posicion();
  const cruce = punto(pos)!;
  m.paso = paso.tiempo > 0 ? { inicio: aqui, fin: cruce, manual: true, veloz: false, tiempo: 0, duracion: paso.tiempo } : null;
}

/** A key or pad pointer let go. */
export function soltarTecla(tecla: string | number): void {
  marco().pulsadas.delete(tecla);
}

/** Start the next step if one is due. */
export function siguiente(): void {
  if (sinPermiso()) return;
  const m = marco();
  const estado = partida();
  let dir = m.tramo; // a fast run keeps its direction whatever the keys
  if (dir === 0) {
    const candidatas: Accion[] = [];
    if (m.pendiente !== 0) candidatas.push(m.pendiente);
    candidatas.push(...[...m.pulsadas.values()].reverse());
    m.pendiente = 0;
    for (const accion of candidatas) {
      const d = resolver(accion);
      if (abierto(estado.pos, d)) {
        dir = d;
        break;
      }
    }
    if (dir !== 0 && m.rapido) m.tramo = dir;
  }
  const manual = dir !== 0;
  let destino: number;
  if (manual) destino = estado.pos + dir;
  else if (m.recorrido.length > 0) destino = m.recorrido[0];
  else return;
  if (!estado.puedeAvanzar(destino, manual)) {
    m.recorrido = [];
    m.tramo = 0;
    return;
  }
  if (!manual) m.recorrido = m.recorrido.slice(1);
  const inicio = punto(estado.pos)!;
  const fin = punto(destino)!;
  if (fin.x !== inicio.x) m.giro = fin.x > inicio.x ? 1 : -1;
  const primeraPersona = paseo.visible();
  if (!manual && primeraPersona) paseo.seguir(destino - estado.pos);
  const veloz = m.tramo !== 0;
  m.paso = {
    inicio,
    fin,
    manual,
    veloz,
    tiempo: 0,
    duracion: duracionPaso(inicio, fin, estado.tablero.s, veloz, primeraPersona),
  };
  if (!m.jugando) {
    m.jugando = true;
    globalThis.document?.getElementById("inicio")?.classList.add("usado");
  }
}

/** Advance the step under way by dt seconds (once per working frame). */
export function mover(dt: number): void {
  const m = marco();
  if (m.pausaCruce > 0) {
    m.pausaCruce -= dt;
    if (m.pausaCruce > 0) return;
    m.pausaCruce = 0;
  }
  if (!m.paso) siguiente();
  const paso = m.paso;
  if (!paso) return;
  paso.tiempo += dt;
  if (paso.tiempo < paso.duracion) return;
  // every point is stepped on, even in a long run, so the hunt resolves in order
  m.paso = null;
  pisar(paso.fin.id, paso.manual, paso.veloz);
  if (!hayPartida()) return;
  const estado = partida();
  if (m.tramo !== 0) {
    const aqui = punto(estado.pos);
    if (!aqui || !sigueRecto(aqui, m.tramo)) {
      const direccionDelTramo = m.tramo;
      m.tramo = 0;
      // holding the key keeps running straight after a short pause; a newer
      // perpendicular key gets its turn here
      if (m.pendiente === 0 && m.pulsadas.size > 0 && abierto(estado.pos, direccionDelTramo)) {
        m.pausaCruce = pausaDeCruce;
        return;
      }
    }
  }
  siguiente();
  // the next step starts with what this frame had left over
  const nuevo = marco().paso;
  if (nuevo) nuevo.tiempo = paso.tiempo - paso.duracion;
}

/** Hero pixel position: the point, or the interpolation along the step. */
export function posicion(): { x: number; y: number } {
  const paso = marco().paso;
  if (!paso) {
    const aqui = hayPartida() ? punto(partida().pos) : undefined;
    return aqui ? { x: aqui.x, y: aqui.y } : { x: 0, y: 0 };
  }
  const t = paso.duracion > 0 ? Math.min(1, Math.max(0, paso.tiempo / paso.duracion)) : 1;
  return {
    x: paso.inicio.x + (paso.fin.x - paso.inicio.x) * t,
    y: paso.inicio.y + (paso.fin.y - paso.inicio.y) * t,
  };
}

/** A step is under way. */
export function caminando(): boolean {
  return marco().paso !== null;
}

/** Anything asks for movement: a step, a route, a held or pending key. */
export function enMarcha(): boolean {
  const m = marco();
  return m.paso !== null || m.recorrido.length > 0 || m.pulsadas.size > 0 || m.pendiente !== 0;
}

/** Arrival at a point: rules, sounds, messages, status refresh, hunt. */
export function pisar(id: number, manual = false, veloz = false): void {
  if (!hayPartida()) return;
  const estado = partida();
  const anterior = estado.pos;
  const eraPotente = estado.potente;
  const altaresAntes = estado.encendidos.size;
  const estabaCompleta = estado.completa;
  if (!estado.entrar(id, manual)) return;
  const movio = estado.pos !== anterior;
  if (movio) {
    grupo.accion(veloz ? 4 : 0);
    sonidos.emitir("paso");
  }
  const altarNuevo = estado.encendidos.size > altaresAntes;
  if (altarNuevo) efectos.brillo("altar");
  const cristal = estado.potente && !eraPotente;
  if (cristal || altarNuevo) {
    const completo = estado.completa && !estabaCompleta;
    sonidos.emitir(completo ? "olimpo" : altarNuevo ? "altar" : "cristal");
    if (id === estado.tablero.centro) {
      const centro = punto(id)!;
      marco().celebracion = { x: centro.x, y: centro.y, id, inicio: performance.now(), vida: 0 };
    }
    if (completo) aviso("¡El Olimpo está listo! Volvé al centro para ganar.", 3900);
    else if (cristal) aviso("El cristal del Olimpo amplió el alcance de tu linterna.", 3100);
    else aviso("Altar conquistado · " + estado.encendidos.size + " de " + estado.tablero.altares.length);
  } else if (!estado.luz) {
    if (id === estado.tablero.centro && !estado.potente) aviso("Encendé la linterna para descubrir el Olimpo.");
    else if (estado.tablero.altares.includes(id) && !estado.encendidos.has(id)) aviso("Encendé la linterna para conquistar el altar.");
  }
  actualizar();
  aventura.contacto(movio, anterior);
}

/** Forget held keys, the pending press, the fast run and the crossing pause. */
export function detener(): void {
  const m = marco();
  m.pulsadas.clear();
  m.pendiente = 0;
  m.tramo = 0;
  m.pausaCruce = 0;
  paseo.soltar();
}
