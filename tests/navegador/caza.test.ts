// The hunt played as a person plays it, on small boards: shields picked up
// and spent, minotaurs on their clock, captures, reloads in every phase,
// practice fights, and winning the game, read back from the saved game and
// the screen.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { Cnosos } from "../../game/rules";
import { Partida } from "../../game/maze";
import { abrirNavegador, servirDocumento, sinWebgl2, type Sitio } from "./apoyo";

const clave = "quelmar.bosque.1";
type Registro = Record<string, unknown>;

let navegador: Browser;
let sitio: Sitio;
const abiertos: BrowserContext[] = [];

beforeAll(async () => {
  sitio = await servirDocumento();
  navegador = await abrirNavegador();
});
afterAll(async () => {
  for (const c of abiertos) await c.close().catch(() => {});
  await navegador?.close();
  await sitio?.cerrar();
});

interface Medidas {
  filas: number;
  columnas: number;
  opciones?: { minotauros?: number; espadas?: number; altares?: number };
}

function partidaDe(m: Medidas): Partida {
  return new Partida({ version: 1, filas: m.filas, columnas: m.columnas, opciones: m.opciones });
}

function caza(extra: Registro = {}): Registro {
  return {
    espadas: [],
    bestias: [],
    armado: 0,
    bloqueos: 0,
    fase: "laberinto",
    iniciada: true,
    cerca: false,
    resta: 60_000,
    rival: null,
    duelo: null,
    ganada: false,
    ...extra,
  };
}

/** A saved game past its countdown with the hero on `pos` and the given hunt. */
function guardada(m: Medidas, pos: number, registroCaza: Registro | null, extra: Registro = {}): Registro {
  return {
    version: 1,
    filas: m.filas,
    columnas: m.columnas,
    opciones: m.opciones ?? {},
    pos,
    huellas: [[pos, false]],
    encendidos: [],
    vistaHasta: 0,
    caza: registroCaza,
    ...extra,
  };
}

async function abrir(datos: Registro, ancho = 1240, alto = 698, otros: Record<string, string> = {}, antes?: () => void): Promise<Page> {
  const contexto = await navegador.newContext({ viewport: { width: ancho, height: alto } });
  abiertos.push(contexto);
  if (antes) await contexto.addInitScript(antes);
  // only on the first load, so that a reload reads what the game saved
  await contexto.addInitScript(
    ([k, v, o]) => {
      if (!sessionStorage.getItem("sembrado")) {
        localStorage.setItem(k, v);
        for (const [ko, vo] of Object.entries(o)) localStorage.setItem(ko, vo);
        sessionStorage.setItem("sembrado", "si");
      }
    },
    [clave, JSON.stringify(datos), otros] as const,
  );
  const pagina = await contexto.newPage();
  await pagina.goto(sitio.url);
  await listo(pagina);
  return pagina;
}

async function listo(pagina: Page): Promise<void> {
  await pagina.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
}

async function recargar(pagina: Page): Promise<void> {
  await pagina.reload();
  await listo(pagina);
}

function guardado(pagina: Page): Promise<Registro> {
  return pagina.evaluate((k) => JSON.parse(localStorage.getItem(k) ?? "null"), clave);
}

async function cazaGuardada(pagina: Page): Promise<Registro> {
  return (await guardado(pagina)).caza as Registro;
}

const teclas: Record<string, string> = { derecha: "ArrowRight", izquierda: "ArrowLeft", arriba: "ArrowUp", abajo: "ArrowDown" };

/** One step from `desde` to its neighbour `hacia`, by the arrow key a player would press. */
async function paso(pagina: Page, p: Partida, desde: number, hacia: number): Promise<void> {
  const nombre = Object.entries(p.tablero.direcciones).find(([, d]) => desde + d === hacia)?.[0];
  if (!nombre) throw new Error(`${hacia} no es vecino de ${desde}`);
  await pagina.keyboard.down(teclas[nombre]!);
  await expect.poll(async () => (await guardado(pagina)).pos, { timeout: 10_000 }).toBe(hacia);
  await pagina.keyboard.up(teclas[nombre]!);
}

function texto(pagina: Page, id: string): Promise<string> {
  return pagina.evaluate((i) => document.getElementById(i)?.textContent ?? "", id);
}

