import { describe, expect, it } from "vitest";
import { aleatorio } from "./azar";
import { ajustarAventura } from "./aventura";
import { crearTrazado, mapa } from "./clasico";
import { Partida } from "./partida";
import { puntosClasicos } from "./puntos";

const clearing = () => [...puntosClasicos.values()].filter((p) => p.inicial).map((p) => p.id);

/** A saved record of a game that walked a little: the base for the reading rules. */
function guardadaConProgreso() {
  const p = new Partida();
  for (const id of [469, 470, 439]) expect(p.entrar(id, true)).toBe(true);
  p.usarFlash();
  return p.guardar();
}

describe("a new default game", () => {
  it("starts on the classic board at the start altar, with the clearing and the start's circle seen", () => {
    const p = new Partida();
    expect(p.plano).toBe(mapa);
    expect(p.puntos).toBe(puntosClasicos);
    expect(p).toMatchObject({ pos: 468, flashes: 3, luz: true, potente: false, semilla: 0 });
    expect(p).toMatchObject({ tema: "olimpo", heroe: "viajero", caza: null });
    expect(p.opciones).toEqual({ minotauros: 1, altares: 4, espadas: 1 });
    expect([...p.encendidos]).toEqual([468]);
    expect([...p.huellas]).toEqual([[468, false]]);
    expect([...p.vistos].sort()).toEqual([...new Set([...clearing(), ...puntosClasicos.get(468)!.circulo[0]])].sort());
    expect(p.completa).toBe(false);
  });

  it("saves its record with the keys in their order", () => {
    expect(Object.keys(new Partida().guardar())).toEqual([
      "version",
      "opciones",
      "caza",
      "pos",
      "luz",
      "potente",
      "filas",
      "columnas",
      "semilla",
      "tema",
      "heroe",
      "flashes",
      "huellas",
      "encendidos",
    ]);
  });
});

