// The arena's fixed surroundings as parts on one still joint: hills, trees,
// the temple front, ruined columns, fallen stones and braziers. Placed from
// the arena's own seed, so every arena looks the same.
import { Constructor, type Rig } from "../luchadores/rig";

function azar(semilla: number): () => number {
  let s = semilla >>> 0;
  return () => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return s / 4294967296;
  };
}

const piedras = ["#BF9882", "#E4C8A1", "#C9AA97", "#BBA193", "#E5B587"];

function columna(k: Constructor, r: () => number, x: number, z: number, alto: number, rota: boolean): void {
  const piedra = piedras[Math.floor(r() * piedras.length)]!;
  k.bloque(0, piedra, x, 0.12, z, 1.0, 0.24, 1.0);
  k.tubo(0, piedra, x, 0.3, z, 0.46, 0.43, 0.12);
  const tambores = Math.max(1, Math.round((alto - 0.6) / 0.73));
  const paso = (alto - 0.6 - (rota ? 0 : 0.36)) / tambores;
  for (let i = 0; i < tambores; i++) {
    const radio = 0.381 - 0.04 * (i / tambores);
    const giro: [number, number, number] | undefined = rota && i === tambores - 1 ? [0.3 * (r() - 0.5), 0, 0.5 * (r() - 0.5)] : undefined;
    k.tubo(0, piedra, x, 0.36 + paso * (i + 0.5), z, radio, radio - 0.012, paso * 0.98, giro);
  }
  if (!rota) {
    k.tubo(0, "#FFDFAE", x, alto - 0.28, z, 0.36, 0.5, 0.2);
    k.bloque(0, "#FFDFAE", x, alto - 0.1, z, 1.1, 0.2, 1.1);
  }
}

/** The hills: painted before the floor, which hides their parts below the ground. */
export function rigColinas(): Rig {
  const k = new Constructor();
  k.articulacion("suelo", -1, [0, 0, 0]);
  const r = azar(447);
  const colinas = ["#62457D", "#43305A", "#282642"];
  for (let fila = 0; fila < 3; fila++) {
    for (let j = 0; j < 26; j++) {
      const alto = 3.4 + 6 * r() - 0.75 * fila;
      k.ovalo(0, colinas[fila]!, 3.5 * (j - 12), -4, -37 + 9 * fila + 3 * r(), 3.2, alto + 4, 2.6);
    }
  }
  return k.rig();
}

/** Where the four braziers stand (x, z). */
export const sitiosBraseros: readonly (readonly [number, number])[] = Object.freeze([
  [-3.75, -2.45],
  [3.75, -2.45],
  [-1.56, -5.13],
  [1.56, -5.13],
]);

export interface Llama {
  x: number;
  z: number;
  /** Turn about y: the block leans away from the bowl's centre. */
  a: number;
  color: string;
  ancho: number;
  alto: number;
}

/** The eight flame blocks of every brazier: orange ones outside, yellow ones within. */
export function llamas(): Llama[] {
  const lista: Llama[] = [];
  for (const [x, z] of sitiosBraseros) {
    for (let i = 0; i < 8; i++) {
      const a = (i / 8) * 2 * Math.PI,
        dentro = i % 2 === 1;
      const r = dentro ? 0.08 : 0.17;
      lista.push({
        x: x + Math.sin(a) * r,
        z: z + Math.cos(a) * r,
        a,
        color: dentro ? "#FFD560" : "#FF7417",
        ancho: 0.13,
        alto: dentro ? 0.28 : 0.36,
      });
    }
  }
  return lista;
}

/**
 * Everything standing on or around the floor. The 3D arena animates the
 * flames itself and asks for the rest without them.
 */
