// The "Multijugador" panel with its two faces, the header button and its
// counter, copying the invitation, and invitations in the page address.
// Names come from other people: they are only ever set as text.
import { deidad, panel, partida } from "../frame";
import { codigoVisible, enlaceInvitacion } from "./codigo";
import { conexion } from "./estado";
import { coloresEquipo } from "./colores";

function el<T extends HTMLElement = HTMLElement>(id: string): T | null {
  return document.getElementById(id) as T | null;
}

function texto(nodo: Element | null, valor: string): void {
  if (nodo && nodo.textContent !== valor) nodo.textContent = valor;
}

export function escribirEstado(valor: string): void {
  texto(el("estadoSala"), valor);
}

export function panelAbierto(): boolean {
  const d = el<HTMLDialogElement>("manual");
  return d?.open === true && d.dataset.panel === "salas";
}

/** The create and join buttons, off while a connection is being opened. */
export function botonesDeEntrada(activos: boolean): void {
  for (const id of ["crearSala", "entrarSala"]) {
    const b = el<HTMLButtonElement>(id);
    if (b) b.disabled = !activos;
  }
}

/** Opens the room panel, fresh. */
export function abrir(): void {
  vista();
  escribirEstado(conexion.sala && !conexion.listo ? "Reconectando…" : "");
  panel("salas");
}

function boton(dentro: boolean, n: number): void {
  const b = el("grupo");
  if (!b) return;
  b.classList.toggle("enGrupo", dentro);
  b.classList.toggle("reconectando", dentro && !conexion.listo);
  const cuenta = el("cuentaGrupo");
  if (cuenta) {
    cuenta.hidden = !dentro;
    texto(cuenta, dentro ? (conexion.listo ? `${n}/4` : "…") : "");
  }
  texto(b.querySelector("span.texto"), dentro ? "Sala" : "Multijugador");
  const pista = dentro ? "Ver sala e invitar" : "Jugar con amigos";
  if (b.dataset.pista !== pista) b.dataset.pista = pista;
  b.setAttribute("aria-label", dentro ? `Sala privada, ${n} de 4` : "Multijugador");
}

function miembros(): void {
  const s = conexion.sala!;
  const lista = el("miembros");
  if (!lista) return;
  const items = s.jugadores.map((j) => {
    const li = document.createElement("li");
    const muestra = document.createElement("span");
    muestra.className = "muestra";
    muestra.style.background = coloresEquipo[j.id];
    const nombre = document.createElement("span");
    nombre.className = "nombre";
    nombre.textContent = j.nombre + (j.id === s.yo ? " (vos)" : "");
    li.append(muestra, nombre);
    const partes: string[] = [];
    if (s.zeus === j.id) partes.push("Zeus");
    else if (j.muerto) partes.push("Caído");
    if (s.dueno === j.id) partes.push("Organiza");
    if (!j.conectado) partes.push("Reconectando…");
    if (partes.length) {
      const nota = document.createElement("small");
      nota.textContent = partes.join(" · ");
      li.append(nota);
    }
    if (!j.conectado) li.classList.add("ausente");
    return li;
  });
  lista.replaceChildren(...items);
}

/** Refreshes everything the room shows; called on every room change. */
export function vista(): void {
  deidad.actualizar(conexion.sala);
  const s = conexion.sala;
  const dentro = s !== null;
  const antes = el("antesSala");
  const en = el("enSala");
  if (antes) antes.hidden = dentro;
  if (en) en.hidden = !dentro;
  texto(el("tituloSala"), dentro ? "Sala privada" : "Multijugador");
  const copia = el("enlaceSala");
  if (copia) copia.hidden = true;
  const n = s ? s.jugadores.filter((j) => j.conectado).length : 0;
  boton(dentro, n);
  if (!s) {
    const t = partida().tablero;
    texto(el("detalleSala"), `Laberinto de ${t.filas} × ${t.columnas}. Tu partida individual queda guardada.`);
    return;
  }
  texto(el("codigoSala"), codigoVisible(s.codigo));
  texto(el("tituloEquipo"), `Equipo · ${n} de 4`);
  miembros();
  const jugar = el<HTMLButtonElement>("jugarSala");
  if (jugar) jugar.disabled = !conexion.listo;
}

/** Copies the invitation link (or the bare code), with a manual fallback. */
export async function copiar(enlace: boolean): Promise<void> {
  const s = conexion.sala;
  if (!s) return;
  const valor = enlace ? enlaceInvitacion(VARNOTH_PAGINA, s.codigo) : s.codigo;
  try {
    await navigator.clipboard.writeText(valor);
    escribirEstado(enlace ? "Enlace copiado." : "Código copiado.");
  } catch {
    const campo = el<HTMLInputElement>("enlaceSala");
    if (!campo) return;
    campo.value = valor;
    campo.hidden = false;
    campo.focus();
    campo.select();
    let hecho = false;
    try {
      hecho = document.execCommand("copy");
    } catch {
      hecho = false;
    }
    escribirEstado(hecho ? "Copiado." : "Seleccioná el texto para copiarlo.");
  }
}

/**
 * An invitation in the address ("#sala=CODE"): fills the field, cleans the
 * address and opens the panel; joining still waits for "Unirme". True when
 * there was one to handle.
 */
export function enlace(): boolean {
  const valor = new URLSearchParams(location.hash.slice(1)).get("sala");
  if (valor === null || conexion.sala) return false;
  const campo = el<HTMLInputElement>("invitacion");
  if (campo) campo.value = valor.slice(0, 100);
  try {
    history.replaceState(history.state, "", location.pathname + location.search);
  } catch {
    // the address keeps its fragment; the invitation is in the field anyway
  }
  abrir();
  return true;
}
