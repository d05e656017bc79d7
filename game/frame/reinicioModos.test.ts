import { describe, expect, test } from "vitest";
import { leerModo, semillaReinicio, textosReinicio, type ModoReinicio } from "./reinicioModos";

const solo = " Empezás desde el inicio con tres Flash y se pierde el avance de esta partida.";
const sala = " Todo el equipo vuelve al inicio con tres Flash por persona. Se pierde el avance de la sala.";

describe("confirmation texts", () => {
  const casos: { modo: ModoReinicio; pregunta: string; detalle: string; boton: string }[] = [
    { modo: "cantidad", pregunta: "¿Cambiar la partida?", detalle: "Se aplicarán las nuevas cantidades.", boton: "Crear laberinto" },
    { modo: "tamano", pregunta: "¿Cambiar el tamaño?", detalle: "El nuevo laberinto tendrá 8 filas y 12 columnas.", boton: "Crear laberinto" },
    { modo: "azar", pregunta: "¿Nuevo laberinto al azar?", detalle: "El recorrido va a cambiar.", boton: "Crear laberinto" },
    { modo: "original", pregunta: "¿Volver al original?", detalle: "Vas a volver al recorrido original.", boton: "Volver al original" },
    { modo: "mismo", pregunta: "¿Empezar de nuevo?", detalle: "Vas a recorrer el mismo laberinto.", boton: "Reiniciar" },
  ];
  test.each(casos)("$modo, alone and in a room", ({ modo, pregunta, detalle, boton }) => {
    const tamano = { filas: 8, columnas: 12 };
    expect(textosReinicio(modo, tamano, false)).toEqual({ pregunta, consecuencia: detalle + solo, boton });
    expect(textosReinicio(modo, tamano, true).consecuencia).toBe(detalle + sala);
  });

  test("an unknown mode restarts the same maze", () => {
    expect(leerModo("otra cosa")).toBe("mismo");
    expect(leerModo(undefined)).toBe("mismo");
    expect(leerModo("azar")).toBe("azar");
  });
});

describe("seed of the new game", () => {
  const nunca = () => {
    throw new Error("no random number should be drawn");
  };

  test.each([
    { modo: "mismo" as const, actual: 77, esperada: 77 },
    { modo: "cantidad" as const, actual: 77, esperada: 77 },
    { modo: "tamano" as const, actual: 0, esperada: 0 },
    { modo: "original" as const, actual: 77, esperada: 0 },
  ])("$modo keeps or resets the seed without drawing", ({ modo, actual, esperada }) => {
    expect(semillaReinicio(modo, actual, nunca)).toBe(esperada);
  });

  test("a random maze draws again past 0 and the current seed", () => {
    const salidas = [0, 77, 0, 4_000_000_000];
    const azar = () => salidas.shift()!;
    expect(semillaReinicio("azar", 77, azar)).toBe(4_000_000_000);
    expect(salidas).toEqual([]);
  });

  test("a random seed is an unsigned 32-bit value", () => {
    expect(semillaReinicio("azar", 5, () => -1)).toBe(0xffffffff);
  });
});
