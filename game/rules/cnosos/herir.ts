// The minotaur's attack meeting the hero: jumped, dodged, parried, blocked or hit.
import { artes, type NombreArte } from "./tablas";
import type { DueloCnosos } from "./registro";
import { medida, medirDistancia, medirRumbo, mover, rumboHacia } from "./calculo";
import { senoYCosenoEnTrig, trig } from "./trigonometria";
import { emitir, exponer, iniciar, postura } from "./comunes";

export function herir(d: DueloCnosos, X: NombreArte): void {
  const h = d.h;
  const b = d.b;
  const fila = artes[X];
  if (b.golpe) return;
  medirDistancia(b, h);
  if (medida[0] > fila[3]) return;
  const suelo = X === "sismo" || X === "vuelta";
  if (X !== "salto" && !suelo) {
    // Axe, sweep and horns only hit in front.
    medirRumbo(b, h);
    trig[0] = medida[0] - b.a;
    senoYCosenoEnTrig();
    if (trig[1] < (X === "cuernos" ? 0.05 : -0.15)) return;
  }
  if (suelo && h.y > 0.35) {
    b.golpe = true;
    emitir(d, "salto", h, 0);
    d.furia = d.furia + 12;
    return;
  }
  if (h.inv > 0) {
    if (h.accion === "paso" && h.f <= 11) {
      b.golpe = true;
      d.lento = 24;
      d.furia = d.furia + 17;
      h.replica = 43;
      emitir(d, "justo", h, 0);
    }
    // Without a perfect dodge the attack stays live for its active steps.
    return;
  }
  b.golpe = true;
  const bloqueable = X !== "sismo" && X !== "salto";
  if (bloqueable && h.cubre > 0 && h.parada > 0) {
    emitir(d, "desvio", h, 0);
    d.parar = 8;
    h.replica = 59;
    h.inv = 17;
    d.furia = d.furia + 28;
    d.energia = d.energia + 20;
    d.romper = d.romper + 52;
    if (d.romper >= 100) exponer(d, 110);
    else postura(b, "aturdido", 53);
    return;
  }
  if (bloqueable && h.cubre > 0 && d.energia >= fila[5]) {
    d.energia = d.energia - fila[5];
    h.recarga = 36;
    d.furia = d.furia + 7;
    d.parar = 3;
    emitir(d, "bloqueo", h, 0);
    mover(h, rumboHacia(b, h), 0.33);
    return;
  }
  const roto = h.cubre > 0 && bloqueable;
  if (roto) d.energia = 0;
  iniciar(h, roto ? "rota" : "herida");
  h.inv = 35;
  h.replica = 0;
  h.hilo = 0;
  h.cadena = 0;
  h.aire = 0;
  h.y = 0;
  h.cola = 0;
  d.racha = 0;
  d.combo = 0;
  h.recarga = 25;
  h.direccion = rumboHacia(b, h);
  d.vida = Math.max(0, d.vida - fila[4]);
  d.furia = d.furia + 10;
  d.parar = 6;
  emitir(d, roto ? "quiebre" : "impacto", h, fila[4]);
}
