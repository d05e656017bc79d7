// Every model of the maze by key, built from primitives by the seeded
// builder and baked into one mesh tagged with `rasgos`. Keys:
// "pared" v c b (variant 0–4, columned 0/1, forest 0/1), "suelo" mask "-"
// parity, "arco" v, "mensula", "ara", "olimpo" 0–3, "escudo", "antorcha",
// "cuerpo-h"/"pierna-h" (heroes), "cuerpo-m"/"pierna-m" (minotaurs).
import type { BufferGeometry } from "three";
import { Modelador, TIPO, tuboLoft } from "./modelador";
import { colgadura, columna, greca, hiedra, medallon, prisma } from "./partes";

const { suelo: SUELO, muro: MURO, piedra: P, bronce: B, hierro: H, oro: O, tela: T, pelo: PELO, brasa: BRASA, azul: AZUL, pelaje: PELAJE } = TIPO;
const PLANO = [Math.PI / 2, 0, 0] as const;

// whether the model being built is the light one (set by construirModelo)
let ligero = false;
const nuevo = (semilla: number) => new Modelador(semilla, ligero);

function pared(v: number, columnado: boolean, bosque: boolean): BufferGeometry {
  const m = nuevo(991 + 50 * v);
  const alto = 5.65 + 0.27 * v;
  const brilloMuro = m.entre(0.94, 1.18);
  // courses in two halves standing proud of the wall
  const hilada = (y0: number, y1: number, saliente: number) => {
    for (const s of [-1, 1]) m.caja(P, s * 0.9, (y0 + y1) / 2, saliente / 2, 1.79, y1 - y0, saliente, 0, undefined, m.entre(0.55, 0.78), 0.8);
  };
  hilada(0, 0.093, 0.2);
  hilada(0.093, 0.243, 0.15);
  hilada(0.243, 0.35, 0.1);
  hilada(3.57, 3.67, 0.12);
  hilada(4.046, 4.146, 0.12);
  hilada(alto - 0.2, alto, 0.16);
  m.caja(H, 0, 3.857, 0.02, 3.6, 0.34, 0.04, 0, undefined, 0.6);
  greca(m, 0, 3.857, 0.05, 3.6, 0.265);
  for (let k = 0; k < m.cuantos(67, 0.2); k++) {
    const t = 0.03 + 0.2 * m.rng() ** 3;
    const sale = 0.12 + 0.56 * m.rng() ** 2;
    m.caja(
      P,
      m.entre(-1.7, 1.7) * (1 - t),
      t * 0.3,
      sale,
      t * m.entre(0.8, 1.5),
      t,
      t * m.entre(0.8, 1.3),
      0,
      [m.rng() * 0.5, m.rng() * 3, m.rng() * 0.5],
      m.entre(0.42, 0.7),
      0.6,
    );
  }
  if (columnado) {
    for (const s of [-1, 1]) columna(m, s * 1.421, 0.42, 3.345, 0.263);
    m.caja(P, 0, 3.477, 0.36, 3.56, 0.26, 0.72);
    m.caja(P, 0, 0.35 + 1.431, 0.04, 1.76, 2.862, 0.08, 0, undefined, 0.92);
    if (v === 0 || v === 3) medallon(m, 0, 2.05, 0.08);
    else colgadura(m, 0, 3.25, 0.05, 2.425);
    for (const s of [-1, 1]) m.barra(B, [s * 0.86, 0.42, 0.1], [s * 0.86, 3.2, 0.1], 0.012);
  } else if (v === 1 || v === 4) {
    colgadura(m, 0.23, 3.5, 0.02, 2.53);
  } else if (v === 2) {
    for (const s of [-1, 1]) columna(m, s * 0.72, 0.36, 3.32, 0.225);
  }
  if (v !== 3 || bosque) {
    const x = v % 2 === 1 ? 0.81 : -0.83;
    hiedra(m, x, 4.13, 0.06, bosque ? 14 : 6, bosque ? 2.95 : 1.53);
    if (bosque || v === 4) hiedra(m, -0.6 * x, alto - 0.22, 0.17, bosque ? 13 : 6, 2.64);
  }
  for (let k = 0; k < 6; k++) {
    const h = m.entre(0.19, 1.07);
    m.caja(P, -1.5 + 0.6 * k, alto + h / 2 - 0.04, 0, 0.597, h, 0.46, 0, [m.entre(-0.05, 0.05), 0, m.entre(-0.05, 0.05)], m.entre(0.7, 1.05));
  }
  // the face last: what stands before it is drawn first and hides it from shading
  m.cara(
    MURO,
    [
      [-1.8, 0, 0],
      [1.8, 0, 0],
      [1.8, alto, 0],
      [-1.8, alto, 0],
    ],
    [0, 0, 1],
    [
      [0, 0],
      [1, 0],
      [1, 1],
      [0, 1],
    ],
    [0.72, 0.72, 0.91, 0.95],
    brilloMuro,
  );
  return m.terminar();
}

