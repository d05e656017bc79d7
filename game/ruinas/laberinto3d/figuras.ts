// Minotaurs and the other heroes of a room as figures in the maze: made on
// first sight within reach, sliding from cell to cell, removed when gone.
import { Group, Material, Mesh, type BufferGeometry, type Vector3 } from "three";
import type { Partida } from "../../maze";
import { LADO } from "./obra";

/** One room slot as the figures need it. */
export interface Ranura {
  conectado: boolean;
  muerto: boolean;
  pos: number;
  duracion?: number;
  propio: boolean;
  zeus: boolean;
}

/** What the figures read from the room; a room without slots shows no heroes. */
export interface SalaFiguras {
  enSala(): boolean;
  ranuras?(): readonly (Ranura | null | undefined)[];
}

interface Figura {
  grupo: Group;
  cuerpo: Mesh;
  piernas: [Mesh, Mesh];
  sombra: Mesh;
  punto: number;
  desde: { x: number; z: number };
  cambio: number;
  x: number;
  z: number;
}

export interface Figuras {
  grupo: Group;
  vaciar(): void;
  porClave: Map<string, Figura>;
  crear(clave: string, minotauro: boolean): Figura;
}

export function crearFiguras(malla: (clave: string) => Mesh, sombraGeo: BufferGeometry, sombraMat: Material): Figuras {
  const grupo = new Group();
  const porClave = new Map<string, Figura>();
  return {
    grupo,
    porClave,
    vaciar() {
      for (const f of porClave.values()) grupo.remove(f.grupo);
      porClave.clear();
    },
    crear(clave, minotauro) {
      const sufijo = minotauro ? "m" : "h";
      const g = new Group();
      const cuerpo = malla("cuerpo-" + sufijo);
      const piernas: [Mesh, Mesh] = [malla("pierna-" + sufijo), malla("pierna-" + sufijo)];
      piernas[0].position.set(-0.14, 0.94, 0);
      piernas[1].position.set(0.14, 0.94, 0);
      const sombra = new Mesh(sombraGeo, sombraMat);
      sombra.scale.set(2.4, 1, 1.88);
      sombra.position.y = 0.018;
      g.add(cuerpo, piernas[0], piernas[1], sombra);
      g.scale.setScalar(minotauro ? 1.08 : 0.81);
      grupo.add(g);
      const f: Figura = { grupo: g, cuerpo, piernas, sombra, punto: -1, desde: { x: 0, z: 0 }, cambio: 0, x: 0, z: 0 };
      porClave.set(clave, f);
      return f;
    },
  };
}

/** Who should stand in the maze now: key, point, minotaur or hero, step duration. */
export function listarFiguras(
  estado: Pick<Partida, "caza">,
  sala: SalaFiguras,
): { clave: string; punto: number; minotauro: boolean; duracion: number }[] {
  const lista: { clave: string; punto: number; minotauro: boolean; duracion: number }[] = [];
  (estado.caza?.bestias ?? []).forEach((punto, k) => lista.push({ clave: "m" + k, punto, minotauro: true, duracion: 335 }));
  if (sala.enSala()) {
    const ranuras = sala.ranuras?.() ?? [];
    for (let n = 0; n < 4; n++) {
      const r = ranuras[n];
      if (!r || !r.conectado || r.muerto || r.propio || r.zeus) continue;
      lista.push({ clave: "h" + n, punto: r.pos, minotauro: false, duracion: r.duracion ?? 165 });
    }
  }
  return lista;
}

export function actualizarFiguras(
  figuras: Figuras,
  estado: Partida,
  sala: SalaFiguras,
  enAlcance: ReadonlyMap<number, number>,
  camara: Vector3,
  hora: number,
  reducido: boolean,
): void {
  const vistas = new Set<string>();
  for (const { clave, punto, minotauro, duracion } of listarFiguras(estado, sala)) {
    const p = estado.puntos.get(punto);
    if (!p || !enAlcance.has(punto)) continue;
    vistas.add(clave);
    const tx = LADO * p.i;
    const tz = LADO * p.j;
    let f = figuras.porClave.get(clave);
    if (!f) {
      // first seen: at its cell, without sliding in from afar
      f = figuras.crear(clave, minotauro);
      f.punto = punto;
      f.x = f.desde.x = tx;
      f.z = f.desde.z = tz;
      f.cambio = hora;
    } else if (f.punto !== punto) {
      f.punto = punto;
      f.desde = { x: f.x, z: f.z };
      f.cambio = hora;
    }
    const t = reducido ? 1 : Math.min(1, Math.max(0, (hora - f.cambio) / duracion));
    const moviendo = t < 1 && Math.hypot(tx - f.desde.x, tz - f.desde.z) > 0.1;
    f.x = f.desde.x + (tx - f.desde.x) * t;
    f.z = f.desde.z + (tz - f.desde.z) * t;
    const c = hora * 0.015;
    const alto = reducido ? 0 : moviendo ? 0.051 * Math.abs(Math.cos(c)) : 0.013 * Math.sin(0.29 * c);
    f.grupo.position.set(f.x, alto, f.z);
    f.sombra.position.y = (0.018 - alto) / f.grupo.scale.y;
    const mira = moviendo ? Math.atan2(tx - f.x, tz - f.z) : Math.atan2(camara.x - f.x, camara.z - f.z);
    f.grupo.rotation.y = mira;
    f.cuerpo.rotation.set(moviendo && !reducido ? 0.033 * (1 + Math.cos(2 * c)) : 0, moviendo && !reducido ? 0.132 * Math.sin(c) : 0, 0);
    f.cuerpo.scale.setScalar(reducido ? 1 : 1 + 0.012 * Math.sin(0.19 * c));
    const swing = moviendo && !reducido ? 0.55 * Math.sin(c) : 0;
    f.piernas[0].rotation.x = swing;
    f.piernas[1].rotation.x = -swing;
    const dx = camara.x - f.x;
    const dz = camara.z - f.z;
    f.grupo.visible = dx * dx + dz * dz >= 3.05;
  }
  for (const [clave, f] of figuras.porClave) {
    if (vistas.has(clave)) continue;
    figuras.grupo.remove(f.grupo);
    figuras.porClave.delete(clave);
  }
}
