// The arena on three.js: sky, hills, floor, surroundings and both fighters
// under the dusk lights, with the ground warnings and the fighters' glows.
// Every GPU resource goes through the registry, so `destruir` frees it all.
import {
  ACESFilmicToneMapping,
  AdditiveBlending,
  BackSide,
  BufferAttribute,
  BufferGeometry,
  CanvasTexture,
  CircleGeometry,
  Color,
  CustomBlending,
  CylinderGeometry,
  GreaterDepth,
  DirectionalLight,
  DoubleSide,
  FogExp2,
  Group,
  HemisphereLight,
  InstancedMesh,
  Mesh,
  MeshBasicMaterial,
  type Object3D,
  MeshLambertMaterial,
  MeshStandardMaterial,
  OneMinusConstantAlphaFactor,
  PCFShadowMap,
  PerspectiveCamera,
  PlaneGeometry,
  PointLight,
  Points,
  PointsMaterial,
  RingGeometry,
  SRGBColorSpace,
  SrcAlphaFactor,
  Scene,
  ShaderMaterial,
  SphereGeometry,
  WebGLRenderer,
  type Material,
} from "three";
import type { DueloCnosos } from "../../rules";
import { avisosDe, nuevosAvisos } from "../arena/avisos";
import { pulsoDe, truenoDe, type Camara } from "../arena/camara";
import { azar, llamas, rigColinas, rigDecorado, sitiosBraseros } from "../arena/decorado";
import { pintarMosaico } from "../arena/mosaico";
import { enfocar, nuevoProyector, type Proyector } from "../arena/proyeccion";
import { suave } from "../arena/suave";
import { hoja, J } from "../luchadores/heroe";
import { M, mango } from "../luchadores/minotauro";
import { puntoEn, type Mundo } from "../luchadores/mundo";
import { materiales as nombrados, type NombreMaterial, type Rig } from "../luchadores/rig";
import cieloFrag from "./cielo.frag.glsl";
import cieloVert from "./cielo.vert.glsl";
import {
  claveLote,
  dentroDeCaja,
  juntarLotes,
  lotesDeRig,
  ordenarParaCaja,
  partirCaras,
  unirPorArticulacion,
  unirRig,
  type Alcance,
  type Caja,
  type Lote,
} from "./formas";
import { conJuntas, copiarJuntas, juntasMaximas, nuevasJuntas, type Uniformes } from "./juntas";
import { Registro } from "./registro";
import { conLuzFija } from "./luzFija";
import { luzPorVertice } from "./luzPorVertice";
import { Resplandores } from "./resplandores";
import { pintarRunas } from "./runas";
import { conSalidaRapida } from "./salidaRapida";
import { conNieblaPorVertice } from "./nieblaPorVertice";

const ajustes: Readonly<Record<NombreMaterial, { metal: number; rugoso: number }>> = Object.freeze({
  bronce: { metal: 0.41, rugoso: 0.52 },
  oro: { metal: 0.52, rugoso: 0.41 },
  claro: { metal: 0.4, rugoso: 0.43 },
  hierro: { metal: 0.54, rugoso: 0.53 },
  marfil: { metal: 0.09, rugoso: 0.54 },
  sombra: { metal: 0.02, rugoso: 0.8 },
  acero: { metal: 0.37, rugoso: 0.27 },
});

/**
 * Where the moving lights can be and how far they reach (a little past their
 * cut-off): the minotaur's glow 1.79 up and 0.58 ahead of it on the fighting
 * ellipse, and the light over the sword's tip, which the hero swings up to
 * 2.02 from himself, from 1.33 below the floor (as he falls) to 2.92 up.
 */
export const alcancesDeLuces: readonly Alcance[] = Object.freeze([
  { zona: [-3.65, 1.79, -2.45 + 0.58, 3.65, 1.79, 2.45 + 0.58], alcance: 5.2 + 0.1 },
  { zona: [-3.65 - 2.1, -1.33 + 0.45 - 0.1, -2.45 - 2.1, 3.65 + 2.1, 2.92 + 0.45 + 0.1, 2.45 + 2.1], alcance: 2.8 + 0.1 },
]);

/**
 * Where the arena camera stands in a fight seen at 16:9 or wider (its eased
 * distance, height, drift, shake and thunder swoop): the processor draws only
 * the still faces some point of it sees the front of. A camera outside (a tall
 * narrow window) gets every face.
 */
export const cajaDeCamara: Caja = [-9, 0.6, 3.4, 9, 7, 14];
/** The camera's usual place, which the still faces are sorted from. */
export const ojoHabitual = [0, 3.3, 8] as const;

const programasLentos = /swiftshader|llvmpipe|software|basic render/i;

/** True when the renderer's name says it draws on the processor. */
export function esSoftware(nombre: string): boolean {
  return programasLentos.test(nombre);
}