function suelo(mascara: number, paridad: number): BufferGeometry {
  const m = nuevo(8);
  const n = 8;
  const oclusion = (u: number, w: number) => {
    let e = Infinity;
    if (mascara & 1) e = Math.min(e, w);
    if (mascara & 2) e = Math.min(e, 1 - u);
    if (mascara & 4) e = Math.min(e, 1 - w);
    if (mascara & 8) e = Math.min(e, u);
    return 0.26 + 0.74 * Math.min(1, 4 * e);
  };
  const uv = (u: number, w: number) => [1.5 * u + 0.5 * (paridad % 2), -1.5 * w - 0.5 * Math.floor(paridad / 2)] as const;
  for (let a = 0; a < n; a++) {
    for (let b = 0; b < n; b++) {
      const esq = [
        [a / n, b / n],
        [a / n, (b + 1) / n],
        [(a + 1) / n, (b + 1) / n],
        [(a + 1) / n, b / n],
      ] as const;
      m.cara(
        SUELO,
        esq.map(([u, w]) => [-1.8 + 3.6 * u, 0, -1.8 + 3.6 * w] as const),
        [0, 1, 0],
        esq.map(([u, w]) => uv(u, w)),
        esq.map(([u, w]) => oclusion(u, w)),
      );
    }
  }
  return m.terminar();
}

function arco(v: number): BufferGeometry {
  const m = nuevo(829 + v);
  const H_ = 2.46;
  for (const s of [-1, 1]) {
    columna(m, s * 1.589, 0, H_, 0.223);
    m.caja(P, s * 1.76, H_ / 2 + 0.1, 0, 0.3, H_ + 0.2, 0.56, 0, undefined, 0.85);
  }
  const y0 = H_ + 0.218;
  for (let k = 0; k < 15; k++) {
    const clave = k === 7;
    const ri = clave ? 1.226 : 1.338 + 0.012 * m.rng();
    const re = clave ? 1.936 : 1.8;
    const a0 = (k / 15) * Math.PI + 0.004;
    const a1 = ((k + 1) / 15) * Math.PI - 0.004;
    const pts: [number, number][] = [];
    for (let s = 0; s <= 2; s++) pts.push([re * Math.cos(a0 + ((a1 - a0) * s) / 2), re * Math.sin(a0 + ((a1 - a0) * s) / 2)]);
    for (let s = 2; s >= 0; s--) pts.push([ri * Math.cos(a0 + ((a1 - a0) * s) / 2), ri * Math.sin(a0 + ((a1 - a0) * s) / 2)]);
    const g = prisma(pts);
    m.solido(g, P, 0, y0, 0, [1, 1, clave ? 0.67 : 0.542], undefined, m.entre(0.6, 0.98), 1, 0.68);
    g.dispose();
  }
  for (const z of [-0.36, 0.36]) {
    m.aro(B, 0, y0 + 1.75, z, 0.09, 0.02, undefined, 1, 16);
    m.cilindro(B, 0, y0 + 1.75, z, 0.06, 0.06, 0.03, 16, PLANO);
  }
  if (v !== 1) {
    m.caja(P, 0, 4.74, 0, 3.7, 0.22, 0.62);
    m.caja(P, 0, 4.95, 0, 3.84, 0.2, 0.72);
    for (const z of [-0.33, 0.33]) greca(m, 0, 4.74, z, 3.6, 0.18);
  }
  for (const s of [-1, 1]) hiedra(m, s * 1.589, H_, 0.26, 5, 1.3);
  return m.terminar();
}

