// Zeus's controls and the effects of his powers on every client: the throne
// bar, the target list, the two power buttons, the organiser's role chooser.
// The powers only ask; the room decides and reports.
import type { Pixel } from "../../maze";
import type { DibujosDeCaza, efectos as Efectos, sonidos as Sonidos } from "../../map";
import type { grupo as Grupo } from "../../rooms";
import { Caceria, tiemposZeus, type Caza } from "../../rules";
import { aventura } from "../caza/acceso";
import { aviso } from "../vista/aviso";
import { actualizar as actualizarBarra } from "../vista/barra";
import { panel } from "../paneles/dialogo";
import { dialogoAbierto, elemento, ponerTexto } from "../vista/elementos";
import { enFlash, hayPartida, marco, partida } from "../juego/estado";
import { ocultarFlash } from "../vista/flash";
import { detener } from "../entrada/desplazamiento";
import { botones, candidatos, elegidoEnMapa, elegir, rotuloEn, estadoHeroe, estadoZeus, type Dibujado, type Visto } from "./mandos";

type SalaVista = NonNullable<ReturnType<typeof Grupo.sala>>;
type JugadorVisto = SalaVista["jugadores"][number];

/** What Zeus's controls use of the room, the sounds and the map effects, handed over at start-up. */
export interface ServiciosZeus {
  grupo: typeof Grupo;
  sonidos: typeof Sonidos;
  efectos: typeof Efectos;
  dibujos: DibujosDeCaza;
}
let servicios: ServiciosZeus | null = null;

let elegido: number | null = null;
let ronda: string | null = null;
let listaObjetivos = "";
let listaRoles = "";

/** A shield being dragged: its point, the pointer, where it is on the map, the round it began in. */
interface Arrastre {
  id: number;
  puntero: number;
  q: { x: number; y: number };
  turno: number;
}
let arrastre: Arrastre | null = null;

function g(): typeof Grupo {
  return servicios!.grupo;
}

/** The room as last reported; null outside one (or with a room module that keeps none). */
function salaActual(): SalaVista | null {
  return typeof servicios?.grupo.sala === "function" ? servicios.grupo.sala() : null;
}

function cazaActual(): { fase?: unknown; ganada?: unknown; espadas?: unknown } | null {
  return hayPartida() ? (partida().caza as { fase?: unknown; ganada?: unknown; espadas?: unknown } | null) : null;
}

function ganada(): boolean {
  return cazaActual()?.ganada === true;
}

/** Zeus may act: not in his countdown, in step, no encounter, not won. */
function vivo(): boolean {
  const c = cazaActual();
  if (!g().soyZeus() || g().detenido() || ganada()) return false;
  if (c && c.fase !== "laberinto") return false;
  return hayPartida() && !elemento("juego").classList.contains("enCuenta");
}

function objetivo(s: SalaVista | null): JugadorVisto | null {
  if (!s || !elegido) return null;
  return candidatos(s.jugadores, s.zeus).find((j) => j.marca === elegido) ?? null;
}

function rolesFijos(): boolean {
  const c = cazaActual() as { fase?: unknown; iniciada?: unknown; rolesFijos?: unknown } | null;
  return c?.iniciada === true || c?.rolesFijos === true || ganada() || (c !== null && c.fase !== "laberinto");
}

/** Rebuilds a select's options only when they changed. */
function opciones(select: HTMLSelectElement, entradas: [string, string][], clave: string, anterior: string): string {
  if (clave === anterior) return anterior;
  select.replaceChildren(
    ...entradas.map(([valor, texto]) => {
      const o = document.createElement("option");
      o.value = valor;
      o.textContent = texto;
      return o;
    }),
  );
  return clave;
}

function actualizarRoles(s: SalaVista): void {
  const select = elemento<HTMLSelectElement>("rolZeus");
  const gente = s.jugadores.filter((j) => j.conectado || j.id === s.zeus);
  const entradas: [string, string][] = [
    ["", "Sin Zeus"],
    ...gente.map((j): [string, string] => [String(j.marca), j.nombre + (j.id === s.yo ? " (vos)" : "")]),
  ];
  listaRoles = opciones(select, entradas, JSON.stringify(entradas), listaRoles);
  const zeus = s.jugadores.find((j) => j.id === s.zeus);
  select.value = zeus ? String(zeus.marca) : "";
  const fijos = rolesFijos();
  select.disabled = fijos || g().detenido();
  const porHeroe = typeof (cazaActual() as { reservas?: unknown } | null)?.reservas === "object";
  const nota = porHeroe
    ? "Cada héroe tiene sus propios escudos. Si cae, puede seguir mirando."
    : "Comparten los escudos, los altares y lo explorado. Cada héroe tiene su linterna y tres Flash.";
  const organiza = s.dueno === s.yo ? (fijos ? " Podés elegir a Zeus al reiniciar." : " Elegí a Zeus antes del primer paso o poder.") : "";
  ponerTexto(elemento("infoEquipo"), nota + organiza);
}

