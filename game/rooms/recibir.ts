// What the room sends, applied to the room state and the running game.
import { Partida } from "../maze";
import { efectos, sonidos } from "../map";
import { aventura, aviso, deidad, foco, marco, panel, partida } from "./marco";
import { leerBinario, type EstadoHeroe } from "./binario";
import { conexion, jugador, type Sala } from "./estado";
import { textoError } from "./errores";
import { leerEquipo, leerInicio, leerMensaje, leerTurno, type Jugador } from "./lectura";
import { salir } from "./canal";
import { abrir, botonesDeEntrada, escribirEstado, vista } from "./panel";
import { apartarIndividual, ponerDeSala } from "./partidas";
import { guardarSesion } from "./sesion";

type Datos = Record<string, unknown>;

const largoMensaje = 200;

let receptorLotes: ((datos: Uint8Array) => void) | null = null;

/** The duel controller takes the room's duel batches here. */
export function escucharLotes(receptor: ((datos: Uint8Array) => void) | null): void {
  receptorLotes = receptor;
}

export function recibir(datos: unknown): void {
  if (datos instanceof ArrayBuffer) {
    binario(new Uint8Array(datos));
    return;
  }
  const m = leerMensaje(datos);
  if (!m) return;
  switch (m.tipo) {
    case "inicio":
      inicio(m);
      break;
    case "equipo":
      equipo(m);
      break;
    case "caza":
      caza(m);
      break;
    case "olimpo":
      if (conexion.sala && leerTurno(m) === conexion.sala.turno) aventura.habilitar(true);
      break;
    case "mensaje":
      if (conexion.sala) aventura.mensaje(texto(m.nombre, 16), texto(m.texto, largoMensaje));
      break;
    case "entregado":
      if (!conexion.sala) break;
      aventura.habilitar(false);
      aviso("Mensaje enviado al equipo.");
      break;
    case "aviso":
      aviso(textoError(m.motivo));
      break;
    case "error":
      salir(m.motivo);
      break;
  }
}

function texto(v: unknown, largo: number): string {
  return typeof v === "string" ? Array.from(v).slice(0, largo).join("") : "";
}

function nombreDe(s: Sala, id: number | null): string {
  return s.jugadores.find((j) => j.id === id)?.nombre ?? "";
}

function cazaEnMaze(p: Partida): boolean {
  const c = p.caza as { fase?: unknown } | null;
  return c !== null && c.fase === "laberinto";
}

function inicio(m: Datos): void {
  const ahora = performance.now();
  const datos = leerInicio(m, ahora, conexion.sala?.jugadores);
  if (!datos) {
    salir("datos");
    return;
  }
  const primera = conexion.sala === null;
  const temaLocal = primera ? null : partida().tema;
  if (primera) apartarIndividual();
  conexion.sala = {
    codigo: datos.codigo,
    token: datos.token,
    turno: datos.turno,
    yo: datos.yo,
    dueno: datos.dueno,
    zeus: datos.zeus,
    proximo: ahora + datos.recarga,
    jugadores: datos.jugadores,
  };
  conexion.listo = true;
  conexion.intentos = 0;
  conexion.animaHasta = 0;
  if (conexion.plazo !== null) clearTimeout(conexion.plazo);
  conexion.plazo = null;
  botonesDeEntrada(true);
  guardarSesion(datos.codigo, datos.token);

  const propio = datos.jugadores.find((j) => j.id === datos.yo)!;
  const zeus = datos.zeus === datos.yo;
  const p = new Partida(datos.partida);
  p.omnisciente = zeus;
  if (zeus || (propio.muerto && cazaEnMaze(p))) p.luz = true;
  if (temaLocal && datos.motivo !== "nuevo") p.tema = temaLocal;
  ponerDeSala(p, propio.cuenta);
  aventura.habilitar(datos.puedeEscribir);
  vista();
  escribirEstado("");

  switch (datos.motivo) {
    case "rol":
      aviso(
        zeus
          ? "Sos Zeus. Arrastrá los escudos y elegí un héroe."
          : datos.zeus === null
            ? "Juegan sin Zeus."
            : `Zeus es ${nombreDe(conexion.sala, datos.zeus)}.`,
      );
      break;
    case "crear":
      abrir();
      break;
    case "entrar":
    case "nuevo":
      panel("");
      foco();
      aviso(datos.motivo === "nuevo" ? "El equipo empezó otro laberinto." : "Ya estás en la sala.", 1650);
      break;
    case "volver":
      if (primera) {
        panel("");
        foco();
        aviso("Ya estás en la sala.", 1650);
      } else {
        aviso("Volviste a la sala.", 1500);
      }
      break;
  }
}