function mensula(): BufferGeometry {
  const m = nuevo(8);
  m.caja(H, 0, 1.884, 0.02, 0.17, 0.38, 0.04, 0.01);
  m.barra(H, [0, 1.74, 0.03], [0, 1.93, 0.26], 0.022);
  m.barra(H, [0, 1.93, 0.26], [0, 2.068, 0.381], 0.02);
  m.cilindro(B, 0, 2.12, 0.381, 0.15, 0.06, 0.12, 16);
  for (const [y, r] of [
    [2.1, 0.115],
    [2.16, 0.14],
    [2.22, 0.16],
  ] as const)
    m.aro(B, 0, y, 0.381, r, 0.012, PLANO, 1, 20);
  const brasas = m.cuantos(14, 0.5);
  for (let k = 0; k < brasas; k++) {
    const a = (k / brasas) * Math.PI * 2;
    m.esfera(BRASA, 0.1 * Math.cos(a), 2.19, 0.381 + 0.1 * Math.sin(a), [0.04, 0.03, 0.04], undefined, 1.9, 0);
    m.barra(H, [0.15 * Math.cos(a), 2.18, 0.381 + 0.15 * Math.sin(a)], [0.19 * Math.cos(a), 2.34, 0.381 + 0.19 * Math.sin(a)], 0.008, 0.004, 4);
  }
  return m.terminar();
}

function ara(): BufferGeometry {
  const m = nuevo(8);
  m.caja(P, 0, 0.09, 0, 1.51, 0.18, 1.51);
  m.caja(P, 0, 0.27, 0, 1.22, 0.18, 1.22);
  m.cilindro(P, 0, 0.36 + 0.462, 0, 0.428, 0.56, 0.924, 28);
  let y = 1.284;
  for (let k = 0; k < 4; k++) {
    const r = 0.44 + 0.04 * k;
    m.cilindro(k % 2 ? P : B, 0, y + 0.0085, 0, r, r, 0.017, 28);
    y += 0.0165;
  }
  for (let k = 0; k < 12; k++) {
    const a = (k / 12) * Math.PI * 2;
    const c = Math.cos(a);
    const s = Math.sin(a);
    m.barra(B, [0.56 * c, 0.38, 0.56 * s], [0.43 * c, 1.27, 0.43 * s], 0.022, 0.018, 6);
    m.cilindro(O, 0.6 * Math.cos(a + 0.26), 1.42, 0.6 * Math.sin(a + 0.26), 0, 0.03, 0.14, 8);
  }
  m.aro(O, 0, 1.371, 0, 0.646, 0.025, PLANO);
  return m.terminar();
}

function olimpo(k: number): BufferGeometry {
  const m = nuevo(8);
  if (k === 0) {
    [3.27, 2.98, 2.69].forEach((w, n) => m.caja(P, 0, 0.09 + 0.18 * n, 0, w, 0.18, w, 0, undefined, 0.9 + 0.05 * n));
    m.cilindro(B, 0, 0.6, 0, 0.554, 0.554, 0.12, 32);
    m.aro(O, 0, 0.665, 0, 0.5, 0.025, PLANO);
  } else if (k === 1) {
    for (const x of [-1.068, 1.068]) {
      for (const z of [-1.068, 1.068]) {
        columna(m, x, z, 2.45, 0.2, 0.54);
        m.aro(B, x, 1.05, z, 0.21, 0.02, PLANO, 1, 24);
        m.aro(B, x, 2.75, z, 0.21, 0.02, PLANO, 1, 24);
      }
    }
  } else if (k === 2) {
    m.caja(P, 0, 3.09, 0, 2.97, 0.18, 2.97);
    m.caja(B, 0, 3.245, 0, 3.13, 0.13, 3.13);
    m.cilindro(P, 0, 3.31 + 0.453, 0, 0, 2.23, 0.906, 4, [0, Math.PI / 4, 0]);
    m.esfera(O, 0, 4.24, 0, [0.07, 0.1, 0.07]);
    m.cilindro(O, 0, 4.36, 0, 0, 0.05, 0.2, 8);
  } else {
    m.aro(O, 0, 1.58, 0, 0.48, 0.04, undefined, 1, 48);
    m.aro(AZUL, 0, 1.58, 0, 0.4, 0.02, undefined, 1, 40);
    m.cilindro(AZUL, 0, 1.72, 0, 0, 0.17, 0.28, 8);
    m.cilindro(AZUL, 0, 1.44, 0, 0.17, 0, 0.28, 8);
  }
  return m.terminar();
}

