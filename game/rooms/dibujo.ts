// The other heroes of the room on the live map layer, with every name label
// (the own "Vos" first), kept apart when heroes crowd one point.
import type { Partida } from "../maze";
import { dibujosDeCaza, viajero, type Posicion } from "../map";
import { deidad, partida } from "./marco";
import { avanceDelPaso, cajaEtiqueta, cercaDe, corrimiento, tamanoLetra, type Caja } from "./amontonar";
import { coloresEquipo } from "./colores";
import { conexion, type Sala } from "./estado";
import { esHeroe, vencido } from "./papeles";
import type { Jugador } from "./lectura";

interface Rotulo {
  texto: string;
  color: string;
  pos: Posicion;
  propio: boolean;
  /** Index in deidad.posiciones, for a label Zeus can click. */
  indice: number | null;
}

function posicionDe(j: Jugador, p: Partida, ahora: number): Posicion | null {
  const fin = p.puntos.get(j.pos);
  if (!fin) return null;
  const inicio = j.desde !== null ? p.puntos.get(j.desde) : undefined;
  if (!inicio) return { x: fin.x, y: fin.y };
  const u = avanceDelPaso(ahora, j.t, j.duracion);
  return { x: inicio.x + (fin.x - inicio.x) * u, y: inicio.y + (fin.y - inicio.y) * u };
}

function seDibuja(s: Sala, j: Jugador, p: Partida): boolean {
  return j.conectado && j.id !== s.yo && s.zeus !== j.id && !j.muerto && !vencido(j.id, p);
}

function ocupadosDeZeus(s: Sala, p: Partida, escala: number): Caja[] {
  if (s.zeus !== s.yo) return [];
  const espadas = (p.caza as { espadas?: unknown } | null)?.espadas;
  if (!Array.isArray(espadas)) return [];
  const lado = 44 * escala;
  const cajas: Caja[] = [];
  for (const id of espadas) {
    const q = typeof id === "number" ? p.puntos.get(id) : undefined;
    if (q) cajas.push({ x: q.x, y: q.y - 18 * escala, ancho: lado, alto: lado });
  }
  return cajas;
}

function conEscudosPropios(p: Partida): boolean {
  const c = p.caza as { reservas?: unknown } | null;
  return c !== null && typeof c.reservas === "object" && c.reservas !== null;
}

function escudosDe(p: Partida, id: number): number {
  const reservas = (p.caza as { reservas?: Record<number, unknown> } | null)?.reservas;
  const n = reservas?.[id];
  return typeof n === "number" && Number.isFinite(n) && n > 0 ? n : 0;
}

function etiqueta(g: CanvasRenderingContext2D, r: Rotulo, mini: boolean, escala: number, ocupados: Caja[]): Caja {
  const letra = tamanoLetra(mini);
  g.font = `bold ${letra}px system-ui`;
  g.textAlign = "center";
  g.textBaseline = "middle";
  const caja = cajaEtiqueta(r.pos.x, r.pos.y, g.measureText(r.texto).width, mini, escala, ocupados);
  const izquierda = caja.x - caja.ancho / 2;
  const arriba = caja.y - caja.alto / 2;
  g.beginPath();
  if (typeof g.roundRect === "function") g.roundRect(izquierda, arriba, caja.ancho, caja.alto, 6);
  else g.rect(izquierda, arriba, caja.ancho, caja.alto);
  g.fillStyle = "#030a1ae8";
  g.fill();
  g.lineWidth = 1.4;
  g.strokeStyle = r.color;
  g.stroke();
  g.fillStyle = r.color;
  g.fillText(r.texto, caja.x, caja.y, caja.ancho - 10);
  g.beginPath();
  g.ellipse(r.pos.x, r.pos.y + 4, 22 * escala, 8 * escala, 0, 0, 2 * Math.PI);
  g.lineWidth = r.propio ? 3 : 2;
  g.stroke();
  return caja;
}

/** Draws the other heroes and all labels; nothing outside a room. */
export function dibujar(g: CanvasRenderingContext2D, propio: Posicion, tiempo: number, mini: boolean, escala: number): void {
  const s = conexion.sala;
  if (!s) return;
  const p = partida();
  const ahora = performance.now();
  const rotulos: Rotulo[] = [];
  const heroe = esHeroe();
  const yo = s.jugadores.find((j) => j.id === s.yo);
  if (heroe && yo) {
    rotulos.push({ texto: "Vos", color: coloresEquipo[yo.id], pos: propio, propio: true, indice: null });
    deidad.marcar(g, yo, propio, escala);
  }
  deidad.posiciones.length = 0;
  const porPunto = new Map<number, number>();
  const escudosPropios = conEscudosPropios(p);
  for (const j of s.jugadores) {
    if (!seDibuja(s, j, p)) continue;
    const base = posicionDe(j, p, ahora);
    if (!base) continue;
    const repetido = porPunto.get(j.pos) ?? 0;
    porPunto.set(j.pos, repetido + 1);
    const cerca = heroe && cercaDe(base, propio, escala);
    const pos = { x: base.x + corrimiento(repetido, cerca, base.x, escala), y: base.y };
    const encendido = j.luz && p.visible(j.pos);
    const anda = j.desde !== null && ahora - j.t < (j.duracion || 165);
    viajero(g, pos, tiempo, encendido, j.giro, anda, mini, j.heroe, 0.9 * escala);
    if (encendido && escudosPropios && escudosDe(p, j.id) > 0) {
      dibujosDeCaza.insignia(g, pos, tiempo, j.giro, mini, 0.9 * escala);
    }
    deidad.posiciones.push({ x: pos.x, y: pos.y, marca: j.marca });
    deidad.marcar(g, j, pos, escala);
    rotulos.push({ texto: j.nombre, color: coloresEquipo[j.id], pos, propio: false, indice: deidad.posiciones.length - 1 });
  }
  const ocupados = ocupadosDeZeus(s, p, escala);
  g.save();
  for (const r of rotulos) {
    const caja = etiqueta(g, r, mini, escala, ocupados);
    ocupados.push(caja);
    if (r.indice !== null) deidad.posiciones[r.indice].rotulo = { x: caja.x, y: caja.y, ancho: caja.ancho, alto: caja.alto };
  }
  g.restore();
}