function actualizarObjetivos(s: SalaVista): void {
  const heroes = candidatos(s.jugadores, s.zeus);
  elegido = elegir(elegido, heroes);
  const select = elemento<HTMLSelectElement>("objetivoZeus");
  const entradas: [string, string][] = heroes.map((j) => [String(j.marca), g().escudos(j.id) + " · " + j.nombre]);
  if (!elegido) entradas.unshift(["0", heroes.length === 0 ? "Sin héroes" : "Elegí un héroe"]);
  listaObjetivos = opciones(select, entradas, JSON.stringify(entradas), listaObjetivos);
  select.value = String(elegido ?? 0);
  select.disabled = heroes.length === 0;
  select.title = "Escudos y nombre del héroe";
}

function actualizar(s: SalaVista | null): void {
  const clave = s ? s.codigo + ":" + s.turno : null;
  if (clave !== ronda) {
    ronda = clave;
    elegido = null;
    cancelar();
  }
  const suelo = cazaActual()?.espadas;
  if (arrastre && !(Array.isArray(suelo) && suelo.includes(arrastre.id))) cancelar();
  const juego = elemento("juego");
  const zeus = s !== null && s.zeus === s.yo;
  const yo = s ? s.jugadores.find((j) => j.id === s.yo) : undefined;
  juego.classList.toggle("esZeus", zeus);
  juego.classList.toggle("caido", yo?.muerto === true);
  elemento("trono").hidden = !zeus;
  elemento("puestoZeus").hidden = !(s !== null && s.dueno === s.yo);
  elemento("estadoDivino").hidden = true;
  if (!s) {
    juego.classList.remove("helado");
    elemento<HTMLInputElement>("crearZeus").checked = false;
    deidad.posiciones.length = 0;
    return;
  }
  actualizarRoles(s);
  if (zeus) actualizarObjetivos(s);
  refrescar(performance.now());
}

function refrescar(ahora: number): void {
  const s = salaActual();
  const linea = elemento("estadoDivino");
  if (!s) return;
  let texto: string;
  const yo = s.jugadores.find((j) => j.id === s.yo) ?? null;
  if (s.zeus === s.yo) {
    const p = objetivo(s);
    const b = botones(p, p ? g().escudos(p.id) : 0, vivo(), s.proximo, ahora);
    const hielo = elemento<HTMLButtonElement>("hielo");
    const rayo = elemento<HTMLButtonElement>("descargaZeus");
    hielo.disabled = b.hielo.deshabilitado;
    if (hielo.textContent !== b.hielo.texto) ponerTexto(hielo, b.hielo.texto);
    rayo.disabled = b.rayo.deshabilitado;
    if (rayo.textContent !== b.rayo.texto) ponerTexto(rayo, b.rayo.texto);
    rayo.classList.toggle("mortal", p !== null && b.rayo.mortal);
    const suelo = Array.isArray(cazaActual()?.espadas) && (cazaActual()!.espadas as unknown[]).length > 0;
    texto = estadoZeus(p, candidatos(s.jugadores, s.zeus).length > 0, suelo, arrastre !== null, ganada(), ahora);
  } else {
    texto = estadoHeroe(yo, ahora);
  }
  elemento("juego").classList.toggle("helado", yo !== null && !yo.muerto && ahora < yo.hasta);
  const oculto = texto === "" || (cazaActual() !== null && cazaActual()!.fase !== "laberinto" && cazaActual()!.fase !== "ganada");
  if (linea.textContent !== texto) ponerTexto(linea, texto);
  linea.hidden = oculto;
}

function usar(accion: "congelar" | "liberar" | "rayo"): void {
  const s = salaActual();
  const p = objetivo(s);
  if (!s || !p || !vivo() || dialogoAbierto()) return;
  g().enviar({ tipo: "poder", accion, id: p.id, marca: p.marca, turno: s.turno, escudos: g().escudos(p.id) });
}