/** The picture's parts, for a bench that weighs each by drawing the last frame without it. */
export interface Partes {
  readonly grupos: Readonly<Record<"luchadores" | "decorado" | "suelo" | "colinas" | "cielo" | "brillos", readonly Object3D[]>>;
  /** Draws the last frame again as it stands. */
  repetir(): void;
}

/** Each engine's parts by its canvas (the arena keeps the engine to itself). */
export const partesDe = new WeakMap<HTMLCanvasElement, Partes>();

export interface Motor {
  readonly lienzo: HTMLCanvasElement;
  readonly proyector: Proyector;
  readonly software: boolean;
  /** The context went away: the caller switches to the 2D painter. */
  perdido: boolean;
  pintar(c: Camara, d: DueloCnosos, T: number, ancho: number, alto: number, h: Mundo, b: Mundo): void;
  /** What the GPU still holds (three.js's own counts). */
  memoria(): { geometrias: number; texturas: number; programas: number; registro: number };
  destruir(): void;
}

interface Colgado {
  malla: Mesh;
  articulacion: number;
}

/** A posed fighter: a mesh a joint, or one mesh whose shader reads the joints. */
interface Luchador {
  mallas: Colgado[];
  juntas: Uniformes | null;
}

function disco(registro: Registro): CanvasTexture {
  const c = document.createElement("canvas");
  c.width = c.height = 64;
  const g = c.getContext("2d")!;
  const r = g.createRadialGradient(32, 32, 0, 32, 32, 32);
  // a bright core and a quick fall-off, so that additive glows do not wash out
  r.addColorStop(0, "rgba(255,255,255,1)");
  r.addColorStop(0.18, "rgba(255,255,255,0.55)");
  r.addColorStop(0.5, "rgba(255,255,255,0.14)");
  r.addColorStop(1, "rgba(255,255,255,0)");
  g.fillStyle = r;
  g.fillRect(0, 0, 64, 64);
  return registro.guardar(new CanvasTexture(c));
}

function nombreDelRenderer(gl: WebGL2RenderingContext): string {
  try {
    const info = gl.getExtension("WEBGL_debug_renderer_info");
    return String((info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER)) ?? "");
  } catch {
    return "";
  }
}

/**
 * Drawing-buffer scale on a processor renderer: within 1024 × 620, 0.66 of
 * the page on a small one and 0.58 on a large one (every pixel is shaded on
 * the processor; at that size the overlay's sharp lines hide the softness).
 */
export function escalaSoftware(ancho: number, alto: number): number {
  const w = Math.max(1, ancho),
    h = Math.max(1, alto);
  return Math.min(Math.max(0.58, Math.min(0.66, 400 / w)), 1024 / w, 620 / h);
}

/**
 * True when the GPU behind the context is a real one. A browser that hides the
 * device's name (WebKit answers "Apple GPU" everywhere) may well be drawing on
 * the processor, so it gets the cheap path too.
 */
export function conGpu(nombre: string, plataforma: string): boolean {
  if (!nombre || esSoftware(nombre) || /^webkit webgl$/i.test(nombre)) return false;
  return !(/^apple gpu$/i.test(nombre) && !/mac|iphone|ipad/i.test(plataforma));
}

function pedirContexto(lienzo: HTMLCanvasElement, suavizado: boolean): WebGL2RenderingContext | null {
  try {
    return lienzo.getContext("webgl2", { antialias: suavizado, alpha: false, powerPreference: "low-power" });
  } catch {
    return null;
  }
}

/**
 * Builds the 3D arena on `lienzo` (or on a copy of it that takes its place);
 * null when WebGL 2 or the renderer cannot be had.
 */
export function crearMotor(primero: HTMLCanvasElement, rigH: Rig, rigB: Rig): Motor | null {
  // One context at a time: a second one beside it (a probe, or the last
  // fight's not yet let go) crashed the desktop web view on its software
  // renderer. Asked without multisampling, which the processor cannot
  // afford; only a known GPU trades the canvas for a multisampled one.
  let lienzo = primero;
  let gl = pedirContexto(lienzo, false);
  if (!gl) return null;
  const software = !conGpu(nombreDelRenderer(gl), globalThis.navigator?.platform ?? "");
  if (!software) {
    gl.getExtension("WEBGL_lose_context")?.loseContext();
    const otro = lienzo.cloneNode(false) as HTMLCanvasElement;
    lienzo.replaceWith(otro);
    lienzo = otro;
    gl = pedirContexto(lienzo, true);
    if (!gl) {
      // the caller swaps its own canvas for the 2D painter's
      otro.replaceWith(primero);
      return null;
    }
  }
  const registro = new Registro();
  let renderer: WebGLRenderer | null = null;
  try {
    renderer = new WebGLRenderer({ canvas: lienzo, context: gl, antialias: !software });
    return armar(lienzo, renderer, software, registro, rigH, rigB);
  } catch {
    registro.soltar();
    if (renderer) {
      renderer.dispose();
      renderer.forceContextLoss();
    }
    return null;
  }
}

