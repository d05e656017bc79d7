// A hero's move reaching its contact step.
import { ataques, esArte, type Golpe } from "./tablas";
import type { DueloCnosos } from "./registro";
import { distancia, mover, redondear, rumboHacia } from "./calculo";
import { coseno } from "./trigonometria";
import { emitir, exponer, postura } from "./comunes";

export function golpear(d: DueloCnosos, m: Golpe): void {
  const h = d.h;
  const b = d.b;
  const fila = ataques[m];
  const dano = fila[2];
  const trueno = m === "trueno";
  if (!trueno && (distancia(h, b) > fila[3] || coseno(h.a - rumboHacia(h, b)) < -0.05)) {
    emitir(d, "fallo", h, 0);
    return;
  }
  const critico = b.accion === "abierto" || b.accion === "aturdido";
  // The minotaur guards its torso while winding up an attack.
  const resiste = esArte(b.accion) && b.f < (b.inicio as number) && !trueno && m !== "contra";
  const total = redondear((resiste ? 0.45 : 1) * dano * (critico ? 1.5 : 1) * (1 + Math.min(5, d.racha) * 0.04));
  d.vigor = Math.max(0, d.vigor - total);
  b.daño = 13;

  d.racha = d.racha + 1;
  d.combo = 100;
  d.mejor = Math.max(d.mejor, d.racha);
  d.furia = d.furia + (trueno ? 0 : critico ? 14 : 9);
  emitir(d, trueno ? "relampago" : critico ? "critico" : "acierto", b, total);
  d.parar = trueno ? 12 : dano > 26 ? 6 : 3;

  if (!critico && b.accion !== "furia") {
    d.romper = d.romper + redondear(fila[4] * 0.8);
    if (d.romper >= 100 || trueno) exponer(d, trueno ? 66 : 99);
    else if (b.accion === "acecho" && m === "ciclón") postura(b, "aturdido", 25);
  }

  if (!esArte(b.accion) || b.f < (b.inicio as number) - 20) {
    mover(b, h.a, Math.min(0.28, 0.0036 * dano));
  }
}
