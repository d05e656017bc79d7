import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { clave, partidaGuardada, prepararBanco, registro, type Banco } from "./arranque.comun";

let banco: Banco;
beforeAll(async () => {
  banco = await prepararBanco();
});
afterAll(async () => {
  await banco?.cerrar();
});

test("a first start with empty storage saves the default game and shows the full countdown", async () => {
  const { pagina } = await banco.abrir({ relojQuieto: true });
  const d = await registro(pagina);
  expect(d).toMatchObject({
    version: 1,
    pos: 468,
    flashes: 3,
    luz: true,
    potente: false,
    filas: 9,
    columnas: 15,
    semilla: 0,
    tema: "olimpo",
    heroe: "viajero",
    encendidos: [468],
    huellas: [[468, false]],
  });
  const ahora = await pagina.evaluate(() => Date.now());
  expect(d.vistaHasta as number).toBeGreaterThan(ahora + 3900);
  expect(d.vistaHasta as number).toBeLessThanOrEqual(ahora + 4000);
  expect(Object.keys(d).at(-1)).toBe("vistaHasta");
  expect(await pagina.isVisible("#cuenta")).toBe(true);
  expect(await pagina.textContent("#segundos")).toBe("4");
});

describe("restoring the saved record", () => {
  const casos: { nombre: string; texto: () => string; cuenta: string | null; flashes: number }[] = [
    { nombre: "unparsable text starts the default game", texto: () => "{pos: 470", cuenta: "4", flashes: 3 },
    { nombre: "a record that is not an object starts the default game", texto: () => "[1,2]", cuenta: "4", flashes: 3 },
    { nombre: "a game without progress and no deadline gets the full countdown", texto: () => partidaGuardada(), cuenta: "4", flashes: 3 },
    {
      nombre: "a game in progress without a deadline starts without countdown",
      texto: () => partidaGuardada({ flashes: 2 }),
      cuenta: null,
      flashes: 2,
    },
    {
      nombre: "a moved hero without a deadline starts without countdown",
      texto: () =>
        partidaGuardada({
          pos: 469,
          huellas: [
            [468, false],
            [469, false],
          ],
        }),
      cuenta: null,
      flashes: 3,
    },
    { nombre: "the lantern off counts as progress", texto: () => partidaGuardada({ luz: false }), cuenta: null, flashes: 3 },
    {
      nombre: "a deadline in the past gives no countdown",
      texto: () => partidaGuardada({ vistaHasta: Date.now() - 10_000 }),
      cuenta: null,
      flashes: 3,
    },
    { nombre: "a deadline of 0 gives no countdown even without progress", texto: () => partidaGuardada({ vistaHasta: 0 }), cuenta: null, flashes: 3 },
  ];
  test.each(casos)("$nombre", async ({ texto, cuenta, flashes }) => {
    // a still clock: under load the real one can pass a second before the countdown is read
    const { pagina } = await banco.abrir({ almacen: { [clave]: texto() }, relojQuieto: true });
    expect(await pagina.isVisible("#cuenta")).toBe(cuenta !== null);
    if (cuenta !== null) expect(await pagina.textContent("#segundos")).toBe(cuenta);
    const d = await registro(pagina);
    expect(d.flashes).toBe(flashes);
    expect(d.filas).toBe(9);
    if (cuenta === null) expect(d.vistaHasta).toBe(0);
  });
});

test("a deadline 1.5 s ahead leaves that much countdown", async () => {
  // written by the page itself, so the deadline follows the page's clock
  const registroSinHora = partidaGuardada();
  const { pagina } = await banco.abrir({
    relojQuieto: true,
    antes: new Function(
      `const d = ${registroSinHora}; d.vistaHasta = Date.now() + 1500;` +
        `if (!sessionStorage.getItem("fijado")) { sessionStorage.setItem("fijado", "si"); localStorage.setItem("${clave}", JSON.stringify(d)); }`,
    ) as () => void,
  });
  expect(await pagina.textContent("#segundos")).toBe("2");
  await pagina.clock.runFor(1300);
  expect(await pagina.isVisible("#cuenta")).toBe(true);
  await pagina.clock.runFor(400);
  expect(await pagina.isVisible("#cuenta")).toBe(false);
});

test("storage that refuses writes keeps the game running and says so in the guide", async () => {
  const { pagina } = await banco.abrir({ sinEscritura: true });
  expect(await pagina.evaluate(() => localStorage.getItem("quelmar.bosque.1"))).toBeNull();
  expect(await pagina.textContent("#guardado")).toBe("El avance dura mientras esta ventana esté abierta.");
  await pagina.waitForSelector("#cuenta", { state: "hidden", timeout: 6000 });
  await pagina.keyboard.press("l");
  expect(await pagina.getAttribute("#juego", "class")).toContain("aOscuras");
  await pagina.click("#como");
  expect(await pagina.isVisible("#guardado")).toBe(true);
});

