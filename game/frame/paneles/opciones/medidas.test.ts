import { describe, expect, test } from "vitest";
import { decidir, medirCampos, rotuloListo, tamanoDe, type Actual, type Campos } from "./medidas";

const actual: Actual = { filas: 9, columnas: 15, opciones: { minotauros: 1, altares: 4, espadas: 1 } };
const base: Campos = { filas: "9", columnas: "15", minotauros: "1", altares: "4", escudos: "1" };

describe("custom size and amounts", () => {
  test.each([
    ["rows 4", { filas: "4" }],
    ["rows 31", { filas: "31" }],
    ["rows 7.5", { filas: "7.5" }],
    ["rows empty", { filas: "" }],
    ["columns 51", { columnas: "51" }],
    ["columns 4", { columnas: "4" }],
    ["7 minotaurs", { minotauros: "7" }],
    ["-1 minotaurs", { minotauros: "-1" }],
    ["0 altars", { altares: "0" }],
    ["11 altars", { altares: "11" }],
    ["9 shields", { escudos: "9" }],
    ["1.5 shields", { escudos: "1.5" }],
    ["empty amount", { altares: " " }],
  ])("%s is refused", (_nombre, cambio) => {
    expect(medirCampos({ ...base, ...cambio }, actual)).toBeNull();
  });

  test("the edges of every range are accepted", () => {
    for (const campos of [
      { filas: "5", columnas: "5", minotauros: "0", altares: "1", escudos: "0" },
      { filas: "30", columnas: "50", minotauros: "6", altares: "10", escudos: "8" },
    ]) {
      expect(medirCampos(campos, actual)).not.toBeNull();
    }
  });

  test("the measures read, shields under their stored key, and whether an amount changed", () => {
    expect(medirCampos({ ...base, filas: "8", columnas: "12" }, actual)).toEqual({
      filas: 8,
      columnas: 12,
      opciones: { minotauros: 1, altares: 4, espadas: 1 },
      cambios: false,
    });
    expect(medirCampos({ ...base, escudos: "3" }, actual)).toMatchObject({ opciones: { espadas: 3 }, cambios: true });
  });
});

test("named sizes by rows and columns", () => {
  expect(tamanoDe(7, 11)).toBe("pequeno");
  expect(tamanoDe(9, 15)).toBe("mediano");
  expect(tamanoDe(13, 21)).toBe("grande");
  expect(tamanoDe(8, 12)).toBe("propio");
  expect(tamanoDe(11, 7)).toBe("propio");
});

describe("what Listo and Laberinto al azar do", () => {
  const medir = (c: Partial<Campos>) => medirCampos({ ...base, ...c }, actual);

  test.each([
    { nombre: "nothing changed closes", campos: {}, azar: false, decision: { tipo: "cerrar" }, rotulo: "Listo" },
    {
      nombre: "another amount asks about the game",
      campos: { minotauros: "2" },
      azar: false,
      decision: { tipo: "confirmar", modo: "cantidad" },
      rotulo: "Crear laberinto",
    },
    {
      nombre: "another size asks about the size",
      campos: { filas: "8", columnas: "12" },
      azar: false,
      decision: { tipo: "confirmar", modo: "tamano" },
      rotulo: "Crear laberinto",
    },
    {
      nombre: "size and amount: the size wins",
      campos: { filas: "8", altares: "2" },
      azar: false,
      decision: { tipo: "confirmar", modo: "tamano" },
      rotulo: "Crear laberinto",
    },
    { nombre: "the dice asks for a random maze", campos: {}, azar: true, decision: { tipo: "confirmar", modo: "azar" }, rotulo: "Listo" },
    { nombre: "invalid does nothing", campos: { filas: "4" }, azar: false, decision: { tipo: "nada" }, rotulo: "Listo" },
    { nombre: "invalid does nothing for the dice either", campos: { filas: "4" }, azar: true, decision: { tipo: "nada" }, rotulo: "Listo" },
  ])("$nombre", ({ campos, azar, decision, rotulo }) => {
    const medidas = medir(campos);
    expect(decidir(medidas, actual, azar)).toMatchObject(decision);
    expect(rotuloListo(medidas, actual)).toBe(rotulo);
  });
});