function encuentroAbierto(pagina: Page): Promise<boolean> {
  return pagina.evaluate(() => (document.getElementById("encuentro") as HTMLDialogElement).open);
}

/** A point two steps away from `pos` along the corridors, and the one between. */
function aDosPasos(p: Partida, pos: number): [number, number] {
  for (const uno of p.puntos.get(pos)!.vecinos) for (const dos of p.puntos.get(uno)!.vecinos) if (dos !== pos) return [uno, dos];
  throw new Error("sin camino de dos pasos");
}

const chico: Medidas = { filas: 5, columnas: 5, opciones: { minotauros: 1, espadas: 1, altares: 2 } };

describe("shields and minotaurs on a 5 × 5 board", () => {
  const p = partidaDe(chico);
  const salida = p.tablero.salida;
  const [vecino, lejos] = aDosPasos(p, salida);

  test("walking onto a shield takes it, and the alert counts it", async () => {
    const pagina = await abrir(guardada(chico, salida, caza({ espadas: [vecino], bestias: [p.tablero.centro], iniciada: false })));
    expect(await texto(pagina, "alertaBestia")).toBe("Buscá el escudo celeste");
    await paso(pagina, p, salida, vecino);
    await expect.poll(() => cazaGuardada(pagina)).toMatchObject({ armado: 1, espadas: [] });
    expect(await texto(pagina, "aviso")).toBe("¡Escudo recogido!  ·  Escudos · 1");
    await expect.poll(() => texto(pagina, "alertaBestia")).toMatch(/Escudos · 1$/);
  });

  test("the minotaur moves on its clock once the hunt has started", async () => {
    const inicio = p.tablero.centro;
    const pagina = await abrir(guardada(chico, salida, caza({ bestias: [inicio], resta: 400 })));
    await expect.poll(async () => (await cazaGuardada(pagina)).bestias, { timeout: 10_000 }).not.toEqual([inicio]);
    const [donde] = (await cazaGuardada(pagina)).bestias as number[];
    expect(p.puntos.get(inicio)!.vecinos).toContain(donde);
  });

  test("the clock and the minotaurs wait while a panel is open", async () => {
    const pagina = await abrir(guardada(chico, salida, caza({ bestias: [p.tablero.centro], resta: 900 })));
    // opening the options saves the game as it stands
    await pagina.click("#elegir");
    const abierto = await cazaGuardada(pagina);
    await pagina.waitForTimeout(1500);
    await pagina.evaluate(() => window.dispatchEvent(new Event("pagehide")));
    expect(await cazaGuardada(pagina)).toEqual(abierto);
  });

  test("a contact without a shield ends the game after the minotaur's farewell, and a reload keeps it ended", async () => {
    const pagina = await abrir(guardada(chico, salida, caza({ bestias: [vecino] })));
    await paso(pagina, p, salida, vecino);
    await expect.poll(() => cazaGuardada(pagina)).toMatchObject({ fase: "fin", rival: 0 });
    // the map holds the capture before the result opens
    expect(await encuentroAbierto(pagina)).toBe(false);
    await expect.poll(() => encuentroAbierto(pagina), { timeout: 5000 }).toBe(true);
    const cara = async () => ({
      final: await pagina.getAttribute("#encuentro", "data-final"),
      titulo: await texto(pagina, "resultadoDuelo"),
      detalle: await texto(pagina, "detalleDuelo"),
      boton: await texto(pagina, "seguirDuelo"),
      alerta: await pagina.isVisible("#alertaBestia"),
    });
    const esperada = {
      final: "fin",
      titulo: "Fin de la partida",
      detalle: "El Minotauro te atrapó sin escudos.",
      boton: "Volver a jugar",
      alerta: false,
    };
    expect(await cara()).toEqual(esperada);
    // Escape never closes the result, and no key walks the hero
    await pagina.keyboard.press("Escape");
    await pagina.keyboard.press("ArrowLeft");
    expect(await encuentroAbierto(pagina)).toBe(true);
    await recargar(pagina);
    await expect.poll(() => encuentroAbierto(pagina)).toBe(true);
    expect(await cara()).toEqual(esperada);
    expect((await guardado(pagina)).pos).toBe(vecino);
    await pagina.click("#seguirDuelo");
    await expect.poll(() => encuentroAbierto(pagina)).toBe(false);
    const nueva = await guardado(pagina);
    expect(nueva.pos).toBe(salida);
    expect(nueva.caza).toMatchObject({ fase: "laberinto", armado: 0, bloqueos: 0, iniciada: false });
  });

  test("a contact with a shield and duels off spends it and pushes the minotaur back", async () => {
    const pagina = await abrir(guardada(chico, salida, caza({ bestias: [vecino], armado: 1 })));
    await paso(pagina, p, salida, vecino);
    await expect.poll(() => cazaGuardada(pagina)).toMatchObject({ fase: "laberinto", armado: 0, bloqueos: 1, bestias: [salida] });
    expect(await texto(pagina, "aviso")).toBe("¡El escudo te salvó! Sin escudos.");
    expect(await encuentroAbierto(pagina)).toBe(false);
    await recargar(pagina);
    await pagina.waitForTimeout(300);
    expect(await cazaGuardada(pagina)).toMatchObject({ fase: "laberinto", armado: 0, bloqueos: 1 });
    expect(await encuentroAbierto(pagina)).toBe(false);
  });

  test("pressing on a visible shield walks there and takes it", async () => {
    const pagina = await abrir(guardada(chico, salida, caza({ espadas: [lejos] })));
    const punto = p.puntos.get(lejos)!;
    const caja = (await pagina.locator("#mapa").boundingBox())!;
    // the raised shield stands above its point
    const x = caja.x + (punto.x / 1672) * caja.width;
    const y = caja.y + ((punto.y - 20 * p.tablero.s) / 941) * caja.height;
    await pagina.mouse.click(x, y);
    await expect.poll(() => cazaGuardada(pagina), { timeout: 10_000 }).toMatchObject({ armado: 1, espadas: [] });
    expect((await guardado(pagina)).pos).toBe(lejos);
  });
});

