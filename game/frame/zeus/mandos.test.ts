import { describe, expect, it } from "vitest";
import { botones, candidatos, elegidoEnMapa, elegir, estadoHeroe, estadoZeus, textoRayo, type Visto } from "./mandos";

const ahora = 100_000;
const heroe = (id: number, cambios: Partial<Visto> = {}): Visto => ({
  id,
  marca: 10 + id,
  nombre: ["Ana", "Beto", "Cora", "Dani"][id]!,
  conectado: true,
  muerto: false,
  cuenta: 0,
  puedeDesde: 0,
  hasta: 0,
  otroHasta: 0,
  ...cambios,
});

describe("objetivo de Zeus", () => {
  const equipo = [heroe(0), heroe(1), heroe(2, { muerto: true }), heroe(3, { conectado: false })];

  it("solo los héroes conectados y en pie, sin Zeus", () => {
    expect(candidatos(equipo, 0).map((j) => j.id)).toEqual([1]);
  });

  it.each([
    ["sin elegir: el primero", null, [heroe(1), heroe(2)], 11],
    ["sin elegir y sin héroes: sigue sin elegir, para el primero que entre", null, [], null],
    ["sigue válido", 12, [heroe(1), heroe(2)], 12],
    ["cayó o se fue: ninguno, no otro", 12, [heroe(1)], 0],
    ["ninguno sigue siendo ninguno", 0, [heroe(1)], 0],
  ] as const)("%s", (_, elegido, lista, esperado) => {
    expect(elegir(elegido, lista)).toBe(esperado);
  });
});

describe("botones de Zeus", () => {
  it.each([
    ["sin objetivo", null, 1, true, 0, { hielo: [true, "Congelar"], rayo: [true, "Rayo", false] }],
    ["listo", heroe(1), 2, true, 0, { hielo: [false, "Congelar"], rayo: [false, "Rayo · \u22121", false] }],
    ["sin escudos", heroe(1), 0, true, 0, { hielo: [false, "Congelar"], rayo: [false, "Rayo mortal", true] }],
    [
      "congelado",
      heroe(1, { hasta: ahora + 3200, otroHasta: ahora + 5200 }),
      1,
      true,
      0,
      { hielo: [false, "Liberar · 4"], rayo: [false, "Rayo · \u22121", false] },
    ],
    [
      "en recarga del hielo",
      heroe(1, { otroHasta: ahora + 1001 }),
      1,
      true,
      0,
      { hielo: [true, "Hielo · 2"], rayo: [false, "Rayo · \u22121", false] },
    ],
    ["el rayo recargando", heroe(1), 1, true, ahora + 500, { hielo: [false, "Congelar"], rayo: [true, "Rayo · \u22121", false] }],
    ["el héroe en su cuenta", heroe(1, { puedeDesde: ahora + 10 }), 0, true, 0, { hielo: [true, "Congelar"], rayo: [true, "Rayo mortal", true] }],
    ["la cuenta sin empezar", heroe(1, { cuenta: -1 }), 0, true, 0, { hielo: [true, "Congelar"], rayo: [true, "Rayo mortal", true] }],
    ["Zeus no puede actuar", heroe(1), 1, false, 0, { hielo: [true, "Congelar"], rayo: [true, "Rayo · \u22121", false] }],
  ] as const)("%s", (_, objetivo, escudos, vivo, proximo, esperado) => {
    const b = botones(objetivo, escudos, vivo, proximo, ahora);
    expect([b.hielo.deshabilitado, b.hielo.texto]).toEqual(esperado.hielo);
    expect([b.rayo.deshabilitado, b.rayo.texto, b.rayo.mortal]).toEqual(esperado.rayo);
  });

  it("congelar a quien está libre, liberar a quien está congelado", () => {
    expect(botones(heroe(1), 1, true, 0, ahora).hielo.accion).toBe("congelar");
    expect(botones(heroe(1, { hasta: ahora + 1 }), 1, true, 0, ahora).hielo.accion).toBe("liberar");
  });

  it.each([
    [0, "Rayo mortal"],
    [1, "Rayo · \u22121"],
    [5, "Rayo · \u22121"],
  ])("el rayo con %i escudos dice %s", (n, texto) => {
    expect(textoRayo(n)).toBe(texto);
  });
});

describe("línea de estado", () => {
  it.each([
    ["ganada", heroe(1), true, true, false, true, ""],
    ["arrastrando", heroe(1), true, true, true, false, "Soltá el escudo en un camino libre"],
    ["preparándose", heroe(1, { cuenta: -1 }), true, false, false, false, "Beto se está preparando"],
    ["sin héroes", null, false, false, false, false, "Invitá héroes desde Sala"],
    ["su objetivo cayó", null, true, false, false, false, "Elegí otro héroe"],
    ["escudos en el suelo", heroe(1), true, true, false, false, "Arrastrá los escudos · Elegí un héroe"],
    ["nada en el suelo", heroe(1), true, false, false, false, "Elegí un héroe en el mapa o en la lista"],
  ] as const)("Zeus: %s", (_, objetivo, hay, suelo, arrastra, ganada, texto) => {
    expect(estadoZeus(objetivo, hay, suelo, arrastra, ganada, ahora)).toBe(texto);
  });

  it.each([
    ["en pie", heroe(1), ""],
    ["caído", heroe(1, { muerto: true }), "Caíste · Estás mirando la partida"],
    ["congelado", heroe(1, { hasta: ahora + 2500 }), "Zeus te congeló · 3 s"],
  ] as const)("héroe: %s", (_, j, texto) => {
    expect(estadoHeroe(j, ahora)).toBe(texto);
  });
});

describe("elegir en el mapa", () => {
  const s = 1;
  const dibujados = [
    { x: 100, y: 200, marca: 11, rotulo: { x: 100, y: 150, ancho: 40, alto: 16 } },
    { x: 130, y: 200, marca: 12 },
  ];
  it.each([
    ["sobre el rótulo", { x: 119, y: 158 }, 11],
    ["al borde del rótulo ensanchado", { x: 121, y: 150 }, 11],
    ["sobre la figura más cercana", { x: 126, y: 178 }, 12],
    ["entre dos figuras, la más cercana", { x: 112, y: 178 }, 11],
    ["lejos de todos", { x: 300, y: 300 }, null],
    ["justo fuera del alcance", { x: 130, y: 178 + 42.5 }, null],
  ] as const)("%s", (_, q, esperado) => {
    expect(elegidoEnMapa(q, dibujados, s)).toBe(esperado);
  });

  it("el rótulo gana aunque otra figura esté más cerca", () => {
    const encima = [
      { x: 100, y: 300, marca: 11, rotulo: { x: 130, y: 178, ancho: 30, alto: 14 } },
      { x: 130, y: 200, marca: 12 },
    ];
    expect(elegidoEnMapa({ x: 130, y: 178 }, encima, s)).toBe(11);
  });
});
