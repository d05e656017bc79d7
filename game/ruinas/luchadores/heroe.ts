// The hero of the arena, traveller or Greek warrior, as joints and parts.
import { Constructor, type Rig } from "./rig";

/** Joint indices of the hero rig. */
export const J = Object.freeze({
  raiz: 0,
  busto: 1,
  cabeza: 2,
  capa: 3,
  brazoD: 4,
  codoD: 5,
  brazoI: 6,
  codoI: 7,
  piernaD: 8,
  piernaI: 9,
  espada: 10,
  escudo: 11,
});

/** The blade along the sword joint's y axis, base to tip. */
export const hoja = Object.freeze({ base: 0.24, punta: 1.07 });

export function rigHeroe(griego: boolean): Rig {
  const k = new Constructor();
  const principal = griego ? "#1458AE" : "#B82129";
  const dos = (a: string, b: string) => (griego ? a : b);
  const raiz = k.articulacion("raiz", -1, [0, 0, 0], "yxz");
  const busto = k.articulacion("busto", raiz, [0, 0.88, 0]);
  const cabeza = k.articulacion("cabeza", busto, [0, 0.846, 0.024]);
  const capa = k.articulacion("capa", busto, [0, 0.625, -0.16]);
  const brazo: number[] = [];
  const codo: number[] = [];
  for (const s of [-1, 1]) {
    const b = k.articulacion(s < 0 ? "brazoD" : "brazoI", busto, [0.326 * s, 0.533, 0]);
    const c = k.articulacion(s < 0 ? "codoD" : "codoI", b, [0.053 * s, -0.34, 0]);
    brazo.push(b);
    codo.push(c);
  }
  const pierna: number[] = [];
  for (const s of [-1, 1]) pierna.push(k.articulacion(s < 0 ? "piernaD" : "piernaI", raiz, [0.157 * s, 0.87, 0.01]));
  const espada = k.articulacion("espada", codo[0]!, [0, -0.335, 0.02]);
  const escudo = k.articulacion("escudo", codo[1]!, [0.07, -0.315, 0.015]);

  // torso
  k.tubo(busto, "hierro", 0, 0.365, 0, 0.239, 0.337, 0.56, undefined, 0.76);
  k.ovalo(busto, dos("marfil", "#5E252E"), 0, 0.47, 0.11, 0.24, 0.17, 0.12);
  k.ovalo(busto, dos("marfil", "#4B2333"), 0, 0.16, 0.06, 0.2, 0.14, 0.12);
  k.tubo(busto, principal, 0, 0.655, 0, 0.2, 0.17, 0.08, undefined, 0.8);
  k.tubo(busto, "oro", 0, 0.7, 0, 0.17, 0.15, 0.03, undefined, 0.8);
  for (const [y, c] of [
    [0.046, "bronce"],
    [0.173, "oro"],
    [0.361, "bronce"],
    [0.468, "oro"],
  ] as const)
    k.tubo(busto, c, 0, y, 0, 0.25 + y * 0.12, 0.25 + y * 0.12, 0.035, undefined, 0.78);
  k.bloque(busto, "claro", 0, 0.1, 0.2, 0.07, 0.07, 0.03, [0, 0, Math.PI / 4]);
  // kilt
  for (let i = 0; i < 11; i++) {
    const a = (i - 5) * 0.56;
    const x = Math.sin(a) * 0.24,
      z = Math.cos(a) * 0.18;
    k.bloque(busto, dos("#E9C498", "#5B2531"), x, -0.13, z, 0.1, 0.3, 0.03, [0, a, 0]);
    k.bloque(busto, "oro", x, -0.29, z, 0.1, 0.035, 0.035, [0, a, 0]);
  }
  // arms
  for (let i = 0; i < 2; i++) {
    const b = brazo[i]!,
      c = codo[i]!;
    k.tubo(b, dos("#B86743", "#56202B"), 0, -0.17, 0, 0.075, 0.085, 0.34);
    k.ovalo(b, "bronce", 0, 0.0, 0, 0.12, 0.1, 0.12);
    k.tubo(b, "oro", 0, -0.07, 0, 0.09, 0.09, 0.03);
    k.tubo(c, "hierro", 0, -0.15, 0, 0.058, 0.068, 0.26);
    for (const y of [-0.06, -0.15, -0.24]) k.tubo(c, "oro", 0, y, 0, 0.072, 0.072, 0.02);
    k.ovalo(c, "#481F24", 0, -0.33, 0.01, 0.06, 0.07, 0.06);
  }
  // legs
  for (const p of pierna) {
    k.tubo(p, dos("#B86743", "#3C1C30"), 0, -0.21, 0, 0.08, 0.105, 0.42);
    k.ovalo(p, "hierro", 0, -0.44, 0.03, 0.08, 0.07, 0.08);
    k.tubo(p, dos("bronce", "#452335"), 0, -0.64, 0, 0.06, 0.075, 0.38);
    k.tubo(p, "oro", 0, -0.52, 0, 0.08, 0.08, 0.02);
    k.tubo(p, "oro", 0, -0.78, 0, 0.065, 0.065, 0.02);
    k.bloque(p, "#291829", 0, -0.83, 0.05, 0.1, 0.07, 0.24);
    k.bloque(p, "bronce", 0, -0.83, 0.17, 0.09, 0.05, 0.05);
  }
  // cape
  for (let i = -4; i <= 4; i++) {
    const largo = 1.1 - 0.093 * Math.abs(i) + 0.045 * Math.cos(i);
    const c = Math.abs(i) === 4 ? "bronce" : principal;
    const g = i * 0.067;
    k.bloque(capa, c, i * 0.067 + Math.sin(g) * largo * 0.5, -largo / 2, -0.02, 0.075, largo, 0.02, [0, 0, g]);
    k.bloque(capa, "oro", i * 0.067 + Math.sin(g) * largo, -largo, -0.02, 0.075, 0.03, 0.025, [0, 0, g]);
  }
  // head
  k.ovalo(cabeza, "sombra", 0, 0.13, 0.04, 0.13, 0.15, 0.12);
  if (griego) {
    k.ovalo(cabeza, "oro", 0, 0.19, -0.01, 0.16, 0.15, 0.17);
    k.tubo(cabeza, "bronce", 0, 0.12, -0.01, 0.165, 0.165, 0.03);
    for (let i = 0; i < 11; i++) {
      const a = -1.2 + (i * 2.4) / 10;
      k.bloque(cabeza, i % 2 ? "#A3192C" : "#F44523", 0, 0.19 + Math.cos(a) * 0.2, Math.sin(a) * 0.2 - 0.02, 0.04, 0.12 - Math.abs(a) * 0.03, 0.05, [
        a,
        0,
        0,
      ]);
    }
    k.bloque(cabeza, "oro", 0, 0.1, 0.16, 0.03, 0.11, 0.02);
    for (const s of [-1, 1]) k.bloque(cabeza, "oro", 0.11 * s, 0.06, 0.09, 0.03, 0.12, 0.07);
  } else {
    k.ovalo(cabeza, principal, 0, 0.17, -0.03, 0.18, 0.19, 0.18);
    k.ovalo(cabeza, "#DB3325", 0, 0.3, -0.05, 0.09, 0.07, 0.09);
    k.tubo(cabeza, "oro", 0, 0.22, 0.02, 0.165, 0.165, 0.025, [-0.3, 0, 0]);
    k.bloque(cabeza, principal, 0, -0.05, -0.2, 0.08, 0.3, 0.04, [0.3, 0, 0]);
  }
  for (const s of [-1, 1]) k.ovalo(cabeza, "#FFEA9A", 0.05 * s, 0.15, 0.145, 0.025, 0.018, 0.01, undefined, true);
  // sword: grip, pommel, guard, blade
  k.tubo(espada, "bronce", 0, 0.03, 0, 0.025, 0.025, 0.17);
  k.ovalo(espada, "oro", 0, -0.07, 0, 0.035, 0.035, 0.035);
  k.bloque(espada, "oro", 0, 0.15, 0, 0.2, 0.03, 0.05);
  for (const s of [-1, 1]) k.ovalo(espada, "claro", 0.1 * s, 0.15, 0, 0.025, 0.025, 0.025);
  k.prisma(
    espada,
    "acero",
    [
      [-0.045, hoja.base - 0.06],
      [0.045, hoja.base - 0.06],
      [0.04, hoja.punta - 0.25],
      [0, hoja.punta],
      [-0.04, hoja.punta - 0.25],
    ],
    0.02,
  );
  k.linea(espada, "#FFFFFF", [0, hoja.base, 0.012], [0, hoja.punta - 0.02, 0.012], 0.006, 0.003, true);
  // shield, its face along its z axis
  k.tubo(escudo, "hierro", 0, 0, 0, 0.343, 0.343, 0.04, [Math.PI / 2, 0, 0]);
  k.tubo(escudo, "oro", 0, 0, 0.025, 0.3, 0.3, 0.02, [Math.PI / 2, 0, 0]);
  k.tubo(escudo, "bronce", 0, 0, 0.032, 0.2, 0.2, 0.02, [Math.PI / 2, 0, 0]);
  k.ovalo(escudo, "oro", 0, 0, 0.05, 0.07, 0.07, 0.05);
  return k.rig();
}
