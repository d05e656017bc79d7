// Renders every effect at 48 kHz into build/sonidos/*.wav and prints its
// levels (what a listener would notice) and the time to synthesise it once,
// which the player waits for on the effect's first use.
import { mkdirSync, writeFileSync } from "node:fs";
import { aleatorio } from "../game/maze";
import { medir, wav } from "../game/map/medidaSonora";
import { sintetizar } from "../game/map/sintesis";
import { nombresDeSonidos } from "../game/map/sonidosTabla";

const hz = 48000;
const carpeta = "build/sonidos";
mkdirSync(carpeta, { recursive: true });
const db = (v: number) => (v > 0 ? (20 * Math.log10(v)).toFixed(1) : "-inf");
console.log("effect      length   peak  peak dBFS  RMS dBFS  crest dB  centroid  flatness  loudest at  loudest 5 ms  last 10 ms  synth ms");
let total = 0;
for (const nombre of nombresDeSonidos) {
  const inicio = performance.now();
  const muestras = sintetizar(nombre, hz, aleatorio(2026))!;
  const ms = performance.now() - inicio;
  total += ms;
  writeFileSync(`${carpeta}/${nombre}.wav`, wav(muestras, hz));
  const m = medir(muestras, hz);
  console.log(
    [
      nombre.padEnd(9),
      `${m.segundos.toFixed(3)} s`.padStart(8),
      m.pico.toFixed(3).padStart(6),
      db(m.pico).padStart(9),
      db(m.rms).padStart(9),
      m.cresta.toFixed(1).padStart(9),
      `${m.brillo.toFixed(0)} Hz`.padStart(9),
      m.llanura.toFixed(3).padStart(9),
      `${(m.cumbre * 1000).toFixed(0)} ms`.padStart(11),
      `${(100 * m.golpe).toFixed(1)} %`.padStart(13),
      db(m.cola).padStart(11),
      ms.toFixed(2).padStart(9),
    ].join(" "),
  );
}
console.log(`all 21 effects synthesised in ${total.toFixed(1)} ms; WAV files in ${carpeta}/`);

// The same first-use cost in chromium, where the game pays it: each effect
// made once in a fresh page (cold) and then again (warm).
process.env.VARNOTH_DOCUMENTO ??= "build/documento/index.html";
const { abrirNavegador, guionDePrueba, servirDocumento } = await import("../tests/navegador/apoyo");
const guion = await guionDePrueba(`
  import { sintetizar } from "./game/map/sintesis";
  import { nombresDeSonidos } from "./game/map/sonidosTabla";
  Object.assign(window, { sintetizar, nombresDeSonidos });`);
const sitio = await servirDocumento(Buffer.from(`<!doctype html><script>${guion}</script>`));
const navegador = await abrirNavegador();
try {
  const pagina = await navegador.newPage();
  await pagina.goto(sitio.url);
  const tiempos: [string, number, number][] = await pagina.evaluate(() => {
    const w = window as any;
    const medir = (n: string) => {
      const t = performance.now();
      w.sintetizar(n, 48000, Math.random);
      return performance.now() - t;
    };
    return w.nombresDeSonidos.map((n: string) => [n, medir(n), medir(n)]);
  });
  const lentos = [...tiempos].sort((a, b) => b[1] - a[1]).slice(0, 5);
  console.log("chromium, 48 kHz, first use (cold) / again (warm), the five slowest:");
  for (const [n, frio, tibio] of lentos) console.log(`  ${n.padEnd(9)} ${frio.toFixed(1).padStart(6)} ms / ${tibio.toFixed(1).padStart(6)} ms`);
  console.log(`  all 21 cold: ${tiempos.reduce((s, t) => s + t[1], 0).toFixed(1)} ms`);
} finally {
  await navegador.close();
  await sitio.cerrar();
}

// In the game: the first play of the longest effects right after the first
// gesture, and 1.5 s later, once the idle moments have made them ahead.
const { abrirJuegoConModulos } = await import("../tests/navegador/juego-con-modulos");
console.log("in the game, first play of each effect (ms spent in emitir):");
for (const espera of [0, 1500]) {
  const juego = await abrirJuegoConModulos();
  try {
    await juego.pagina.keyboard.press("Shift");
    await juego.pagina.waitForTimeout(espera);
    const tiempos: string[] = await juego.pagina.evaluate(() =>
      ["altar", "olimpo", "escudo", "trueno"].map((n) => {
        const t = performance.now();
        (window as any).mapa.sonidos.emitir(n);
        return `${n} ${(performance.now() - t).toFixed(1)}`;
      }),
    );
    console.log(`  ${String(espera).padStart(4)} ms after the first gesture: ${tiempos.join(", ")}`);
  } finally {
    await juego.cerrar();
  }
}
