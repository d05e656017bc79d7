import { describe, expect, test } from "vitest";
import { compararEscudos, cuentaEscudos, textoCambio } from "./cambios";

describe("shields picked up and spent", () => {
  test.each([
    ["nothing changed", { armado: 1, bloqueos: 0 }, { armado: 1, bloqueos: 0 }, null],
    ["one picked up", { armado: 0, bloqueos: 0 }, { armado: 1, bloqueos: 0 }, "recogido"],
    ["one spent", { armado: 1, bloqueos: 0 }, { armado: 0, bloqueos: 1 }, "gastado"],
    // picked up and spent in one move: the spend is what the player must hear
    ["one picked up and spent at once", { armado: 0, bloqueos: 2 }, { armado: 0, bloqueos: 3 }, "gastado"],
    ["a fresh record with fewer shields", { armado: 3, bloqueos: 4 }, { armado: 0, bloqueos: 0 }, null],
    ["a shield lost without a block (a won turn-based duel)", { armado: 2, bloqueos: 0 }, { armado: 1, bloqueos: 0 }, null],
  ] as const)("%s", (_caso, antes, despues, esperado) => {
    expect(compararEscudos(antes, despues)).toBe(esperado);
  });

  test("damaged counts read as zero", () => {
    expect(cuentaEscudos({ armado: -2, bloqueos: "3" })).toEqual({ armado: 0, bloqueos: 0 });
    expect(cuentaEscudos(null)).toEqual({ armado: 0, bloqueos: 0 });
    expect(compararEscudos(cuentaEscudos({ armado: 1.5 }), cuentaEscudos({ armado: 1 }))).toBe("recogido");
  });
});

describe("the notices", () => {
  test.each([
    ["own save with shields left", "gastado", { propio: true, escudos: 2 }, "¡El escudo te salvó! Escudos restantes · 2"],
    ["own save, the last one", "gastado", { propio: true, escudos: 0 }, "¡El escudo te salvó! Sin escudos."],
    ["another hero saved", "gastado", { propio: false, nombre: "Ana", escudos: 1 }, "El escudo protegió a Ana. Escudos restantes · 1"],
    ["own shield to the lightning", "gastado", { propio: true, escudos: 0, rayo: true }, "Un rayo te quitó un escudo. Sin escudos."],
    [
      "an unnamed hero to the lightning",
      "gastado",
      { propio: false, escudos: 1, rayo: true },
      "un compañero perdió un escudo por el rayo. Escudos restantes · 1",
    ],
    ["own pick-up", "recogido", { propio: true, escudos: 1 }, "¡Escudo recogido!  ·  Escudos · 1"],
    ["another hero's pick-up", "recogido", { propio: false, nombre: "Leo", escudos: 3 }, "Leo recogió un escudo.  ·  Escudos · 3"],
    ["an unnamed hero's pick-up", "recogido", { propio: false, escudos: 2 }, "Un héroe recogió un escudo.  ·  Escudos · 2"],
  ] as const)("%s", (_caso, cambio, quien, texto) => {
    expect(textoCambio(cambio, quien)).toBe(texto);
  });
});
