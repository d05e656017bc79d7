// The first-person engine: the maze within seven steps of the hero as a
// torch-lit ruin, rebuilt at every step and drawn in its passes (shadow map,
// mirror, main, air, composite, hand). Everything it makes is registered and
// released by `liberar`.
import {
  AdditiveBlending,
  AmbientLight,
  BufferAttribute,
  BufferGeometry,
  CanvasTexture,
  Color,
  DepthTexture,
  DoubleSide,
  Fog,
  Group,
  HemisphereLight,
  LinearSRGBColorSpace,
  Material,
  Matrix4,
  Mesh,
  MeshBasicMaterial,
  MeshLambertMaterial,
  NoColorSpace,
  OrthographicCamera,
  PerspectiveCamera,
  PlaneGeometry,
  PointLight,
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
} from "three";
import { aleatorio, type Partida } from "../../maze";
import { alcance } from "../paseo/rumbos";
import type { ClavePOV, MaterialesPOV } from "../paseo/materiales";
import { construirModelo, type Modelo, type Tipo } from "./modelos";
import { LADO, levantarObra, obraVacia, type Fuego } from "./obra";
import { ajustarResolucion, campoVisual, claridad, encendido, luzDelTema, proporcionPixeles, resolucionInicial } from "./medidas";
import { poblar } from "./poblar";
import { Lote, piezasDe, type Pieza } from "./lote";
import { tipos } from "./modelos";
import { actualizarFiguras, crearFiguras, type SalaFiguras } from "./figuras";

export interface MotorPaseo {
  dibujar(estado: Partida, grupo: SalaFiguras, x: number, z: number, yaw: number, pitch: number, dt: number, hora: number, finFlash: boolean): boolean;
  liberar(): void;
}

const ALTURA_OJO = 1.604;
const MAX_FUEGOS = 6;
const FUEGOS_SOFTWARE = 2;
const ALCANCE_FUEGO = Math.sqrt(65);
const RAYO = new Vector3(0.42, 0.82, 0.39).normalize();
const OSCURO = 0x010209;

const claves: readonly ClavePOV[] = ["pared", "relieve", "altura", "piso", "losas", "hendidura", "caliza", "grano", "musgo"];
const enColor: ReadonlySet<ClavePOV> = new Set(["pared", "piso", "caliza", "musgo"]);

function lineal([r, g, b]: [number, number, number]): Color {
  return new Color().setRGB(r, g, b, LinearSRGBColorSpace);
}

// A software renderer draws fewer pixels and skips the costly passes.
function esSoftware(gl: WebGL2RenderingContext): boolean {
  const info = gl.getExtension("WEBGL_debug_renderer_info");
  const nombre = String(info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER));
  return /swiftshader|llvmpipe/i.test(nombre);
}

