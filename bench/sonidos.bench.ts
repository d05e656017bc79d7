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