export function rigDecorado(conLlamas = true): Rig {
  const k = new Constructor();
  k.articulacion("suelo", -1, [0, 0, 0]);
  const r = azar(449);
  // trees
  const copas = ["#173446", "#2B4344", "#224137"];
  for (let i = 0; i < 28; i++) {
    const x = (r() * 2 - 1) * 13;
    const z = -10 - 9 * r();
    let alto = 0.68 + 2.9 * r();
    if (Math.abs(x) < 3) alto /= 2;
    k.tubo(0, "#44283A", x, alto * 0.2, z, 0.09, 0.07, alto * 0.4);
    k.tubo(0, copas[i % 3]!, x, alto * 0.65, z, 0.55 * (0.6 + alto * 0.25), 0.02, alto * 0.9);
  }
  // temple front
  const tx = 2.53,
    tz = -1.5;
  for (let s = 0; s < 5; s++) k.bloque(0, "#E4C8A1", tx, 0.087 + 0.174 * s, tz - 7.3, 8.5 - 0.29 * s, 0.174, 2.98 - 0.285 * s);
  for (const x of [-3.12, -1.91, -0.68, 0.68, 1.91, 3.12]) {
    k.tubo(0, "#E4C8A1", tx + x, 0.87 + 1.855, tz - 7.35, 0.36, 0.33, 3.71);
  }
  for (const [y, c] of [
    [4.96, "#DEC097"],
    [5.21, "#85452C"],
    [5.41, "#FFDFB0"],
  ] as const)
    k.bloque(0, c, tx, y, tz - 7.35, 7.6, 0.25, 1.1);
  for (let i = 0; i < 23; i++) k.bloque(0, "#FFD494", tx - 3.6 + (i * 7.2) / 22, 5.1, tz - 6.78, 0.14, 0.12, 0.1);
  k.prisma(
    0,
    "#B9784B",
    [
      [-3.75, 0],
      [3.75, 0],
      [0, 1.324],
    ],
    1.0,
    tx,
    5.53,
    tz - 7.35,
  );
  for (const s of [-1, 1]) k.bloque(0, "#FFDB99", tx + 1.9 * s, 6.18, tz - 6.82, 4.05, 0.12, 0.18, [0, 0, -0.346 * s]);
  for (const s of [-1, 1])
    k.prisma(
      0,
      "#B32628",
      [
        [-0.43, 0.3],
        [0, 0],
        [0.43, 0.3],
        [0.43, 2.89],
        [-0.43, 2.89],
      ],
      0.02,
      tx + 3.18 * s,
      1.8,
      tz - 6.75,
    );
  // ruined columns on both sides
  const sitios: [number, number, number, boolean][] = [
    [4.52, -5.12, 5.21, false],
    [5.91, -4.24, 5.21, false],
    [6.11, -1.75, 3.44, true],
    [4.51, -1.44, 1.48, true],
    [6.1, 1.58, 5.51, false],
    [5.54, 3.66, 1.68, true],
  ];
  for (const s of [-1, 1]) for (const [x, z, alto, rota] of sitios) columna(k, r, s * x, z, alto, rota);
  // fallen lintels, blocks and rubble
  for (const s of [-1, 1]) {
    k.bloque(0, "#FFE1AB", s * 5.29, 0.3, -4.71, 2.6, 0.5, 0.7, [0, 0.4 * s, 0.08]);
    k.bloque(0, "#B05620", s * 5.29, 0.58, -4.71, 2.4, 0.08, 0.6, [0, 0.4 * s, 0.08]);
    for (let i = 0; i < 14; i++) {
      const c = i % 2 ? "#70702B" : "#405332";
      k.bloque(0, c, s * (7.2 + r() * 1.8), 0.2 + 0.4 * (i % 3), -6 + r() * 9, 0.7, 0.4, 0.5, [0, r(), 0]);
    }
    for (let i = 0; i < 10; i++) k.ovalo(0, piedras[i % 5]!, s * (4 + r() * 3.5), 0.08, -4 + r() * 8, 0.2, 0.12, 0.18);
  }
  // braziers
  for (const [x, z] of sitiosBraseros) {
    k.tubo(0, "#252236", x, 0.1, z, 0.3, 0.25, 0.2);
    k.tubo(0, "#252236", x, 0.6, z, 0.06, 0.06, 0.9);
    k.tubo(0, "#B05620", x, 1.12, z, 0.16, 0.42, 0.24);
    k.tubo(0, "#FFBD47", x, 1.25, z, 0.43, 0.43, 0.04);
  }
  if (conLlamas) {
    const antes = k.piezas.length;
    for (const l of llamas()) k.bloque(0, l.color, l.x, 1.29 + l.alto / 2, l.z, l.ancho, l.alto, l.ancho, [0.2, l.a, 0]);
    for (let i = antes; i < k.piezas.length; i++) (k.piezas[i] as { sinLuz?: boolean }).sinLuz = true;
  }
  // pebbles
  for (let i = 0; i < 210; i++) {
    const a = r() * 2 * Math.PI,
      d = 3.12 + r() * 3.8;
    k.ovalo(0, i % 4 === 0 ? "#B75525" : "#8E7A7A", Math.sin(a) * d, 0.02, Math.cos(a) * d * 0.8, 0.06, 0.035, 0.05);
  }
  return k.rig();
}

export { azar };
