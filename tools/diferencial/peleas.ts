// Fingerprints of many random fights, to compare script engines and the room
// server: each fight is stepped with player-like input words, and every step's
// record is folded into one 32-bit hash (FNV-1a over the bits of its numbers).
// The room server's replayer answers {"peleas": {cantidad, semilla, pasos}}
// with the same fingerprints.
import { Cnosos, type DueloCnosos } from "../../game/rules";

const bits = new Float64Array(1);
const palabras = new Uint32Array(bits.buffer);
const AUSENTE = 0x9e3779b9;

function mezclar(h: number, w: number): number {
  return Math.imul(h ^ w, 16777619) >>> 0;
}

function mezclarNumero(h: number, v: number | undefined): number {
  if (v === undefined) return mezclar(h, AUSENTE);
  bits[0] = v;
  return mezclar(mezclar(h, palabras[0]!), palabras[1]!);
}

function huellaPaso(h: number, d: DueloCnosos): number {
  for (const v of [d.t, d.semilla, d.vida, d.vigor, d.energia, d.furia, d.combo, d.romper, d.orden, d.parar, d.lento, d.fin, d.sec])
    h = mezclarNumero(h, v);
  const a = d.h;
  for (const v of [a.x, a.z, a.y, a.a, a.paso, a.f, a.largo, a.aire, a.cubre, a.inv, a.direccion, a.alturaPicado, a.enfriar]) h = mezclarNumero(h, v);
  const b = d.b;
  for (const v of [b.x, b.z, b.a, b.paso, b.f, b.largo, b.rumbo, b.tx, b.tz, b.ox, b.oz]) h = mezclarNumero(h, v);
  return h;
}

export function huellasDePeleas(cantidad: number, semilla: number, pasos: number): number[] {
  const huellas: number[] = [];
  let s = semilla >>> 0;
  const azar = () => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return s;
  };
  for (let n = 0; n < cantidad; n++) {
    const d = Cnosos.nueva(azar());
    d.modo = "lucha";
    let h = 2166136261;
    let actual = 0;
    for (let i = 0; i < pasos && d.modo === "lucha"; i++) {
      // Keys held for a while, then changed.
      if (azar() >>> 24 < 30) actual = (azar() >>> 8) & 1023;
      Cnosos.paso(d, actual);
      h = huellaPaso(h, d);
    }
    huellas.push(h);
  }
  return huellas;
}
