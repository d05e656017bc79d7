import { describe, expect, test } from "vitest";
import { Partida, clasico } from "../../maze";
import { aPixelesMapa, alcancePuntero, elegirDestino, type Pulsacion, type PuntoMapa } from "./rutas";

// A short corridor of three stones, 49 pixels apart, and a centre far away.
const fila: PuntoMapa[] = [
  { id: 1, x: 100, y: 200 },
  { id: 2, x: 149, y: 200 },
  { id: 3, x: 198, y: 200 },
];
const centro: PuntoMapa = { id: 9, x: 600, y: 500 };

function pulsar(cambios: Partial<Pulsacion> & { vistos?: readonly number[] }): number | null {
  const vistos = new Set(cambios.vistos ?? [1, 2, 3, 9]);
  return elegirDestino({
    x: 0,
    y: 0,
    s: 1,
    alcance: 36,
    bordeVisible: false,
    puntos: [...fila, centro],
    visible: (id) => vistos.has(id),
    centro,
    ...cambios,
  });
}

describe("the point a press designates", () => {
  test.each([
    ["the nearest visible point", { x: 140, y: 205 }, 2],
    ["an unseen point is never chosen in the clear", { x: 140, y: 205, vistos: [1, 3] }, null],
    ["an unseen point in reach leaves the nearest seen one", { x: 130, y: 200, vistos: [1, 3] }, 1],
    ["nothing beyond the reach", { x: 149, y: 237 }, null],
    ["just inside the reach", { x: 149, y: 236 }, 2],
    ["a tie goes to the later point in plan order", { x: 124.5, y: 200 }, 2],
    ["uncovered ground under the pointer takes its unseen stone", { x: 140, y: 205, vistos: [], bordeVisible: true }, 2],
    ["but only the stone right under the pointer", { x: 149, y: 222, vistos: [], bordeVisible: true }, null],
    ["the stone box reaches 25 across and 21 down", { x: 625, y: 521, vistos: [], bordeVisible: true }, 9],
    ["and no farther across", { x: 626, y: 521, vistos: [], bordeVisible: true }, null],
    ["nor down", { x: 625, y: 522, vistos: [], bordeVisible: true }, null],
  ] as const)("%s", (_nombre, cambios, esperado) => {
    expect(pulsar(cambios)).toBe(esperado);
  });

  test("the reach and the stone box grow with the board scale", () => {
    expect(pulsar({ s: 0.5, alcance: 18, x: 149, y: 220 })).toBe(null);
    expect(pulsar({ s: 2, alcance: 72, x: 149, y: 260 })).toBe(2);
    expect(pulsar({ s: 0.5, alcance: 18, x: 140, y: 205, vistos: [], bordeVisible: true })).toBe(2);
    expect(pulsar({ s: 0.5, alcance: 18, x: 136, y: 205, vistos: [], bordeVisible: true })).toBe(null);
  });

  describe("the temple above the centre", () => {
    // the temple is drawn around the pixel 29·s above the centre
    test.each([
      ["a press on the temple walks to the centre", { x: 600, y: 471 }, 9],
      ["anywhere within 73 of the temple", { x: 600 + 73, y: 471 }, 9],
      ["not beyond", { x: 600 + 74, y: 471 }, null],
      ["not while the centre is unseen", { x: 600, y: 471, vistos: [1, 2, 3] }, null],
      ["scaled with the board", { x: 600 + 140, y: 500 - 58, s: 2, alcance: 72 }, 9],
      ["which at scale 1 is too far", { x: 600 + 140, y: 500 - 29 }, null],
    ] as const)("%s", (_nombre, cambios, esperado) => {
      expect(pulsar(cambios)).toBe(esperado);
    });

    test("a floor point within 26 goes before the temple, one farther does not", () => {
      const cerca: PuntoMapa = { id: 5, x: 600, y: 445 };
      const lejos: PuntoMapa = { id: 5, x: 600, y: 440 };
      const con = (p: PuntoMapa, y: number) =>
        elegirDestino({
          x: 600,
          y,
          s: 1,
          alcance: 36,
          bordeVisible: false,
          puntos: [p, centro],
          visible: () => true,
          centro,
        });
      expect(con(cerca, 471)).toBe(5);
      expect(con(lejos, 469)).toBe(9);
    });
  });

  test("on the classic board a press next to the start altar picks it", () => {
    const puntosClasicos = new Partida().puntos;
    const start = puntosClasicos.get(clasico.salida)!;
    const vistos = new Set([468, 469, 470]);
    const elegir = (x: number, y: number) =>
      elegirDestino({
        x,
        y,
        s: 1,
        alcance: 36,
        bordeVisible: false,
        puntos: puntosClasicos.values(),
        visible: (id) => vistos.has(id),
        centro: puntosClasicos.get(clasico.centro),
      });
    expect(elegir(start.x + 5, start.y - 10)).toBe(468);
    expect(elegir(start.x + 40, start.y)).toBe(469);
    // past the wall east of 470 lies an unseen corridor
    expect(elegir(start.x + 49 * 3 + 5, start.y)).toBe(null);
  });
});

test("the pointer reach widens on a narrow map", () => {
  expect(alcancePuntero(1, 1000)).toBe(36);
  expect(alcancePuntero(1, 680)).toBe(36);
  expect(alcancePuntero(1, 679)).toBe(47);
  expect(alcancePuntero(0.5, 679)).toBe(23.5);
});

test("client coordinates map onto the 1672 × 941 map", () => {
  const caja = { left: 20, top: 10, width: 836, height: 470.5 };
  expect(aPixelesMapa(20, 10, caja)).toEqual({ x: 0, y: 0 });
  expect(aPixelesMapa(20 + 836, 10 + 470.5, caja)).toEqual({ x: 1672, y: 941 });
  expect(aPixelesMapa(20 + 418, 10 + 100, caja)).toEqual({ x: 836, y: 200 });
});
