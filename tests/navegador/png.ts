// Reads a screenshot's pixels in Node: the 8-bit RGB or RGBA PNG files the
// browser writes, without interlacing. Tests measure colours on the result
// instead of handing the picture back to the page to decode.
import { inflateSync } from "node:zlib";

export interface Pixeles {
  ancho: number;
  alto: number;
  /** RGBA, row after row. */
  datos: Uint8Array;
}

function paeth(a: number, b: number, c: number): number {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

export function pixelesDePng(png: Buffer): Pixeles {
  let ancho = 0;
  let alto = 0;
  let canales = 0;
  const partes: Buffer[] = [];
  for (let i = 8; i < png.length;) {
    const largo = png.readUInt32BE(i);
    const nombre = png.toString("ascii", i + 4, i + 8);
    if (nombre === "IHDR") {
      ancho = png.readUInt32BE(i + 8);
      alto = png.readUInt32BE(i + 12);
      const [bits, tipo, entrelazado] = [png[i + 16], png[i + 17], png[i + 20]];
      if (bits !== 8 || (tipo !== 2 && tipo !== 6) || entrelazado !== 0) throw new Error(`PNG no admitido: ${bits} bits, tipo ${tipo}`);
      canales = tipo === 6 ? 4 : 3;
    }
    if (nombre === "IDAT") partes.push(png.subarray(i + 8, i + 8 + largo));
    i += 12 + largo;
  }
  const crudo = inflateSync(Buffer.concat(partes));
  const paso = ancho * canales;
  const filas = new Uint8Array(paso * alto);
  for (let y = 0; y < alto; y++) {
    const filtro = crudo[y * (paso + 1)]!;
    const origen = y * (paso + 1) + 1;
    for (let x = 0; x < paso; x++) {
      const a = x >= canales ? filas[y * paso + x - canales]! : 0;
      const b = y > 0 ? filas[(y - 1) * paso + x]! : 0;
      const c = x >= canales && y > 0 ? filas[(y - 1) * paso + x - canales]! : 0;
      const v = crudo[origen + x]!;
      const prediccion = filtro === 1 ? a : filtro === 2 ? b : filtro === 3 ? (a + b) >> 1 : filtro === 4 ? paeth(a, b, c) : 0;
      filas[y * paso + x] = (v + prediccion) & 255;
    }
  }
  if (canales === 4) return { ancho, alto, datos: filas };
  const datos = new Uint8Array(ancho * alto * 4);
  for (let k = 0, j = 0; k < filas.length; k += 3, j += 4) {
    datos[j] = filas[k]!;
    datos[j + 1] = filas[k + 1]!;
    datos[j + 2] = filas[k + 2]!;
    datos[j + 3] = 255;
  }
  return { ancho, alto, datos };
}

/** The RGB colour of one pixel. */
export function colorEn(p: Pixeles, x: number, y: number): number[] {
  const i = (y * p.ancho + x) * 4;
  return [p.datos[i]!, p.datos[i + 1]!, p.datos[i + 2]!];
}
