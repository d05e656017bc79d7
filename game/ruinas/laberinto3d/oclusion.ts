// Which placements the wall panels hide from the eye. Every panel face is one
// opaque sheet from the floor to at least ALTO_MURO over its whole edge, and
// the eye stands below that, so seen from above the maze is a set of
// segments: a 1D depth buffer over the angles around the eye keeps, for each
// slice, the farthest the nearest panel can be, and a placement is hidden
// when every slice it spans has a panel in front of it low enough that its
// top cannot show over. What a panel can only partly hide stays: the test
// never hides what could be seen, so the picture does not change.

/** The lowest top of a wall panel's face (the shortest variant). */
export const ALTO_MURO = 5.65;

const DOS_PI = 2 * Math.PI;
// pieces of panels that share a slice without covering it alone (corners)
const PARCIALES = 6;
const CASI = 1e-9;

export class Oclusion {
  /** Farthest distance of the nearest covering panel, per slice; Infinity where none covers. */
  private cerca: Float64Array;
  private cuantos: Uint8Array;
  private parciales: Float64Array;
  private ancho: number;
  /** Merged segments, x0 z0 x1 z1 each. */
  private segmentos = new Float64Array(0);
  private n = 0;
  private ex = 0;
  private ez = 0;
  private ey = 0;
  private mirado = false;
  private orden = new Int8Array(PARCIALES);
  private tramos = new Int8Array(PARCIALES);

  constructor(private porciones = 1024) {
    this.cerca = new Float64Array(porciones);
    this.cuantos = new Uint8Array(porciones);
    this.parciales = new Float64Array(porciones * PARCIALES * 3);
    this.ancho = DOS_PI / porciones;
  }

  /**
   * The panel edges as flat x0, z0, x1, z1 quadruples, each along x or along z.
   * Edges in line that touch are joined, so a straight wall has no seams.
   */
  muros(planta: ArrayLike<number>): void {
    const lineas: [number, number, number, number][] = [];
    for (let k = 0; k + 3 < planta.length; k += 4) {
      const [x0, z0, x1, z1] = [planta[k], planta[k + 1], planta[k + 2], planta[k + 3]];
      if (z0 === z1) lineas.push([0, z0, Math.min(x0, x1), Math.max(x0, x1)]);
      else if (x0 === x1) lineas.push([1, x0, Math.min(z0, z1), Math.max(z0, z1)]);
    }
    lineas.sort((a, b) => a[0] - b[0] || a[1] - b[1] || a[2] - b[2]);
    const unidas: [number, number, number, number][] = [];
    for (const l of lineas) {
      const u = unidas[unidas.length - 1];
      if (u && u[0] === l[0] && u[1] === l[1] && l[2] <= u[3] + CASI) u[3] = Math.max(u[3], l[3]);
      else unidas.push([...l]);
    }
    if (this.segmentos.length < unidas.length * 4) this.segmentos = new Float64Array(unidas.length * 8);
    this.n = unidas.length;
    unidas.forEach(([eje, fijo, desde, hasta], k) => {
      const s = this.segmentos;
      if (eje === 0) s.set([desde, fijo, hasta, fijo], 4 * k);
      else s.set([fijo, desde, fijo, hasta], 4 * k);
    });
    this.mirado = false;
  }

  /** Fills the depth buffer for an eye at (x, y, z); the same place again costs nothing. */
  mirar(x: number, z: number, y: number): void {
    this.ey = y;
    if (this.mirado && x === this.ex && z === this.ez) return;
    this.ex = x;
    this.ez = z;
    this.mirado = true;
    this.cerca.fill(Infinity);
    this.cuantos.fill(0);
    const s = this.segmentos;
    for (let k = 0; k < this.n; k++) this.cubrir(s[4 * k] - x, s[4 * k + 1] - z, s[4 * k + 2] - x, s[4 * k + 3] - z);
    for (let p = 0; p < this.porciones; p++) if (this.cuantos[p] > 0) this.juntar(p);
  }

