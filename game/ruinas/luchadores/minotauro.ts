// The minotaur of the arena with its axe, as joints and parts.
import { Constructor, type Rig } from "./rig";

export const M = Object.freeze({
  raiz: 0,
  busto: 1,
  cabeza: 2,
  hombroD: 3,
  codoD: 4,
  hombroI: 5,
  codoI: 6,
  musloD: 7,
  rodillaD: 8,
  musloI: 9,
  rodillaI: 10,
  hacha: 11,
});

/** The haft along the axe joint's y axis, where the trail is sampled. */
export const mango = Object.freeze({ base: 0.24, punta: 1.54 });

const oscuro = "#321C2A",
  medio = "#603130",
  luz = "#944633",
  pelo = "#231420";

const filo: [number, number][] = [
  [0.04, 0.89],
  [0.33, 0.74],
  [0.55, 0.42],
  [0.72, 0.66],
  [0.81, 1],
  [0.72, 1.32],
  [0.51, 1.57],
  [0.34, 1.24],
  [0.04, 1.15],
];

export function rigMinotauro(): Rig {
  const k = new Constructor();
  const raiz = k.articulacion("raiz", -1, [0, 0, 0]);
  const busto = k.articulacion("busto", raiz, [0, 1.19, 0]);
  const cabeza = k.articulacion("cabeza", busto, [0, 1.22, 0.42]);
  const hombro: number[] = [],
    codo: number[] = [];
  for (const s of [-1, 1]) {
    const h = k.articulacion(s < 0 ? "hombroD" : "hombroI", busto, [0.777 * s, 0.99, 0]);
    hombro.push(h);
    codo.push(k.articulacion(s < 0 ? "codoD" : "codoI", h, [0.221 * s, -0.59, 0.073]));
  }
  const muslo: number[] = [],
    rodilla: number[] = [];
  for (const s of [-1, 1]) {
    const m = k.articulacion(s < 0 ? "musloD" : "musloI", raiz, [0.314 * s, 1.19, 0.03]);
    muslo.push(m);
    rodilla.push(k.articulacion(s < 0 ? "rodillaD" : "rodillaI", m, [0.126 * s, -0.545, 0.13]));
  }
  const hacha = k.articulacion("hacha", codo[1]!, [0, -0.675, 0.014]);

  // torso
  k.ovalo(busto, medio, 0, 0.3, 0.08, 0.5, 0.42, 0.42);
  k.ovalo(busto, luz, 0, 0.78, 0.12, 0.66, 0.42, 0.46);
  k.ovalo(busto, oscuro, 0, 1.0, -0.22, 0.52, 0.36, 0.36);
  for (const s of [-1, 1]) k.ovalo(busto, luz, 0.22 * s, 0.8, 0.4, 0.22, 0.16, 0.1);
  for (const y of [0.3, 0.46]) for (const s of [-1, 1]) k.ovalo(busto, luz, 0.1 * s, y, 0.44, 0.1, 0.07, 0.06);
  k.tubo(busto, "hierro", 0, 0.04, 0.04, 0.5, 0.5, 0.13, undefined, 0.9);
  k.tubo(busto, "oro", 0, 0.11, 0.04, 0.51, 0.51, 0.025, undefined, 0.9);
  k.ovalo(busto, "oro", 0, 0.05, 0.5, 0.06, 0.06, 0.04);
  k.ovalo(busto, "#8D1C24", 0, 0.05, 0.54, 0.035, 0.035, 0.03);
  for (let i = 0; i < 9; i++) {
    const a = (i - 4) * 0.5;
    const x = Math.sin(a) * 0.5,
      z = Math.cos(a) * 0.44 + 0.04;
    k.bloque(busto, i % 2 ? "#6D1827" : "#953032", x, -0.14, z, 0.2, 0.28, 0.05, [0.1, a, 0]);
    k.ovalo(busto, "bronce", x * 1.04, -0.06, z * 1.04, 0.03, 0.03, 0.03);
  }
  for (const s of [-1, 1]) k.linea(busto, "hierro", [0.5 * s, 1.05, 0.2], [-0.3 * s, 0.15, 0.47], 0.035, 0.035);
  for (let i = 0; i < 5; i++) for (const s of [-1, 1]) k.ovalo(busto, pelo, 0.12 * s, 1.1 - i * 0.2, -0.5 + i * 0.03, 0.08, 0.1, 0.06);
  // arms
  for (let i = 0; i < 2; i++) {
    const s = i === 0 ? -1 : 1;
    const h = hombro[i]!,
      c = codo[i]!;
    k.tubo(h, medio, 0.05 * s, -0.3, 0, 0.15, 0.18, 0.62);
    k.ovalo(h, "hierro", 0, 0.02, 0, 0.22, 0.16, 0.22);
    k.ovalo(h, "bronce", 0.04 * s, 0.1, 0, 0.24, 0.12, 0.24);
    for (let p = 0; p < 3; p++) k.linea(h, "oro", [0.04 * s + (p - 1) * 0.1, 0.17, 0], [0.08 * s + (p - 1) * 0.13, 0.34, 0], 0.035, 0.005);
    k.tubo(c, luz, 0, -0.27, 0, 0.1, 0.14, 0.55);
    k.tubo(c, "hierro", 0, -0.38, 0, 0.12, 0.13, 0.2);
    k.tubo(c, "oro", 0, -0.3, 0, 0.135, 0.135, 0.025);
    k.ovalo(c, medio, 0, -0.62, 0.02, 0.12, 0.11, 0.12);
    for (let f = 0; f < 4; f++) k.bloque(c, luz, (f - 1.5) * 0.045, -0.7, 0.07, 0.035, 0.1, 0.04);
    k.ovalo(c, luz, 0.1 * s, -0.62, 0.08, 0.04, 0.06, 0.04);
  }
  // legs
  for (let i = 0; i < 2; i++) {
    const m = muslo[i]!,
      r = rodilla[i]!;
    k.tubo(m, oscuro, 0, -0.26, 0.05, 0.17, 0.23, 0.6);
    k.ovalo(r, "hierro", 0, 0, 0.02, 0.13, 0.12, 0.13);
    k.ovalo(r, "bronce", 0, 0.02, 0.1, 0.08, 0.08, 0.05);
    k.tubo(r, medio, 0, -0.3, -0.05, 0.08, 0.13, 0.55);
    k.tubo(r, "oro", 0, -0.52, -0.06, 0.09, 0.09, 0.03);
    for (const s of [-1, 1]) k.bloque(r, oscuro, 0.045 * s, -0.6, -0.02, 0.08, 0.1, 0.18);
  }
  // head
  k.ovalo(cabeza, medio, 0, 0.02, -0.05, 0.26, 0.25, 0.28);
  k.ovalo(cabeza, luz, 0, -0.05, 0.16, 0.2, 0.18, 0.18);
  k.ovalo(cabeza, luz, 0, -0.12, 0.33, 0.16, 0.12, 0.14);
  k.ovalo(cabeza, oscuro, 0, -0.1, 0.44, 0.1, 0.06, 0.05);
  k.ovalo(cabeza, medio, 0, -0.23, 0.22, 0.14, 0.07, 0.14);
  for (const s of [-1, 1]) {
    const puntos: [number, number, number][] = [];
    for (let p = 0; p < 6; p++) {
      const u = p / 5;
      puntos.push([s * (0.3 + 0.607 * Math.pow(u, 0.8)), 0.182 + 0.784 * u * u, 0.103 + 0.31 * u]);
    }
    k.curva(cabeza, "marfil", puntos, [0.18, 0.14, 0.1, 0.06, 0.03, 0.002]);
    k.tubo(cabeza, "oro", s * 0.3, 0.18, 0.1, 0.17, 0.17, 0.03, [0, 0, s * 1.2]);
    k.bloque(cabeza, medio, s * 0.3, 0.04, -0.05, 0.16, 0.06, 0.1, [0, 0, s * 0.4]);
    k.ovalo(cabeza, "#FF4F13", s * 0.12, 0.06, 0.2, 0.05, 0.035, 0.03, undefined, true);
    k.ovalo(cabeza, "#FFDD6A", s * 0.12, 0.06, 0.225, 0.02, 0.02, 0.012, undefined, true);
    k.bloque(cabeza, pelo, s * 0.12, 0.13, 0.2, 0.12, 0.03, 0.05, [0, 0, -s * 0.3]);
    k.linea(cabeza, "marfil", [s * 0.1, -0.22, 0.34], [s * 0.12, -0.12, 0.38], 0.025, 0.004);
  }
  k.tubo(cabeza, "oro", 0, -0.16, 0.47, 0.05, 0.05, 0.015, [Math.PI / 2, 0, 0]);
  k.ovalo(cabeza, pelo, 0, -0.34, 0.2, 0.1, 0.12, 0.07);
  for (let i = 0; i < 5; i++) k.ovalo(cabeza, pelo, (i - 2) * 0.06, 0.24, 0.12, 0.05, 0.08, 0.05);
  k.ovalo(cabeza, "bronce", 0, 0.14, 0.24, 0.04, 0.04, 0.02);
  // axe
  k.tubo(hacha, "hierro", 0, 0.6, 0, 0.035, 0.035, 1.95);
  for (let i = 0; i < 9; i++) k.tubo(hacha, i % 2 ? "oro" : "bronce", 0, -0.25 + i * 0.2, 0, 0.045, 0.045, 0.03);
  k.linea(hacha, "oro", [0, 1.57, 0], [0, 1.8, 0], 0.04, 0.005);
  for (const s of [-1, 1]) {
    k.prisma(
      hacha,
      "hierro",
      filo.map(([x, y]) => [x * s, y] as [number, number]),
      0.084,
    );
    // the glowing edge
    k.linea(hacha, "#FF781D", [0.55 * s, 0.42, 0], [0.81 * s, 1, 0], 0.02, 0.02, true);
    k.linea(hacha, "#FF781D", [0.81 * s, 1, 0], [0.51 * s, 1.57, 0], 0.02, 0.02, true);
  }
  return k.rig();
}
