// What the composite pass's edge blending costs where the post effects are
// skipped (chromium's software renderer): a real walk-view picture, drawn
// through the composite with the blending and through the same program with
// its edge step taken out, alternating, at the two buffer sizes the walk view
// uses at 1240 × 698 in software (dynamic scale 1 and 0.58), next to the
// reference of bench/paseo.bench.ts (three full-screen textured layers), in
// whose units that bench gives the whole frame.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { fragmentoComposicion } from "../game/ruinas/laberinto3d/pasadas.glsl";
import { cargaDelEquipo } from "./carga";

const raiz = process.cwd();
const { abrirNavegador, conGuion, guionDePrueba, servirDocumento } = await import("../tests/navegador/apoyo");

// the reference: the same program without its edge step (the block that reads the four diagonal taps)
const inicio = fragmentoComposicion.indexOf("  if (c.a >= 0.01) {");
const fin = fragmentoComposicion.indexOf("  if (efectos > 0.5) {\n    vec2 pa");
if (inicio < 0 || fin < inicio) throw new Error("la composición cambió: este banco ya no sabe quitarle el suavizado");
const sinBordes = fragmentoComposicion.slice(0, inicio) + fragmentoComposicion.slice(fin);

console.log(cargaDelEquipo());
const guion = await guionDePrueba(`
  import { Mesh, MeshBasicMaterial, OrthographicCamera, PlaneGeometry, Scene, DataTexture, RGBAFormat, LinearFilter, WebGLRenderer } from "three";
  import { crearPaseo } from "./game/ruinas/laberinto3d";
  import { crearComunes, materialComposicion } from "./game/ruinas/laberinto3d/programas";
  import { leerMaterialesPOV } from "./game/ruinas/paseo/materiales";
  import { Partida } from "./game/maze";
  window.medir = async (sinBordes, tamanos, vueltas) => {
    const filas = [];
    for (const [w, h] of tamanos) {
      // a walk-view picture at this size, from the engine itself, looking down an open corridor
      const vista = document.createElement("canvas");
      vista.style.cssText = "position:fixed;left:0;top:0;width:" + w + "px;height:" + h + "px";
      document.body.append(vista);
      const motor = crearPaseo(vista, leerMaterialesPOV(), true);
      const p = new Partida();
      const a = p.puntos.get(p.pos);
      const lados = [[0, -1], [1, 0], [0, 1], [-1, 0]];
      const k = Math.max(0, lados.findIndex(([dx, dy]) => p.plano[a.j + dy][a.i + dx] === "."));
      while (!motor.dibujar(p, { enSala: () => false }, a.i, a.j, (k * Math.PI) / 2, 0, 0.016, 0, false)) await new Promise((r) => setTimeout(r, 50));
      const gv = vista.getContext("webgl2");
      const bw = gv.drawingBufferWidth, bh = gv.drawingBufferHeight;
      const datos = new Uint8Array(4 * bw * bh);
      gv.readPixels(0, 0, bw, bh, gv.RGBA, gv.UNSIGNED_BYTE, datos);
      motor.liberar();
      vista.remove();
      const imagen = new DataTexture(datos, bw, bh, RGBAFormat);
      imagen.minFilter = imagen.magFilter = LinearFilter;
      imagen.needsUpdate = true;

      const lienzo = document.createElement("canvas");
      document.body.append(lienzo);
      const r = new WebGLRenderer({ canvas: lienzo, antialias: false, alpha: true });
      r.setPixelRatio(1);
      r.setSize(bw, bh, false);
      const comunes = crearComunes({} as never);
      comunes.escena.value = imagen;
      comunes.tam.value.set(bw, bh);
      comunes.revelar.value = 1;
      comunes.cielo.value.set(0.185, 0.359, 0.55);
      const con = materialComposicion(comunes);
      const sin = materialComposicion(comunes);
      sin.fragmentShader = sinBordes;
      const cuadro = new Mesh(new PlaneGeometry(2, 2), con);
      cuadro.frustumCulled = false;
      const escena = new Scene().add(cuadro);
      // the walk-view bench's reference: three full-screen textured layers
      const capas = new Scene();
      for (let n = 0; n < 3; n++) {
        const capa = new Mesh(new PlaneGeometry(2, 2), new MeshBasicMaterial({ map: imagen, transparent: n > 0, opacity: 0.5 }));
        capa.frustumCulled = false;
        capas.add(capa);
      }
      const camara = new OrthographicCamera(-1, 1, 1, -1, 0, 1);
      const gl = r.getContext();
      const uno = new Uint8Array(4);
      const tiempos = { con: [], sin: [], ref: [] };
      for (let v = 0; v < vueltas; v++) {
        for (const [nombre, m] of [["con", con], ["sin", sin], ["ref", null]]) {
          if (m) cuadro.material = m;
          for (let n = 0; n < 10; n++) {
            const antes = performance.now();
            r.render(m ? escena : capas, camara);
            gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, uno);
            // the first rounds compile and warm up
            if (v > 0) tiempos[nombre].push(performance.now() - antes);
          }
        }
      }
      const mediana = (t) => [...t].sort((x, y) => x - y)[Math.floor(t.length / 2)];
      filas.push({ buffer: bw + " × " + bh, con: mediana(tiempos.con), sin: mediana(tiempos.sin), ref: mediana(tiempos.ref) });
      r.dispose();
      r.forceContextLoss();
      lienzo.remove();
    }
    return filas;
  };
`);
const html = conGuion(readFileSync(join(raiz, "build", "documento", "index.html"), "utf8"), guion);
const sitio = await servirDocumento(Buffer.from(html));
const navegador = await abrirNavegador();
try {
  const pagina = await (await navegador.newContext({ viewport: { width: 1240, height: 698 } })).newPage();
  pagina.setDefaultTimeout(180_000);
  await pagina.goto(sitio.url);
  // CSS sizes whose software buffers are the walk view's at scale 1 and 0.58
  const tamanos = [
    [1240, 698],
    [454, 256],
  ];
  const filas: { buffer: string; con: number; sin: number; ref: number }[] = await pagina.evaluate(
    ({ s, t }) => (window as unknown as { medir(s: string, t: number[][], v: number): Promise<never> }).medir(s, t, 13),
    { s: sinBordes, t: tamanos },
  );
  for (const f of filas)
    console.log(
      `composición en software, búfer ${f.buffer}: con el suavizado de bordes ${f.con.toFixed(2)} ms, sin él ${f.sin.toFixed(2)} ms (+${(f.con - f.sin).toFixed(2)} ms); ` +
        `referencia (3 capas texturadas) ${f.ref.toFixed(2)} ms: el suavizado cuesta ${((f.con - f.sin) / f.ref).toFixed(2)} referencias (el fotograma entero, ~13 en bench/paseo)`,
    );
} finally {
  await navegador.close();
  await sitio.cerrar();
}
