// The first-person engine: the maze within seven steps of the hero as a
// torch-lit ruin, rebuilt at every step and drawn in its passes (shadow map,
// mirror, main, air, composite, hand). Everything it makes is registered and
// released by `liberar`.
import {
  AdditiveBlending,
  BufferAttribute,
  BufferGeometry,
  CanvasTexture,
  Color,
  DepthTexture,
  DoubleSide,
  FloatType,
  FrontSide,
  Group,
  LinearMipmapNearestFilter,
  Matrix4,
  Mesh,
  MeshBasicMaterial,
  NoColorSpace,
  OrthographicCamera,
  PerspectiveCamera,
  PlaneGeometry,
  Points,
  PointsMaterial,
  RepeatWrapping,
  Scene,
  Sprite,
  SpriteMaterial,
  SRGBColorSpace,
  Texture,
  TextureLoader,
  Vector3,
  WebGLRenderTarget,
  WebGLRenderer,
  type Object3D,
  type ShaderMaterial,
} from "three";
import type { Partida } from "../../maze";
import { alcance } from "../paseo/rumbos";
import type { ClavePOV, MaterialesPOV } from "../paseo/materiales";
import { construirModelo } from "./modelos";
import { LADO, levantarObra, obraVacia, type Fuego, type Llama } from "./obra";
import {
  ajustarResolucion,
  campoVisual,
  claridad,
  encendido,
  esRenderizadorSoftware,
  luzDelTema,
  proporcionPixeles,
  resolucionInicial,
} from "./medidas";
import { poblar } from "./poblar";
import { Lote, piezaDe, type Pieza } from "./lote";
import { Ejemplares } from "./ejemplares";
import { Oclusion } from "./oclusion";
import { Tapias } from "./tapias";
import { apartarFamilias, apartarMuros, NOMBRES_FAMILIAS, partirCerrados, programasDeGrupos, type ProgramaDeGrupo } from "./cerrados";
import { actualizarFiguras, crearFiguras, type SalaFiguras } from "./figuras";
import { coordenadaPolvo } from "./pasadas.glsl";
import { crearComunes, materialAire, materialComposicion, materialLlama, materialPolvo, materialSuperficie, MAX_FUEGOS, RAYO } from "./programas";

export interface MotorPaseo {
  dibujar(
    estado: Partida,
    grupo: SalaFiguras,
    x: number,
    z: number,
    yaw: number,
    pitch: number,
    dt: number,
    hora: number,
    finFlash: boolean,
  ): boolean;
  liberar(): void;
  /** Compiles the maze's programs on this context (all of them when the canvas has data-revisar-todo="si") and reads back their link status and logs. */
  revisarProgramas(): RevisionPrograma[];
  /**
   * Milliseconds each pass of the last drawn frame took to finish, when the
   * canvas had data-medir-pasadas="si" as the engine was made (the bench's
   * breakdown; waiting for each pass slows the frame a little); else null.
   */
  pasadas(): Readonly<Record<string, number>> | null;
}

export interface RevisionPrograma {
  nombre: string;
  bien: boolean;
  registro: string;
}

const ALTURA_OJO = 1.604;
const OSCURO = 0x010209;

const claves: readonly ClavePOV[] = ["pared", "relieve", "altura", "piso", "losas", "hendidura", "caliza", "grano", "musgo"];

// A software renderer draws fewer pixels and skips the costly passes.
function esSoftware(gl: WebGL2RenderingContext): boolean {
  const info = gl.getExtension("WEBGL_debug_renderer_info");
  const nombre = String(info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER));
  const plataforma = globalThis.navigator ? `${navigator.platform} ${navigator.userAgent}` : "";
  return esRenderizadorSoftware(nombre, plataforma);
}

/** White radial glow, 128 × 128. */
function texturaDeBrillo(): CanvasTexture {
  const c = document.createElement("canvas");
  c.width = c.height = 128;
  const g = c.getContext("2d")!;
  const d = g.createRadialGradient(64, 64, 0, 64, 64, 64);
  for (const [r, a] of [
    [0, 1],
    [0.12, 0.62],
    [0.32, 0.23],
    [0.65, 0.045],
    [1, 0],
  ])
    d.addColorStop(r, `rgba(255,255,255,${a})`);
  g.fillStyle = d;
  g.fillRect(0, 0, 128, 128);
  const t = new CanvasTexture(c);
  t.colorSpace = SRGBColorSpace;
  return t;
}

