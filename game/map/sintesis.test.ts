// The synthesised effects measured as a listener would meet them.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, test } from "vitest";
import { aleatorio } from "../maze";
import { medir, wav } from "./medidaSonora";
import { sintetizar } from "./sintesis";
import { llano, metalico, rafaga } from "./sintesisAire";
import { nombresDeSonidos, velocidadDeReproduccion } from "./sonidosTabla";

// Buffer length in seconds: the end of the last layer, or the floor that
// leaves room for the shield's and the altar's extra layers.
const duraciones: Record<string, number> = {
  paso: 0.123,
  abrir: 0.342,
  cerrar: 0.21,
  flash: 0.724,
  escudo: 0.7,
  altar: 1.28,
  cristal: 0.74,
  victoria: 1.13,
  olimpo: 2.05,
  rugido: 1.09,
  pisada: 0.28,
  corte: 0.69,
  girar: 0.36,
  choque: 0.67,
  metal: 0.35,
  filo: 0.2,
  golpe: 0.22,
  rotura: 0.38,
  derrumbe: 1.1,
  trueno: 1.68,
  boton: 0.07,
};
const normalizados = new Set(["escudo", "altar", "olimpo"]);
const frecuencias = [44100, 48000];
const semillas = [1, 77, 2026];

function rmsDe(m: Float32Array, desde: number, hasta: number): number {
  let s = 0;
  for (let i = desde; i < hasta; i++) s += m[i]! * m[i]!;
  return Math.sqrt(s / Math.max(1, hasta - desde));
}

/** Magnitude of one frequency over the first `n` samples (a single DFT bin). */
function intensidad(m: Float32Array, hz: number, f: number, n: number): number {
  let re = 0;
  let im = 0;
  for (let i = 0; i < n; i++) {
    re += m[i]! * Math.cos((2 * Math.PI * f * i) / hz);
    im += m[i]! * Math.sin((2 * Math.PI * f * i) / hz);
  }
  return Math.hypot(re, im);
}

describe("every effect", () => {
  test("the table names the 21 effects", () => {
    expect([...nombresDeSonidos].sort()).toEqual(Object.keys(duraciones).sort());
  });

  test.each(nombresDeSonidos.flatMap((nombre) => frecuencias.map((hz) => ({ nombre, hz }))))(
    "$nombre at $hz Hz: its length, audible, never clipping, ending in silence",
    ({ nombre, hz }) => {
      for (const semilla of semillas) {
        const m = sintetizar(nombre, hz, aleatorio(semilla))!;
        expect(m.length).toBe(Math.ceil(hz * duraciones[nombre]! - 1e-7));
        const medida = medir(m, hz);
        expect(medida.pico).toBeLessThanOrEqual(normalizados.has(nombre) ? 0.86 + 1e-6 : 1);
        expect(medida.pico).toBeGreaterThan(0.08);
        expect(medida.rms).toBeGreaterThan(0.01);
        // the last 2 ms are at least 30 dB under the effect's level, and the very end is silent
        const final = m.length - Math.round(0.002 * hz);
        expect(rmsDe(m, final, m.length)).toBeLessThan(0.03 * medida.rms);
        expect(Math.abs(m[m.length - 1]!)).toBeLessThan(2e-3);
        // the first sample starts from silence: no click at the onset
        expect(Math.abs(m[0]!)).toBeLessThan(1e-3);
      }
    },
  );
});

describe("noise and variants", () => {
  test("the same draws give the same samples; other draws another take of the same sound", () => {
    for (const nombre of ["paso", "altar", "escudo", "trueno"]) {
      const a = sintetizar(nombre, 48000, aleatorio(5))!;
      const b = sintetizar(nombre, 48000, aleatorio(5))!;
      const c = sintetizar(nombre, 48000, aleatorio(6))!;
      expect(b).toEqual(a);
      expect(c).not.toEqual(a);
      const [ra, rc] = [medir(a, 48000).rms, medir(c, 48000).rms];
      expect(Math.abs(20 * Math.log10(rc / ra))).toBeLessThan(2);
    }
  });

  test("an unknown name or a rate of zero gives nothing", () => {
    expect(sintetizar("campana", 48000, Math.random)).toBeNull();
    expect(sintetizar("paso", 0, Math.random)).toBeNull();
  });

  test("the shield rings at its bronze partial, which the noise alone does not", () => {
    const hz = 48000;
    const n = Math.round(0.25 * hz);
    const m = sintetizar("escudo", hz, aleatorio(3))!;
    const tono = intensidad(m, hz, 973, n);
    const vecinos = [760, 820, 880, 1060, 1120, 1180].map((f) => intensidad(m, hz, f, n));
    expect(tono).toBeGreaterThan(4 * Math.max(...vecinos));
  });
});

