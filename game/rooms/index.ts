// Shared rooms: the room connection `grupo`, its panel and the team on the map.
import { actualizar, aviso, partida } from "../frame";
import { accionHeroe, loteConTurno } from "./binario";
import { abierto, conectar, mandar, salir, soltarCanal, suspender, volver } from "./canal";
import { leerInvitacion, nombreLimpio } from "./codigo";
import { dibujar } from "./dibujo";
import { errores } from "./errores";
import { conexion, jugador, yo } from "./estado";
import { abrir, botonesDeEntrada, copiar, enlace, escribirEstado, vista } from "./panel";
import { escudos, esHeroe, esZeus, inmovil, soyZeus } from "./papeles";
import { escucharLotes } from "./recibir";
import { guardarNombre, nombreGuardado, sesionGuardada } from "./sesion";

export { coloresEquipo as colores } from "./colores";
export { errores } from "./errores";

function campo(id: string): HTMLInputElement | null {
  return document.getElementById(id) as HTMLInputElement | null;
}

/** Joins from the panel: a new room with the present maze, or one by code or link. */
function entrar(crear: boolean): void {
  const nombre = nombreLimpio(campo("aliasSala")?.value ?? "");
  guardarNombre(nombre);
  const p = partida();
  if (crear) {
    const t = p.tablero;
    const { minotauros, altares, espadas } = p.opciones;
    conectar({
      tipo: "crear",
      nombre,
      heroe: p.heroe,
      filas: t.filas,
      columnas: t.columnas,
      semilla: p.semilla,
      tema: p.tema,
      opciones: { minotauros, altares, espadas },
      zeus: campo("crearZeus")?.checked === true,
    });
    return;
  }
  const invitacion = campo("invitacion");
  const codigo = leerInvitacion(invitacion?.value ?? "");
  if (!codigo) {
    escribirEstado("Ingresá el código de ocho caracteres o el enlace de invitación.");
    invitacion?.focus();
    return;
  }
  conectar({ tipo: "entrar", nombre, heroe: p.heroe, codigo });
}

function alClic(id: string, accion: () => void): void {
  document.getElementById(id)?.addEventListener("click", accion);
}

function cablear(): void {
  alClic("grupo", abrir);
  alClic("crearSala", () => entrar(true));
  alClic("entrarSala", () => entrar(false));
  alClic("jugarSala", () => {
    const d = document.getElementById("manual") as HTMLDialogElement | null;
    if (d?.open) d.close();
  });
  alClic("dejarSala", () => salir());
  alClic("abandonar", () => salir());
  alClic("copiarSala", () => void copiar(true));
  alClic("codigoSala", () => void copiar(false));
  campo("invitacion")?.addEventListener("keydown", (e) => {
    if (e.key !== "Enter" || conexion.canal) return;
    e.preventDefault();
    entrar(false);
  });
  // closing the dialog while the first answer is awaited gives up on it
  document.getElementById("manual")?.addEventListener("close", () => {
    if (conexion.sala || !conexion.canal) return;
    soltarCanal();
    botonesDeEntrada(true);
    escribirEstado("");
  });
  addEventListener("hashchange", () => void enlace());
  addEventListener("pagehide", suspender);
  addEventListener("pageshow", (e) => {
    if ((e as PageTransitionEvent).persisted && conexion.sala) volver();
  });
}

function iniciar(): void {
  const alias = campo("aliasSala");
  if (alias) alias.value = nombreGuardado();
  cablear();
  vista();
  if (enlace()) return;
  if (sesionGuardada()) volver();
}

export const grupo = {
  enSala: (): boolean => conexion.sala !== null,
  detenido: (): boolean => conexion.sala !== null && !conexion.listo,
  anfitrion: (): boolean => conexion.sala === null || conexion.sala.dueno === conexion.sala.yo,
  yo,
  jugador,
  soyZeus,
  esZeus,
  esHeroe,
  inmovil,
  escudos,
  propio: (id: number): boolean => conexion.sala === null || id === conexion.sala.yo,
  incompatible: (): boolean => conexion.sala?.jugadores.some((j) => !j.cn) ?? false,
  animando: (ahora: number): boolean => conexion.sala !== null && ahora < conexion.animaHasta,
  /** The room state, for Zeus's controls and the duel dialog (null outside). */
  sala: () => conexion.sala,
  iniciar,
  entrar,
  salir: (motivo?: unknown): void => salir(motivo),
  enviar: (mensaje: Record<string, unknown>): void => {
    if (conexion.listo && abierto()) mandar(JSON.stringify(mensaje));
  },
  accion: (op: number): void => {
    const s = conexion.sala;
    if (s) mandar(accionHeroe(s.turno, op, partida().pos));
  },
  acciones: (bytes: Uint8Array): void => {
    const s = conexion.sala;
    const lote = s ? loteConTurno(bytes, s.turno) : null;
    if (lote) mandar(lote);
  },
  /** The waiting countdown starts now: tell the room (once, only when it was waiting). */
  preparado: (): void => {
    const s = conexion.sala;
    const j = yo();
    if (!s || !j || j.cuenta !== -1) return;
    j.cuenta = 4000;
    j.puedeDesde = performance.now() + 4000;
    grupo.enviar({ tipo: "preparado", turno: s.turno });
  },
  mensaje: (texto: string): void => {
    const s = conexion.sala;
    if (s) grupo.enviar({ tipo: "mensaje", texto, turno: s.turno });
  },
  duelo: (orden: "empezar" | "continuar"): void => {
    const s = conexion.sala;
    if (s) grupo.enviar({ tipo: "duelo", turno: s.turno, orden });
  },
  permiso: (): void => aviso(errores.permiso, 2500),
  fotograma: (): void => {
    if (!conexion.refrescarBarra) return;
    conexion.refrescarBarra = false;
    actualizar();
  },
  abrir,
  vista,
  dibujar,
  escucharLotes,
};
