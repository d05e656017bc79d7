// The fighters as data: a tree of joints and the parts hung on them (shape,
// size, place, colour). The 3D arena turns the parts into meshes; the 2D
// painter into flat triangles.

export type Forma = "caja" | "ovalo" | "tubo" | "prisma";
export type Orden = "xyz" | "yxz";

export interface Articulacion {
  nombre: string;
  /** Index of the parent joint, −1 for the root (the actor group). */
  padre: number;
  pivote: readonly [number, number, number];
  orden: Orden;
}

export interface Pieza {
  articulacion: number;
  forma: Forma;
  pos: readonly [number, number, number];
  giro: readonly [number, number, number];
  escala: readonly [number, number, number];
  /** Tube: radius at the top relative to the bottom (1 = a cylinder). */
  ahusado?: number;
  /** Prism: the outline in its x–y plane, extruded along z by the z scale. */
  contorno?: readonly (readonly [number, number])[];
  color: string;
  /** Named material, when it is one. */
  material?: "bronce" | "oro" | "claro" | "hierro" | "marfil" | "sombra" | "acero";
  /** A tube open at both ends (a band around a limb or a haft). */
  abierto?: boolean;
  /** Glows by itself: unlit. */
  sinLuz?: boolean;
}

export interface Rig {
  articulaciones: readonly Articulacion[];
  piezas: readonly Pieza[];
}

export const materiales = Object.freeze({
  bronce: "#B05620",
  oro: "#FFBD47",
  claro: "#FFE799",
  hierro: "#252236",
  marfil: "#FFE1AB",
  sombra: "#170E21",
  acero: "#C2FAFF",
});

export type NombreMaterial = keyof typeof materiales;

/** Builds the parts of one rig, joint by joint. */
export class Constructor {
  readonly articulaciones: Articulacion[] = [];
  readonly piezas: Pieza[] = [];

  articulacion(nombre: string, padre: number, pivote: [number, number, number], orden: Orden = "xyz"): number {
    this.articulaciones.push({ nombre, padre, pivote, orden });
    return this.articulaciones.length - 1;
  }

  private color(c: string): { color: string; material?: NombreMaterial } {
    if (c in materiales) return { color: materiales[c as NombreMaterial], material: c as NombreMaterial };
    return { color: c };
  }

  private poner(
    j: number,
    forma: Forma,
    c: string,
    pos: [number, number, number],
    escala: [number, number, number],
    giro: [number, number, number] = [0, 0, 0],
    extra: Partial<Pieza> = {},
  ): void {
    this.piezas.push({ articulacion: j, forma, pos, giro, escala, ...this.color(c), ...extra });
  }

  /** A box of the given full sizes. */
  bloque(j: number, c: string, x: number, y: number, z: number, sx: number, sy: number, sz: number, giro?: [number, number, number]): void {
    this.poner(j, "caja", c, [x, y, z], [sx, sy, sz], giro);
  }

  /** An ovoid of the given radii. */
  ovalo(
    j: number,
    c: string,
    x: number,
    y: number,
    z: number,
    rx: number,
    ry: number,
    rz: number,
    giro?: [number, number, number],
    sinLuz = false,
  ): void {
    this.poner(j, "ovalo", c, [x, y, z], [rx, ry, rz], giro, sinLuz ? { sinLuz } : {});
  }

  /** An upright tube centred at (x, y, z): bottom radius r0, top radius r1, height h. */
  tubo(
    j: number,
    c: string,
    x: number,
    y: number,
    z: number,
    r0: number,
    r1: number,
    h: number,
    giro?: [number, number, number],
    profundidad = 1,
  ): void {
    // a thin upright band sits around something: its ends are never seen
    const abierto = !giro && h <= 0.04;
    this.poner(j, "tubo", c, [x, y, z], [r0, h, r0 * profundidad], giro, { ahusado: r0 > 0 ? r1 / r0 : 1, ...(abierto ? { abierto } : {}) });
  }

  /** A tube from A to B, radius r0 at A and r1 at B. */
  linea(j: number, c: string, a: [number, number, number], b: [number, number, number], r0: number, r1: number, sinLuz = false): void {
    const dx = b[0] - a[0],
      dy = b[1] - a[1],
      dz = b[2] - a[2];
    const largo = Math.hypot(dx, dy, dz) || 1e-6;
    // +y turned onto the direction: Rz first, then Rx
    const rz = Math.asin(Math.max(-1, Math.min(1, -dx / largo)));
    const rx = Math.atan2(dz, dy);
    this.poner(j, "tubo", c, [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2], [r0, largo, r0], [rx, 0, rz], {
      ahusado: r0 > 0 ? r1 / r0 : 1,
      ...(sinLuz ? { sinLuz } : {}),
    });
  }

  /** A tube through points with a radius per point. */
  curva(j: number, c: string, puntos: [number, number, number][], radios: number[]): void {
    for (let k = 0; k + 1 < puntos.length; k++) this.linea(j, c, puntos[k]!, puntos[k + 1]!, radios[k]!, radios[k + 1]!);
  }

  /** An outline extruded to a thickness, centred on z. */
  prisma(j: number, c: string, contorno: [number, number][], grosor: number, x = 0, y = 0, z = 0, giro?: [number, number, number]): void {
    this.poner(j, "prisma", c, [x, y, z], [1, 1, grosor], giro, { contorno });
  }

  rig(): Rig {
    return { articulaciones: this.articulaciones, piezas: this.piezas };
  }
}