describe("reading a record", () => {
  const base = guardadaConProgreso();
  it.each([
    ["flashes 7", { flashes: 7 }, (p: Partida) => p.flashes, 3],
    ["flashes −2", { flashes: -2 }, (p: Partida) => p.flashes, 0],
    ["flashes 2.5", { flashes: 2.5 }, (p: Partida) => p.flashes, 3],
    ["flashes 1", { flashes: 1 }, (p: Partida) => p.flashes, 1],
    ['luz "no"', { luz: "no" }, (p: Partida) => p.luz, true],
    ["luz false", { luz: false }, (p: Partida) => p.luz, false],
    ['potente "true"', { potente: "true" }, (p: Partida) => p.potente, false],
    ["potente true", { potente: true }, (p: Partida) => p.potente, true],
    ["semilla −1", { semilla: -1 }, (p: Partida) => p.semilla, 4294967295],
    ["semilla 2^32 + 5", { semilla: 2 ** 32 + 5 }, (p: Partida) => p.semilla, 5],
    ["semilla 1.5", { semilla: 1.5 }, (p: Partida) => p.semilla, 0],
    ['semilla "7"', { semilla: "7" }, (p: Partida) => p.semilla, 0],
    ['tema "hades"', { tema: "hades" }, (p: Partida) => p.tema, "hades"],
    ['tema "Hades"', { tema: "Hades" }, (p: Partida) => p.tema, "olimpo"],
    ['heroe "griego"', { heroe: "griego" }, (p: Partida) => p.heroe, "griego"],
    ["heroe 3", { heroe: 3 }, (p: Partida) => p.heroe, "viajero"],
    ["escudos 3", { opciones: { escudos: 3 } }, (p: Partida) => p.opciones, { minotauros: 1, altares: 4, espadas: 3 }],
    ["espadas 9", { opciones: { espadas: 9 } }, (p: Partida) => p.opciones, { minotauros: 1, altares: 4, espadas: 1 }],
    ["altares 0", { opciones: { altares: 0 } }, (p: Partida) => p.opciones, { minotauros: 1, altares: 4, espadas: 1 }],
    ["size 13 × 21", { filas: 13, columnas: 21 }, (p: Partida) => [p.tablero.filas, p.tablero.columnas], [13, 21]],
    ["size 31 × 15", { filas: 31, columnas: 15 }, (p: Partida) => [p.tablero.filas, p.tablero.columnas], [9, 15]],
  ])("%s", (_, cambio, leer, esperado) => {
    expect(leer(new Partida({ ...base, ...cambio }))).toEqual(esperado);
  });

  it.each([
    ["version 2", { version: 2 }],
    ["no version", { version: undefined }],
    ["pos not a point", { pos: 0 }],
    ["pos as text", { pos: "pos" }],
    ["huellas not a list", { huellas: {} }],
    ["encendidos not a list", { encendidos: 1 }],
  ])("%s: keeps size, seed, theme, hero and limits but starts fresh", (_, cambio) => {
    const opciones = { minotauros: 3, altares: 2, espadas: 0 };
    const pedido = { filas: 7, columnas: 11, semilla: 9, tema: "bosque", heroe: "griego", opciones };
    const jugada = new Partida(pedido);
    const caminar = () => jugada.puntos.get(jugada.pos)!.vecinos.find((v) => !jugada.huellas.has(v));
    for (let paso = caminar(); paso !== undefined && jugada.huellas.size < 6; paso = caminar()) {
      jugada.entrar(paso, true);
    }
    jugada.usarFlash();
    jugada.luz = false;
    const registro = { ...jugada.guardar(), caza: { bestias: [], espadas: [] } };
    expect(new Partida(registro).guardar()).toEqual(registro);
    const pedida = (cambio as { pos?: unknown }).pos;
    const pos = pedida === "pos" ? String(registro.pos) : (pedida ?? registro.pos);
    const fresca = new Partida({ ...registro, ...cambio, pos });
    // the hunt has its own rule (below); everything else is a fresh game of the same description
    expect({ ...fresca.guardar(), caza: null }).toEqual(new Partida(pedido).guardar());
  });

  it("restores progress: position, flashes, marks in order and lit altars", () => {
    const p = new Partida(base);
    expect(p.pos).toBe(439);
    expect(p.flashes).toBe(2);
    expect([...p.huellas]).toEqual([
      [468, false],
      [469, false],
      [470, false],
      [439, false],
    ]);
    expect(p.guardar()).toEqual(base);
    // vistos is rebuilt from the clearing and the marks' circles
    const visto = new Set([...clearing(), ...[468, 469, 470, 439].flatMap((id) => puntosClasicos.get(id)!.circulo[0])]);
    expect(new Set(p.vistos)).toEqual(visto);
  });

  it("restores a strong mark strong only when potente is restored, and skips marks that are not points", () => {
    const huellas = [[469, true], [0, true], "x", [470], [99999, false], [439, true]];
    const debil = new Partida({ ...base, potente: false, huellas });
    expect([...debil.huellas]).toEqual([
      [469, false],
      [470, false],
      [439, false],
      [468, false],
    ]);
    const fuerte = new Partida({ ...base, potente: true, huellas });
    expect([...fuerte.huellas]).toEqual([
      [469, true],
      [470, false],
      [439, true],
      [468, false],
    ]);
    expect(fuerte.vistos.size).toBeGreaterThan(debil.vistos.size);
  });

  it("drops lit altars that are not altars of this board", () => {
    const otro = new Partida({ filas: 13, columnas: 21 });
    const p = new Partida({ ...base, encendidos: [468, ...otro.tablero.altares, 120, 294] });
    expect([...p.encendidos]).toEqual([468, 120]);
  });

  it("keeps a hunt record only when every minotaur and shield stands on a point", () => {
    const caza = { bestias: [294, 120], espadas: [96], armado: 0, fase: "laberinto" };
    expect(new Partida({ ...base, caza }).caza).toEqual(caza);
    expect(new Partida({ ...base, caza: { ...caza, bestias: [294, 0] } }).caza).toBeNull();
    expect(new Partida({ ...base, caza: { ...caza, espadas: ["96"] } }).caza).toBeNull();
    expect(new Partida({ ...base, caza: { ...caza, bestias: undefined } }).caza).toBeNull();
    expect(new Partida({ ...base, caza: [] }).caza).toBeNull();
    expect(new Partida({ ...base, version: 2, caza }).caza).toBeNull();
    // a restart request never carries a hunt
    expect(new Partida({ filas: 9, columnas: 15, caza }).caza).toBeNull();
  });

  it("restores a position saved in the dark still unseen, and one saved with the lantern on seen", () => {
    const lejos = 294;
    const registro = { ...base, pos: lejos, huellas: [[468, false]] };
    const aOscuras = new Partida({ ...registro, luz: false });
    expect(aOscuras.pos).toBe(lejos);
    expect(aOscuras.vistos.has(lejos)).toBe(false);
    const conLuz = new Partida(registro);
    expect(conLuz.visible(lejos)).toBe(true);
    for (const id of puntosClasicos.get(lejos)!.circulo[0]) expect(conLuz.vistos.has(id)).toBe(true);
  });

  it("reads a seed −1 as the maze of 4294967295", () => {
    const p = new Partida({ semilla: -1 });
    expect(p.plano).toEqual(crearTrazado(4294967295));
    expect(p.puntos).not.toBe(puntosClasicos);
  });

  it("with one altar the start is not an altar, so nothing is lit at the start", () => {
    const p = new Partida({ opciones: { altares: 1 } });
    expect(p.tablero.altares).toEqual([120]);
    expect(p.tablero.salida).toBe(468);
    expect(p.encendidos.size).toBe(0);
    expect(p.huellas.get(468)).toBe(false);
  });

  it("builds a game of another size from a restart request", () => {
    const p = new Partida({ filas: 5, columnas: 5, opciones: { altares: 6 }, semilla: 0, tema: "bosque" });
    expect(p.puntos.size).toBe(42);
    expect(p.tablero.altares).toHaveLength(6);
    expect(p.pos).toBe(p.tablero.salida);
    expect(p.puntos.has(p.pos)).toBe(true);
  });
});

