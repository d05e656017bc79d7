import { describe, expect, test } from "vitest";
import { textosDesenlace, type DatosDesenlace } from "./desenlace";

const solo: DatosDesenlace = { fase: "fin", ajeno: false, propio: true, zeus: false, puedeSeguir: true, nombre: "Viajero" };

describe("the result face", () => {
  test.each<[string, Partial<DatosDesenlace>, string, string, string]>([
    ["a won game", { fase: "ganada" }, "¡Ganaste el juego!", "Regresaste al Olimpo con todos los altares conquistados.", "Seguir explorando"],
    ["a capture", {}, "Fin de la partida", "El Minotauro te atrapó sin escudos.", "Volver a jugar"],
    ["a lost duel without shields", { dueloPerdido: true }, "Fin de la partida", "El Minotauro ganó el duelo.", "Volver a jugar"],
    ["a won duel", { fase: "victoria" }, "¡Minotauro vencido!", "El camino está libre. Seguí conquistando los altares.", "Volver al laberinto"],
    [
      "a duel lost with a shield",
      { fase: "salvado" },
      "El escudo resistió",
      "Perdiste un escudo. El Minotauro sigue en el laberinto.",
      "Volver al laberinto",
    ],
    [
      "a practice won",
      { fase: "victoria", practica: { vigor: 120, mejor: 4 } },
      "¡Victoria en Cnosos!",
      "Práctica  ·  Daño causado 380  ·  Mejor cadena ×4",
      "Salir de práctica",
    ],
    [
      "a practice lost",
      { practica: { vigor: 500, mejor: 0 } },
      "Caíste en combate",
      "Práctica  ·  Daño causado 0  ·  Mejor cadena ×0",
      "Salir de práctica",
    ],
  ])("alone: %s", (_caso, extra, titulo, detalle, boton) => {
    expect(textosDesenlace({ ...solo, ...extra })).toEqual({ titulo, detalle, boton });
  });

  test.each<[string, Partial<DatosDesenlace>, string, string]>([
    [
      "the team won, seen by Zeus",
      { fase: "ganada", ajeno: true, zeus: true },
      "¡Los héroes ganaron!",
      "El equipo volvió al Olimpo con todos los altares conquistados.",
    ],
    [
      "Zeus's lightning on another hero",
      { zeus: true, ajeno: true, propio: false, nombre: "Ana", causa: "rayo" },
      "¡Zeus ganó!",
      "Un rayo de Zeus alcanzó a Ana sin escudos.",
    ],
    ["Zeus's lightning on me", { causa: "rayo" }, "Fin de la partida", "Un rayo de Zeus te alcanzó sin escudos."],
    ["another hero caught", { propio: false, nombre: "Leo" }, "Fin de la partida", "El Minotauro atrapó a Leo sin escudos."],
    [
      "another hero saved by his shield",
      { fase: "salvado", propio: false, nombre: "Leo" },
      "El escudo resistió",
      "Leo perdió un escudo. El Minotauro sigue en el laberinto.",
    ],
  ])("in a room: %s", (_caso, extra, titulo, detalle) => {
    const t = textosDesenlace({ ...solo, ...extra });
    expect([t.titulo, t.detalle]).toEqual([titulo, detalle]);
  });

  test("who may not continue reads that the team is awaited", () => {
    const t = textosDesenlace({ ...solo, fase: "victoria", propio: false, puedeSeguir: false, nombre: "Ana" });
    expect(t.detalle).toBe("El camino está libre. Seguí conquistando los altares. Esperando al equipo…");
  });
});