  /**
   * Whether the panels hide every point of the box from minX..maxX,
   * minZ..maxZ and from the floor up to `alto`. Before the first look, nothing is hidden.
   */
  tapado(minX: number, minZ: number, maxX: number, maxZ: number, alto: number): boolean {
    if (!this.mirado) return false;
    const dx = Math.max(minX - this.ex, 0, this.ex - maxX);
    const dz = Math.max(minZ - this.ez, 0, this.ez - maxZ);
    const dmin = Math.hypot(dx, dz);
    if (dmin <= CASI) return false;
    // a top above the panels is hidden only by a panel near enough to the eye
    let limite = dmin;
    if (alto > ALTO_MURO) {
      if (this.ey >= ALTO_MURO) return false;
      limite = (dmin * (ALTO_MURO - this.ey)) / (alto - this.ey);
    }
    const cx = (minX + maxX) / 2 - this.ex;
    const cz = (minZ + maxZ) / 2 - this.ez;
    const centro = Math.atan2(cz, cx);
    let bajo = 0;
    let arriba = 0;
    for (let e = 0; e < 4; e++) {
      const px = (e & 1 ? maxX : minX) - this.ex;
      const pz = (e & 2 ? maxZ : minZ) - this.ez;
      const d = envolver(Math.atan2(pz, px) - centro);
      if (d < bajo) bajo = d;
      if (d > arriba) arriba = d;
    }
    const desde = Math.floor((centro + bajo) / this.ancho);
    const hasta = Math.floor((centro + arriba) / this.ancho);
    for (let k = desde; k <= hasta; k++) {
      const p = ((k % this.porciones) + this.porciones) % this.porciones;
      if (!(this.cerca[p] < limite)) return false;
    }
    return true;
  }

  /** Marks the slices a segment (relative to the eye) spans. */
  private cubrir(ax: number, az: number, bx: number, bz: number): void {
    const alfa = Math.atan2(az, ax);
    const giro = envolver(Math.atan2(bz, bx) - alfa);
    if (Math.abs(giro) < CASI) return;
    // from the lower angle, counter-clockwise
    let lo = giro > 0 ? alfa : alfa + giro;
    if (lo < 0) lo += DOS_PI;
    const hi = lo + Math.abs(giro);
    const ux = bx - ax;
    const uz = bz - az;
    const numerador = ax * uz - az * ux;
    const w = this.ancho;
    for (let k = Math.floor(lo / w); k * w < hi; k++) {
      const b0 = k * w;
      const a = Math.max(lo, b0);
      const b = Math.min(hi, b0 + w);
      if (b - a <= 0) continue;
      // along a line the distance is convex in the angle: its largest is at an end
      const d = Math.max(Math.abs(numerador / (Math.cos(a) * uz - Math.sin(a) * ux)), Math.abs(numerador / (Math.cos(b) * uz - Math.sin(b) * ux)));
      const p = k % this.porciones;
      if (a <= b0 + CASI && b >= b0 + w - CASI) {
        if (d < this.cerca[p]) this.cerca[p] = d;
      } else if (this.cuantos[p] < PARCIALES) {
        const q = (p * PARCIALES + this.cuantos[p]++) * 3;
        this.parciales[q] = a - b0;
        this.parciales[q + 1] = b - b0;
        this.parciales[q + 2] = d;
      }
    }
  }

  /** A slice covered only by pieces together: the nearest set of them that leaves no gap. */
  private juntar(p: number): void {
    const n = this.cuantos[p];
    const base = p * PARCIALES * 3;
    const v = this.parciales;
    const orden = this.orden;
    // by distance; the first prefix that covers the slice gives its distance
    for (let m = 0; m < n; m++) {
      let q = m;
      for (; q > 0 && v[base + 3 * orden[q - 1] + 2] > v[base + 3 * m + 2]; q--) orden[q] = orden[q - 1];
      orden[q] = m;
    }
    for (let m = 1; m <= n; m++) {
      const d = v[base + 3 * orden[m - 1] + 2];
      if (d >= this.cerca[p]) return;
      // the first m pieces by where they start: covered when no gap is left
      const tramos = this.tramos;
      for (let t = 0; t < m; t++) {
        let q = t;
        for (; q > 0 && v[base + 3 * tramos[q - 1]] > v[base + 3 * orden[t]]; q--) tramos[q] = tramos[q - 1];
        tramos[q] = orden[t];
      }
      let hasta = 0;
      for (let t = 0; t < m; t++) {
        const e = base + 3 * tramos[t];
        if (v[e] > hasta + CASI) break;
        if (v[e + 1] > hasta) hasta = v[e + 1];
      }
      if (hasta >= this.ancho - CASI) {
        this.cerca[p] = d;
        return;
      }
    }
  }
}

function envolver(a: number): number {
  while (a > Math.PI) a -= DOS_PI;
  while (a <= -Math.PI) a += DOS_PI;
  return a;
}