describe("ajustarAventura", () => {
  it.each([
    [undefined, { minotauros: 1, altares: 4, espadas: 1 }],
    [null, { minotauros: 1, altares: 4, espadas: 1 }],
    [
      { escudos: 0, espadas: 5 },
      { minotauros: 1, altares: 4, espadas: 0 },
    ],
    [{ minotauros: 7 }, { minotauros: 1, altares: 4, espadas: 1 }],
    [
      { minotauros: 6, altares: 10, espadas: 8 },
      { minotauros: 6, altares: 10, espadas: 8 },
    ],
    [
      { minotauros: 0, altares: 1, espadas: 0 },
      { minotauros: 0, altares: 1, espadas: 0 },
    ],
    [
      { minotauros: 2.5, altares: "3", escudos: null },
      { minotauros: 1, altares: 4, espadas: 1 },
    ],
  ])("%j → %j", (entrada, salida) => expect(ajustarAventura(entrada)).toEqual(salida));
});

describe("playing", () => {
  it("moves only to a neighbour; an automatic step needs a visible point", () => {
    const p = new Partida();
    expect(p.puedeAvanzar(470, true)).toBe(false);
    expect(p.entrar(470, true)).toBe(false);
    expect(p.entrar(468)).toBe(true); // re-entering is always allowed
    p.luz = false;
    expect(p.puedeAvanzar(469, false)).toBe(false);
    expect(p.puedeAvanzar(469, true)).toBe(true);
    p.luz = true;
    expect(p.puedeAvanzar(469, false)).toBe(true);
  });

  it("makes the lantern strong only when the centre is entered with it on, and marks strong from then on", () => {
    const p = new Partida();
    p.pos = 293;
    p.luz = false;
    expect(p.entrar(294, true)).toBe(true);
    expect(p.potente).toBe(false);
    expect(p.huellas.has(294)).toBe(false);
    expect(p.entrar(293, true)).toBe(true);
    p.luz = true;
    expect(p.entrar(294, true)).toBe(true);
    expect(p.potente).toBe(true);
    expect(p.huellas.get(294)).toBe(true);
    expect([...p.encendidos]).toEqual([468]); // the centre is no altar
    for (const id of puntosClasicos.get(294)!.circulo[1]) expect(p.vistos.has(id)).toBe(true);
    p.entrar(293, true);
    expect(p.huellas.get(293)).toBe(true);
    // an upgraded mark keeps its place in the order
    expect([...p.huellas.keys()]).toEqual([468, 294, 293]);
  });

  it("lights an altar only with the lantern on, and everything is visible once all are lit", () => {
    const p = new Partida();
    p.pos = 95;
    p.luz = false;
    p.entrar(96, true);
    expect(p.encendidos.has(96)).toBe(false);
    p.entrar(95, true);
    p.luz = true;
    p.entrar(96, true);
    expect([...p.encendidos]).toEqual([468, 96]);
    for (const [altar, vecino] of [
      [120, 119],
      [492, 493],
    ]) {
      p.pos = vecino;
      p.entrar(altar, true);
    }
    expect(p.completa).toBe(true);
    expect([...p.puntos.keys()].every((id) => p.visible(id))).toBe(true);
    p.luz = false;
    expect(p.visible(468)).toBe(false);
  });

  it("shows nothing in the dark and everything during the countdown or to Zeus", () => {
    const p = new Partida();
    expect(p.visible(294)).toBe(false);
    expect(p.visible(0)).toBe(false);
    p.previa = true;
    expect(p.visible(294)).toBe(true);
    expect(p.visible(0)).toBe(false);
    p.previa = false;
    p.omnisciente = true;
    expect(p.visible(294)).toBe(true);
    p.luz = false;
    expect(p.visible(294)).toBe(false);
  });

  it("uses flashes until none is left", () => {
    const p = new Partida();
    expect([p.usarFlash(), p.usarFlash(), p.usarFlash(), p.usarFlash()]).toEqual([true, true, true, false]);
    expect(p.flashes).toBe(0);
  });
});