function armar(lienzo: HTMLCanvasElement, renderer: WebGLRenderer, software: boolean, registro: Registro, rigH: Rig, rigB: Rig): Motor {
  renderer.shadowMap.enabled = !software;
  renderer.shadowMap.type = PCFShadowMap;
  renderer.toneMapping = ACESFilmicToneMapping;
  renderer.toneMappingExposure = 1.04;
  renderer.outputColorSpace = SRGBColorSpace;
  const sombras = !software;

  const escena = new Scene();
  escena.background = new Color("#FFC487");
  escena.fog = new FogExp2("#725384", 0.034);
  const camara = new PerspectiveCamera(40, 16 / 9, 0.06, 130);

  // lights
  const sol = new DirectionalLight("#FFAD6E", 5.7);
  sol.position.set(-4.9, 7, -6.4);
  if (sombras) {
    sol.castShadow = true;
    sol.shadow.mapSize.set(1024, 1024);
    Object.assign(sol.shadow.camera, { left: -7, right: 7, top: 7, bottom: -7, near: 1, far: 23 });
    sol.shadow.normalBias = 0.022;
    sol.shadow.bias = -0.00036;
    sol.shadow.radius = 2;
  }
  registro.guardar(sol);
  const cielo = new HemisphereLight("#9AB3FF", "#DA78BF", 1.07);
  const relleno = new DirectionalLight("#BAD8FF", 1.34);
  relleno.position.set(-3, 4, 5);
  registro.guardar(relleno);
  escena.add(sol, cielo, relleno);

  // one shared material a colour (and a few unlit ones)
  const materiales = new Map<string, Material>();
  const material = (color: string, nombre: NombreMaterial | undefined, sinLuz: boolean): Material => {
    const clave = claveLote(color, nombre, sinLuz);
    let m = materiales.get(clave);
    if (m) return m;
    if (sinLuz) m = new MeshBasicMaterial({ color });
    // per-pixel physically based light is too dear on the processor
    else if (software) m = conLuzFija(new MeshLambertMaterial({ color, emissive: nombre === "acero" ? "#247EAC" : "#000000", flatShading: true }));
    else if (nombre === "acero")
      m = new MeshStandardMaterial({ color: nombrados.acero, metalness: 0.37, roughness: 0.27, emissive: "#247EAC", flatShading: true });
    else {
      const a = nombre ? ajustes[nombre] : { metal: 0.02, rugoso: 0.8 };
      m = new MeshStandardMaterial({ color, metalness: a.metal, roughness: a.rugoso, flatShading: true });
    }
    materiales.set(clave, registro.guardar(m));
    return m;
  };
  const geometria = (posiciones: Float32Array, normales: Float32Array, colores?: Float32Array): BufferGeometry => {
    const g = registro.guardar(new BufferGeometry());
    g.setAttribute("position", new BufferAttribute(posiciones, 3));
    g.setAttribute("normal", new BufferAttribute(normales, 3));
    if (colores) g.setAttribute("color", new BufferAttribute(colores, 3));
    g.computeBoundingSphere();
    return g;
  };
  let pintado: Material | null = null;
  // only the processor's joined lists carry colours, and it casts no shadows
  const porVertice = (): Material => (pintado ??= registro.guardar(conLuzFija(new MeshLambertMaterial({ vertexColors: true, flatShading: true }))));
  // for what the fighters' glows never reach: the same light without them
  let lejano: Material | null = null;
  const porVerticeLejos = (): Material => (lejano ??= registro.guardar(luzPorVertice()));
  const tono = new Color();
  const rgb = (color: string): [number, number, number] => {
    tono.set(color);
    return [tono.r, tono.g, tono.b];
  };
  // the still meshes drawn only in part while the camera stays in its box
  const recortadas: { g: BufferGeometry; vistas: number }[] = [];
  const colgar = (rig: Rig, padre: Group, movil: boolean, lejos = false): Colgado[] =>
    colgarLotes(software ? unirPorArticulacion(lotesDeRig(rig), rgb) : lotesDeRig(rig), padre, movil, lejos);
  const colgarLotes = (lotes: readonly Lote[], padre: Group, movil: boolean, lejos = false): Colgado[] =>
    lotes.map((lote) => {
      // the processor casts no shadows, so the faces turned from the camera are never needed
      const ordenado = software && !movil ? ordenarParaCaja(lote, cajaDeCamara, ojoHabitual) : null;
      const l = ordenado ? ordenado.lote : lote;
      const g = geometria(l.posiciones, l.normales, l.colores);
      if (ordenado) recortadas.push({ g, vistas: ordenado.vistas });
      const malla = new Mesh(g, l.colores ? (lejos ? porVerticeLejos() : porVertice()) : material(l.color, l.material, l.sinLuz));
      malla.castShadow = sombras && !l.sinLuz;
      malla.receiveShadow = sombras && !l.sinLuz;
      if (movil) {
        malla.renderOrder = orden.actores;
        malla.matrixAutoUpdate = false;
        // posed meshes move past their resting bounds
        malla.frustumCulled = false;
      }
      padre.add(malla);
      return { malla, articulacion: l.articulacion };
    });

  // sky
  const materialCielo = registro.guardar(
    new ShaderMaterial({
      uniforms: { ira: { value: 0 } },
      vertexShader: cieloVert,
      fragmentShader: cieloFrag,
      side: BackSide,
      depthWrite: false,
      fog: false,
    }),
  );
  const domo = new Mesh(registro.guardar(new SphereGeometry(98, 36, 24)), materialCielo);
  // drawn after the other opaque meshes, so only the sky that shows is shaded
  domo.renderOrder = 10;
  escena.add(domo);

  // Opaque meshes go nearest first, so that what is hidden fails the depth
  // test before it is shaded: the fighters, what stands on the floor, the
  // floor, the hills behind, and the sky last.
  const orden = { actores: -4, decorado: -3, suelo: -2, colinas: -1 } as const;
  const quieto = new Group();
  // On the processor every light is paid on every lit pixel: the faces
  // beyond the reach of the two moving lights, which add nothing there, are
  // drawn without them (a flat face lit at its corners shows the same).
  const decorado = rigDecorado(false);
  if (software) {
    const cerca: Lote[] = [],
      lejos: Lote[] = [];
    for (const l of unirPorArticulacion(lotesDeRig(decorado), rgb)) {
      // only the lists in vertex colours have the same light in the far program
      if (!l.colores) {
        cerca.push(l);
        continue;
      }
      const partes = partirCaras(l, alcancesDeLuces);
      for (const [lista, parte] of [
        [cerca, partes.cerca],
        [lejos, partes.lejos],
      ] as const)
        if (parte.posiciones.length) lista.push(parte);
    }
    for (const { malla } of colgarLotes(cerca, quieto, false)) malla.renderOrder = orden.decorado;
    if (lejos.length) for (const { malla } of colgarLotes([juntarLotes(lejos)], quieto, false, true)) malla.renderOrder = orden.decorado;
  } else for (const { malla } of colgar(decorado, quieto, false)) malla.renderOrder = orden.decorado;
  for (const { malla } of colgar(rigColinas(), quieto, false, software)) malla.renderOrder = orden.colinas;
  const mosaico = registro.guardar(new CanvasTexture(pintarMosaico(software ? 1024 : 1536)));
  mosaico.colorSpace = SRGBColorSpace;
  // anisotropic filtering takes several samples a pixel: too dear on the processor
  mosaico.anisotropy = software ? 1 : 4;
  const suelo = new Mesh(
    registro.guardar(new CircleGeometry(10, 96)),
    registro.guardar(
      software ? conLuzFija(new MeshLambertMaterial({ map: mosaico })) : new MeshStandardMaterial({ map: mosaico, roughness: 0.84, metalness: 0 }),
    ),
  );
  suelo.rotation.x = -Math.PI / 2;
  suelo.receiveShadow = sombras;
  suelo.renderOrder = orden.suelo;
  const borde = new Mesh(
    registro.guardar(new CylinderGeometry(9.98, 10.1, 0.75, 96, 1, true)),
    software
      ? registro.guardar(conLuzFija(new MeshLambertMaterial({ color: "#66505C", flatShading: true }), false))
      : material("#66505C", undefined, false),
  );
  borde.position.y = -0.375;
  borde.renderOrder = orden.decorado;
  quieto.add(suelo, borde);
  escena.add(quieto);

  // fighters
  const actores = new Group();
  const luchador = (rig: Rig): Luchador => {
    if (!software || rig.articulaciones.length > juntasMaximas) return { mallas: colgar(rig, actores, true), juntas: null };
    const u = unirRig(lotesDeRig(rig), rgb, "#247EAC");
    const g = registro.guardar(new BufferGeometry());
    g.setAttribute("position", new BufferAttribute(u.posiciones, 3));
    g.setAttribute("normal", new BufferAttribute(u.normales, 3));
    g.setAttribute("color", new BufferAttribute(u.colores, 3));
    g.setAttribute("brillo", new BufferAttribute(u.brillos, 3));
    g.setAttribute("junta", new BufferAttribute(u.juntas, 1));
    const juntas = nuevasJuntas();
    const malla = new Mesh(g, registro.guardar(conLuzFija(conJuntas(new MeshLambertMaterial({ vertexColors: true, flatShading: true }), juntas))));
    malla.matrixAutoUpdate = false;
    malla.frustumCulled = false;
    malla.renderOrder = orden.actores;
    actores.add(malla);
    return { mallas: [{ malla, articulacion: -1 }], juntas };
  };
  const heroe = luchador(rigH);
  const bestia = luchador(rigB);
  escena.add(actores);

  // glows, blob shadows and ground warnings
  const brillo = disco(registro);
  const resplandor = new PointLight("#FF731C", 0, 5.2, 1.7);
  const luzEspada = new PointLight("#39CDFF", 2, 2.8, 2);
  registro.guardar(resplandor);
  registro.guardar(luzEspada);
  escena.add(resplandor, luzEspada);
  // on the processor every light is paid on every pixel: there the braziers
  // keep only their glows
  for (const x of software ? [] : [-3.75, 3.75]) {
    const fuego = registro.guardar(new PointLight("#FF6220", 13, 5, 2));
    fuego.position.set(x, 1.6, -2.45);
    escena.add(fuego);
  }
  // glows: the braziers, the sword, the minotaur's eyes and axe
  const resplandores = new Resplandores(registro, brillo, [
    ...sitiosBraseros.map(() => ({ color: "#FF5E0A", tam: 3.24, opacidad: 0.9 })),
    { color: "#44CFFF", tam: 1.13, opacidad: 0.6 },
    { color: "#FF3B05", tam: 0.65, opacidad: 0.93 },
    { color: "#FF3B05", tam: 0.65, opacidad: 0.93 },
    { color: "#FF4111", tam: 1.7, opacidad: 0.69 },
  ]);
  const R = { espada: sitiosBraseros.length, ojo: sitiosBraseros.length + 1, hacha: sitiosBraseros.length + 3 } as const;
  sitiosBraseros.forEach(([x, z], i) => resplandores.poner(i, x, 1.5, z));
  resplandores.malla.renderOrder = 3;
  escena.add(resplandores.malla);
  // the flames: one draw for all, each a tapering block that flickers
  const bloques = llamas();
  const formaLlama = registro.guardar(new CylinderGeometry(0.12, 0.5, 1, 5, 1));
  formaLlama.translate(0, 0.5, 0);
  const fuegos = registro.guardar(new InstancedMesh(formaLlama, registro.guardar(new MeshBasicMaterial()), bloques.length));
  bloques.forEach((l, i) => fuegos.setColorAt(i, tono.set(l.color)));
  fuegos.frustumCulled = false;
  fuegos.renderOrder = orden.decorado;
  escena.add(fuegos);
  const avivar = (T: number): void => {
    const e = fuegos.instanceMatrix.array;
    for (let k = 0; k < bloques.length; k++) {
      const l = bloques[k]!;
      const alto = l.alto * Math.max(0.08, 0.7 + 0.48 * Math.sin(8 * T + 27 * k) + 0.23 * Math.sin(12 * T + k));
      const inclina = 0.184 * Math.cos(5 * T + k) + 0.14;
      // turned to face out of the bowl, then leaning outwards
      const ca = Math.cos(l.a),
        sa = Math.sin(l.a),
        ci = Math.cos(inclina),
        si = Math.sin(inclina),
        w = l.ancho;
      const o = 16 * k;
      e[o] = ca * w;
      e[o + 1] = 0;
      e[o + 2] = -sa * w;
      e[o + 3] = 0;
      e[o + 4] = sa * si * alto;
      e[o + 5] = ci * alto;
      e[o + 6] = ca * si * alto;
      e[o + 7] = 0;
      e[o + 8] = sa * ci * w;
      e[o + 9] = -si * w;
      e[o + 10] = ca * ci * w;
      e[o + 11] = 0;
      e[o + 12] = l.x;
      e[o + 13] = 1.29;
      e[o + 14] = l.z;
      e[o + 15] = 1;
    }
    fuegos.instanceMatrix.needsUpdate = true;
  };
  // motes drifting over the round, and embers rising from the braziers
  const puntos = (n: number, color: string, tam: number, opacidad: number): { nube: Points; pos: Float32Array } => {
    const pos = new Float32Array(3 * n);
    const g = registro.guardar(new BufferGeometry());
    g.setAttribute("position", new BufferAttribute(pos, 3));
    const m = registro.guardar(
      new PointsMaterial({ color, size: tam, transparent: true, opacity: opacidad, blending: AdditiveBlending, depthWrite: false }),
    );
    const nube = new Points(g, m);
    nube.frustumCulled = false;
    nube.renderOrder = 3;
    escena.add(nube);
    return { nube, pos };
  };
  const motas = puntos(145, "#FFD983", 0.087, 0.83);
  const r = azar(451);
  for (let i = 0; i < 145; i++) motas.pos.set([(r() * 2 - 1) * 7, r() * 5.8, -8 + 11 * r()], 3 * i);
  const brasas = puntos(42 * sitiosBraseros.length, "#FFCA63", 0.046, 1);
  const planoSuelo = registro.guardar(new PlaneGeometry(1, 1));
  const mancha = (ancho: number, largo: number): Mesh => {
    const m = new Mesh(planoSuelo, registro.guardar(new MeshBasicMaterial({ map: brillo, color: "#160A23", transparent: true, depthWrite: false })));
    m.rotation.x = -Math.PI / 2;
    m.scale.set(ancho, largo, 1);
    m.renderOrder = 1;
    escena.add(m);
    return m;
  };
  const manchaH = mancha(2.45, 1.48),
    manchaB = mancha(3, 2.1);
  // Added light, and a little of the floor taken away under it: pure addition
  // hardly shows on the lit mosaic, whose red is near its top already.
  const materialAviso = registro.guardar(
    new MeshBasicMaterial({
      color: "#FC3C0B",
      transparent: true,
      opacity: 0.33,
      blending: CustomBlending,
      blendSrc: SrcAlphaFactor,
      blendDst: OneMinusConstantAlphaFactor,
      side: DoubleSide,
      depthWrite: false,
    }),
  );
  const oscurecer = 0.85;
  const materialAro = registro.guardar(
    new MeshBasicMaterial({ color: "#FFBB57", transparent: true, blending: AdditiveBlending, side: DoubleSide, depthWrite: false }),
  );
  const discoPeligro = new Mesh(registro.guardar(new CircleGeometry(1, 80)), materialAviso);
  const aro = new Mesh(registro.guardar(new RingGeometry(0.974, 1, 64)), materialAro);
  const carril = new Group();
  const franja = new Mesh(planoSuelo, materialAviso);
  franja.scale.set(2.56, 11, 1);
  carril.add(franja);
  for (const s of [-1, 1]) {
    const linea = new Mesh(planoSuelo, materialAro);
    linea.scale.set(0.046, 11, 1);
    linea.position.x = 1.264 * s;
    carril.add(linea);
  }
  for (const m of [discoPeligro, aro, carril]) {
    m.rotation.x = -Math.PI / 2;
    m.renderOrder = 2;
    m.visible = false;
    escena.add(m);
  }
  const avisos = nuevosAvisos();

  // the rune circle of a parry, a thunder call or an opening
  const materialRunas = registro.guardar(
    new MeshBasicMaterial({
      map: registro.guardar(new CanvasTexture(pintarRunas())),
      transparent: true,
      blending: AdditiveBlending,
      depthWrite: false,
      color: "#78EAFF",
    }),
  );
  const runaHeroe = new Color("#59DFFF"),
    runaBestia = new Color("#FFBB54");
  const runas = new Mesh(planoSuelo, materialRunas);
  runas.rotation.order = "YXZ";
  runas.renderOrder = 2;
  runas.visible = false;
  escena.add(runas);

  // the hero seen through the minotaur: copies drawn only where something is in front
  const materialSilueta = registro.guardar(
    new MeshBasicMaterial({ color: "#6AEAFF", transparent: true, blending: AdditiveBlending, depthWrite: false, depthFunc: GreaterDepth }),
  );
  // the single-mesh hero's copy reads the same joints
  if (heroe.juntas) conJuntas(materialSilueta, heroe.juntas);
  const silueta = heroe.mallas.map(({ malla, articulacion }) => {
    const copia = new Mesh(malla.geometry, materialSilueta);
    copia.matrixAutoUpdate = false;
    copia.frustumCulled = false;
    copia.renderOrder = 20;
    actores.add(copia);
    return { malla: copia, articulacion };
  });

  // what never moves keeps the matrices it was built with
  for (const quieta of [quieto, domo, fuegos, resplandores.malla])
    quieta.traverse((o) => {
      o.updateMatrix();
      o.matrixAutoUpdate = false;
    });

  if (software) {
    const vistos = new Set<Material>();
    escena.traverse((o) => {
      const m = (o as Mesh).material;
      for (const x of Array.isArray(m) ? m : m ? [m] : []) vistos.add(x);
    });
    // the floor and the marks on it have faces too long for the haze to be reckoned at their corners
    const nieblaExacta = new Set<Material>([suelo.material as Material, materialAviso, materialAro, materialRunas, materialCielo]);
    for (const m of vistos) if (!nieblaExacta.has(m)) conNieblaPorVertice(m);
    vistos.forEach(conSalidaRapida);
  }

  const grupos = {
    luchadores: [actores],
    decorado: [] as Object3D[],
    suelo: [suelo],
    colinas: [] as Object3D[],
    cielo: [domo],
    brillos: [] as Object3D[],
  };
  for (const o of quieto.children) if (o !== suelo) (o.renderOrder === orden.colinas ? grupos.colinas : grupos.decorado).push(o);
  for (const o of escena.children)
    if (o !== quieto && o !== actores && o !== domo && !(o as { isLight?: boolean }).isLight)
      (o.renderOrder === orden.decorado ? grupos.decorado : grupos.brillos).push(o);
  partesDe.set(lienzo, { grupos, repetir: () => renderer.render(escena, camara) });

  const colocar = (lista: readonly Colgado[], mundo: Mundo): void => {
    for (let i = 0; i < lista.length; i++) {
      const { malla, articulacion } = lista[i]!;
      const e = malla.matrix.elements,
        j = mundo.juntas[articulacion]!;
      for (let k = 0; k < 16; k++) e[k] = j[k]!;
      malla.matrixWorldNeedsUpdate = true;
    }
  };
  const posar = (l: Luchador, mundo: Mundo): void => {
    if (l.juntas) copiarJuntas(l.juntas, mundo.juntas);
    else colocar(l.mallas, mundo);
  };

  const proyector = nuevoProyector();
  const punto = new Float64Array(3);
  let ancho = 0,
    alto = 0;
  let recorte = false;

  const motor: Motor = {
    lienzo,
    proyector,
    software,
    perdido: false,
    pintar(c, d, T, w, h, mundoH, mundoB) {
      if (motor.perdido) return;
      if (w !== ancho || h !== alto) {
        ancho = w;
        alto = h;
        const ratio = software ? escalaSoftware(w, h) : Math.min(1.7, globalThis.devicePixelRatio || 1, 1880 / w, 1200 / h);
        renderer.setPixelRatio(ratio);
        renderer.setSize(w, h, false);
        camara.aspect = w / h;
        camara.updateProjectionMatrix();
      }
      posar(heroe, mundoH);
      posar(bestia, mundoB);
      const empezada = d.modo !== "listo";
      const detras = empezada && d.h.z < d.b.z - 0.36 && Math.abs(d.h.x - d.b.x) < 1.51;
      for (let i = 0; i < silueta.length; i++) silueta[i]!.malla.visible = detras;
      if (detras) {
        if (!heroe.juntas) colocar(silueta, mundoH);
        materialSilueta.opacity = 0.098 + 0.036 * Math.sin(5 * T);
      }

      const lucha = d.modo !== "listo" && d.fin === 0;
      const k = truenoDe(d);
      relleno.intensity = 1.34 - 0.89 * k;
      cielo.intensity = 1.07 - 0.69 * k;
      const alturaH = Number.isFinite(d.h.y) ? d.h.y : 0;
      manchaH.position.set(d.h.x, 0.02, d.h.z);
      (manchaH.material as MeshBasicMaterial).opacity = Math.max(0, 0.96 - 0.29 * alturaH);
      const alturaB = Math.max(0, mundoB.juntas[M.raiz]![13]!);
      manchaB.position.set(d.b.x, 0.021, d.b.z);
      (manchaB.material as MeshBasicMaterial).opacity = Math.max(0, 0.98 - 0.24 * alturaB);

      const abierto = d.b.accion === "abierto";
      const parada = d.h.parada > 0;
      runas.visible = lucha && (k > 0 || abierto || parada);
      if (runas.visible) {
        const bajoBestia = abierto && k === 0 && !parada;
        runas.position.set(bajoBestia ? d.b.x : d.h.x, bajoBestia ? 0.038 : 0.036, bajoBestia ? d.b.z : d.h.z);
        const escala = k > 0 ? 2.4 + 2.4 * k : bajoBestia ? 3.38 : 1.88;
        runas.scale.set(escala, escala, 1);
        runas.rotation.set(-Math.PI / 2, (k > 0 ? 2 : 0.47) * T, 0);
        materialRunas.color.copy(bajoBestia ? runaBestia : runaHeroe);
        materialRunas.opacity = k > 0 ? k : 0.72 + 0.16 * Math.cos(11 * T);
      }

      // warnings from the same reckoning as the 2D painter's
      discoPeligro.visible = aro.visible = carril.visible = false;
      const n = avisosDe(d, T, avisos);
      for (let i = 0; i < n; i++) {
        const a = avisos[i]!;
        if (a.disco) {
          discoPeligro.visible = aro.visible = true;
          discoPeligro.position.set(a.x, 0.03, a.z);
          discoPeligro.scale.set(a.radio, a.radio, 1);
          aro.position.set(a.x, 0.032, a.z);
          aro.scale.set(a.anillo, a.anillo, 1);
          materialAro.opacity = 0.76 + 0.23 * Math.sin(22 * T);
        } else {
          carril.visible = true;
          carril.position.set(a.x + 5.5 * Math.sin(a.a), 0.031, a.z + 5.5 * Math.cos(a.a));
          carril.rotation.set(-Math.PI / 2, 0, a.a, "YXZ");
        }
        materialAviso.opacity = Math.max(0, Math.min(1, a.opacidad));
        materialAviso.blendAlpha = oscurecer * materialAviso.opacity;
      }

      // glows
      const b = d.b;
      const inicio = b.inicio ?? 0;
      const p = b.f < inicio && inicio > 0 && n > 0 ? b.f / inicio : 0;
      const P = pulsoDe(d);
      resplandor.position.set(b.x, 1.79, b.z + 0.58);
      resplandor.intensity = (d.furioso ? 6 : 1.6) + (lucha ? 0.9 * (d.parar ?? 0) : 0) + 5.4 * p + 4 * P;
      puntoEn(mundoH, J.espada, 0, hoja.punta, 0, punto);
      luzEspada.position.set(punto[0]!, punto[1]! + 0.45, punto[2]!);
      puntoEn(mundoH, J.espada, 0, (hoja.base + hoja.punta) / 2, 0, punto);
      resplandores.poner(R.espada, punto[0]!, punto[1]!, punto[2]!);
      resplandores.opacidad(R.espada, Math.min(1, 0.62 + 0.01 * (d.h.carga ?? 0)));
      for (let i = 0; i < 2; i++) {
        puntoEn(mundoB, M.cabeza, (i ? 1 : -1) * 0.12, 0.06, 0.24, punto);
        resplandores.poner(R.ojo + i, punto[0]!, punto[1]!, punto[2]!);
      }
      puntoEn(mundoB, M.hacha, 0, mango.punta, 0, punto);
      resplandores.poner(R.hacha, punto[0]!, punto[1]!, punto[2]!);
      motas.nube.rotation.y = 0.105 * T;
      motas.nube.position.y = 0.54 * Math.sin(0.81 * T);
      for (let b = 0; b < sitiosBraseros.length; b++) {
        const x = sitiosBraseros[b]![0],
          z = sitiosBraseros[b]![1];
        for (let j = 0; j < 42; j++) {
          const alto = (T * (0.74 + 0.27 * (j % 4)) + 2.377 * j) % 2.13;
          const o = 3 * (42 * b + j);
          brasas.pos[o] = x + 0.21 * Math.sin(36 * j) + 0.19 * alto * Math.sin(T + j);
          brasas.pos[o + 1] = 1.3 + alto;
          brasas.pos[o + 2] = z + 0.21 * Math.cos(36 * j);
        }
        resplandores.opacidad(b, Math.min(1, 0.95 + 0.13 * Math.sin(9 * T + x + b)));
      }
      brasas.nube.geometry.attributes.position!.needsUpdate = true;
      avivar(T);
      luzEspada.intensity = 1.34 + 0.14 * (d.h.carga ?? 0) + (d.h.parada > 0 ? 5 : 0) + 12 * k + 4 * P;
      const q = d.furioso ? 1 : b.accion === "furia" ? suave(b.f / 34) : 0;
      materialCielo.uniforms.ira!.value = q;
      sol.color.setRGB(1, 0.41 - 0.25 * q, 0.157 - 0.11 * q, SRGBColorSpace);

      const enCaja = dentroDeCaja(cajaDeCamara, c.pos[0]!, c.pos[1]!, c.pos[2]!);
      if (enCaja !== recorte) {
        recorte = enCaja;
        for (const { g, vistas } of recortadas) g.setDrawRange(0, enCaja ? vistas : Infinity);
      }
      camara.fov = (c.fov * 180) / Math.PI;
      camara.position.set(c.pos[0]!, c.pos[1]!, c.pos[2]!);
      camara.lookAt(c.mira[0]!, c.mira[1]!, c.mira[2]!);
      camara.updateProjectionMatrix();
      enfocar(proyector, c, w, h);
      renderer.render(escena, camara);
    },
    memoria() {
      const m = renderer.info.memory,
        programas = renderer.info.programs?.length ?? 0;
      return { geometrias: m.geometries, texturas: m.textures, programas, registro: registro.vivos };
    },
    destruir() {
      motor.perdido = true;
      partesDe.delete(lienzo);
      lienzo.removeEventListener("webglcontextlost", perder);
      escena.clear();
      registro.soltar();
      renderer.renderLists.dispose();
      renderer.dispose();
      // the compositor may still be showing the canvas's last picture: the
      // canvas leaves the page first, its context a moment later
      lienzo.remove();
      setTimeout(() => {
        renderer.forceContextLoss();
        lienzo.width = lienzo.height = 1;
      }, 120);
    },
  };
  const perder = (e: Event) => {
    e.preventDefault();
    motor.perdido = true;
  };
  lienzo.addEventListener("webglcontextlost", perder);
  return motor;
}