function escudo(): BufferGeometry {
  const m = nuevo(8);
  m.cilindro(B, 0, 0, 0, 0.42, 0.42, 0.05, 40, PLANO);
  m.cilindro(H, 0, 0, 0.03, 0.27, 0.27, 0.02, 32, PLANO);
  for (const [tipo, r] of [
    [O, 0.418],
    [B, 0.385],
    [O, 0.314],
    [AZUL, 0.278],
  ] as const)
    m.aro(tipo, 0, 0, 0.03, r, 0.014);
  const cuentas = m.cuantos(28, 0.25);
  for (let k = 0; k < cuentas; k++) {
    const a = (k / cuentas) * Math.PI * 2;
    m.esfera(O, 0.35 * Math.cos(a), 0.35 * Math.sin(a), 0.035, [0.016, 0.016, 0.016], undefined, 1, 0);
  }
  // the inverted V: two glowing arms meeting at the top, each with a gold core standing just proud of it
  for (const s of [-1, 1]) {
    m.barra(AZUL, [0.17 * s, -0.16, 0.045], [0.012 * s, 0.17, 0.045], 0.03);
    m.barra(O, [0.17 * s, -0.16, 0.068], [0.012 * s, 0.17, 0.068], 0.01, 0.01, 6);
  }
  return m.terminar();
}

function antorcha(): BufferGeometry {
  const m = nuevo(8);
  m.cilindro(H, 0, -0.2, 0, 0.021, 0.017, 0.48, 12);
  for (let k = 0; k < 21; k += m.ligero ? 7 : 1) m.aro(k % 7 === 0 ? B : H, 0, -0.42 + 0.021 * k, 0, 0.022, 0.004, PLANO, 0.8, 12);
  for (let k = 0; k < 8; k++) {
    const r = 0.028 + 0.0035 * k;
    m.cilindro(k % 2 ? H : B, 0, 0.045 + 0.011 * k, 0, r + 0.003, r, 0.011, 16);
  }
  for (let k = 0; k < 10; k += m.ligero ? 4 : 1) m.aro(B, 0, 0.05 + 0.012 * k, 0, 0.03 + 0.004 * k, 0.0025, PLANO, 1, 16);
  const barras = m.cuantos(16, 0.5);
  for (let k = 0; k < barras; k++) {
    const a = (k / barras) * Math.PI * 2;
    const c = Math.cos(a);
    const s = Math.sin(a);
    m.barra(B, [0.052 * c, 0.12, 0.052 * s], [0.066 * c, 0.2, 0.066 * s], 0.0032, 0.0028, 4);
    m.cilindro(B, 0.066 * c, 0.208, 0.066 * s, 0, 0.004, 0.016, 4);
    m.esfera(B, 0.059 * c, 0.16, 0.059 * s, [0.005, 0.005, 0.005], undefined, 1, 0);
  }
  for (let k = 0; k < 9; k++) {
    const a = m.rng() * Math.PI * 2;
    const r = 0.03 * m.rng();
    m.esfera(k < 4 ? H : BRASA, r * Math.cos(a), 0.135 + 0.01 * m.rng(), r * Math.sin(a), [0.014, 0.011, 0.014], undefined, k < 4 ? 1 : 1.9, 0);
  }
  return m.terminar();
}