function elegirZeus(): void {
  const s = salaActual();
  if (!s || g().detenido()) return;
  const valor = elemento<HTMLSelectElement>("rolZeus").value;
  const nuevo = s.jugadores.find((j) => String(j.marca) === valor) ?? null;
  g().enviar({ tipo: "rol", turno: s.turno, anterior: s.zeus, id: nuevo?.id ?? null, marca: nuevo?.marca ?? null });
}

function numero(v: unknown, omision: number): number {
  return typeof v === "number" && Number.isFinite(v) ? v : omision;
}

/**
 * The local hero named by an effect: he stops where the room put him, a
 * running flash ends, and a fallen hero loses his message, his dialog and,
 * with shields of his own in a hunt still in the maze, his darkness.
 */
function alcanzarPropio(pos: number, cayo: boolean, caza: unknown): void {
  if (!hayPartida()) return;
  const p = partida();
  const m = marco();
  detener();
  m.paso = null;
  m.recorrido = [];
  if (p.puntos.has(pos)) p.pos = pos;
  if (enFlash()) ocultarFlash();
  if (cayo) {
    aventura.habilitar(false);
    if (dialogoAbierto()) panel("");
    const c = caza as { reservas?: unknown; fase?: unknown } | null;
    if (c && typeof c.reservas === "object" && c.reservas !== null && c.fase === "laberinto") p.luz = true;
  }
  actualizarBarra();
}

/** Applies a room effect before the hunt record is replaced. */
function evento(s: SalaVista, efecto: Record<string, unknown>, caza: unknown): void {
  const tipo = efecto.tipo;
  if (tipo === "mover") {
    if (s.zeus === s.yo) aviso("Escudo reubicado.", 950);
    return;
  }
  const p = s.jugadores.find((j) => j.id === efecto.id);
  if (!p) return;
  const ahora = performance.now();
  const muerte = efecto.muerte === true;
  const local = p.id === s.yo;
  const lugar = numero(efecto.pos, p.pos);
  // another hero still drawn on that point takes the strike where he is drawn
  const dibujado = local || p.pos !== lugar ? undefined : deidad.posiciones.find((d) => d.marca === p.marca);
  if (tipo === "congelar" || tipo === "liberar" || muerte) {
    p.hasta = ahora + numero(efecto.hielo, 0);
    p.pos = lugar;
    p.desde = null;
    if (muerte) p.muerto = true;
    if (local) alcanzarPropio(lugar, muerte, caza);
  }
  if (tipo === "congelar") {
    p.otroHasta = ahora + tiemposZeus.recargaHielo;
    servicios!.sonidos.emitir("cerrar");
    if (!local) aviso(p.nombre + " se congeló.", 1350);
  } else if (tipo === "liberar") {
    servicios!.sonidos.emitir("abrir");
    aviso(local ? "Ya podés moverte." : p.nombre + " se descongeló.", 1300);
  } else if (tipo === "rayo") {
    s.proximo = ahora + tiemposZeus.recargaRayo;
    if (muerte) servicios!.sonidos.emitir("choque");
  }
  if (tipo === "rayo" || muerte) {
    servicios!.efectos.lanzar(String(tipo), lugar, muerte, dibujado ? { x: dibujado.x, y: dibujado.y } : null);
  }
  if (muerte && cazaActual()?.fase === "laberinto") {
    const causa = tipo === "rayo" ? "Un rayo de Zeus" : "El Minotauro";
    aviso(local ? causa + " te alcanzó." : causa + " alcanzó a " + p.nombre + ".", 2350);
  }
}

function enMapa(e: { clientX: number; clientY: number }): { x: number; y: number } | null {
  const mapa = elemento("mapa").getBoundingClientRect();
  if (mapa.width <= 0 || mapa.height <= 0) return null;
  return { x: ((e.clientX - mapa.left) * 1672) / mapa.width, y: ((e.clientY - mapa.top) * 941) / mapa.height };
}

function escalaDibujo(): number {
  return Math.max(partida().tablero.s, elemento("mapa").getBoundingClientRect().width < 760 ? 0.58 : 0.44);
}

/** The shield on the floor under map point q, or null. */
function escudoEn(q: { x: number; y: number }, escala: number): number | null {
  const p = partida();
  const suelo = cazaActual()?.espadas;
  if (!Array.isArray(suelo)) return null;
  for (const id of suelo as number[]) {
    const lugar = p.puntos.get(id);
    if (!lugar) continue;
    const cerca = Math.hypot(q.x - lugar.x, q.y - lugar.y) <= 19 * escala;
    const icono = p.visible(id) && Math.hypot(q.x - lugar.x, q.y - (lugar.y - 18 * escala)) <= 22 * escala;
    if (cerca || icono) return id;
  }
  return null;
}