describe("practice fights", () => {
  const p = partidaDe(chico);
  const salida = p.tablero.salida;
  const [vecino] = aDosPasos(p, salida);

  test("a practice duel leaves the position and the hunt exactly as saved", async () => {
    const pagina = await abrir(guardada(chico, salida, caza({ espadas: [vecino], bestias: [p.tablero.centro], armado: 2 })));
    await pagina.click("#elegir");
    const antes = await pagina.evaluate((k) => localStorage.getItem(k), clave);
    await pagina.click("#entrenar");
    await expect.poll(() => encuentroAbierto(pagina)).toBe(true);
    expect(await pagina.isVisible("#luchar")).toBe(true);
    await pagina.click("#luchar");
    await pagina.waitForTimeout(500);
    // nothing of the practice reaches the saved game
    expect(await pagina.evaluate((k) => localStorage.getItem(k), clave)).toBe(antes);
    await pagina.click("#finPractica");
    await expect.poll(() => encuentroAbierto(pagina)).toBe(false);
    expect(await pagina.evaluate(() => (document.getElementById("manual") as HTMLDialogElement).dataset.panel)).toBe("personalizar");
    const despues = JSON.parse((await pagina.evaluate((k) => localStorage.getItem(k), clave))!);
    const previo = JSON.parse(antes!);
    expect(despues.pos).toBe(previo.pos);
    expect(JSON.stringify(despues.caza)).toBe(JSON.stringify(previo.caza));
  });
});