function heroe(): BufferGeometry {
  const m = nuevo(741);
  m.esfera(H, 0, 1.45, 0, [0.28, 0.42, 0.19]);
  m.esfera(B, 0, 1.62, 0.01, [0.32, 0.29, 0.21]);
  m.cilindro(T, 0, 1.0, 0, 0.27, 0.36, 0.32, 16);
  m.cilindro(B, 0, 1.17, 0, 0.285, 0.285, 0.07, 20);
  m.caja(O, 0, 1.17, 0.285, 0.08, 0.07, 0.025);
  for (const s of [-1, 1]) {
    const hombro = [0.37 * s, 1.8, 0] as const;
    const codo = [0.43 * s, 1.33, 0.05] as const;
    const mano = [0.41 * s, 0.98, 0.15] as const;
    m.barra(H, hombro, codo, 0.075, 0.06);
    m.barra(H, codo, mano, 0.06, 0.05);
    m.esfera(B, 0.37 * s, 1.86, 0, [0.15, 0.09, 0.14]);
    for (let k = 0; k < 4; k++) {
      const t = 0.3 + 0.15 * k;
      m.aro(
        B,
        codo[0] + (mano[0] - codo[0]) * t,
        codo[1] + (mano[1] - codo[1]) * t,
        codo[2] + (mano[2] - codo[2]) * t,
        0.062,
        0.01,
        [Math.PI / 2 - 0.3, 0, 0],
        1,
        14,
      );
    }
    m.esfera(H, mano[0], mano[1] - 0.04, mano[2], [0.055, 0.065, 0.055]);
    m.barra(B, [0.3 * s, 1.85, 0.1], [0, 1.55, 0.22], 0.018);
  }
  m.esfera(P, 0, 2.06, 0.02, [0.13, 0.16, 0.14], undefined, 0.9);
  m.esfera(B, 0, 2.12, 0, [0.155, 0.14, 0.165]);
  m.caja(B, 0, 2.04, 0.15, 0.03, 0.13, 0.025);
  for (const s of [-1, 1]) m.caja(B, 0.1 * s, 2.0, 0.1, 0.03, 0.14, 0.08);
  // the crest: a bronze ridge and a fan of red bars from the brow to the nape, tall and
  // thick enough to read on a figure drawn small
  m.caja(B, 0, 2.265, 0, 0.06, 0.05, 0.24, 0.01);
  for (let k = 0; k < 19; k++) {
    const a = -1.5 + (3 * k) / 18;
    m.barra(T, [0, 2.21 + 0.06 * Math.cos(a), 0.13 * Math.sin(a)], [0, 2.25 + 0.33 * Math.cos(a), 0.37 * Math.sin(a)], 0.04, 0.028, 6);
  }
  return m.terminar();
}

function piernaHeroe(): BufferGeometry {
  const m = nuevo(741);
  m.barra(H, [0, 0, 0], [0, -0.45, 0.02], 0.09, 0.07);
  m.barra(H, [0, -0.45, 0.02], [0, -0.86, 0], 0.066, 0.05);
  for (let k = 0; k < 3; k++) m.aro(B, 0, -0.56 - 0.1 * k, 0.012, 0.066 - 0.005 * k, 0.012, PLANO, 1, 14);
  m.caja(H, 0, -0.9, 0.05, 0.1, 0.08, 0.24, 0.02);
  return m.terminar();
}

/** A tuft of hair: a tapered two-bar hook from `raiz` along `dir`. */
function mechon(m: Modelador, raiz: readonly [number, number, number], dir: readonly [number, number, number], largo: number): void {
  const medio = [raiz[0] + dir[0] * largo * 0.6, raiz[1] + dir[1] * largo * 0.6 + 0.01, raiz[2] + dir[2] * largo * 0.6] as const;
  const punta = [medio[0] + dir[0] * largo * 0.4, medio[1] - largo * 0.3, medio[2] + dir[2] * largo * 0.4] as const;
  m.barra(PELO, raiz, medio, 0.022, 0.013, 4);
  m.barra(PELO, medio, punta, 0.013, 0.003, 4);
}

