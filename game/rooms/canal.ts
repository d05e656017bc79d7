// The room's socket: opening, the connect timer, losing it, rejoining on a
// back-off, and leaving. Every handler first checks that its socket is still
// the current one, so a late event of a replaced socket changes nothing.
import { aviso, aventura, detener, marco, panel } from "../frame";
import { conexion } from "./estado";
import { recibir } from "./recibir";
import { esperaConexion, esperaReintento, rendirse } from "./reintento";
import { olvidarSesion, sesionGuardada } from "./sesion";
import { abrir, botonesDeEntrada, escribirEstado, panelAbierto, vista } from "./panel";
import { devolverIndividual } from "./partidas";
import { textoError } from "./errores";

export const protocolo = "heroes-v2";
const mensajeSalir = '{"tipo":"salir"}';

type Pedido = Record<string, unknown> & { tipo: "crear" | "entrar" | "volver" };

function peleas(): boolean {
  try {
    return localStorage.getItem("varnoth.peleas") === "si";
  } catch {
    return false;
  }
}

/** What every join request says about this client. */
export function capacidades(): Record<string, unknown> {
  return { olimpico: 1, vista: 1, cn: 1, pelea: peleas() };
}

function cancelarTemporizadores(): void {
  if (conexion.plazo !== null) clearTimeout(conexion.plazo);
  if (conexion.reintento !== null) clearTimeout(conexion.reintento);
  conexion.plazo = null;
  conexion.reintento = null;
}

/** Closes the current socket, if any, without the close handling. */
export function soltarCanal(): void {
  cancelarTemporizadores();
  const viejo = conexion.canal;
  conexion.canal = null;
  conexion.listo = false;
  if (viejo) {
    try {
      viejo.close();
    } catch {
      // already closing
    }
  }
}

export function abierto(): boolean {
  return conexion.canal?.readyState === WebSocket.OPEN;
}

/** Sends a text or binary message when joined and open; otherwise drops it. */
export function mandar(datos: string | Uint8Array): void {
  if (!conexion.listo || !abierto()) return;
  try {
    conexion.canal!.send(datos);
  } catch {
    // a socket closing underneath; the close handling follows
  }
}

export function conectar(pedido: Pedido): void {
  soltarCanal();
  const volviendo = pedido.tipo === "volver";
  conexion.volviendo = volviendo;
  botonesDeEntrada(false);
  escribirEstado(volviendo ? "Reconectando…" : "Conectando…");
  if (conexion.sala) {
    vista();
    aventura.equipo();
  }
  let ws: WebSocket;
  try {
    ws = new WebSocket(VARNOTH_SALA, protocolo);
  } catch {
    salir("red");
    return;
  }
  ws.binaryType = "arraybuffer";
  conexion.canal = ws;
  conexion.plazo = setTimeout(() => {
    if (conexion.canal !== ws || conexion.listo) return;
    try {
      ws.close();
    } catch {
      // closing anyway
    }
    perdido(ws);
  }, esperaConexion);
  ws.addEventListener("open", () => {
    if (conexion.canal !== ws) return;
    ws.send(JSON.stringify({ ...pedido, ...capacidades() }));
  });
  ws.addEventListener("message", (e: MessageEvent) => {
    if (conexion.canal !== ws) return;
    recibir(e.data);
  });
  ws.addEventListener("close", () => perdido(ws));
}

/** The current socket closed (or timed out before the room answered). */
function perdido(ws: WebSocket): void {
  if (conexion.canal !== ws) return;
  cancelarTemporizadores();
  conexion.canal = null;
  conexion.listo = false;
  botonesDeEntrada(true);
  if (!conexion.sala) {
    if (conexion.volviendo) olvidarSesion();
    const texto = textoError("red");
    escribirEstado(texto);
    if (!panelAbierto()) aviso(texto);
    vista();
    return;
  }
  detener();
  marco().paso = null;
  vista();
  aventura.equipo();
  conexion.intentos += 1;
  if (rendirse(conexion.intentos)) {
    salir("red");
    return;
  }
  escribirEstado("Reconectando…");
  aviso("Se cortó la conexión. Volviendo a la sala…", 4000);
  conexion.reintento = setTimeout(() => {
    conexion.reintento = null;
    volver();
  }, esperaReintento(conexion.intentos));
}

/** Rejoins the present room, or the one stored for this tab. */
export function volver(): void {
  const s = conexion.sala;
  const guardada = s ? { codigo: s.codigo, token: s.token } : sesionGuardada();
  if (!guardada) return;
  conectar({ tipo: "volver", codigo: guardada.codigo, token: guardada.token });
}

/** The page is going away (or into the back-forward cache): close without reconnecting. */
export function suspender(): void {
  soltarCanal();
  if (conexion.sala) vista();
}

/**
 * Leaves the room: tells it when possible, forgets the session and gives the
 * single-player game back. With a reason the panel opens showing its message.
 */
export function salir(motivo?: unknown): void {
  if (conexion.listo && abierto()) {
    try {
      conexion.canal!.send(mensajeSalir);
    } catch {
      // leaving anyway
    }
  }
  soltarCanal();
  olvidarSesion();
  conexion.sala = null;
  conexion.intentos = 0;
  conexion.animaHasta = 0;
  botonesDeEntrada(true);
  aventura.habilitar(false);
  devolverIndividual();
  const campo = document.getElementById("invitacion") as HTMLInputElement | null;
  if (campo) campo.value = "";
  if (motivo !== undefined) {
    abrir();
    escribirEstado(textoError(motivo));
    return;
  }
  vista();
  escribirEstado("");
  panel("");
  aviso("Volviste a tu partida individual.");
}
