// Pieces used by several models: the fluted column, the meander, the ivy,
// the hanging cloth and the bronze medallion, plus the prism they extrude.
import { BufferAttribute, BufferGeometry, ShapeUtils, Vector2 } from "three";
import { Modelador, TIPO, tuboLoft } from "./modelador";

/** A polygon in x-y extruded along z over −0.5…0.5, flat normals on every side; closed. */
export function prisma(puntos: readonly (readonly [number, number])[]): BufferGeometry {
  const pos: number[] = [];
  const nor: number[] = [];
  const uv: number[] = [];
  const idx: number[] = [];
  const n = puntos.length;
  let area = 0;
  for (let k = 0; k < n; k++) {
    const [x0, y0] = puntos[k];
    const [x1, y1] = puntos[(k + 1) % n];
    area += x0 * y1 - x1 * y0;
  }
  const orden = area >= 0 ? puntos : [...puntos].reverse();
  for (let k = 0; k < n; k++) {
    const [x0, y0] = orden[k];
    const [x1, y1] = orden[(k + 1) % n];
    const l = Math.hypot(x1 - x0, y1 - y0) || 1;
    const nx = (y1 - y0) / l;
    const ny = -(x1 - x0) / l;
    const b = pos.length / 3;
    pos.push(x0, y0, -0.5, x1, y1, -0.5, x1, y1, 0.5, x0, y0, 0.5);
    for (let c = 0; c < 4; c++) nor.push(nx, ny, 0);
    uv.push(0, 0, 1, 0, 1, 1, 0, 1);
    idx.push(b, b + 1, b + 2, b, b + 2, b + 3);
  }
  const triangulos = ShapeUtils.triangulateShape(
    orden.map(([x, y]) => new Vector2(x, y)),
    [],
  );
  for (const z of [0.5, -0.5]) {
    const b = pos.length / 3;
    for (const [x, y] of orden) {
      pos.push(x, y, z);
      nor.push(0, 0, Math.sign(z));
      uv.push(x, y);
    }
    for (const [a, c, d] of triangulos) idx.push(...(z > 0 ? [b + a, b + c, b + d] : [b + a, b + d, b + c]));
  }
  const g = new BufferGeometry();
  g.setAttribute("position", new BufferAttribute(new Float32Array(pos), 3));
  g.setAttribute("normal", new BufferAttribute(new Float32Array(nor), 3));
  g.setAttribute("uv", new BufferAttribute(new Float32Array(uv), 2));
  g.setIndex(idx);
  return g;
}

const ERGUIDO = [Math.PI / 2, 0, 0] as const;
const TUMBADO = [Math.PI / 2, 0, 0] as const;

/** A fluted stone column standing at (x, base, z), H high. */
export function columna(m: Modelador, x: number, z: number, H: number, r = 0.258, base = 0): void {
  const P = TIPO.piedra;
  m.caja(P, x, base + 0.162, z, 2.86 * r, 0.324, 2.86 * r);
  for (const [f, y] of [
    [1.3, 0.35],
    [1.17, 0.434],
    [1.08, 0.512],
  ] as const)
    m.cilindro(P, x, base + y, z, f * r, f * r, 0.07, 24);
  const n = Math.max(1, Math.floor(H / 0.8));
  const alto = (H - 0.673) / n;
  const puntos = m.ligero ? 24 : 72;
  const seccion = m.comun(`estrias${r.toFixed(4)}`, () => {
    const pts: [number, number][] = [];
    const factores = [1, 0.942, 0.919, 0.942];
    for (let k = 0; k < puntos; k++) {
      const a = (k / puntos) * Math.PI * 2;
      const f = r * factores[k % 4];
      pts.push([f * Math.cos(a), f * Math.sin(a)]);
    }
    return prisma(pts);
  });
  for (let k = 0; k < n; k++) {
    const y0 = base + 0.53 + k * alto;
    m.solido(seccion, P, x, y0 + alto / 2, z, [1, 1, alto], ERGUIDO, 0.73 + 0.25 * m.rng(), 1, 0.68);
    m.cilindro(P, x, y0 + 0.012, z, 0.93 * r, 0.93 * r, 0.024, 24, undefined, 0.4);
  }
  const tope = base + H;
  m.cilindro(P, x, tope - 0.128, z, 1.09 * r, 1.09 * r, 0.03, 24);
  m.cilindro(P, x, tope - 0.105, z, 1.21 * r, 1.21 * r, 0.04, 24);
  m.caja(P, x, tope - 0.062, z, 2.87 * r, 0.06, 2.87 * r);
  m.caja(P, x, tope - 0.016, z, 3.16 * r, 0.032, 3.16 * r);
}