// Before the game's script runs, the landscapes lose their source (kept in
// data-fuente, the test decides when they load) or, with window.roto set,
// get one that cannot be decoded. Handed to the page as source text.
function retenerPaisajes(): void {
  const o = new MutationObserver(() => {
    for (const id of ["olimpo", "bosqueArtemisa", "hades"]) {
      const img = document.getElementById(id);
      if (!img || img.dataset.fuente !== undefined) continue;
      img.dataset.fuente = img.getAttribute("src") ?? "";
      if ((window as any).roto) img.setAttribute("src", "data:image/webp;base64,UklGRgAAAABXRUJQ");
      else img.removeAttribute("src");
    }
  });
  o.observe(document, { childList: true, subtree: true });
}

test("until the game is ready its controls are inert, and start-up waits only for the picture the first frame paints", async () => {
  const { pagina } = await banco.abrir({ esperarListo: false, antes: retenerPaisajes });
  await pagina.waitForFunction(() => document.getElementById("hades")?.dataset.fuente !== undefined);
  await pagina.waitForTimeout(200);
  expect(
    await pagina.evaluate(() => ({ inerte: document.getElementById("juego")!.inert, listo: document.getElementById("juego")!.dataset.listo })),
  ).toEqual({
    inerte: true,
    listo: undefined,
  });
  // the running landscape alone lets it start, the other two still without a source
  await pagina.evaluate(() => {
    const img = document.getElementById("olimpo") as HTMLImageElement;
    img.src = img.dataset.fuente!;
  });
  await pagina.waitForSelector('#juego[data-listo="si"]', { state: "attached" });
  expect(await pagina.evaluate(() => document.getElementById("juego")!.inert)).toBe(false);
});

test("a picture that cannot be decoded stops start-up with its message", async () => {
  const { pagina } = await banco.abrir({
    esperarListo: false,
    antes: new Function(`window.roto = true; (${retenerPaisajes.toString()})();`) as () => void,
  });
  await pagina.waitForFunction(() => document.getElementById("aviso")?.classList.contains("visible"));
  expect(await pagina.textContent("#aviso")).toBe("No se pudo abrir el laberinto.");
  // no time limit: still shown after the default message time
  await pagina.waitForTimeout(2600);
  expect(await pagina.isVisible("#aviso")).toBe(true);
  expect(await pagina.getAttribute("#juego", "data-listo")).toBeNull();
});

describe("screen layout", () => {
  const ventanas = [
    { nombre: "the map's own proportions: filled exactly", ancho: 1672, alto: 941, caja: [0, 0, 1672, 941] },
    { nombre: "a wider window: centred between the sides", ancho: 1600, alto: 600, caja: [267, 0, 1066, 600] },
    { nombre: "a taller landscape window: centred above and below", ancho: 1200, alto: 900, caja: [0, 112.4, 1200, 675.4] },
    // portrait raises the box by 9 % of the height
    { nombre: "a portrait window: raised", ancho: 800, alto: 1100, caja: [0, 275.4, 800, 450.2] },
  ];
  test.each(ventanas)("$nombre", async ({ ancho, alto, caja }) => {
    const { pagina } = await banco.abrir();
    await pagina.setViewportSize({ width: ancho, height: alto });
    const r = await pagina.$eval("#mapa", (m) => {
      const b = m.getBoundingClientRect();
      return [b.left, b.top, b.width, b.height];
    });
    r.forEach((v, k) => expect(Math.abs(v - caja[k])).toBeLessThan(1.5));
  });

  test("the host's small window keeps bars of a tenth of its height", async () => {
    const { pagina } = await banco.abrir();
    await pagina.setViewportSize({ width: 520, height: 293 });
    const alto = await pagina.$eval("#mandos > header", (h) => h.getBoundingClientRect().height);
    expect(alto).toBeCloseTo(29.3, 0);
    expect(await pagina.isVisible("#marca .nombre")).toBe(false);
  });

  test("with the lantern off the backdrop goes dark", async () => {
    const { pagina } = await banco.abrir({ almacen: { [clave]: partidaGuardada({ luz: false }) } });
    const fondo = await pagina.$eval("#juego", (j) => getComputedStyle(j).backgroundColor);
    expect(fondo).toBe("rgb(3, 7, 25)");
    expect(await pagina.isVisible("#bosque")).toBe(false);
  });
});
