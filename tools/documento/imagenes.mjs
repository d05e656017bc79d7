// Pictures embedded in the document as data: URLs. A picture whose WebP is
// not (yet) in assets/ gets a plain stand-in of the same size, made here and
// never written to assets/.
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";

export const paisajes = ["olimpo", "bosqueArtemisa", "hades"];
const tamanoPaisaje = [1672, 941];
const tonos = { olimpo: "#6c7a8c", bosqueArtemisa: "#3e5a3a", hades: "#4a2a26" };

function sustituto(nombre, [ancho, alto]) {
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${ancho}" height="${alto}">` +
    `<rect width="100%" height="100%" fill="${tonos[nombre] ?? "#777"}"/></svg>`;
  return `data:image/svg+xml;base64,${Buffer.from(svg).toString("base64")}`;
}

export function imagenesDelDocumento(carpeta, extra = []) {
  const resultado = {};
  for (const nombre of [...paisajes, ...extra]) {
    const archivo = join(carpeta, `${nombre}.webp`);
    resultado[nombre] = existsSync(archivo)
      ? `data:image/webp;base64,${readFileSync(archivo).toString("base64")}`
      : sustituto(nombre, tamanoPaisaje);
  }
  return resultado;
}
