import { describe, expect, test } from "vitest";
import { leerInicio, leerJugadores, leerMensaje, leerSesion } from "./lectura";

const ana = { id: 0, marca: 11, nombre: "Ana", heroe: "griego", pos: 468, conectado: true, cn: 1, cuenta: -1 };
const beto = { id: 1, marca: 12, nombre: "Beto", heroe: "viajero", pos: 469, conectado: true, cuenta: 1500, hielo: 900 };

function inicio(cambios: Record<string, unknown> = {}): Record<string, unknown> {
  return {
    tipo: "inicio",
    codigo: "ABCD2345",
    token: "t0k3n",
    turno: 3,
    yo: 1,
    dueno: 0,
    zeus: null,
    recarga: 0,
    jugadores: [ana, beto],
    partida: { filas: 9, columnas: 15 },
    motivo: "entrar",
    puedeEscribir: false,
    ...cambios,
  };
}

describe("the player list", () => {
  test("durations become deadlines on the local clock; a waiting countdown blocks powers", () => {
    const [a, b] = leerJugadores([ana, beto], 10_000);
    expect(a).toMatchObject({ id: 0, heroe: "griego", cn: true, cuenta: -1, puedeDesde: Infinity, hasta: 10_000 });
    expect(b).toMatchObject({ id: 1, cn: false, cuenta: 1500, puedeDesde: 11_500, hasta: 10_900 });
  });

  test.each([
    ["a slot out of range", { ...ana, id: 4 }],
    ["a fractional slot", { ...ana, id: 0.5 }],
    ["no marca", { ...ana, marca: 0 }],
    ["a text for a record", "Ana"],
    ["null", null],
  ])("an entry with %s is skipped", (_, malo) => {
    expect(leerJugadores([malo, beto], 0).map((j) => j.id)).toEqual([1]);
  });

  test("a repeated slot keeps the first, more than four players are cut", () => {
    const muchos = [ana, { ...ana, nombre: "Otra" }, beto, { ...beto, id: 2 }, { ...beto, id: 3 }];
    const jugadores = leerJugadores(muchos, 0);
    expect(jugadores.map((j) => j.nombre)).toEqual(["Ana", "Beto", "Beto", "Beto"]);
  });

  test("wrong-typed fields take their defaults; a name stays plain text cut to 16", () => {
    const [j] = leerJugadores(
      [{ id: 2, marca: 5, nombre: "<img src=x onerror=alert(1)> y más", heroe: "dragón", hielo: "mucho", conectado: "si" }],
      0,
    );
    expect(j).toMatchObject({ nombre: "<img src=x onerr", heroe: "viajero", hielo: 0, conectado: false, pos: -1 });
    expect(leerJugadores([{ id: 2, marca: 5, nombre: 7 }], 0)[0].nombre).toBe("Héroe 3");
  });

  test("what hero messages told about a person survives a new list, not a new person in the slot", () => {
    const [viejo] = leerJugadores([beto], 0);
    viejo.luz = false;
    viejo.giro = -1;
    expect(leerJugadores([beto], 50, [viejo])[0]).toMatchObject({ luz: false, giro: -1 });
    expect(leerJugadores([{ ...beto, marca: 99 }], 50, [viejo])[0]).toMatchObject({ luz: true, giro: 1 });
  });
});

describe("entering", () => {
  test("a good inicio is read whole", () => {
    const d = leerInicio(inicio(), 0)!;
    expect(d).toMatchObject({ codigo: "ABCD2345", token: "t0k3n", turno: 3, yo: 1, dueno: 0, zeus: null, motivo: "entrar" });
    expect(d.jugadores).toHaveLength(2);
  });

  test.each([
    ["a bad code", { codigo: "ABCD0000" }],
    ["no token", { token: "" }],
    ["a huge token", { token: "x".repeat(600) }],
    ["a round above 255", { turno: 256 }],
    ["an own slot nobody holds", { yo: 3 }],
    ["no game", { partida: null }],
    ["a list for a game", { partida: [] }],
  ])("an inicio with %s cannot be played", (_, cambios) => {
    expect(leerInicio(inicio(cambios), 0)).toBeNull();
  });
});

test("text messages must be JSON objects with a text tipo", () => {
  expect(leerMensaje('{"tipo":"olimpo","turno":2}')).toEqual({ tipo: "olimpo", turno: 2 });
  for (const malo of ["", "no", "[1]", '{"tipo":3}', "null", '"inicio"']) expect(leerMensaje(malo)).toBeNull();
  expect(leerMensaje(new ArrayBuffer(4))).toBeNull();
});

test("the stored rejoin is read only in its own shape", () => {
  expect(leerSesion('{"tipo":"volver","codigo":"ABCD2345","token":"k"}')).toEqual({ tipo: "volver", codigo: "ABCD2345", token: "k" });
  for (const malo of [
    null,
    "{",
    '{"tipo":"entrar","codigo":"ABCD2345","token":"k"}',
    '{"tipo":"volver","codigo":"abc","token":"k"}',
    '{"tipo":"volver","codigo":"ABCD2345"}',
  ])
    expect(leerSesion(malo)).toBeNull();
});
