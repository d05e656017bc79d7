// Running the duel's steps: the local words or another hero's queue, the
// recording, the room's batches and the save once a second.
import { Cnosos, type DueloCnosos } from "../../rules";
import { hayPartida, partida } from "../juego/estado";
import { guardar } from "../almacen/guardado";
import { sumarTiempo, tomarPaso } from "./ciclo";
import { leerMando } from "./entradas";
import { Cola, leerLote, palabraDeLote, retrasoMaximo } from "./lote";
import { refrescar, voces } from "./panel";
import { sala } from "./sala";
import { cabecera, ciclo, esCnosos, grabacion, lote, pausado, pulsos, remotos, vista, type CazaDelDuelo } from "./estado";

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

export function avanzar(c: CazaDelDuelo, ms: number, propio: boolean): boolean {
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

export function panel(d: DueloCnosos): void {
  vista.ultimo = voces(d, vista.ultimo);
  refrescar(d, vista.pulsado);
}

export function reproducir(d: unknown, mensaje: Uint8Array | ArrayBuffer): void {
  const bytes = mensaje instanceof ArrayBuffer ? new Uint8Array(mensaje) : mensaje;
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

export function cazaActual(): CazaDelDuelo | null {
  if (hayPartida()) {
    const c = partida().caza as CazaDelDuelo | null;
    if (c && typeof c === "object") return c;
  }
  return vista.caza;
}