describe("winning", () => {
  const casos: { nombre: string; m: Medidas }[] = [
    { nombre: "5 × 5 without minotaurs", m: { filas: 5, columnas: 5, opciones: { minotauros: 0, espadas: 0, altares: 1 } } },
    { nombre: "5 × 5 with a minotaur", m: { filas: 5, columnas: 5, opciones: { minotauros: 1, espadas: 1, altares: 2 } } },
    { nombre: "the classic board with a minotaur", m: { filas: 9, columnas: 15, opciones: { minotauros: 1, espadas: 1, altares: 4 } } },
    { nombre: "8 × 12 with three minotaurs", m: { filas: 8, columnas: 12, opciones: { minotauros: 3, espadas: 2, altares: 6 } } },
  ];

  test.each(casos)("on $nombre the return to Olympus wins, and a reload shows it won", async ({ m }) => {
    const p = partidaDe(m);
    const centro = p.tablero.centro;
    const junto = p.puntos.get(centro)!.vecinos[0]!;
    // every altar lit, the hero one step from the centre, the minotaurs asleep far away
    const lejanos = [...p.puntos.keys()].filter((id) => id !== centro && id !== junto && !p.tablero.altares.includes(id));
    const bestias = lejanos.slice(-(m.opciones?.minotauros ?? 0) || lejanos.length).slice(0, m.opciones?.minotauros ?? 0);
    const datos = guardada(m, junto, caza({ bestias, resta: 60_000 }), { encendidos: p.tablero.altares, potente: true });
    const pagina = await abrir(datos);
    expect(await texto(pagina, "meta")).toBe("Volvé al Olimpo");
    await paso(pagina, p, junto, centro);
    await expect.poll(() => encuentroAbierto(pagina)).toBe(true);
    expect(await pagina.getAttribute("#encuentro", "data-final")).toBe("ganada");
    expect(await texto(pagina, "resultadoDuelo")).toBe("¡Ganaste el juego!");
    expect(await texto(pagina, "detalleDuelo")).toBe("Regresaste al Olimpo con todos los altares conquistados.");
    expect(await texto(pagina, "seguirDuelo")).toBe("Seguir explorando");
    expect(await cazaGuardada(pagina)).toMatchObject({ fase: "ganada", ganada: true, bestias: [] });
    await pagina.click("#seguirDuelo");
    await expect.poll(() => encuentroAbierto(pagina)).toBe(false);
    expect(await texto(pagina, "meta")).toBe("Olimpo conquistado");
    expect(await cazaGuardada(pagina)).toMatchObject({ fase: "laberinto", ganada: true });
    await recargar(pagina);
    expect(await encuentroAbierto(pagina)).toBe(false);
    expect(await texto(pagina, "meta")).toBe("Olimpo conquistado");
    // the hero may walk on after the win; nothing hunts him any more
    expect(await pagina.isVisible("#alertaBestia")).toBe(false);
  });

  test("a won game saved before its result was closed shows the result again", async () => {
    const m = casos[1]!.m;
    const p = partidaDe(m);
    const centro = p.tablero.centro;
    const datos = guardada(m, centro, caza({ fase: "ganada", ganada: true, resta: 0 }), { encendidos: p.tablero.altares, potente: true });
    const pagina = await abrir(datos);
    await expect.poll(() => encuentroAbierto(pagina)).toBe(true);
    expect(await texto(pagina, "resultadoDuelo")).toBe("¡Ganaste el juego!");
  });

  test("a finished game stored without its hunt comes back won", async () => {
    const m = casos[0]!.m;
    const p = partidaDe(m);
    const datos = guardada(m, p.tablero.centro, null, { encendidos: p.tablero.altares, potente: true });
    const pagina = await abrir(datos);
    expect(await encuentroAbierto(pagina)).toBe(false);
    expect(await texto(pagina, "meta")).toBe("Olimpo conquistado");
    expect(await cazaGuardada(pagina)).toMatchObject({ ganada: true, fase: "laberinto" });
  });
});

