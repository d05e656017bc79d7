import { expect, test } from "vitest";
import { errores, textoError } from "./errores";

test("every reason the room gives has its own message", () => {
  expect(textoError("llena")).toBe("La sala está llena. Pueden jugar hasta cuatro personas.");
  expect(textoError("otra")).toBe("La partida se abrió en otra pestaña.");
  expect(new Set(Object.values(errores)).size).toBe(Object.keys(errores).length);
});

test.each([["nuevaRazon"], [undefined], [42], ["constructor"], ["toString"], ["__proto__"]])(
  "an unknown reason (%s) reads as a network failure",
  (motivo) => {
    expect(textoError(motivo)).toBe("No se pudo conectar. Revisá tu conexión e intentá de nuevo.");
  },
);
