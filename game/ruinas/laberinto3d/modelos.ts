// Stand-in models of the maze by key: plain boxes and cylinders of the right
// sizes, grouped by surface kind, so the scene can be built and lit before
// the detailed models exist. Each key is built once per engine.
import { BoxGeometry, BufferGeometry, ConeGeometry, CylinderGeometry, PlaneGeometry, SphereGeometry } from "three";
import { mergeGeometries } from "three/addons/utils/BufferGeometryUtils.js";

/** The surface kinds the stand-ins use; each gets its own material. */
export const tipos = ["muro", "suelo", "piedra", "bronce", "tela", "hiedra", "minotauro", "heroe"] as const;
export type Tipo = (typeof tipos)[number];

export interface Modelo {
  geometria: BufferGeometry;
  /** Kind of each geometry group, in group order. */
  tipos: Tipo[];
}

type Partes = Partial<Record<Tipo, BufferGeometry[]>>;

// UVs from positions so a texture keeps its scale on every face: one repeat
// per `escala` world units.
function uvDelMundo(g: BufferGeometry, escala: number, du = 0, dv = 0): BufferGeometry {
  const pos = g.getAttribute("position");
  const nor = g.getAttribute("normal");
  const uv = g.getAttribute("uv");
  for (let k = 0; k < pos.count; k++) {
    const nx = Math.abs(nor.getX(k));
    const ny = Math.abs(nor.getY(k));
    const x = pos.getX(k);
    const y = pos.getY(k);
    const z = pos.getZ(k);
    const [u, v] = ny > 0.7 ? [x, -z] : nx > 0.7 ? [z, y] : [x, y];
    uv.setXY(k, u / escala + du, v / escala + dv);
  }
  uv.needsUpdate = true;
  return g;
}

function caja(an: number, al: number, pr: number, x: number, y: number, z: number, escala = 3.6): BufferGeometry {
  return uvDelMundo(new BoxGeometry(an, al, pr).translate(x, y + al / 2, z), escala);
}

function columna(x: number, z: number, alto: number, radio: number): BufferGeometry {
  return uvDelMundo(new CylinderGeometry(radio, radio * 1.08, alto, 10).translate(x, alto / 2, z), 1.8);
}

function poner(partes: Partes, tipo: Tipo, ...g: BufferGeometry[]): void {
  (partes[tipo] ??= []).push(...g);
}

function armar(partes: Partes): Modelo {
  const lista: BufferGeometry[] = [];
  const usados: Tipo[] = [];
  for (const tipo of tipos) {
    const g = partes[tipo];
    if (!g?.length) continue;
    const unida = g.length === 1 ? g[0] : mergeGeometries(g, false);
    if (g.length > 1) for (const parte of g) parte.dispose();
    lista.push(unida);
    usados.push(tipo);
  }
  const geometria = lista.length === 1 ? lista[0].clone() : mergeGeometries(lista, true);
  if (lista.length === 1) geometria.addGroup(0, geometria.index ? geometria.index.count : geometria.getAttribute("position").count, 0);
  for (const g of lista) g.dispose();
  return { geometria, tipos: usados };
}

// A wall panel on a plan edge, its face towards +z at z = 0.
function pared(v: number, columnado: boolean, bosque: boolean): Partes {
  const alto = 5.65 + 0.27 * v;
  const partes: Partes = {};
  poner(partes, "muro", caja(3.6, alto, 0.5, 0, 0, -0.25));
  poner(partes, "piedra", caja(3.58, 0.35, 0.14, 0, 0, 0.05), caja(3.6, 0.16, 0.12, 0, 3.62, 0.04), caja(3.6, 0.2, 0.16, 0, alto - 0.2, 0.06));
  poner(partes, "bronce", caja(3.6, 0.265, 0.05, 0, 3.857 - 0.13, 0.02));
  if (columnado) {
    poner(partes, "piedra", columna(-1.421, 0.3, 3.345, 0.263), columna(1.421, 0.3, 3.345, 0.263), caja(3.4, 0.3, 0.62, 0, 3.345, 0.22), caja(1.76, 2.862, 0.08, 0, 0.35, 0.04));
    if (v === 0 || v === 3) poner(partes, "bronce", uvDelMundo(new CylinderGeometry(0.42, 0.42, 0.08, 16).rotateX(Math.PI / 2).translate(0, 2.2, 0.12), 1));
    else poner(partes, "tela", caja(0.7, 2.425, 0.04, 0, 3.345 - 2.425, 0.12));
  } else if (v === 1 || v === 4) {
    poner(partes, "tela", caja(0.75, 2.53, 0.04, 0.23, 3.55 - 2.53, 0.05));
  } else if (v === 2) {
    poner(partes, "piedra", columna(-0.72, 0.24, 3.32, 0.225), columna(0.72, 0.24, 3.32, 0.225));
  }
  if (v !== 3 || bosque) {
    const largo = bosque ? 2.95 : 1.53;
    poner(partes, "hiedra", caja(bosque ? 1.2 : 0.7, largo, 0.06, v % 2 === 1 ? 0.81 : -0.83, 4.13 - largo, 0.06));
  }
  return partes;
}