function mismoJugador(a: Jugador, b: Jugador): boolean {
  return a.id === b.id && a.marca === b.marca;
}

function equipo(m: Datos): void {
  const s = conexion.sala;
  if (!s) return;
  const nuevo = leerEquipo(m, performance.now(), s.jugadores);
  for (const j of nuevo.jugadores) {
    if (j.conectado && !s.jugadores.some((a) => mismoJugador(a, j))) aviso(`${j.nombre} se unió al equipo.`, 1800);
  }
  for (const a of s.jugadores) {
    if (!nuevo.jugadores.some((j) => mismoJugador(a, j))) aviso(`${a.nombre} salió de la sala.`, 1750);
  }
  s.jugadores = nuevo.jugadores;
  s.dueno = nuevo.dueno;
  s.zeus = nuevo.zeus;
  s.proximo = performance.now() + nuevo.recarga;
  vista();
  aventura.equipo();
}

function listaDePuntos(v: unknown, p: Partida): boolean {
  return Array.isArray(v) && v.every((id) => typeof id === "number" && p.puntos.has(id));
}

function caza(m: Datos): void {
  const s = conexion.sala;
  if (!s || leerTurno(m) !== s.turno) return;
  const registro = m.caza;
  const p = partida();
  if (typeof registro !== "object" || registro === null || Array.isArray(registro)) return;
  const r = registro as Datos;
  // a record naming points this board lacks would draw pieces in the walls
  if (!listaDePuntos(r.bestias, p) || !listaDePuntos(r.espadas, p)) return;
  const efecto = typeof m.efecto === "object" && m.efecto !== null && !Array.isArray(m.efecto) ? (m.efecto as Datos) : null;
  if (efecto) deidad.evento(s, efecto, registro);
  aventura.recibir(registro, efecto);
  deidad.actualizar(s);
  if (efecto?.muerte === true) vista();
}

function hayDueloFijo(): boolean {
  const c = partida().caza as { duelo?: { cn?: unknown } | null } | null;
  return c?.duelo?.cn === 1;
}

function binario(b: Uint8Array): void {
  const s = conexion.sala;
  if (!s) return;
  const m = leerBinario(b, s.turno, hayDueloFijo());
  if (!m) return;
  if (m.tipo === "lote") {
    receptorLotes?.(m.datos);
    return;
  }
  if (m.tipo === "bestias") {
    const p = partida();
    if (m.ids.every((id) => p.puntos.has(id))) aventura.pasoDeSala(m.ids, m.cerca);
    return;
  }
  otroHeroe(s, m);
}

// A teammate's step, lantern, altars and crystal. His light uncovers our map too.
function otroHeroe(s: Sala, m: EstadoHeroe): void {
  const j = jugador(m.id);
  const p = partida();
  if (!j || m.id === s.yo) return;
  const destino = p.puntos.get(m.pos);
  if (!destino) return;
  const ahora = performance.now();
  if (m.pos !== j.pos) {
    const origen = p.puntos.get(j.pos);
    if (origen && destino.x !== origen.x) j.giro = destino.x > origen.x ? 1 : -1;
    j.desde = origen ? j.pos : null;
    j.t = ahora;
    j.duracion = m.veloz ? 80 : 165;
    j.pos = m.pos;
    conexion.animaHasta = Math.max(conexion.animaHasta, ahora + j.duracion + 35);
  }
  j.luz = m.luz;
  const altaresAntes = p.encendidos.size;
  const estabaCompleta = p.completa;
  const eraPotente = p.potente;
  if (m.cristal) p.potente = true;
  for (const i of m.altares) {
    const altar = p.tablero.altares[i];
    if (altar !== undefined) p.encendidos.add(altar);
  }
  if (m.luz) p.alumbrar(m.pos, p.potente);
  const altarNuevo = p.encendidos.size > altaresAntes;
  const cristal = p.potente && !eraPotente;
  if (altarNuevo || cristal || m.luz) conexion.refrescarBarra = true;
  if (!altarNuevo && !cristal) return;
  const completo = p.completa && !estabaCompleta;
  if (altarNuevo) {
    (efectos.brillo as (tipo: string, id?: number) => void)("altar", m.pos);
    sonidos.emitir(completo ? "olimpo" : "altar");
  } else if (p.luz) {
    sonidos.emitir("cristal");
  }
  if (p.luz && m.pos === p.tablero.centro) {
    marco().celebracion = { x: destino.x, y: destino.y, id: m.pos, inicio: ahora, vida: 0 };
  }
  const noticia = completo
    ? "¡El Olimpo está listo! Vuelvan al centro para ganar."
    : altarNuevo
      ? `${j.nombre} conquistó un altar.`
      : `${j.nombre} llegó al Olimpo.`;
  aviso(noticia, 2600);
}