function minotauro(): BufferGeometry {
  const m = nuevo(493);
  const torso = tuboLoft([
    { y: 0.92, rx: 0.3, rz: 0.22 },
    { y: 1.2, rx: 0.34, rz: 0.25, z: 0.02 },
    { y: 1.5, rx: 0.43, rz: 0.3, z: 0.03 },
    { y: 1.8, rx: 0.56, rz: 0.34 },
    { y: 1.98, rx: 0.42, rz: 0.28, z: -0.02 },
    { y: 2.06, rx: 0.16, rz: 0.16 },
  ]);
  m.solido(torso, PELAJE, 0, 0, 0);
  torso.dispose();
  for (let k = 0; k < 24; k++) {
    const a = (k / 24) * Math.PI * 2;
    const x = 0.35 * Math.sin(a);
    const z = 0.27 * Math.cos(a);
    m.caja(H, x, 0.78, z, 0.1, 0.3, 0.02, 0, [0.08, a, 0]);
    m.esfera(B, x * 1.06, 0.88, z * 1.06, [0.012, 0.012, 0.012], undefined, 1, 0);
  }
  m.cilindro(H, 0, 0.97, 0, 0.32, 0.32, 0.08, 24);
  for (const s of [-1, 1]) m.aro(B, 0.2 * s, 0.97, 0.26, 0.03, 0.008, undefined, 1, 12);
  m.caja(B, 0, 0.97, 0.32, 0.09, 0.08, 0.02);
  for (const s of [-1, 1]) {
    m.esfera(PELAJE, 0.54 * s, 1.86, 0, [0.22, 0.2, 0.22]);
    const brazo = tuboLoft([
      { y: 1.86, x: 0.6 * s, rx: 0.15, rz: 0.15 },
      { y: 1.6, x: 0.67 * s, rx: 0.14, rz: 0.13 },
      { y: 1.32, x: 0.71 * s, rx: 0.11, rz: 0.11 },
      { y: 1.1, x: 0.7 * s, z: 0.04, rx: 0.1, rz: 0.09 },
      { y: 0.95, x: 0.69 * s, z: 0.06, rx: 0.085, rz: 0.08 },
    ]);
    m.solido(brazo, PELAJE, 0, 0, 0);
    brazo.dispose();
    m.esfera(H, 0.69 * s, 0.86, 0.06, [0.1, 0.11, 0.1]);
    for (let k = 0; k < 4; k++)
      m.barra(PELAJE, [0.69 * s + 0.03 * (k - 1.5), 0.84, 0.14], [0.69 * s + 0.035 * (k - 1.5), 0.78, 0.16], 0.018, 0.014, 5);
    m.barra(H, [0.45 * s, 1.95, 0.22], [-0.3 * s, 1.0, 0.25], 0.025, 0.025, 6);
  }
  m.esfera(PELAJE, 0, 1.62, 0.2, [0.32, 0.22, 0.16]);
  // the head
  m.esfera(PELO, 0, 2.22, 0.1, [0.2, 0.23, 0.25]);
  m.esfera(PELAJE, 0, 2.12, 0.3, [0.13, 0.11, 0.14]);
  m.aro(B, 0, 2.04, 0.41, 0.045, 0.008, PLANO, 1, 16);
  for (const s of [-1, 1]) {
    m.esfera(BRASA, 0.1 * s, 2.28, 0.3, [0.025, 0.02, 0.02], undefined, 1.4, 0);
    m.cilindro(B, 0.17 * s, 2.36, 0.06, 0.05, 0.06, 0.06, 10, [0, 0, -s * 1.1]);
    let antes: [number, number, number] = [0.19 * s, 2.37, 0.06];
    for (let k = 1; k <= 5; k++) {
      const t = k / 5;
      const punto: [number, number, number] = [(0.19 + 0.3 * t) * s, 2.37 + 0.05 * t + 0.32 * t * t, 0.06 + 0.08 * t];
      m.barra(P, antes, punto, 0.05 * (1 - 0.8 * (t - 0.2)), 0.05 * (1 - 0.8 * t) + 0.004, 8, 1.15);
      antes = punto;
    }
  }
  // 745 tufts: shoulders and back on each side, the crown, and each side of the head
  const grupo = (cuantos: number, lugar: () => [number, number, number, number, number, number], largo: number) => {
    for (let k = 0; k < m.cuantos(cuantos, 0.15); k++) {
      const [x, y, z, dx, dy, dz] = lugar();
      const l = Math.hypot(dx, dy, dz) || 1;
      mechon(m, [x, y, z], [dx / l, dy / l, dz / l], largo * m.entre(0.7, 1.2));
    }
  };
  for (const s of [-1, 1]) {
    grupo(
      92,
      () => {
        const a = m.entre(-1.2, 2.6);
        const y = m.entre(1.7, 2.02);
        const x = s * (0.1 + 0.45 * m.rng());
        const z = -0.3 * Math.cos(a * 0.5) * m.rng() - 0.05;
        return [x, y, z, s * 0.5, 0.3, -0.6];
      },
      0.14,
    );
  }
  grupo(
    105,
    () => {
      const a = m.rng() * Math.PI * 2;
      const r = 0.15 * Math.sqrt(m.rng());
      return [r * Math.cos(a), 2.42, 0.08 + r * Math.sin(a), Math.cos(a), 0.8, Math.sin(a) - 0.4];
    },
    0.12,
  );
  for (const s of [-1, 1]) {
    grupo(
      228,
      () => {
        const a = m.entre(-0.9, 1.4);
        const b = m.entre(-1.1, 1.0);
        const x = s * 0.2 * Math.cos(b) * Math.cos(a);
        const y = 2.22 + 0.23 * Math.sin(b);
        const z = 0.1 + 0.25 * Math.cos(b) * Math.sin(a) - 0.05;
        return [x, y, z, s, -0.3, -0.3];
      },
      0.1,
    );
  }
  return m.terminar();
}