describe("ruta", () => {
  it("is empty to itself and none from an unseen point or to an unseen one", () => {
    const p = new Partida();
    expect(p.ruta(468, 468)).toEqual([]);
    expect(p.ruta(294, 468)).toBeNull();
    expect(p.ruta(468, 294)).toBeNull();
    expect(p.ruta(468, 0)).toBeNull();
    p.luz = false;
    expect(p.ruta(468, 469)).toBeNull();
  });

  it("reaches a visible point through unseen corridors by a shortest walk, revealing nothing", () => {
    const p = new Partida();
    p.vistos.add(294);
    const antes = new Set(p.vistos);
    const camino = p.ruta(468, 294)!;
    expect(camino.at(-1)).toBe(294);
    const pasos = [468, ...camino];
    for (let k = 1; k < pasos.length; k++) expect(puntosClasicos.get(pasos[k - 1])!.vecinos).toContain(pasos[k]);
    expect(camino.some((id) => !p.vistos.has(id))).toBe(true);
    expect(p.vistos).toEqual(antes);
    expect(camino).toHaveLength(distancias(468).get(294)!);
    // the pointer on a partly uncovered edge may aim at an unseen point
    expect(p.ruta(468, 96)).toBeNull();
    expect(p.ruta(468, 96, true)).toHaveLength(distancias(468).get(96)!);
  });

  it("expands neighbours right, left, up, down: the first of two equal walks wins", () => {
    const p = new Partida();
    p.previa = true;
    for (const hasta of [32, 96, 120, 492, 294]) {
      const camino = p.ruta(468, hasta)!;
      expect(camino).toEqual(primeraRuta(468, hasta));
    }
  });
});

function distancias(desde: number): Map<number, number> {
  const d = new Map([[desde, 0]]);
  const cola = [desde];
  while (cola.length) {
    const a = cola.shift()!;
    for (const v of puntosClasicos.get(a)!.vecinos) if (!d.has(v)) (d.set(v, d.get(a)! + 1), cola.push(v));
  }
  return d;
}