// The hook of one repeat, in fractions of its width and of h.
const GANCHO: readonly (readonly [number, number])[] = [
  [0, 0.88],
  [0.8, 0.88],
  [0.8, 0.15],
  [0.25, 0.15],
  [0.25, 0.58],
  [0.52, 0.58],
  [0.52, 0.39],
];

/** A running meander centred on (x, y, z), L long and h high, facing ±z. */
export function greca(m: Modelador, x: number, y: number, z: number, L: number, h: number, tipo: number = TIPO.bronce): void {
  if (m.ligero) {
    m.caja(tipo, x, y, z, L, 0.7 * h, 0.03);
    return;
  }
  const veces = Math.max(1, Math.round(L / h));
  const ancho = L / veces;
  const t = 0.105 * h;
  for (let r = 0; r < veces; r++) {
    const x0 = x - L / 2 + r * ancho;
    for (let k = 0; k + 1 < GANCHO.length; k++) {
      const [ax, ay] = GANCHO[k];
      const [bx, by] = GANCHO[k + 1];
      const cx = x0 + ((ax + bx) / 2) * ancho;
      const cy = y - h / 2 + ((ay + by) / 2) * h;
      const dx = Math.abs(bx - ax) * ancho;
      const dy = Math.abs(by - ay) * h;
      m.caja(tipo, cx, cy, z, dx + t, dy + t, 0.03);
    }
  }
}

function hoja(): BufferGeometry {
  // a 3 × 3 grid folded along its midrib, narrow at the stem and the tip
  const pos: number[] = [];
  const uv: number[] = [];
  for (let f = 0; f < 3; f++) {
    const w = f / 2;
    const ancho = f === 0 ? 0.47 : f === 1 ? 1 : 0.04;
    for (let c = 0; c < 3; c++) {
      const u = c / 2;
      pos.push((u - 0.5) * ancho, -w, c === 1 ? 0.23 : 0);
      uv.push(u, w);
    }
  }
  const g = new BufferGeometry();
  g.setAttribute("position", new BufferAttribute(new Float32Array(pos), 3));
  g.setAttribute("uv", new BufferAttribute(new Float32Array(uv), 2));
  g.setIndex([0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5, 3, 6, 4, 4, 6, 7, 4, 7, 5, 5, 7, 8]);
  g.computeVertexNormals();
  return g;
}

/** Ivy strands hanging from about (x, y), over a wall at z. */
export function hiedra(m: Modelador, x: number, y: number, z: number, hebras: number, largo: number): void {
  const geo = m.comun("hoja", hoja);
  for (let s = 0; s < m.cuantos(hebras, 0.35); s++) {
    const x0 = x + (m.rng() * 2 - 1) * 0.455;
    const fase = m.rng() * Math.PI * 2;
    const pasos = Math.max(2, Math.round(((0.25 + 0.9 * m.rng()) * largo) / 0.115));
    let antes: [number, number, number] = [x0, y, z];
    for (let d = 1; d <= pasos; d++) {
      const punto: [number, number, number] = [
        x0 + 0.12 * Math.sin(fase + 4.8 * d * 0.115),
        y - 0.115 * d,
        z + 0.02 + Math.abs(0.063 * Math.sin(5 * d * 0.115)),
      ];
      // stems a pixel wide are not worth their triangles in the light model
      if (!m.ligero) m.barra(TIPO.hierro, antes, punto, 0.008, 0.006, 4);
      const lado = m.rng() < 0.5 ? -1 : 1;
      const tam = (0.073 + 0.076 * m.rng()) * (1 - 0.39 * (d / pasos) * m.rng());
      const giro = [-0.5 + m.rng() * 0.9, m.rng() * 0.8 - 0.4, lado * (0.6 + m.rng() * 0.9)] as const;
      m.solido(geo, TIPO.hojas, punto[0], punto[1], punto[2] + 0.01, tam, giro, 0.53 + 0.89 * m.rng());
      antes = punto;
    }
  }
}