describe("the gust", () => {
  /** The strongest frequency, in 20 Hz steps, of a stretch of samples. */
  function dominante(m: Float32Array, hz: number, desde: number, hasta: number): number {
    const tramo = m.slice(Math.round(desde * hz), Math.round(hasta * hz));
    let mejor = 0;
    let frecuencia = 0;
    for (let f = 100; f <= 6000; f += 20) {
      const v = intensidad(tramo, hz, f, tramo.length);
      if (v > mejor) [mejor, frecuencia] = [v, f];
    }
    return frecuencia;
  }

  test.each([
    { nombre: "plain", aire: llano, temprano: [0.05, 0.13], tarde: [0.7, 0.78] },
    { nombre: "metallic", aire: metalico, temprano: [0.03, 0.07], tarde: [0.3, 0.34] },
  ])("the $nombre gust rises: its strongest band climbs to about 3 to 4 times where it began", ({ aire, temprano, tarde }) => {
    const hz = 24000;
    for (const semilla of semillas) {
      const m = new Float32Array(hz);
      rafaga(m, hz, aleatorio(semilla), aire);
      const inicio = aire.inicio;
      const antes = dominante(m, hz, inicio + temprano[0]!, inicio + temprano[1]!);
      const despues = dominante(m, hz, inicio + tarde[0]!, inicio + tarde[1]!);
      expect(despues / antes).toBeGreaterThan(2.2);
      expect(despues / antes).toBeLessThan(5);
      // nothing before it starts or after it ends
      expect(m.slice(0, Math.floor(inicio * hz)).every((v) => v === 0)).toBe(true);
      expect(m.slice(Math.ceil((inicio + aire.duracion) * hz) + 1).every((v) => v === 0)).toBe(true);
    }
  });
});

describe("playback rate", () => {
  const casos = [
    { nombre: "paso", bajo: 0.86, alto: 1.13 },
    { nombre: "filo", bajo: 0.86, alto: 1.13 },
    { nombre: "golpe", bajo: 0.86, alto: 1.13 },
    { nombre: "rotura", bajo: 0.86, alto: 1.13 },
    { nombre: "pisada", bajo: 1, alto: 1 },
    { nombre: "olimpo", bajo: 1, alto: 1 },
    { nombre: "boton", bajo: 1, alto: 1 },
  ];
  test.each(casos)("$nombre plays between $bajo and $alto", ({ nombre, bajo, alto }) => {
    expect(velocidadDeReproduccion(nombre, () => 0)).toBeCloseTo(bajo, 10);
    expect(velocidadDeReproduccion(nombre, () => 1)).toBeCloseTo(alto, 10);
    const azar = aleatorio(4);
    const tomas = Array.from({ length: 50 }, () => velocidadDeReproduccion(nombre, azar));
    expect(new Set(tomas).size).toBe(bajo === alto ? 1 : 50);
  });
});

test("every effect renders to a 16-bit mono WAV file (build/sonidos, to listen to)", () => {
  const carpeta = join(__dirname, "..", "..", "build", "sonidos");
  mkdirSync(carpeta, { recursive: true });
  for (const nombre of nombresDeSonidos) {
    const m = sintetizar(nombre, 48000, aleatorio(2026))!;
    const archivo = wav(m, 48000);
    const d = new DataView(archivo.buffer);
    expect(String.fromCharCode(...archivo.slice(0, 4))).toBe("RIFF");
    expect(d.getUint32(4, true)).toBe(archivo.length - 8);
    expect([d.getUint16(22, true), d.getUint32(24, true), d.getUint16(34, true)]).toEqual([1, 48000, 16]);
    expect(d.getUint32(40, true)).toBe(2 * m.length);
    // the loudest sample survives the conversion
    const pico = m.reduce((a, v) => (Math.abs(v) > Math.abs(a) ? v : a), 0);
    const i = m.indexOf(pico);
    expect(d.getInt16(44 + 2 * i, true)).toBe(Math.round(pico * 32767));
    writeFileSync(join(carpeta, `${nombre}.wav`), archivo);
  }
});