function suelo(paridad: number): Partes {
  const g = new PlaneGeometry(3.6, 3.6).rotateX(-Math.PI / 2);
  // each parity class starts the floor pattern elsewhere, so neighbours differ
  return { suelo: [uvDelMundo(g, 3.6, 0.5 * (paridad & 1), 0.5 * (paridad >> 1))] };
}

function arco(v: number): Partes {
  const alto = 3.9 + 0.25 * v;
  return { piedra: [caja(0.5, alto, 0.62, -1.55, 0, 0), caja(0.5, alto, 0.62, 1.55, 0, 0), caja(3.6, 0.5, 0.7, 0, alto, 0)] };
}

function templo(k: number): Partes {
  if (k === 0) return { piedra: [uvDelMundo(new CylinderGeometry(1.5, 1.62, 0.32, 20).translate(0, 0.16, 0), 1.8)] };
  if (k === 1) {
    const cols: BufferGeometry[] = [];
    for (let n = 0; n < 6; n++) {
      const a = (n / 6) * Math.PI * 2;
      cols.push(uvDelMundo(new CylinderGeometry(0.13, 0.15, 2.1, 8).translate(1.2 * Math.cos(a), 0.32 + 1.05, 1.2 * Math.sin(a)), 1.8));
    }
    return { piedra: cols };
  }
  if (k === 2) return { piedra: [uvDelMundo(new CylinderGeometry(1.45, 1.45, 0.26, 20).translate(0, 2.55, 0), 1.8)] };
  return { bronce: [new ConeGeometry(1.5, 0.9, 20).translate(0, 3.13, 0)] };
}

function cuerpo(minotauro: boolean): Partes {
  const tipo: Tipo = minotauro ? "minotauro" : "heroe";
  const partes: Partes = {};
  poner(partes, tipo, new CylinderGeometry(0.3, 0.24, 0.95, 10).translate(0, 1.4, 0), new SphereGeometry(0.2, 12, 8).translate(0, 2.05, 0));
  if (minotauro) poner(partes, "piedra", new ConeGeometry(0.05, 0.34, 6).rotateZ(1.1).translate(-0.26, 2.2, 0), new ConeGeometry(0.05, 0.34, 6).rotateZ(-1.1).translate(0.26, 2.2, 0));
  else poner(partes, "bronce", new CylinderGeometry(0.21, 0.21, 0.1, 12).translate(0, 2.2, 0));
  return partes;
}

function piezas(clave: string): Partes {
  const pared_ = /^pared(\d)([01])([01])$/.exec(clave);
  if (pared_) return pared(Number(pared_[1]), pared_[2] === "1", pared_[3] === "1");
  const suelo_ = /^suelo\d+-(\d)$/.exec(clave);
  if (suelo_) return suelo(Number(suelo_[1]));
  const arco_ = /^arco(\d)$/.exec(clave);
  if (arco_) return arco(Number(arco_[1]));
  const olimpo_ = /^olimpo(\d)$/.exec(clave);
  if (olimpo_) return templo(Number(olimpo_[1]));
  switch (clave) {
    case "mensula":
      return { bronce: [caja(0.1, 0.5, 0.28, 0, 1.9, 0.14, 1)] };
    case "ara":
      return { piedra: [caja(1.2, 0.95, 0.8, 0, 0, 0, 1.8), caja(1.36, 0.14, 0.96, 0, 0.95, 0, 1.8)] };
    case "cuerpo-m":
      return cuerpo(true);
    case "cuerpo-h":
      return cuerpo(false);
    case "pierna-m":
      return { minotauro: [caja(0.16, 0.94, 0.18, 0, -0.94, 0, 1)] };
    case "pierna-h":
      return { heroe: [caja(0.13, 0.94, 0.15, 0, -0.94, 0, 1)] };
    case "escudo":
      return { bronce: [uvDelMundo(new CylinderGeometry(0.42, 0.42, 0.07, 18).rotateX(Math.PI / 2), 1)] };
    case "antorcha":
      return { piedra: [new CylinderGeometry(0.026, 0.02, 0.42, 8).translate(0, -0.1, 0)], bronce: [new CylinderGeometry(0.04, 0.032, 0.07, 8).translate(0, 0.13, 0)] };
    default:
      return { piedra: [caja(0.4, 0.4, 0.4, 0, 0, 0, 1)] };
  }
}

/** A stand-in model for a key; unknown keys get a small block. */
export function construirModelo(clave: string): Modelo {
  return armar(piezas(clave));
}