/** A red cloth hanging from (x, top, z), L long, with its bronze rod. */
export function colgadura(m: Modelador, x: number, arriba: number, z: number, L: number): void {
  const C = m.ligero ? 6 : 14;
  const F = m.ligero ? 10 : 26;
  const pos: number[] = [];
  const idx: number[] = [];
  const corte: number[] = [];
  for (let c = 0; c <= C; c++) corte.push(m.rng() * 0.19);
  for (let f = 0; f <= F; f++) {
    for (let c = 0; c <= C; c++) {
      const px = (c / C - 0.5) * 0.84;
      const fr = f / F;
      let py = -fr * L;
      // the lower part narrows into a point
      py += fr ** 3 * (Math.abs(px) * 0.8 + corte[c]);
      const pz = 0.056 * Math.sin(16 * px + py) + 0.022 * Math.sin(39 * px + 1.7 * py) + 0.062 * Math.cos(3.8 * py + px);
      pos.push(px, py, 0.07 + pz * fr);
    }
  }
  for (let f = 0; f < F; f++) {
    for (let c = 0; c < C; c++) {
      const a = f * (C + 1) + c;
      idx.push(a, a + C + 1, a + 1, a + 1, a + C + 1, a + C + 2);
    }
  }
  const g = new BufferGeometry();
  g.setAttribute("position", new BufferAttribute(new Float32Array(pos), 3));
  g.setIndex(idx);
  g.computeVertexNormals();
  m.solido(g, TIPO.tela, x, arriba, z, 1, undefined, 0.9 + 0.2 * m.rng());
  g.dispose();
  const B = TIPO.bronce;
  m.barra(B, [x - 0.5, arriba + 0.02, z + 0.08], [x + 0.5, arriba + 0.02, z + 0.08], 0.022);
  m.esfera(B, x - 0.52, arriba + 0.02, z + 0.08, [0.045, 0.045, 0.045]);
  m.esfera(B, x + 0.52, arriba + 0.02, z + 0.08, [0.045, 0.045, 0.045]);
  const fondo = -0.55 * L;
  m.barra(B, [x - 0.36, arriba - 0.05, z + 0.13], [x, arriba + fondo, z + 0.13], 0.012);
  m.barra(B, [x + 0.36, arriba - 0.05, z + 0.13], [x, arriba + fondo, z + 0.13], 0.012);
}

/** The bronze medallion with its face, upright at (x, y, z). */
export function medallon(m: Modelador, x: number, y: number, z: number): void {
  const B = TIPO.bronce;
  const radio = 0.713 + 0.047 * m.rng();
  m.cilindro(TIPO.hierro, x, y, z, radio, radio, 0.1, 40, TUMBADO);
  for (const [r, t] of [
    [radio - 0.02, 0.03],
    [0.67, 0.02],
    [0.53, 0.025],
  ] as const)
    m.aro(B, x, y, z + 0.05, r, t);
  const cuentas = m.cuantos(32, 0.25);
  for (let k = 0; k < cuentas; k++) {
    const a = (k / cuentas) * Math.PI * 2;
    m.esfera(B, x + 0.601 * Math.cos(a), y + 0.601 * Math.sin(a), z + 0.06, [0.025, 0.025, 0.025], undefined, 1, 0);
  }
  m.esfera(B, x, y + 0.04, z + 0.08, [0.2, 0.25, 0.12]);
  m.esfera(B, x, y - 0.17, z + 0.1, [0.12, 0.09, 0.08]);
  for (const s of [-1, 1]) {
    m.esfera(TIPO.hierro, x + 0.075 * s, y + 0.08, z + 0.19, [0.035, 0.025, 0.02], undefined, 1, 0);
    for (let k = 0; k < 4; k++) {
      const y0 = y + 0.18 - 0.1 * k;
      m.barra(B, [x + 0.17 * s, y0, z + 0.09], [x + 0.3 * s, y0 + 0.03, z + 0.08], 0.028, 0.014, 6);
      m.barra(B, [x + 0.3 * s, y0 + 0.03, z + 0.08], [x + 0.33 * s, y0 + 0.1, z + 0.08], 0.014, 0.006, 6);
    }
  }
}

export { tuboLoft };
