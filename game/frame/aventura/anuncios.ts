// Telling the player about shields picked up and spent: ring, edge glow,
// sound and notice.
import type { Caza } from "../../rules";
import { sonidos } from "../../map";
import { aviso } from "../aviso";
import { hayPartida, partida } from "../estado";
import { compararEscudos, cuentaEscudos, duracionGastado, duracionRecogido, textoCambio, type CuentaEscudos } from "./cambios";
import { aventuraEstado } from "./estado";
import { reglas } from "./registro";
import { brillo, esPropio, jugador, sala } from "./vecinos";

export const duracionImpacto = 540;

/** Each hero keeps his own shields (rooms with Zeus). */
function porHeroe(c: Caza): boolean {
  return typeof c.reservas === "object" && c.reservas !== null;
}

function puntoDe(id: number | undefined): number | null {
  if (!hayPartida()) return null;
  if (id === undefined || esPropio(id)) return partida().pos;
  const pos = jugador(id)?.pos;
  return typeof pos === "number" ? pos : null;
}

/** Compares `c` with the counts it had before and announces what changed. */
export function anunciarCambios(antes: CuentaEscudos, c: Caza, efecto?: { tipo?: string } | null): void {
  const cambio = compararEscudos(antes, cuentaEscudos(c));
  if (!cambio) return;
  const id = cambio === "gastado" ? c.protegido : c.portador;
  const propio = id === undefined ? !sala().enSala() : esPropio(id);
  const conBrillo = !porHeroe(c) || propio || sala().soyZeus();
  const escudos = reglas.escudos(c, typeof id === "number" ? id : 0);
  const nombre = typeof id === "number" ? jugador(id)?.nombre : undefined;
  if (cambio === "gastado") {
    if (propio) aventuraEstado().impacto = performance.now() + duracionImpacto;
    if (conBrillo) brillo("perder", puntoDe(id));
    sonidos.emitir("choque");
    aviso(textoCambio("gastado", { propio, nombre, escudos, rayo: efecto?.tipo === "rayo" }), duracionGastado);
  } else {
    if (conBrillo) brillo("ganar", puntoDe(id));
    sonidos.emitir("escudo");
    aviso(textoCambio("recogido", { propio, nombre, escudos }), duracionRecogido);
  }
}
