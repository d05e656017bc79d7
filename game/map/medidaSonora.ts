// Measures of a rendered effect, used to listen by numbers: how long, how
// loud at its peak and on average, where its energy sits, how it ends.

export interface Medida {
  segundos: number;
  pico: number;
  rms: number;
  /** peak over RMS in dB: a lone click is very high, a flat hiss very low */
  cresta: number;
  /** spectral centroid, weighted by energy over the whole effect, Hz */
  brillo: number;
  /** spectral flatness 0–1: white noise is near 0.56 per frame, a tone near 0 */
  llanura: number;
  /** time of the loudest 5 ms, s */
  cumbre: number;
  /** RMS of the last 10 ms relative to the whole */
  cola: number;
  /** the loudest 5 ms window's share of the total energy */
  golpe: number;
}

// In-place radix-2 transform; `re` and `im` have a power-of-two length.
function transformar(re: Float64Array, im: Float64Array): void {
  const n = re.length;
  for (let i = 1, j = 0; i < n; i++) {
    let bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) {
      [re[i], re[j]] = [re[j]!, re[i]!];
      [im[i], im[j]] = [im[j]!, im[i]!];
    }
  }
  for (let largo = 2; largo <= n; largo <<= 1) {
    const angulo = (-2 * Math.PI) / largo;
    for (let i = 0; i < n; i += largo) {
      for (let k = 0; k < largo / 2; k++) {
        const c = Math.cos(angulo * k);
        const s = Math.sin(angulo * k);
        const a = i + k;
        const b = a + largo / 2;
        const xr = re[b]! * c - im[b]! * s;
        const xi = re[b]! * s + im[b]! * c;
        re[b] = re[a]! - xr;
        im[b] = im[a]! - xi;
        re[a]! += xr;
        im[a]! += xi;
      }
    }
  }
}

/** Energy-weighted spectral centroid and mean flatness over 2048-sample frames. */
function espectro(muestras: Float32Array, hz: number): { brillo: number; llanura: number } {
  const n = 2048;
  const re = new Float64Array(n);
  const im = new Float64Array(n);
  let energia = 0;
  let momento = 0;
  let llanura = 0;
  let pesos = 0;
  for (let inicio = 0; inicio < muestras.length; inicio += n / 2) {
    for (let i = 0; i < n; i++) {
      const v = muestras[inicio + i] ?? 0;
      re[i] = v * (0.5 - 0.5 * Math.cos((2 * Math.PI * i) / (n - 1)));
      im[i] = 0;
    }
    transformar(re, im);
    let e = 0;
    let m = 0;
    let logaritmos = 0;
    for (let k = 1; k < n / 2; k++) {
      const p = re[k]! * re[k]! + im[k]! * im[k]!;
      e += p;
      m += p * ((k * hz) / n);
      logaritmos += Math.log(p + 1e-20);
    }
    if (e <= 0) continue;
    energia += e;
    momento += m;
    llanura += e * (Math.exp(logaritmos / (n / 2 - 1)) / (e / (n / 2 - 1)));
    pesos += e;
  }
  return { brillo: energia > 0 ? momento / energia : 0, llanura: pesos > 0 ? llanura / pesos : 0 };
}

function rms(muestras: Float32Array, desde: number, hasta: number): number {
  let suma = 0;
  for (let i = desde; i < hasta; i++) suma += muestras[i]! * muestras[i]!;
  return hasta > desde ? Math.sqrt(suma / (hasta - desde)) : 0;
}

export function medir(muestras: Float32Array, hz: number): Medida {
  let pico = 0;
  for (const v of muestras) pico = Math.max(pico, Math.abs(v));
  const total = rms(muestras, 0, muestras.length);
  const ventana = Math.max(1, Math.round(0.005 * hz));
  let energia = 0;
  let mayor = 0;
  let cumbre = 0;
  for (let i = 0; i + ventana <= muestras.length; i += ventana) {
    const e = rms(muestras, i, i + ventana) ** 2 * ventana;
    energia += e;
    if (e > mayor) [mayor, cumbre] = [e, i / hz];
  }
  const final = Math.max(0, muestras.length - Math.round(0.01 * hz));
  return {
    segundos: muestras.length / hz,
    pico,
    rms: total,
    cresta: total > 0 ? 20 * Math.log10(pico / total) : 0,
    ...espectro(muestras, hz),
    cumbre,
    cola: total > 0 ? rms(muestras, final, muestras.length) / total : 0,
    golpe: energia > 0 ? mayor / energia : 0,
  };
}

/** A 16-bit mono WAV file of the samples. */
export function wav(muestras: Float32Array, hz: number): Uint8Array {
  const datos = muestras.length * 2;
  const salida = new DataView(new ArrayBuffer(44 + datos));
  const texto = (en: number, s: string) => [...s].forEach((c, i) => salida.setUint8(en + i, c.charCodeAt(0)));
  texto(0, "RIFF");
  salida.setUint32(4, 36 + datos, true);
  texto(8, "WAVE");
  texto(12, "fmt ");
  salida.setUint32(16, 16, true);
  salida.setUint16(20, 1, true);
  salida.setUint16(22, 1, true);
  salida.setUint32(24, hz, true);
  salida.setUint32(28, hz * 2, true);
  salida.setUint16(32, 2, true);
  salida.setUint16(34, 16, true);
  texto(36, "data");
  salida.setUint32(40, datos, true);
  for (let i = 0; i < muestras.length; i++) {
    const v = Math.max(-1, Math.min(1, muestras[i]!));
    salida.setInt16(44 + 2 * i, Math.round(v * 32767), true);
  }
  return new Uint8Array(salida.buffer);
}