/** Where the dragged shield would land: the nearest floor point within reach, if the rules take it. */
function destino(q: { x: number; y: number }): { id: number; libre: boolean } | null {
  const p = partida();
  const alcance = 27 * p.tablero.s;
  let mejor: number | null = null;
  let cerca = alcance;
  for (const [id, lugar] of p.puntos) {
    const d = Math.hypot(q.x - lugar.x, q.y - lugar.y);
    if (d <= cerca) {
      cerca = d;
      mejor = id;
    }
  }
  if (mejor === null) return null;
  const s = salaActual();
  const ocupados = (s?.jugadores ?? []).filter((j) => j.id !== s?.zeus && !j.muerto).map((j) => j.pos);
  const c = p.caza as Caza | null;
  const libre = c !== null && mejor !== arrastre?.id && Caceria.puntoLibre(c, p.tablero, p.plano, mejor, ocupados);
  return { id: mejor, libre };
}

function cancelar(): void {
  if (!arrastre) return;
  const mapa = document.getElementById("mapa");
  if (mapa?.hasPointerCapture?.(arrastre.puntero)) mapa.releasePointerCapture(arrastre.puntero);
  mapa?.classList.remove("arrastrando");
  arrastre = null;
}

function soltar(e: PointerEvent): void {
  if (!arrastre || e.pointerId !== arrastre.puntero) return;
  const q = enMapa(e) ?? arrastre.q;
  const hecho = arrastre;
  const lugar = destino(q);
  cancelar();
  const s = salaActual();
  if (!s || !vivo() || s.turno !== hecho.turno || dialogoAbierto()) return;
  if (!lugar || !lugar.libre) {
    aviso("Elegí un camino libre, lejos de los muros y altares.", 1450);
    return;
  }
  g().enviar({ tipo: "poder", accion: "mover", de: hecho.id, a: lugar.id, turno: hecho.turno });
}

/**
 * Zeus's press on the map, drawn text first: a hero's name label picks him,
 * a shield on the floor starts a drag, else the nearest figure is picked.
 */
function tomar(e: PointerEvent | MouseEvent): void {
  const s = salaActual();
  if (!s || !vivo() || dialogoAbierto() || e.button !== 0 || arrastre) return;
  const q = enMapa(e);
  if (!q) return;
  const escala = escalaDibujo();
  const porRotulo = rotuloEn(q, deidad.posiciones);
  const escudo = porRotulo === null ? escudoEn(q, escala) : null;
  if (escudo !== null) {
    const puntero = "pointerId" in e ? e.pointerId : 1;
    arrastre = { id: escudo, puntero, q, turno: s.turno };
    const mapa = elemento("mapa");
    try {
      mapa.setPointerCapture(puntero);
    } catch {
      // a mouse event without a live pointer: the drag still follows the moves
    }
    mapa.classList.add("arrastrando");
    refrescar(performance.now());
    return;
  }
  const marca = porRotulo ?? elegidoEnMapa(q, deidad.posiciones, escala);
  if (marca === null) return;
  elegido = marca;
  actualizar(s);
}

/** The dragged shield at the pointer, green over a free point and red elsewhere. */
function dibujar(lienzo: CanvasRenderingContext2D, escala: number): void {
  if (!arrastre) return;
  const lugar = destino(arrastre.q);
  const bien = lugar?.libre === true;
  if (bien) {
    const punto = partida().puntos.get(lugar.id)!;
    lienzo.save();
    lienzo.beginPath();
    lienzo.ellipse(punto.x, punto.y, 23 * escala, 17 * escala, 0, 0, Math.PI * 2);
    lienzo.strokeStyle = "#88ffc0";
    lienzo.lineWidth = 3 * escala;
    lienzo.stroke();
    lienzo.restore();
  }
  const { x, y } = arrastre.q;
  lienzo.save();
  const color = bien ? "66, 251, 173" : "255, 94, 81";
  const brillo = lienzo.createRadialGradient(x, y - 12 * escala, 0, x, y - 12 * escala, 55);
  brillo.addColorStop(0, `rgba(${color}, 0.55)`);
  brillo.addColorStop(1, `rgba(${color}, 0)`);
  lienzo.fillStyle = brillo;
  lienzo.fillRect(x - 55, y - 12 * escala - 55, 110, 110);
  lienzo.translate(x, y - 12 * escala);
  lienzo.scale(escala * 1.18, escala * 1.18);
  servicios!.dibujos.escudo(lienzo, false);
  lienzo.restore();
}