/** White radial glow, 128 × 128. */
function texturaDeBrillo(): CanvasTexture {
  const c = document.createElement("canvas");
  c.width = c.height = 128;
  const g = c.getContext("2d")!;
  const d = g.createRadialGradient(64, 64, 0, 64, 64, 64);
  for (const [r, a] of [[0, 1], [0.12, 0.62], [0.32, 0.23], [0.65, 0.045], [1, 0]]) d.addColorStop(r, `rgba(255,255,255,${a})`);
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
  let pendientes = claves.length;
  let fallo = false;
  const anisotropia = software ? 1 : Math.min(4, renderer.capabilities.getMaxAnisotropy());
  const cargador = new TextureLoader();
  const texturas = {} as Record<ClavePOV, Texture>;
  for (const clave of claves) {
    const src = fuentes[clave];
    const listo = () => {
      pendientes -= 1;
    };
    const error = () => {
      fallo = true;
    };
    if (!src) {
      fallo = true;
      texturas[clave] = registrar(new Texture());
      continue;
    }
    const t = registrar(cargador.load(src, listo, undefined, error));
    t.wrapS = t.wrapT = RepeatWrapping;
    t.anisotropy = anisotropia;
    t.colorSpace = enColor.has(clave) ? SRGBColorSpace : NoColorSpace;
    texturas[clave] = t;
  }

  const brillo = registrar(texturaDeBrillo());
  const lambert = (opciones: ConstructorParameters<typeof MeshLambertMaterial>[0]) =>
    registrar(new MeshLambertMaterial({ side: DoubleSide, ...opciones }));
  const materiales: Record<Tipo, Material> = {
    muro: lambert({ map: texturas.pared, normalMap: texturas.relieve }),
    suelo: lambert({ map: texturas.piso, normalMap: texturas.losas }),
    piedra: lambert({ map: texturas.caliza, normalMap: texturas.grano, color: new Color(0.81, 0.85, 0.92) }),
    bronce: lambert({ map: texturas.caliza, normalMap: texturas.grano, color: new Color(0.62, 0.42, 0.2) }),
    tela: lambert({ map: texturas.caliza, color: new Color(0.86, 0.145, 0.11) }),
    hiedra: lambert({ map: texturas.musgo, color: new Color(0.45, 0.62, 0.32) }),
    minotauro: lambert({ map: texturas.caliza, color: new Color(0.32, 0.2, 0.13) }),
    heroe: lambert({ map: texturas.caliza, color: new Color(0.36, 0.46, 0.62) }),
  };
  const plano = registrar(new MeshBasicMaterial({ color: 0xffffff, side: DoubleSide }));
  const sombraContacto = registrar(
    new MeshBasicMaterial({ color: 0x000000, alphaMap: brillo, opacity: 0.94, transparent: true, depthWrite: false }),
  );
  const llamaNaranja = registrar(new SpriteMaterial({ map: brillo, color: 0xffa040, blending: AdditiveBlending, depthWrite: false }));
  const llamaAzul = registrar(new SpriteMaterial({ map: brillo, color: 0x3f7bff, blending: AdditiveBlending, depthWrite: false }));

  // Geometry per model key, kept for the engine's life.
  const modelos = new Map<string, { modelo: Modelo; materiales: Material[]; piezas?: Map<Tipo, Pieza> }>();
  function modelo(clave: string) {
    let m = modelos.get(clave);
    if (!m) {
      const hecho = construirModelo(clave);
      registrar(hecho.geometria);
      m = { modelo: hecho, materiales: hecho.tipos.map((t) => materiales[t]) };
      modelos.set(clave, m);
    }
    return m;
  }
  const piezas = (clave: string): Map<Tipo, Pieza> => {
    const m = modelo(clave);
    return (m.piezas ??= piezasDe(m.modelo));
  };
  const malla = (clave: string): Mesh => {
    const m = modelo(clave);
    return new Mesh(m.modelo.geometria, m.materiales);
  };

  // Scenes, groups and cameras.
  const escena = new Scene();
  const suelos = new Group();
  const decoracion = new Group();
  const llamas = new Group();
  const figuras = new Group();
  escena.add(suelos, decoracion, llamas, figuras);
  // the fixed ruin, batched by surface kind; the floor's batch alone in its group
  const lotes = new Map<Tipo, Lote>();
  for (const tipo of tipos) {
    const lote = registrar(new Lote(materiales[tipo]));
    lotes.set(tipo, lote);
    (tipo === "suelo" ? suelos : decoracion).add(lote.malla);
  }
  const fog = new Fog(0x000000, 4.9, 42.1);
  escena.fog = fog;
  const cielo = new HemisphereLight(0xffffff, 0x222222, 0);
  const ambiente = new AmbientLight(0xffffff, 0);
  const antorchaLuz = new PointLight(0xffb060, 0, 14, 1.6);
  const luces: PointLight[] = [];
  // a software renderer shades every light at every pixel: only the nearest fires there
  for (let k = 0; k < (software ? FUEGOS_SOFTWARE : MAX_FUEGOS); k++) luces.push(new PointLight(0xff9a40, 0, ALCANCE_FUEGO, 2));
  escena.add(cielo, ambiente, antorchaLuz, ...luces);

  const camara = new PerspectiveCamera(68, 1, 0.052, 43);
  const espejoCamara = new PerspectiveCamera(68, 1, 0.052, 43);
  espejoCamara.matrixAutoUpdate = false;
  const manoCamara = new PerspectiveCamera(63, 1, 0.017, 3);
  const sol = new OrthographicCamera(-12, 12, 12, -12, 0.3, 58);
  const pantalla = new OrthographicCamera(-1, 1, 1, -1, 0, 1);

  const sombra = registrar(new WebGLRenderTarget(1536, 1536, { depthBuffer: true }));
  sombra.depthTexture = registrar(new DepthTexture(1536, 1536));
  const principal = registrar(new WebGLRenderTarget(1, 1, { depthBuffer: true }));
  principal.texture.colorSpace = SRGBColorSpace;
  const espejo = registrar(new WebGLRenderTarget(1, 1, { depthBuffer: true }));
  const aire = registrar(new WebGLRenderTarget(1, 1, { depthBuffer: false }));

  const cuadro = registrar(new PlaneGeometry(2, 2));
  const aireMaterial = registrar(new MeshBasicMaterial({ map: principal.texture, depthTest: false, depthWrite: false }));
  const composicion = registrar(
    new MeshBasicMaterial({ map: principal.texture, transparent: true, depthTest: false, depthWrite: false }),
  );
  const escenaAire = new Scene().add(new Mesh(cuadro, aireMaterial));
  const escenaFinal = new Scene().add(new Mesh(cuadro, composicion));

  // The torch in hand, with its flame and sparks, drawn over everything.
  const escenaMano = new Scene();
  const antorcha = malla("antorcha");
  antorcha.rotation.set(-0.15, 0, 0.245);
  const llamaMano = new Sprite(llamaNaranja);
  llamaMano.scale.set(0.24, 0.401, 1);
  const chispasGeo = registrar(new BufferGeometry());
  const chispasPos = new Float32Array(37 * 3);
  chispasGeo.setAttribute("position", new BufferAttribute(chispasPos, 3));
  const chispasMaterial = registrar(
    new PointsMaterial({ size: 0.007 * 4, color: 0xffae36, map: brillo, blending: AdditiveBlending, transparent: true, depthWrite: false }),
  );
  const chispas = new Points(chispasGeo, chispasMaterial);
  const manoLuz = new PointLight(0xffb060, 0, 3, 1);
  escenaMano.add(antorcha, llamaMano, chispas, manoLuz, new AmbientLight(0xffffff, 0.04));

  // Floating dust around the hero's point (not on software renderers).
  const polvoGeo = registrar(new BufferGeometry());
  const polvoPos = new Float32Array(1200 * 3);
  const azarPolvo = aleatorio(1200);
  for (let k = 0; k < polvoPos.length; k += 3) {
    polvoPos[k] = (azarPolvo() - 0.5) * 14;
    polvoPos[k + 1] = azarPolvo() * 4.2;
    polvoPos[k + 2] = (azarPolvo() - 0.5) * 14;
  }
  polvoGeo.setAttribute("position", new BufferAttribute(polvoPos, 3));
  const polvo = new Points(
    polvoGeo,
    registrar(new PointsMaterial({ size: 0.02, color: 0xffe2b0, map: brillo, transparent: true, opacity: 0.55, depthWrite: false, blending: AdditiveBlending })),
  );

  const sala = crearFiguras(malla, registrar(new PlaneGeometry(1, 1).rotateX(-Math.PI / 2)), sombraContacto);
  figuras.add(sala.grupo);
  const escudos = new Map<number, Mesh>();

  // State.
  const obra = obraVacia();
  const enAlcance = new Map<number, number>();
  // the fires with their distance to the camera, sorted in place every frame
  let fuegos: { f: Fuego; d: number }[] = [];
  const colorCielo = new Color();
  const colorNiebla = new Color();
  const colorOscuro = new Color(OSCURO);
  let ultimo: { plano: unknown; pos: number; tema: string; encendidos: number } | null = null;
  let tema = luzDelTema("olimpo");
  let sombraVieja = true;
  let liberado = false;
  let tau = 0;
  let fase = 0;
  let peso = 0;
  let anterior: Vector3 | null = null;
  const resolucion = resolucionInicial();
  let tam = { w: 0, h: 0, bw: 0, bh: 0 };
  const foco = new Vector3();
  const temporal = new Vector3();
  const reflejo = new Matrix4().makeScale(1, -1, 1);

  function reconstruir(estado: Partida): void {
    if (ultimo && ultimo.plano !== estado.plano) sala.vaciar();
    alcance(estado.puntos, estado.pos, 7, enAlcance);
    tema = luzDelTema(estado.tema);
    sombraVieja = true;
    levantarObra(estado, enAlcance, obra);
    poblar(lotes, llamas, obra, piezas, { naranja: llamaNaranja, azul: llamaAzul });
    if (!software && polvo.parent !== decoracion) decoracion.add(polvo);
    fuegos = obra.fuegos.map((f) => ({ f, d: 0 }));
    colorCielo.copy(lineal(tema.cielo));
    colorNiebla.copy(lineal(tema.niebla));
    const pos = estado.puntos.get(estado.pos);
    if (pos) polvo.position.set(LADO * pos.i, 0, LADO * pos.j);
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
    tam = { w, h, bw, bh };
    renderer!.setPixelRatio(1);
    renderer!.setSize(bw, bh, false);
    principal.setSize(bw, bh);
    espejo.setSize(Math.ceil(0.4 * bw), Math.ceil(0.4 * bh));
    aire.setSize(Math.ceil(0.5 * bw), Math.ceil(0.5 * bh));
    for (const [c, base] of [[camara, 68], [espejoCamara, 68], [manoCamara, 63]] as const) {
      c.aspect = w / h;
      c.fov = campoVisual(w, h, base);
      c.updateProjectionMatrix();
    }
    return true;
  }

  function escudosYFiguras(estado: Partida, grupo: SalaFiguras, hora: number): void {
    actualizarFiguras(sala, estado, grupo, enAlcance, camara.position, hora, reducido);
    const puntos = estado.caza?.espadas ?? [];
    const vigentes = new Set(puntos);
    for (const [id, m] of escudos) {
      if (!vigentes.has(id)) {
        figuras.remove(m);
        escudos.delete(id);
      }
    }
    for (const id of vigentes) {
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
    const cerca = fuegos.sort((a, b) => a.d - b.d);
    for (let k = 0; k < luces.length; k++) {
      const luz = luces[k];
      const f = cerca[k]?.f;
      if (!f || !lit) {
        luz.intensity = 0;
        continue;
      }
      luz.position.set(f.x, f.y, f.z);
      luz.color.set(f.fuerza < 0 ? 0x4f86ff : 0xff9a40);
      luz.intensity = Math.abs(f.fuerza) * (0.97 + 0.081 * Math.cos(15 * tau + k));
    }
  }

  function dibujar(estado: Partida, grupo: SalaFiguras, x: number, z: number, yaw: number, pitch: number, dt: number, hora: number, finFlash: boolean): boolean {
    if (fallo || perdido) throw new Error("No se pudo dibujar la piedra");
    if (pendientes > 0 || liberado || !renderer) return false;
    if (!medir()) return false;
    if (!reducido) {
      tau += dt;
      ajustarResolucion(resolucion, dt);
    }
    const lit = estado.luz || estado.previa || estado.omnisciente;
    if (!ultimo || ultimo.plano !== estado.plano || ultimo.pos !== estado.pos || ultimo.tema !== estado.tema || ultimo.encendidos !== estado.encendidos.size) {
      reconstruir(estado);
    }

    // Walking sway from the distance covered since the last frame.
    const g = temporal.set(LADO * x, 0, LADO * z);
    const movido = anterior ? anterior.distanceTo(g) : 0;
    anterior = (anterior ?? new Vector3()).copy(g);
    if (!reducido && movido < 1.5) fase += 2.81 * movido;
    const destinoPeso = !reducido && movido > 0.0001 ? 1 : 0;
    peso += (destinoPeso - peso) * (1 - Math.exp(-15 * dt));
    const a = peso * Math.sin(fase);
    const b = peso * Math.cos(2 * fase);
    camara.position.set(
      g.x + 0.045 * a * Math.cos(yaw),
      ALTURA_OJO + 0.036 * b + 0.007 * Math.sin(1.55 * tau),
      g.z + 0.045 * a * Math.sin(yaw),
    );
    camara.rotation.set(pitch - 0.004 * b, -yaw, 0.009 * a, "YXZ");
    camara.updateMatrixWorld();

    // The torch in hand and its sparks, in camera space.
    antorcha.position.set(0.373 * camara.aspect - 0.014 + 0.022 * a, -0.271 + 0.021 * b + 0.007 * Math.sin(2.42 * tau), -0.975);
    antorcha.rotation.z = 0.235 + 0.036 * a + 0.022 * Math.sin(1.64 * tau);
    const fx = antorcha.position.x - 0.027;
    const fy = antorcha.position.y + 0.153;
    const fz = antorcha.position.z + 0.032;
    llamaMano.position.set(fx, fy + 0.12, fz);
    for (let n = 0; n < 37; n++) {
      const u = (((0.171 * n + tau * (0.66 + 0.31 * Math.sin(n))) % 1) + 1) % 1;
      chispasPos[3 * n] = fx + 0.07 * Math.cos(333 * n) + 0.041 * u * Math.sin(9 * u + n) - 0.068 * u;
      chispasPos[3 * n + 1] = fy - 0.094 + 0.467 * u * u;
      chispasPos[3 * n + 2] = fz + 0.087 * Math.sin(321 * n);
    }
    chispasGeo.getAttribute("position").needsUpdate = true;
    foco.set(fx, fy, fz).applyMatrix4(camara.matrixWorld);

    // Light of the moment.
    const fuerza = claridad(finFlash, estado.potente) * encendido(tau, lit);
    antorchaLuz.position.copy(foco);
    antorchaLuz.intensity = fuerza * 2.4;
    manoLuz.position.set(fx, fy, fz);
    manoLuz.intensity = fuerza * 0.5;
    cielo.color.copy(colorCielo);
    cielo.intensity = lit ? 0.62 : 0.003;
    ambiente.intensity = lit ? 0.07 : 0.0015;
    fog.color.copy(lit ? colorNiebla : colorOscuro);
    repartirFuegos(lit);
    escudosYFiguras(estado, grupo, hora);

    // Shadow map: once per rebuild, only the fixed decoration.
    if (sombraVieja) {
      sol.position.copy(g).addScaledVector(RAYO, 27);
      sol.lookAt(g);
      sol.updateMatrixWorld();
      suelos.visible = llamas.visible = figuras.visible = false;
      escena.overrideMaterial = plano;
      renderer.setRenderTarget(sombra);
      renderer.setClearColor(0xffffff, 1);
      renderer.clear();
      renderer.render(escena, sol);
      escena.overrideMaterial = null;
      suelos.visible = figuras.visible = true;
      sombraVieja = false;
    }
    llamas.visible = lit;
    const extras = lit && resolucion.escala > 0.64 && !software;

    // Mirror: the scene without the floor, seen from below it.
    if (extras) {
      espejoCamara.projectionMatrix.copy(camara.projectionMatrix);
      espejoCamara.projectionMatrixInverse.copy(camara.projectionMatrixInverse);
      espejoCamara.matrix.multiplyMatrices(reflejo, camara.matrixWorld);
      espejoCamara.updateMatrixWorld(true);
      suelos.visible = false;
      renderer.setRenderTarget(espejo);
      renderer.setClearColor(lit ? tema.fondo : OSCURO, 0);
      renderer.clear();
      renderer.render(escena, espejoCamara);
      suelos.visible = true;
    }

    // Main pass, then the air pass, then the picture on the screen.
    renderer.setRenderTarget(principal);
    renderer.setClearColor(lit ? tema.fondo : OSCURO, 0);
    renderer.clear();
    renderer.render(escena, camara);
    if (extras) {
      renderer.setRenderTarget(aire);
      renderer.clear();
      renderer.render(escenaAire, pantalla);
    }
    renderer.setRenderTarget(null);
    renderer.setClearColor(lit ? tema.fondo : OSCURO, 1);
    renderer.clear();
    renderer.render(escenaFinal, pantalla);

    if (lit) {
      renderer.clearDepth();
      renderer.render(escenaMano, manoCamara);
    }
    return true;
  }

  function liberar(): void {
    if (liberado) return;
    liberado = true;
    lienzo.removeEventListener("webglcontextlost", alPerder);
    for (const r of registro) r.dispose();
    registro.length = 0;
    modelos.clear();
    renderer!.dispose();
    renderer!.forceContextLoss();
  }

  return { dibujar, liberar };
}
