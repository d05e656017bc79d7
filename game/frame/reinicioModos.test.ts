import { describe, expect, test } from "vitest";
import { leerModo, modosReinicio, semillaReinicio, textosReinicio } from "./reinicioModos";

// The exact wording is checked where the player reads it (the browser tests of
// the confirmation panel); here, how the texts depend on the mode, the size
// and whether the game is shared.
const tamano = { filas: 8, columnas: 12 };

describe("confirmation texts", () => {
  test("each mode asks its own question, alone and in a room", () => {
    for (const enSala of [false, true]) {
      const preguntas = modosReinicio.map((m) => textosReinicio(m, tamano, enSala).pregunta);
      expect(new Set(preguntas).size).toBe(modosReinicio.length);
      for (const m of modosReinicio) {
        const t = textosReinicio(m, tamano, enSala);
        expect(t.pregunta).toMatch(/^¿.+\?$/);
        expect(t.consecuencia.length).toBeGreaterThan(0);
        expect(t.boton.length).toBeGreaterThan(0);
      }
    }
  });

  test.each(modosReinicio)("%s: a room changes only the consequence, and keeps the mode's own detail", (modo) => {
    const solo = textosReinicio(modo, tamano, false);
    const sala = textosReinicio(modo, tamano, true);
    expect(sala.pregunta).toBe(solo.pregunta);
    expect(sala.boton).toBe(solo.boton);
    expect(sala.consecuencia).not.toBe(solo.consecuencia);
    // the detail before the shared suffix is the same sentence in both
    const detalle = solo.consecuencia.slice(0, solo.consecuencia.indexOf(". ") + 1);
    expect(sala.consecuencia.startsWith(detalle)).toBe(true);
  });

  test("only the new size is told in numbers, and it is the size asked for", () => {
    const otro = { filas: 30, columnas: 50 };
    expect(textosReinicio("tamano", otro, false).consecuencia).toContain("30 filas y 50 columnas");
    expect(textosReinicio("tamano", tamano, false).consecuencia).toContain("8 filas y 12 columnas");
    for (const m of modosReinicio.filter((m) => m !== "tamano")) {
      expect(textosReinicio(m, otro, false)).toEqual(textosReinicio(m, tamano, false));
    }
  });

  test("every mode reads back as itself; anything else restarts the same maze", () => {
    for (const m of modosReinicio) expect(leerModo(m)).toBe(m);
    for (const otro of ["otra cosa", undefined, null, 3, "AZAR", " azar", {}]) expect(leerModo(otro)).toBe("mismo");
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