/** The target's ring and the frozen look, at a hero's drawn position. */
function marcar(lienzo: CanvasRenderingContext2D, jugador: JugadorVisto, pos: Pixel, escala: number): void {
  const s = salaActual();
  if (!s || jugador.muerto) return;
  const apuntado = s.zeus === s.yo && elegido !== null && jugador.marca === elegido;
  const helado = performance.now() < jugador.hasta;
  if (!apuntado && !helado) return;
  lienzo.save();
  lienzo.translate(pos.x, pos.y);
  lienzo.scale(escala, escala);
  if (helado) {
    const brillo = lienzo.createRadialGradient(0, -23, 0, 0, -23, 60);
    brillo.addColorStop(0, "rgba(60, 203, 255, 0.45)");
    brillo.addColorStop(1, "rgba(60, 203, 255, 0)");
    lienzo.fillStyle = brillo;
    lienzo.fillRect(-60, -83, 120, 120);
    for (const lado of [1, -1]) {
      lienzo.beginPath();
      const puntas = [
        [0, 7],
        [25, -1],
        [30, -40],
        [19, -31],
        [14, -55],
        [6, -30],
      ] as const;
      puntas.forEach(([x, y], k) => (k === 0 ? lienzo.moveTo(x * lado, y) : lienzo.lineTo(x * lado, y)));
      lienzo.closePath();
      lienzo.fillStyle = "#63dbff50";
      lienzo.fill();
      lienzo.strokeStyle = "#b4f8ff";
      lienzo.lineWidth = 1.7;
      lienzo.stroke();
    }
  }
  if (apuntado) {
    lienzo.beginPath();
    lienzo.ellipse(0, 0, 31, 12, 0, 0, Math.PI * 2);
    lienzo.strokeStyle = "#ffe49a";
    lienzo.lineWidth = 3;
    lienzo.stroke();
    lienzo.fillStyle = "#fff4af";
    for (const x of [-31, 31]) {
      lienzo.beginPath();
      lienzo.arc(x, 0, 6, 0, Math.PI * 2);
      lienzo.fill();
    }
  }
  lienzo.restore();
}

function iniciar(dados?: ServiciosZeus): void {
  if (!dados) return;
  servicios = dados;
  elemento("hielo").addEventListener("click", () => {
    const s = salaActual();
    const p = objetivo(s);
    if (p) usar(performance.now() < p.hasta ? "liberar" : "congelar");
  });
  elemento("descargaZeus").addEventListener("click", () => usar("rayo"));
  elemento<HTMLSelectElement>("objetivoZeus").addEventListener("change", (e) => {
    elegido = Number((e.target as HTMLSelectElement).value) || 0;
    refrescar(performance.now());
  });
  elemento<HTMLSelectElement>("rolZeus").addEventListener("change", elegirZeus);
  const mapa = elemento("mapa");
  mapa.addEventListener("pointermove", (e) => {
    if (arrastre && e.pointerId === arrastre.puntero) arrastre.q = enMapa(e) ?? arrastre.q;
  });
  mapa.addEventListener("pointerup", soltar);
  mapa.addEventListener("pointercancel", cancelar);
  mapa.addEventListener("lostpointercapture", (e) => {
    if (arrastre && e.pointerId === arrastre.puntero) cancelar();
  });
  window.addEventListener("blur", cancelar);
}

export const deidad = {
  posiciones: [] as Dibujado[],
  iniciar,
  actualizar: (sala: SalaVista | null): void => {
    if (servicios) actualizar(sala);
  },
  refrescar: (ahora: number): void => {
    if (servicios) refrescar(ahora);
  },
  evento: (sala: SalaVista | null, efecto: Record<string, unknown>, caza: unknown): void => {
    if (servicios && sala) evento(sala, efecto, caza);
  },
  tomar: (e: PointerEvent | MouseEvent): void => {
    if (servicios) tomar(e);
  },
  marcar: (lienzo: CanvasRenderingContext2D, jugador: JugadorVisto | null | undefined, pos: Pixel, s: number): void => {
    if (servicios && jugador) marcar(lienzo, jugador, pos, s);
  },
  dibujar: (lienzo: CanvasRenderingContext2D, s: number): void => {
    if (servicios) dibujar(lienzo, s);
  },
  cancelar,
  moviendo: (id: number): boolean => arrastre !== null && arrastre.id === id,
  arrastrando: (): boolean => arrastre !== null,
};

export type { Visto };