function piernaMinotauro(): BufferGeometry {
  const m = nuevo(493);
  const pierna = tuboLoft([
    { y: -0.87, rx: 0.075, rz: 0.08, z: 0.02 },
    { y: -0.62, rx: 0.09, rz: 0.095, z: -0.03 },
    { y: -0.45, rx: 0.12, rz: 0.12, z: 0.01 },
    { y: -0.22, rx: 0.15, rz: 0.16, z: 0.02 },
    { y: 0.02, rx: 0.17, rz: 0.17 },
  ]);
  m.solido(pierna, PELO, 0, 0, 0);
  pierna.dispose();
  for (const s of [-1, 1]) m.esfera(H, 0.042 * s, -0.9, 0.05, [0.045, 0.04, 0.09]);
  for (let k = 0; k < 6; k++) m.aro(k % 2 ? H : B, 0, -0.82 + 0.03 * k, 0.02, 0.085 + 0.002 * k, 0.01, PLANO, 1, 16);
  m.esfera(B, 0, -0.45, 0.11, [0.07, 0.07, 0.05]);
  return m.terminar();
}

/**
 * The mesh of a model key; an unknown key gives a small stone block. The
 * light variant keeps every part and its place with far fewer triangles.
 */
export function construirModelo(clave: string, liviano = false): BufferGeometry {
  ligero = liviano;
  try {
    return construir(clave);
  } finally {
    ligero = false;
  }
}

function construir(clave: string): BufferGeometry {
  const pared_ = /^pared([0-4])([01])([01])$/.exec(clave);
  if (pared_) return pared(Number(pared_[1]), pared_[2] === "1", pared_[3] === "1");
  const suelo_ = /^suelo(\d+)-([0-3])$/.exec(clave);
  if (suelo_) return suelo(Number(suelo_[1]) & 15, Number(suelo_[2]));
  const arco_ = /^arco([0-2])$/.exec(clave);
  if (arco_) return arco(Number(arco_[1]));
  const olimpo_ = /^olimpo([0-3])$/.exec(clave);
  if (olimpo_) return olimpo(Number(olimpo_[1]));
  switch (clave) {
    case "mensula":
      return mensula();
    case "ara":
      return ara();
    case "escudo":
      return escudo();
    case "antorcha":
      return antorcha();
    case "cuerpo-h":
      return heroe();
    case "pierna-h":
      return piernaHeroe();
    case "cuerpo-m":
      return minotauro();
    case "pierna-m":
      return piernaMinotauro();
    default: {
      const m = nuevo(8);
      m.caja(P, 0, 0.2, 0, 0.4, 0.4, 0.4);
      return m.terminar();
    }
  }
}

/** Every key the maze can ask for, for tests and counts. */
export function clavesDeModelos(): string[] {
  const claves: string[] = [];
  for (let v = 0; v < 5; v++) for (const c of [0, 1]) for (const b of [0, 1]) claves.push(`pared${v}${c}${b}`);
  for (let mascara = 0; mascara < 16; mascara++) for (let p = 0; p < 4; p++) claves.push(`suelo${mascara}-${p}`);
  for (let v = 0; v < 3; v++) claves.push(`arco${v}`);
  for (let k = 0; k < 4; k++) claves.push(`olimpo${k}`);
  claves.push("mensula", "ara", "escudo", "antorcha", "cuerpo-h", "pierna-h", "cuerpo-m", "pierna-m");
  return claves;
}