describe("fixed-step duels with duels on, on a 5 × 5 board", () => {
  const p = partidaDe(chico);
  const salida = p.tablero.salida;
  const [vecino] = aDosPasos(p, salida);
  const conPeleas = { "varnoth.peleas": "si" };
  // These check the fight's outcome, not its picture (the arena's own tests do):
  // the light 2D painter keeps the steps at full rate on a loaded machine,
  // where a long frame slows the fight by design.
  const abrirPelea = (datos: Registro) => abrir(datos, 1240, 698, conPeleas, sinWebgl2);

  // A fight under way: the hero beside the minotaur, with the given strengths.
  function pelea(cambios: { vida?: number; vigor?: number }) {
    const d = Cnosos.nueva(31);
    d.modo = "lucha";
    d.vida = cambios.vida ?? 100;
    d.vigor = cambios.vigor ?? 500;
    d.furioso = d.vigor <= 250;
    d.h.x = 0.4;
    d.h.z = 0;
    d.b.x = 1.75;
    d.b.z = 0;
    return d;
  }

  const enDuelo = (duelo: unknown, armado: number) =>
    caza({ bestias: [vecino], armado, fase: "duelo", rival: 0, enfrentado: 0, retirada: salida, numero: 1, resta: 0, duelo });

  const dueloGuardado = async (pagina: Page) => (await cazaGuardada(pagina)).duelo as { modo: string; t: number; vida: number };

  test("meeting the minotaur opens the duel's intro; Enter starts it, and a reload brings the fight back", async () => {
    const pagina = await abrirPelea(guardada(chico, salida, caza({ bestias: [vecino], armado: 1 })));
    await paso(pagina, p, salida, vecino);
    await expect.poll(() => encuentroAbierto(pagina)).toBe(true);
    expect(await cazaGuardada(pagina)).toMatchObject({ fase: "duelo", armado: 1, bloqueos: 0 });
    expect((await dueloGuardado(pagina)).modo).toBe("listo");
    expect(await texto(pagina, "claseDuelo")).toBe("Duelo en las ruinas");
    expect(await texto(pagina, "pulso")).toBe("Vencé para conservar tus escudos.");
    await pagina.keyboard.press("Enter");
    // saved once a second while fighting
    await expect.poll(async () => (await dueloGuardado(pagina)).t, { timeout: 10_000 }).toBeGreaterThanOrEqual(60);
    const antes = await dueloGuardado(pagina);
    expect(antes.modo).toBe("lucha");
    await recargar(pagina);
    await expect.poll(() => encuentroAbierto(pagina)).toBe(true);
    expect(await pagina.isVisible("#jugadas")).toBe(true);
    await expect.poll(async () => (await dueloGuardado(pagina)).t, { timeout: 10_000 }).toBeGreaterThan(antes.t);
  });

  test("cutting down a weakened minotaur wins the duel, and continuing removes it from the maze", async () => {
    const pagina = await abrirPelea(guardada(chico, vecino, enDuelo(pelea({ vigor: 20 }), 1)));
    await expect.poll(() => encuentroAbierto(pagina)).toBe(true);
    for (let k = 0; k < 12 && !(await pagina.isVisible("#desenlace")); k++) {
      await pagina.keyboard.press("j");
      await pagina.waitForTimeout(300);
    }
    await expect.poll(() => texto(pagina, "resultadoDuelo"), { timeout: 10_000 }).toBe("¡Minotauro vencido!");
    expect(await texto(pagina, "detalleDuelo")).toBe("El camino está libre. Seguí conquistando los altares.");
    expect(await cazaGuardada(pagina)).toMatchObject({ fase: "victoria", armado: 1 });
    // the replay of the last seconds is offered outside a room
    expect(await pagina.isVisible("#verFinal")).toBe(true);
    await pagina.click("#seguirDuelo");
    await expect.poll(() => cazaGuardada(pagina)).toMatchObject({ fase: "laberinto", bestias: [], armado: 1, duelo: null });
    expect(await encuentroAbierto(pagina)).toBe(false);
  });

  test("standing still, a hero with a shield loses the duel and the shield saves him", async () => {
    const pagina = await abrirPelea(guardada(chico, vecino, enDuelo(pelea({ vida: 10 }), 1)));
    await expect.poll(() => texto(pagina, "resultadoDuelo"), { timeout: 30_000 }).toBe("El escudo resistió");
    expect(await cazaGuardada(pagina)).toMatchObject({ fase: "salvado", armado: 0, bloqueos: 1 });
    await pagina.click("#seguirDuelo");
    await expect.poll(() => cazaGuardada(pagina)).toMatchObject({ fase: "laberinto", bestias: [salida], duelo: null });
  });

  test("standing still without a shield the duel ends the game", async () => {
    const pagina = await abrirPelea(guardada(chico, vecino, enDuelo(pelea({ vida: 10 }), 0)));
    await expect.poll(() => texto(pagina, "resultadoDuelo"), { timeout: 30_000 }).toBe("Fin de la partida");
    expect(await texto(pagina, "detalleDuelo")).toBe("El Minotauro ganó el duelo.");
    expect(await cazaGuardada(pagina)).toMatchObject({ fase: "fin" });
  });
});