/** The engine for a canvas, or null when it gives no WebGL 2 context or creation fails. */
export function crearPaseo(lienzo: HTMLCanvasElement, materialesPOV: MaterialesPOV, movimientoReducido: boolean): MotorPaseo | null {
  const gl = lienzo.getContext("webgl2", { alpha: true, antialias: false, powerPreference: "high-performance" });
  if (!gl) return null;
  const registro: { dispose(): void }[] = [];
  let renderer: WebGLRenderer | null = null;
  try {
    renderer = new WebGLRenderer({ canvas: lienzo, context: gl, alpha: true, antialias: false });
    return montar(renderer, gl, lienzo, materialesPOV, movimientoReducido, registro);
  } catch (error) {
    console.warn(error);
    for (const r of registro) r.dispose();
    renderer?.dispose();
    renderer?.forceContextLoss();
    return null;
  }
}

function montar(
  renderer: WebGLRenderer,
  gl: WebGL2RenderingContext,
  lienzo: HTMLCanvasElement,
  fuentes: MaterialesPOV,
  reducido: boolean,
  registro: { dispose(): void }[],
): MotorPaseo {
  const registrar = <T extends { dispose(): void }>(r: T): T => {
    registro.push(r);
    return r;
  };
  renderer.autoClear = false;
  const software = esSoftware(gl);
  let perdido = false;
  const alPerder = (e: Event) => {
    e.preventDefault();
    perdido = true;
  };
  lienzo.addEventListener("webglcontextlost", alPerder);

  // Textures: frames wait until all nine have loaded; one failure is final.
  // The programs read them as stored and do their own gamma.
  let pendientes = claves.length;
  let fallo = false;
  const anisotropia = software ? 1 : Math.min(4, renderer.capabilities.getMaxAnisotropy());
  const cargador = new TextureLoader();
  const texturas = {} as Record<ClavePOV, Texture>;
  for (const clave of claves) {
    const src = fuentes[clave];
    if (!src) {
      fallo = true;
      texturas[clave] = registrar(new Texture());
      continue;
    }
    const t = registrar(
      cargador.load(
        src,
        () => {
          pendientes -= 1;
        },
        undefined,
        () => {
          fallo = true;
        },
      ),
    );
    t.wrapS = t.wrapT = RepeatWrapping;
    t.anisotropy = anisotropia;
    // one mip level per sample instead of two: half the texel reads in software
    if (software) t.minFilter = LinearMipmapNearestFilter;
    t.colorSpace = NoColorSpace;
    texturas[clave] = t;
  }

  const comunes = crearComunes(texturas);
  // in software the wall faces have their own program (see apartarMuros), so the others need no wall path
  const superficie = registrar(materialSuperficie(comunes, software, software ? "piezas" : "resto"));
  // software: a material per group of a split model (see cerrados.ts), each family's program knowing
  // its own kinds; the closed solids one-sided, as every rasterised pixel is shaded, and all
  // two-sided for a model the eye stands in. A page can leave families out to see what they cost:
  // data-omitir on the canvas, names of NOMBRES_FAMILIAS, "muro" or "suelo", comma-separated.
  const omitidos = new Set((lienzo.dataset.omitir ?? "").split(","));
  const grupos = programasDeGrupos();
  const partidas = software
    ? (() => {
        // made in the order the pieces were drawn in before the families had programs of their own
        // (three.js draws a mesh's groups by material age): where two touch at one depth, the same one wins
        const edad = (x: ProgramaDeGrupo) => (x.muro ? 2 : x.familia === 1 ? 3 : 0) + (x.unLado ? 1 : 0);
        const porEdad = grupos.map((_, k) => k).sort((a, b) => edad(grupos[a]) - edad(grupos[b]));
        const de = (unLado: boolean) => {
          const r: ShaderMaterial[] = [];
          for (const k of porEdad) {
            const x = grupos[k];
            const m = (r[k] = registrar(materialSuperficie(comunes, software, x.muro ? "muro" : "piezas", x.familia)));
            if (unLado && x.unLado) m.side = FrontSide;
            m.visible = !omitidos.has(x.muro ? "muro" : NOMBRES_FAMILIAS[x.familia]);
          }
          return r;
        };
        return { una: de(true), dobles: de(false) };
      })()
    : null;
  const superficieSuelo = registrar(materialSuperficie(comunes, software, "suelo"));
  superficieSuelo.visible = !omitidos.has("suelo");
  const brillo = registrar(texturaDeBrillo());
  // the shadow pass keeps only depth
  const plano = registrar(new MeshBasicMaterial({ color: 0xffffff, side: DoubleSide, colorWrite: false }));
  const planoFrente = partidas ? registrar(new MeshBasicMaterial({ color: 0xffffff, side: FrontSide, colorWrite: false })) : null;
  const sombraPartida = planoFrente ? grupos.map((x) => (x.unLado ? planoFrente : plano)) : null;
  const sombraContacto = registrar(new MeshBasicMaterial({ color: 0x000000, alphaMap: brillo, opacity: 0.94, transparent: true, depthWrite: false }));

  // Geometry per model key, kept for the engine's life.
  const geometrias = new Map<string, BufferGeometry>();
  const geometria = (clave: string): BufferGeometry => {
    let g = geometrias.get(clave);
    if (!g) {
      geometrias.set(clave, (g = registrar(construirModelo(clave, software))));
      if (partidas) {
        // a page can keep the parts that stand on one shared face two-sided, to compare: data-pegados="no"
        partirCerrados(g, lienzo.dataset.pegados !== "no");
        apartarMuros(g);
        // a page can keep every family with the general program, to compare: data-sin-familias="si"
        if (lienzo.dataset.sinFamilias !== "si") apartarFamilias(g);
      }
    }
    return g;
  };
  const piezas = new Map<string, Pieza>();
  const pieza = (clave: string): Pieza => {
    let p = piezas.get(clave);
    if (!p) piezas.set(clave, (p = piezaDe(geometria(clave))));
    return p;
  };
  // the figures, shields and hand torch two-sided as before, each family by its own program in software
  const malla = (clave: string): Mesh => new Mesh(geometria(clave), partidas?.dobles ?? superficie);

  // Scenes, groups and cameras.
  const escena = new Scene();
  const suelos = new Group();
  const decoracion = new Group();
  const llamas = new Group();
  const figuras = new Group();
  escena.add(suelos, decoracion, llamas, figuras);
  const suelo = registrar(new Lote(superficieSuelo));
  suelos.add(suelo.malla);
  // after the nearer stone, which hides parts of it
  suelo.malla.renderOrder = 10_000;
  const ejemplares = registrar(new Ejemplares(geometria, partidas?.una ?? superficie, partidas?.dobles));
  decoracion.add(ejemplares.grupo);

  const camara = new PerspectiveCamera(68, 1, 0.052, 43);
  const espejoCamara = new PerspectiveCamera(68, 1, 0.052, 43);
  espejoCamara.matrixAutoUpdate = false;
  const manoCamara = new PerspectiveCamera(63, 1, 0.017, 3);
  const sol = new OrthographicCamera(-12, 12, 12, -12, 0.3, 58);
  const pantalla = new OrthographicCamera(-1, 1, 1, -1, 0, 1);

  const sombra = registrar(new WebGLRenderTarget(1536, 1536, { depthBuffer: true }));
  sombra.depthTexture = registrar(new DepthTexture(1536, 1536));
  const principal = registrar(new WebGLRenderTarget(1, 1, { depthBuffer: true }));
  // the depth is read back only by the air pass, which a software renderer never runs
  // unless a test asks for the post effects: data-efectos on the canvas when the engine is made,
  // then "si" runs them, "sin-aire" runs them with the air left out, anything else as usual
  if (!software || lienzo.dataset.efectos !== undefined) principal.depthTexture = registrar(new DepthTexture(1, 1));
  // software only: the depth of the wall faces, which the main pass reads to skip what lies behind them
  // (a page can leave them out to compare: data-sin-tapias="si" on the canvas when the engine is made)
  const tapado = software ? registrar(new WebGLRenderTarget(1, 1, { depthBuffer: true })) : null;
  if (tapado) tapado.depthTexture = registrar(new DepthTexture(1, 1, FloatType));
  const tapias = software && lienzo.dataset.sinTapias !== "si" ? registrar(new Tapias(plano)) : null;
  const escenaTapias = new Scene();
  if (tapias) escenaTapias.add(tapias.malla);
  const espejo = registrar(new WebGLRenderTarget(1, 1, { depthBuffer: true }));
  const aire = registrar(new WebGLRenderTarget(1, 1, { depthBuffer: false }));
  comunes.sombra.value = sombra.depthTexture;
  comunes.escena.value = principal.texture;
  comunes.distancia.value = principal.depthTexture ?? null;
  comunes.aire.value = aire.texture;
  comunes.tapado.value = tapado?.depthTexture ?? null;

  const cuadro = registrar(new PlaneGeometry(2, 2));
  const aireMaterial = registrar(materialAire(comunes));
  const composicion = registrar(materialComposicion(comunes));
  const escenaAire = new Scene().add(new Mesh(cuadro, aireMaterial));
  const escenaFinal = new Scene().add(new Mesh(cuadro, composicion));
  for (const e of [escenaAire, escenaFinal]) e.children[0].frustumCulled = false;

  // Flames: one program per size and colour, a quad and a glow per flame, reused between rebuilds.
  const quadLlama = registrar(new PlaneGeometry(1, 1).translate(0, 0.5, 0));
  const programasLlama = new Map<string, ShaderMaterial>();
  const brilloNaranja = registrar(new SpriteMaterial({ map: brillo, color: 0xff6411, opacity: 0.56, blending: AdditiveBlending, depthWrite: false }));
  const brilloAzul = registrar(new SpriteMaterial({ map: brillo, color: 0x037dff, opacity: 0.56, blending: AdditiveBlending, depthWrite: false }));
  const programaLlama = (alto: number, azul: boolean): ShaderMaterial => {
    const clave = `${alto}${azul}`;
    let p = programasLlama.get(clave);
    if (!p) programasLlama.set(clave, (p = registrar(materialLlama(comunes, alto, azul, programasLlama.size, software))));
    return p;
  };
  const reserva: { fuego: Mesh; halo: Sprite }[] = [];
  /** Shows the flames and glows no panel hides from the main camera (every one with no `oclusion`). */
  const mostrarLlamas = (o: Oclusion | null) => {
    for (let k = 0; k < obra.llamas.length; k++) {
      const l = obra.llamas[k];
      // the glow is the larger of the two: 2.75·alto wide, its middle a quarter up the flame
      const radio = 1.375 * l.alto;
      const visible = !o?.tapado(l.x - radio, l.z - radio, l.x + radio, l.z + radio, l.y + 0.25 * l.alto + radio);
      reserva[k].fuego.visible = reserva[k].halo.visible = visible;
    }
  };
  const hacerLlama = (l: Llama, k: number): readonly Object3D[] => {
    const r = (reserva[k] ??= { fuego: new Mesh(quadLlama), halo: new Sprite() });
    r.fuego.material = programaLlama(l.alto, l.azul);
    r.fuego.position.set(l.x, l.y, l.z);
    r.fuego.frustumCulled = false;
    r.fuego.renderOrder = 1;
    r.halo.material = l.azul ? brilloAzul : brilloNaranja;
    r.halo.position.set(l.x, l.y + 0.25 * l.alto, l.z);
    r.halo.scale.setScalar(2.75 * l.alto);
    r.halo.renderOrder = 2;
    return [r.fuego, r.halo];
  };

  // The torch in hand, with its flame and sparks, drawn over everything.
  const escenaMano = new Scene();
  const antorcha = malla("antorcha");
  // held before the eye, never around it: its closed parts one-sided like the fixed ruin's
  if (partidas) antorcha.material = partidas.una;
  antorcha.rotation.set(-0.15, 0, 0.245);
  const llamaMano = new Mesh(quadLlama, programaLlama(0.401, false));
  llamaMano.frustumCulled = false;
  const chispasGeo = registrar(new BufferGeometry());
  const chispasPos = new Float32Array(37 * 3);
  chispasGeo.setAttribute("position", new BufferAttribute(chispasPos, 3));
  const chispasMaterial = registrar(
    new PointsMaterial({ size: 0.007, color: 0xffae36, map: brillo, blending: AdditiveBlending, transparent: true, depthWrite: false }),
  );
  const chispas = new Points(chispasGeo, chispasMaterial);
  chispas.frustumCulled = false;
  escenaMano.add(antorcha, llamaMano, chispas);

  // Floating dust around the camera (not on software renderers).
  const polvoGeo = registrar(new BufferGeometry());
  const polvoPos = new Float32Array(1200 * 3);
  for (let n = 0; n < polvoPos.length; n++) polvoPos[n] = coordenadaPolvo(n);
  polvoGeo.setAttribute("position", new BufferAttribute(polvoPos, 3));
  const polvo = new Points(polvoGeo, registrar(materialPolvo(comunes)));
  polvo.frustumCulled = false;

  const sala = crearFiguras(malla, registrar(new PlaneGeometry(1, 1).rotateX(-Math.PI / 2)), sombraContacto);
  figuras.add(sala.grupo);
  const escudos = new Map<number, Mesh>();

  // State.
  const obra = obraVacia();
  // what the walls hide is not drawn; a page (the tests) can turn that off to compare
  const oclusion = lienzo.dataset.sinOclusion === "si" ? null : new Oclusion();
  const enAlcance = new Map<number, number>();
  // the fires with their distance to the camera, sorted in place every frame
  let fuegos: { f: Fuego; d: number }[] = [];
  const porDistancia = (a: { d: number }, b: { d: number }) => a.d - b.d;
  const colorFondo = new Color();
  let ultimo: { plano: unknown; pos: number; tema: string; encendidos: number } | null = null;
  let tema = luzDelTema("olimpo");
  let sombraVieja = true;
  let liberado = false;
  let revisado = false;
  let tau = 0;
  let fase = 0;
  let peso = 0;
  let hayAnterior = false;
  const anterior = new Vector3();
  const resolucion = resolucionInicial();
  const tam = { w: 0, h: 0, bw: 0, bh: 0 };
  const cronometro = lienzo.dataset.medirPasadas === "si" ? crearCronometro(gl) : null;
  const temporal = new Vector3();
  const reflejo = new Matrix4().makeScale(1, -1, 1);

  function reconstruir(estado: Partida): void {
    if (ultimo && ultimo.plano !== estado.plano) sala.vaciar();
    alcance(estado.puntos, estado.pos, 7, enAlcance);
    tema = luzDelTema(estado.tema);
    sombraVieja = true;
    levantarObra(estado, enAlcance, obra);
    poblar(suelo, ejemplares, llamas, obra, pieza, hacerLlama);
    oclusion?.muros(obra.muros);
    tapias?.poner(obra.muros);
    if (!software && polvo.parent !== decoracion) decoracion.add(polvo);
    fuegos = obra.fuegos.map((f) => ({ f, d: 0 }));
    comunes.cielo.value.fromArray(tema.cielo);
    comunes.niebla.value.fromArray(tema.niebla);
    ultimo = { plano: estado.plano, pos: estado.pos, tema: estado.tema, encendidos: estado.encendidos.size };
  }

  function medir(): boolean {
    const w = lienzo.clientWidth;
    const h = lienzo.clientHeight;
    if (w <= 0 || h <= 0) return false;
    const ratio = proporcionPixeles(w, h, globalThis.devicePixelRatio || 1, software, resolucion.escala);
    const bw = Math.max(1, Math.round(w * ratio));
    const bh = Math.max(1, Math.round(h * ratio));
    if (bw === tam.bw && bh === tam.bh && w === tam.w && h === tam.h) return true;
    Object.assign(tam, { w, h, bw, bh });
    renderer!.setPixelRatio(1);
    renderer!.setSize(bw, bh, false);
    principal.setSize(bw, bh);
    tapado?.setSize(bw, bh);
    espejo.setSize(Math.ceil(0.4 * bw), Math.ceil(0.4 * bh));
    aire.setSize(Math.ceil(0.5 * bw), Math.ceil(0.5 * bh));
    comunes.tam.value.set(bw, bh);
    for (const [c, base] of [
      [camara, 68],
      [espejoCamara, 68],
      [manoCamara, 63],
    ] as const) {
      c.aspect = w / h;
      c.fov = campoVisual(w, h, base);
      c.updateProjectionMatrix();
    }
    comunes.profundidades.value.set(camara.near, camara.far);
    const p = camara.projectionMatrix.elements;
    comunes.amplitud.value.set(1 / p[0], 1 / p[5]);
    return true;
  }

  function escudosYFiguras(estado: Partida, grupo: SalaFiguras, hora: number): void {
    actualizarFiguras(sala, estado, grupo, enAlcance, camara.position, hora, reducido);
    const puntos = estado.caza?.espadas ?? [];
    for (const [id, m] of escudos) {
      if (!puntos.includes(id)) {
        figuras.remove(m);
        escudos.delete(id);
      }
    }
    for (const id of puntos) {
      const p = estado.puntos.get(id);
      let m = escudos.get(id);
      if (!m) {
        m = malla("escudo");
        escudos.set(id, m);
        figuras.add(m);
      }
      m.visible = p !== undefined && enAlcance.has(id);
      if (!p) continue;
      m.position.set(LADO * p.i, 1.05 + 0.085 * Math.sin(2.32 * tau), LADO * p.j);
      const mira = Math.atan2(camara.position.x - m.position.x, camara.position.z - m.position.z);
      m.rotation.set(0, mira + 0.32 * Math.sin(tau), -0.125, "YXZ");
    }
  }

  function repartirFuegos(lit: boolean): void {
    const cam = camara.position;
    for (const e of fuegos) e.d = (e.f.x - cam.x) ** 2 + (e.f.y - cam.y) ** 2 + (e.f.z - cam.z) ** 2;
    fuegos.sort(porDistancia);
    const lista = comunes.fuegos.value;
    for (let k = 0; k < MAX_FUEGOS; k++) {
      const f = fuegos[k]?.f;
      if (!f || !lit) lista[k].set(0, 0, 0, 0);
      else lista[k].set(f.x, f.y, f.z, f.fuerza * (0.97 + 0.081 * Math.cos(15 * tau + k)));
    }
  }

  function dibujar(
    estado: Partida,
    grupo: SalaFiguras,
    x: number,
    z: number,
    yaw: number,
    pitch: number,
    dt: number,
    hora: number,
    finFlash: boolean,
  ): boolean {
    if (fallo || perdido) throw new Error("No se pudo dibujar la piedra");
    if (pendientes > 0 || liberado || !renderer) return false;
    if (!medir()) return false;
    cronometro?.empezar();
    if (!reducido) {
      tau += dt;
      ajustarResolucion(resolucion, dt);
    }
    const lit = estado.luz || estado.previa || estado.omnisciente;
    if (
      !ultimo ||
      ultimo.plano !== estado.plano ||
      ultimo.pos !== estado.pos ||
      ultimo.tema !== estado.tema ||
      ultimo.encendidos !== estado.encendidos.size
    ) {
      reconstruir(estado);
    }
    if (!revisado) {
      // once, on the engine's own context: a program this driver refuses is reported, not drawn black
      revisado = true;
      const r = revisarProgramas();
      lienzo.dataset.programas = JSON.stringify(r);
      const malos = r.filter((p) => !p.bien);
      if (malos.length) {
        console.warn(malos.map((p) => `${p.nombre}: ${p.registro}`).join("\n"));
        throw new Error("No se pudo dibujar la piedra");
      }
    }

    // Walking sway from the distance covered since the last frame.
    const g = temporal.set(LADO * x, 0, LADO * z);
    const movido = hayAnterior ? anterior.distanceTo(g) : 0;
    anterior.copy(g);
    hayAnterior = true;
    if (!reducido && movido < 1.5) fase += 2.81 * movido;
    const destinoPeso = !reducido && movido > 0.0001 ? 1 : 0;
    peso += (destinoPeso - peso) * (1 - Math.exp(-15 * dt));
    const a = peso * Math.sin(fase);
    const b = peso * Math.cos(2 * fase);
    camara.position.set(g.x + 0.045 * a * Math.cos(yaw), ALTURA_OJO + 0.036 * b + 0.007 * Math.sin(1.55 * tau), g.z + 0.045 * a * Math.sin(yaw));
    camara.rotation.set(pitch - 0.004 * b, -yaw, 0.009 * a, "YXZ");
    camara.updateMatrixWorld();
    comunes.ojo.value.copy(camara.matrixWorld);

    // The torch in hand and its sparks, in camera space.
    antorcha.position.set(0.373 * camara.aspect - 0.014 + 0.022 * a, -0.271 + 0.021 * b + 0.007 * Math.sin(2.42 * tau), -0.975);
    antorcha.rotation.z = 0.235 + 0.036 * a + 0.022 * Math.sin(1.64 * tau);
    const fx = antorcha.position.x - 0.027;
    const fy = antorcha.position.y + 0.153;
    const fz = antorcha.position.z + 0.032;
    llamaMano.position.set(fx, fy - 0.03, fz);
    for (let n = 0; n < 37; n++) {
      const u = (((0.171 * n + tau * (0.66 + 0.31 * Math.sin(n))) % 1) + 1) % 1;
      chispasPos[3 * n] = fx + 0.07 * Math.cos(333 * n) + 0.041 * u * Math.sin(9 * u + n) - 0.068 * u;
      chispasPos[3 * n + 1] = fy - 0.094 + 0.467 * u * u;
      chispasPos[3 * n + 2] = fz + 0.087 * Math.sin(321 * n);
    }
    chispasGeo.getAttribute("position").needsUpdate = true;
    const foco = comunes.foco.value;
    foco.set(fx, fy, fz).applyMatrix4(camara.matrixWorld);

    // Light of the moment.
    comunes.reloj.value = tau;
    comunes.revelar.value = lit ? 1 : 0;
    comunes.encendido.value = encendido(tau, lit);
    comunes.claridad.value = claridad(finFlash, estado.potente);
    repartirFuegos(lit);
    escudosYFiguras(estado, grupo, hora);
    cronometro?.marcar("escena");

    // Shadow map: once per rebuild, only the fixed decoration.
    if (sombraVieja) {
      sol.position.copy(g).addScaledVector(RAYO, 27);
      sol.lookAt(g);
      sol.updateMatrixWorld();
      comunes.solar.value.multiplyMatrices(sol.projectionMatrix, sol.matrixWorldInverse);
      // what lies outside the sun's view casts nothing into the map
      // the nearest depth of a closed solid is on its front: its back need not be drawn either
      ejemplares.recortar(sol, null, planoFrente ? sombraPartida : null);
      suelos.visible = llamas.visible = figuras.visible = false;
      if (!planoFrente) escena.overrideMaterial = plano;
      renderer.setRenderTarget(sombra);
      // only its depth is read: the colour, 1536² of it, is never cleared nor written
      renderer.clear(false, true, false);
      renderer.render(escena, sol);
      escena.overrideMaterial = null;
      suelos.visible = figuras.visible = true;
      sombraVieja = false;
      cronometro?.marcar("sombra");
    }
    llamas.visible = lit;
    polvo.visible = lit;
    const extras = lit && resolucion.escala > 0.64 && !software;
    const pedido = principal.depthTexture ? lienzo.dataset.efectos : undefined;
    const efectos = lit && resolucion.escala > 0.64 && (!software || pedido === "si" || pedido === "sin-aire");
    const fondo = lit ? tema.fondo : OSCURO;

    // Mirror: the scene without the floor, seen from below it.
    comunes.especular.value = 0;
    if (extras) {
      espejoCamara.projectionMatrix.copy(camara.projectionMatrix);
      espejoCamara.projectionMatrixInverse.copy(camara.projectionMatrixInverse);
      espejoCamara.matrix.multiplyMatrices(reflejo, camara.matrixWorld);
      espejoCamara.updateMatrixWorld(true);
      comunes.agua.value.multiplyMatrices(espejoCamara.projectionMatrix, espejoCamara.matrixWorldInverse);
      ejemplares.recortar(espejoCamara);
      mostrarLlamas(null);
      suelos.visible = false;
      comunes.reflejado.value = 1;
      comunes.espejo.value = null;
      renderer.setRenderTarget(espejo);
      renderer.setClearColor(fondo, 0);
      renderer.clear();
      renderer.render(escena, espejoCamara);
      suelos.visible = true;
      comunes.espejo.value = espejo.texture;
      comunes.especular.value = 1;
      cronometro?.marcar("espejo");
    }

    // Main pass, then the air pass, then the picture on the screen.
    oclusion?.mirar(camara.position.x, camara.position.z, camara.position.y);
    ejemplares.recortar(camara, oclusion);
    if (oclusion) suelo.recortar(oclusion);
    if (lit) mostrarLlamas(oclusion);
    comunes.reflejado.value = software ? 1 : 0;
    if (tapado) {
      renderer.setRenderTarget(tapado);
      renderer.clear(false, true, false);
      renderer.render(escenaTapias, camara);
      cronometro?.marcar("tapias");
    }
    renderer.setRenderTarget(principal);
    renderer.setClearColor(fondo, 0);
    renderer.clear();
    renderer.render(escena, camara);
    cronometro?.marcar("principal");
    comunes.efectos.value = efectos ? 1 : 0;
    if (efectos) {
      renderer.setRenderTarget(aire);
      if (pedido === "sin-aire") {
        // no occlusion and no scattered light: the composite leaves the colour as it is
        renderer.setClearColor(0x000000, 1);
        renderer.clear();
      } else {
        renderer.clear();
        renderer.render(escenaAire, pantalla);
      }
      cronometro?.marcar("aire");
    }
    renderer.setRenderTarget(null);
    renderer.setClearColor(colorFondo.set(fondo), 1);
    renderer.clear();
    renderer.render(escenaFinal, pantalla);
    cronometro?.marcar("composicion");

    if (lit) {
      renderer.clearDepth();
      comunes.mano.value = 1;
      foco.set(fx, fy, fz);
      renderer.render(escenaMano, manoCamara);
      comunes.mano.value = 0;
      cronometro?.marcar("mano");
    }
    return true;
  }

  // The dust is only in the scene on hardware; it is compiled on its own here.
  const escenaPolvo = new Scene().add(new Points(polvoGeo, polvo.material));
  escenaPolvo.children[0].frustumCulled = false;

  function revisarProgramas(): RevisionPrograma[] {
    if (liberado) return [];
    renderer.compile(escena, camara);
    renderer.compile(escenaFinal, pantalla);
    renderer.compile(escenaMano, manoCamara);
    // the air and dust programs only where they run, unless the page asks for every one
    if (!software || lienzo.dataset.revisarTodo === "si") {
      renderer.compile(escenaAire, pantalla);
      renderer.compile(escenaPolvo, camara);
    }
    const vistos = new Map<string, RevisionPrograma>();
    for (const p of renderer.info.programs ?? []) {
      const programa = (p as unknown as { program: WebGLProgram; vertexShader: WebGLShader; fragmentShader: WebGLShader }).program;
      const { vertexShader, fragmentShader } = p as unknown as { vertexShader: WebGLShader; fragmentShader: WebGLShader };
      const bien = Boolean(gl.getProgramParameter(programa, gl.LINK_STATUS)) && !gl.isContextLost();
      const registro = [gl.getProgramInfoLog(programa), gl.getShaderInfoLog(vertexShader), gl.getShaderInfoLog(fragmentShader)]
        .map((t) => (t ?? "").trim())
        .filter(Boolean)
        .join("\n");
      const nombre = p.name;
      const antes = vistos.get(nombre);
      if (!antes) vistos.set(nombre, { nombre, bien, registro });
      else {
        antes.bien &&= bien;
        if (registro) antes.registro += (antes.registro ? "\n" : "") + registro;
      }
    }
    return [...vistos.values()];
  }

  function liberar(): void {
    if (liberado) return;
    liberado = true;
    lienzo.removeEventListener("webglcontextlost", alPerder);
    for (const r of registro) r.dispose();
    registro.length = 0;
    geometrias.clear();
    piezas.clear();
    renderer!.dispose();
    renderer!.forceContextLoss();
  }

  return { dibujar, liberar, revisarProgramas, pasadas: () => cronometro?.ultimo ?? null };
}

/** Times each pass by waiting for it: reading one pixel back of the target just drawn. */
function crearCronometro(gl: WebGL2RenderingContext) {
  const px = new Uint8Array(4);
  let marca = 0;
  const c = {
    ultimo: {} as Record<string, number>,
    empezar(): void {
      c.ultimo = {};
      marca = performance.now();
    },
    marcar(nombre: string): void {
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
      const ahora = performance.now();
      c.ultimo[nombre] = ahora - marca;
      marca = ahora;
    },
  };
  return c;
}