/** Reference walk: among the shortest, the one that prefers right, left, up, down at each choice from the start. */
function primeraRuta(desde: number, hasta: number): number[] {
  const aFin = distancias(hasta);
  const camino: number[] = [];
  let actual = desde;
  while (actual !== hasta) {
    actual = puntosClasicos.get(actual)!.vecinos.find((v) => aFin.get(v) === aFin.get(actual)! - 1)!;
    camino.push(actual);
  }
  return camino;
}

describe("bad records", () => {
  const valores = (azar: () => number): unknown => {
    const opciones: unknown[] = [
      null,
      true,
      false,
      0,
      -1,
      1.5,
      3,
      468,
      294,
      1e308,
      -0,
      NaN,
      "",
      "468",
      "olimpo",
      "hades",
      "griego",
      [],
      [468],
      [[468, true]],
      [[294, "si"]],
      {},
      { escudos: 2 },
      { bestias: [], espadas: [] },
      { bestias: [294], espadas: [0] },
      9,
      15,
      30,
      50,
      4294967296,
      undefined,
    ];
    return opciones[Math.floor(azar() * opciones.length)];
  };
  const claves = Object.keys(new Partida().guardar());

  /** Why a game built from `datos` is unsound, or "" when it holds every invariant. */
  function defecto(datos: unknown): string {
    const p = new Partida(datos);
    if (!p.puntos.has(p.pos)) return `pos ${p.pos}`;
    if (!(Number.isInteger(p.flashes) && p.flashes >= 0 && p.flashes <= 3)) return `flashes ${p.flashes}`;
    if (![...p.encendidos].every((id) => p.tablero.altares.includes(id))) return "encendidos";
    if (![...p.huellas.keys(), ...p.vistos].every((id) => p.puntos.has(id))) return "huellas o vistos";
    const guardada = JSON.parse(JSON.stringify(p.guardar()));
    if (JSON.stringify(new Partida(guardada).guardar()) !== JSON.stringify(guardada)) return "no se relee igual";
    return "";
  }
  const comprobar = (datos: unknown) => expect(defecto(datos), JSON.stringify(datos)).toBe("");

  it("builds a sound game from thousands of random records", () => {
    const azar = aleatorio(2024);
    comprobar(undefined);
    for (const raro of [null, 7, "texto", [], [1, 2], true]) comprobar(raro);
    for (let n = 0; n < 2000; n++) {
      const datos: Record<string, unknown> = {};
      for (const clave of claves) if (azar() < 0.7) datos[clave] = valores(azar);
      if (azar() < 0.5) datos.version = 1;
      comprobar(datos);
    }
  });

  it("builds a sound game from thousands of mutated saved records", () => {
    const azar = aleatorio(77);
    const semillas = [0, 5, 123];
    // One game per description (seed, size, altars: 60 in all) keeps walking between records, so the
    // records range from short walks to long ones with altars lit and the strong lantern.
    const partidas = new Map<number, Partida>();
    for (let n = 0; n < 2000; n++) {
      const filas = n % 4 === 0 ? 6 : 9;
      const descripcion = { semilla: semillas[n % 3], filas, columnas: 15, opciones: { altares: 1 + (n % 10) } };
      const p = partidas.get(n % 60) ?? new Partida(descripcion);
      partidas.set(n % 60, p);
      for (let paso = 0; paso < 30; paso++) {
        const vecinos = p.puntos.get(p.pos)!.vecinos;
        p.entrar(vecinos[Math.floor(azar() * vecinos.length)], true);
      }
      const registro = p.guardar() as unknown as Record<string, unknown>;
      const clave = claves[Math.floor(azar() * claves.length)];
      if (azar() < 0.5) registro[clave] = valores(azar);
      else if (Array.isArray(registro[clave])) (registro[clave] as unknown[]).push(valores(azar));
      else delete registro[clave];
      comprobar(registro);
    }
  });
});
