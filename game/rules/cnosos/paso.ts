// One fixed step of the duel (60 a second), the same on every peer.
import { tope } from "./tablas";
import type { DueloCnosos, HeroeCnosos, MinotauroCnosos } from "./registro";
import { ajustar, desplazar, limitar, medida, medirDistancia, medirRumbo } from "./calculo";
import { emitir, postura } from "./comunes";
import { heroe } from "./heroe";
import { enemigo } from "./enemigo";
import { reparar } from "./reparar";

/** Steps counted by `fin` from the final blow until the result is set. */
const CIERRE = 80;

function separar(h: HeroeCnosos, b: MinotauroCnosos): void {
  medirDistancia(h, b);
  const r = medida[0];
  const s = b.accion === "cuernos" && b.f >= (b.inicio as number) ? 1.18 : 1.54;
  if (r < s && h.accion !== "paso" && h.y < 0.4 && b.accion !== "salto") {
    medirRumbo(b, h);
    const a = medida[0];
    medida[1] = (s - r) * 0.75;
    desplazar(h); // along a, still in medida[0]
    medida[0] = a + Math.PI;
    medida[1] = (s - r) * 0.25;
    desplazar(b);
  }
}

/** Advances a fighting duel by one step with the 16-bit input word `teclas`. */
export function paso(d: DueloCnosos, teclas: number): void {
  if (d === null || typeof d !== "object" || d.modo !== "lucha") return;
  reparar(d);
  const e = teclas & 0xffff;
  d.t = d.t + 1;

  if (d.fin > 0) {
    // After a knock-out nothing moves until the result is set.
    d.fin = d.fin + 1;
    if (d.fin >= CIERRE) d.modo = d.vida > 0 ? "victoria" : "derrota";
    return;
  }
  if (d.parar > 0) {
    // Hit-stop: presses are kept for the next real step.
    d.parar = d.parar - 1;
    d.espera = d.espera | e;
    return;
  }
  if (d.combo > 0) {
    d.combo = d.combo - 1;
    if (d.combo === 0) d.racha = 0;
  }
  if (d.b.daño > 0) d.b.daño = d.b.daño - 1;

  heroe(d, e | d.espera);
  d.espera = 0;

  if (d.vigor > 0) {
    if (!d.furioso && d.vigor <= tope * 0.5) {
      d.furioso = true;
      postura(d.b, "furia", 69);
      emitir(d, "ira", d.b, 0);
    } else if (d.lento === 0 || d.t % 3 === 0) {
      enemigo(d);
    }
  }
  if (d.lento > 0) d.lento = d.lento - 1;

  separar(d.h, d.b);
  limitar(d.h);
  limitar(d.b);
  ajustar(d.h);
  ajustar(d.b);
  d.energia = Math.min(100, d.energia);
  d.furia = Math.min(100, d.furia);

  if (d.vida === 0 || d.vigor === 0) {
    d.fin = 1;
    if (d.vida > 0) emitir(d, "triunfo", d.b, 0);
    else emitir(d, "derrota", d.h, 0);
  }
}
