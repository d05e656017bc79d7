// Posing the fighters: every joint value a closed formula of the record's
// sub-record, the time and the fall amount. Pure: same inputs, same pose.
import type { HeroeCnosos, MinotauroCnosos } from "../../rules";
import { suave } from "../arena/suave";
import { J } from "./heroe";
import { M } from "./minotauro";

/** Per joint: position (x, y, z) and rotation (x, y, z); NaN position = the joint's pivot. */
export interface Pose {
  pos: Float64Array;
  giro: Float64Array;
}

export function nuevaPose(articulaciones: number): Pose {
  return { pos: new Float64Array(3 * articulaciones).fill(Number.NaN), giro: new Float64Array(3 * articulaciones) };
}

function fijar(p: Pose, j: number, x: number, y: number, z: number): void {
  p.pos[3 * j] = x;
  p.pos[3 * j + 1] = y;
  p.pos[3 * j + 2] = z;
}

function girar(p: Pose, j: number, x: number, y: number, z: number): void {
  p.giro[3 * j] = x;
  p.giro[3 * j + 1] = y;
  p.giro[3 * j + 2] = z;
}

// Far beyond any value a fight reaches: sums of such terms would overflow.
const mayor = 1e6;

/** A number from a record that may be damaged: anything not finite or absurdly large reads as `otro`. */
function n(v: unknown, otro = 0): number {
  return typeof v === "number" && Number.isFinite(v) && Math.abs(v) <= mayor ? v : otro;
}

const contactos: Readonly<Record<string, number>> = Object.freeze({
  tajo: 7,
  reves: 8,
  remate: 14,
  estocada: 15,
  ciclón: 19,
  picado: 12,
  contra: 9,
  trueno: 27,
});

function contactoDe(accion: string): number | null {
  return Object.prototype.hasOwnProperty.call(contactos, accion) ? contactos[accion]! : null;
}

/** The hero's joints at time T (seconds) with fall amount `caida`. Returns `p`. */
export function posarHeroe(h: HeroeCnosos, T: number, caida: number, p: Pose): Pose {
  const t = n(T);
  const caer = Math.min(1, Math.max(0, n(caida)));
  const accion = typeof h.accion === "string" ? h.accion : "";
  const f = n(h.f);
  const largo = Math.max(1, n(h.largo, 1));
  const vel = n(h.vel);
  const r = Math.sin(3.6 * t);
  const o = Math.sin(n(h.paso)) * vel;
  const a = accion === "paso" ? suave(f / 24) : 0;
  const c = Math.sin(Math.PI * a);
  const l = accion === "herida" || accion === "rota" ? 1 - suave(f / largo) : 0;
  const g = n(h.cubre) ? 1 : 0;
  const u = n(h.y) / 1.48;
  const ps = contactoDe(accion);
  const k = accion === "tensar" ? suave(n(h.carga) / 21) : 0;
  let m = 0,
    d = k,
    v = 0;
  const arriba = accion === "picado" || accion === "remate" || accion === "trueno";
  if (ps !== null) {
    m = suave((f - ps + 6) / 10);
    const resto = largo - ps - 3;
    const w = 1 - suave(resto > 0 ? (f - ps - 3) / resto : 1);
    d = suave(f / (0.64 * ps)) * w;
    v = arriba ? 0 : d * (accion === "reves" ? -1 : 1) * (2.35 * m - 1.06);
  }
  const giro = accion === "ciclón" ? 2 * Math.PI * suave(f / 27) : 0;
  const fa = n(h.a);
  const b = fa - 0.48 * Math.sin(fa);

  fijar(p, J.raiz, n(h.x), 0.014 + n(h.y) + 0.48 * c - 0.32 * caer, n(h.z));
  girar(p, J.raiz, 2 * Math.PI * a, accion === "paso" ? n(h.direccion, fa) : b + giro, 0);
  fijar(p, J.busto, 0, 0.87 + 0.019 * r + 0.051 * Math.abs(o) - 0.08 * g - 0.18 * c - 0.25 * caer - 0.09 * k, 0);
  girar(
    p,
    J.busto,
    0.075 + 0.19 * vel + 0.32 * d * m - 0.54 * l + 0.64 * c + 0.99 * caer - 0.2 * d * (1 - m),
    0.24 + v - 0.37 * g,
    -0.19 * l - 0.1 * v,
  );
  girar(p, J.cabeza, -0.11 - 0.14 * vel + 0.16 * l, -0.12 - 0.42 * v, 0.08 * r);
  girar(p, J.capa, 0.29 + 0.1 * r + 0.85 * vel + 0.48 * d + 0.58 * u, -0.17 * o, 0.08 * r);
  const zD = -1 * (0.31 + 0.14 * d + 0.23 * l);
  const zI = 0.31 + 0.14 * d + 0.23 * l;
  girar(p, J.brazoD, -0.39 + 0.21 * o - d * (arriba ? 2.29 - 1.49 * m : 0.94) - 0.41 * g, 0, zD);
  girar(p, J.brazoI, -0.55 - 0.71 * g + 0.3 * d - 0.32 * o, 0, zI);
  girar(p, J.codoD, -0.82 + 0.71 * d * m - 0.42 * k, 0, 0);
  girar(p, J.codoI, -0.91 + 0.31 * g, 0, 0);
  girar(p, J.escudo, 1.07 + 0.61 * g, 0.73 - 0.59 * g, 0);
  girar(p, J.espada, 1.98 + 0.062 * r + d * (arriba ? 0.63 + 1.12 * m : 0.27 + 1.25 * m) + 0.19 * g, 0, 0.14 + 0.24 * v - 0.4 * k);
  for (const [j, s] of [
    [J.piernaD, -1],
    [J.piernaI, 1],
  ] as const) {
    girar(p, j, s * (0.29 + 0.65 * o + 0.36 * u + 0.21 * d) - 0.92 * c + 0.73 * caer, 0, s * (0.179 + 0.18 * c + 0.1 * g));
  }
  return p;
}

