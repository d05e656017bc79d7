// Pictures embedded in the document as data: URLs. A picture whose WebP is
// not (yet) in assets/ gets a plain stand-in of the same size, made here and
// never written to assets/.
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";

export const paisajes = ["olimpo", "bosqueArtemisa", "hades"];
const tamanoPaisaje = [1672, 941];
const tonos = { olimpo: "#6c7a8c", bosqueArtemisa: "#3e5a3a", hades: "#4a2a26" };
// The first-person textures with their sizes; normal maps stand in as flat.
export const texturasPOV = {
  pared: [1536, 1536],
  relieve: [1536, 1536],
  altura: [768, 768],
  piso: [1536, 1536],
  losas: [1536, 1536],
  hendidura: [768, 768],
  caliza: [1024, 1024],
  grano: [1024, 1024],
  musgo: [768, 768],
};
const tonosTextura = { relieve: "#8080ff", losas: "#8080ff", grano: "#8080ff", altura: "#808080", hendidura: "#808080" };

function sustituto(nombre, [ancho, alto]) {
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${ancho}" height="${alto}">` +
    `<rect width="100%" height="100%" fill="${tonos[nombre] ?? tonosTextura[nombre] ?? "#777"}"/></svg>`;
  return `data:image/svg+xml;base64,${Buffer.from(svg).toString("base64")}`;
}

export function imagenesDelDocumento(carpeta, extra = []) {
  const resultado = {};
  for (const nombre of [...paisajes, ...Object.keys(texturasPOV), ...extra]) {
    const archivo = join(carpeta, `${nombre}.webp`);
    resultado[nombre] = existsSync(archivo)
      ? `data:image/webp;base64,${readFileSync(archivo).toString("base64")}`
      : sustituto(nombre, texturasPOV[nombre] ?? tamanoPaisaje);
  }
  return resultado;
}
