// The data file that the game and the art tool share, as the game reads it.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { fuegos } from "../map/llamas";
import { altares, columnaX, filasY, lamina, pasillos } from ".";

const archivo = JSON.parse(readFileSync(join(__dirname, "lamina.json"), "utf8"));

describe("shared classic data", () => {
  it("the game's torches, altars, corridor table and rows are the file's", () => {
    expect(fuegos.map(({ x, y }) => [x, y])).toEqual(archivo.fuegos);
    expect(altares).toEqual(archivo.altares.map(([i, j]: number[]) => 31 * j + i));
    expect(pasillos).toEqual(archivo.pasillos);
    expect(filasY).toEqual(archivo.filasY);
    expect(lamina.estanque).toEqual(archivo.rectangulos.estanque);
  });

  it("the listed columns follow the written rule, 100 + 49.06·i rounded half up", () => {
    const regla = (i: number) => Math.floor((10000 + 4906 * i + 50) / 100);
    expect(archivo.columnasX).toHaveLength(31);
    archivo.columnasX.forEach((x: number, i: number) => expect([i, x]).toEqual([i, regla(i)]));
    expect(columnaX(25)).toBe(1327);
    expect(columnaX(31)).toBe(regla(31));
  });

  it("rows go down and every copied rectangle lies inside the 1672 × 941 picture", () => {
    for (let j = 1; j < filasY.length; j++) expect(filasY[j]).toBeGreaterThan(filasY[j - 1]);
    for (const [nombre, r] of Object.entries(archivo.rectangulos) as [string, { x: number; y: number; ancho: number; alto: number }][]) {
      expect([nombre, r.x >= 0 && r.y >= 0 && r.x + r.ancho <= 1672 && r.y + r.alto <= 941]).toEqual([nombre, true]);
    }
  });
});