const artesHacha = new Set(["sismo", "salto", "hacha", "barrido", "vuelta"]);
const artesArriba = new Set(["sismo", "salto", "hacha"]);

/** The minotaur's joints at time T (seconds) with fall amount `caida`. Returns `p`. */
export function posarMinotauro(b: MinotauroCnosos, T: number, caida: number, p: Pose): Pose {
  const t = n(T);
  const caer = Math.min(1, Math.max(0, n(caida)));
  const accion = typeof b.accion === "string" ? b.accion : "";
  const f = n(b.f);
  const largo = Math.max(1, n(b.largo, 1));
  const inicio = n(b.inicio);
  const A = f - inicio;
  const c = Math.sin(2.84 * t);
  const l = Math.sin(n(b.paso)) * Math.min(n(b.vel), 1);
  const h = n(b.daño) / 13;
  const u = accion === "furia" ? Math.sin((Math.PI * f) / largo) : 0;
  const q = accion === "abierto" || accion === "aturdido" ? Math.sin(Math.PI * Math.min(1, Math.max(0, f / largo)) * 0.83) : 0;
  const salto = accion === "salto" && A >= -20 && A < 0 ? Math.sin(((A + 20) * Math.PI) / 20) : 0;
  const m = accion === "cuernos" ? suave(f / 27) * (1 - suave(A / 39)) : 0;
  const arriba = artesArriba.has(accion);
  const conHacha = artesHacha.has(accion);
  let d = 0,
    j = 0;
  if (conHacha) {
    const resto = largo - inicio - 8;
    d = suave(inicio > 0 ? f / (0.68 * inicio) : 1) * (1 - suave(resto > 0 ? (A - 8) / resto : 1));
    j = suave((A + 10) / 13);
  }
  const S = arriba ? 0 : d * (1.28 - 2.64 * j);
  const giro = accion === "vuelta" ? -2 * Math.PI * suave((A + 18) / 28) : 0;
  const fa = n(b.a);

  fijar(p, M.raiz, n(b.x), -0.025 + 1.63 * salto - 0.7 * caer - 0.24 * q, n(b.z));
  girar(p, M.raiz, 0, fa - 0.39 * Math.sin(fa) + giro, 0);
  fijar(p, M.busto, 0, 1.19 + 0.042 * c - 0.18 * m - 0.13 * caer - 0.19 * d * j + 0.07 * Math.abs(l), 0);
  girar(
    p,
    M.busto,
    0.126 + 0.042 * c + 0.49 * m + 0.54 * q + 0.7 * caer - 0.27 * h - 0.42 * u + 0.51 * d * j - 0.19 * d * (1 - j),
    -0.08 + S + 0.11 * l,
    0.023 * c - 0.21 * h + 0.2 * caer,
  );
  girar(p, M.cabeza, 0.09 + 0.08 * c + 0.32 * m - 0.48 * u + 0.24 * q - 0.28 * h, -0.47 * S, 0.1 * h);
  for (const [hombro, codo, s] of [
    [M.hombroD, M.codoD, -1],
    [M.hombroI, M.codoI, 1],
  ] as const) {
    const brazo = s === 1 ? d * (arriba ? 2.56 - 1.85 * j : 1.1) : 0.49 * d;
    girar(p, hombro, -0.1 + 0.26 * s * l + 0.44 * m - brazo - 0.85 * u, 0, s * (0.16 + 0.055 * c + 0.51 * u + 0.25 * d + 0.12 * m));
    girar(p, codo, -0.57 + 0.08 * c + 0.36 * d * j + 0.37 * q, 0, 0);
  }
  girar(p, M.hacha, 1.34 + 0.048 * c + d * (arriba ? 1.2 + 0.36 * j : 0.83) - 0.63 * m, 0.1, -0.18 + 0.09 * d);
  for (const [muslo, rodilla, s] of [
    [M.musloD, M.rodillaD, -1],
    [M.musloI, M.rodillaI, 1],
  ] as const) {
    girar(p, muslo, -0.11 + s * (0.2 + 0.68 * l) - 0.66 * salto - 0.53 * q - 0.78 * caer, 0, 0.08 * s);
    girar(p, rodilla, 0.19 + 0.66 * Math.max(0, s * l) + 0.81 * salto + 0.94 * q + 0.86 * caer, 0, 0);
  }
  return p;
}
