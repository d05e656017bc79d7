// The first-person view as a player meets it: the small map over the 3D
// corridors, turning and walking relative to the view, the graphics let go
// after the view has been hidden a while, and the map game carrying on when
// the 3D view cannot be made.
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { abrirNavegador, servirDocumento, sinWebgl2, type Sitio } from "./apoyo";
import { pixelesDePng } from "./png";

const clave = "quelmar.bosque.1";
let navegador: Browser;
let sitio: Sitio;
const abiertos: BrowserContext[] = [];

beforeAll(async () => {
  sitio = await servirDocumento();
  navegador = await abrirNavegador();
});
// a page left open keeps drawing its 3D view and slows the next test
afterEach(async () => {
  for (const c of abiertos.splice(0)) await c.close().catch(() => {});
});
afterAll(async () => {
  await navegador?.close();
  await sitio?.cerrar();
});

interface Apertura {
  pos?: number;
  /** An init script run before the document (graphics stand-ins and counters). */
  antes?: () => void;
  reducido?: boolean;
}

// Counts the WebGL 2 contexts the page makes and those it loses.
function contarContextos(): void {
  const w = window as unknown as { contextos: { hechos: number; perdidos: number } };
  w.contextos = { hechos: 0, perdidos: 0 };
  const vistos = new WeakSet<object>();
  const original = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (this: HTMLCanvasElement, tipo: string, ...resto: unknown[]) {
    const c = (original as (...a: unknown[]) => unknown).call(this, tipo, ...resto) as object | null;
    if (tipo === "webgl2" && c && !vistos.has(c)) {
      vistos.add(c);
      w.contextos.hechos++;
      this.addEventListener("webglcontextlost", () => w.contextos.perdidos++);
    }
    return c;
  } as typeof original;
}

async function abrir({ pos = 468, antes, reducido = false }: Apertura = {}): Promise<Page> {
  const contexto = await navegador.newContext({ viewport: { width: 1240, height: 698 }, reducedMotion: reducido ? "reduce" : "no-preference" });
  abiertos.push(contexto);
  const guardada = { version: 1, pos, huellas: [[468, false]], encendidos: [468], vistaHasta: 0 };
  await contexto.addInitScript(
    ([k, v]) => {
      if (!sessionStorage.getItem("sembrado")) {
        localStorage.setItem(k, v);
        sessionStorage.setItem("sembrado", "si");
      }
    },
    [clave, JSON.stringify(guardada)] as const,
  );
  if (antes) await contexto.addInitScript(antes);
  const pagina = await contexto.newPage();
  // software 3D on a busy machine may take seconds per frame: wait patiently
  pagina.setDefaultTimeout(90_000);
  await pagina.goto(sitio.url);
  await pagina.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
  return pagina;
}

const posicion = (p: Page) => p.evaluate((k) => JSON.parse(localStorage.getItem(k) ?? "null")?.pos as number, clave);
const letra = (p: Page) => p.evaluate(() => (document.getElementById("brujula")!.textContent ?? "").trim());
const dibujado = (p: Page) =>
  p.waitForFunction(() => !document.getElementById("primeraPersona")!.hidden && document.getElementById("entradaPaseo")!.hidden, null, {
    timeout: 90_000,
  });

// The arrow's heading in quarter turns, from its computed transform.
const cuartoDeFlecha = (p: Page) =>
  p.evaluate(() => {
    const m = new DOMMatrix(getComputedStyle(document.getElementById("rumboHeroe")!).transform);
    return Math.round(Math.atan2(m.b, m.a) / (Math.PI / 2));
  });

// Spread of brightness over the 3D canvas as the screen shows it.
async function contraste(p: Page): Promise<{ desvio: number; media: number }> {
  const caja = (await p.locator("#pasillos").boundingBox())!;
  const foto = await p.screenshot({ clip: { x: caja.x + caja.width * 0.35, y: caja.y + 60, width: caja.width * 0.6, height: caja.height * 0.6 } });
  const d = pixelesDePng(foto).datos;
  let s = 0;
  let s2 = 0;
  const n = d.length / 4;
  for (let k = 0; k < d.length; k += 4) {
    const l = 0.2126 * d[k]! + 0.7152 * d[k + 1]! + 0.0722 * d[k + 2]!;
    s += l;
    s2 += l * l;
  }
  const media = s / n;
  return { media, desvio: Math.sqrt(Math.max(0, s2 / n - media * media)) };
}

describe("walking in first person", () => {
  // with reduced motion a still frame is skipped: the view must still be drawn once, and on each turn
  test("with reduced motion the view is drawn and turning moves the compass", async () => {
    const p = await abrir({ reducido: true });
    await p.click("#mini");
    await dibujado(p);
    const rumbos = ["N", "E", "S", "O"];
    const k = rumbos.indexOf(await letra(p));
    expect(k).toBeGreaterThanOrEqual(0);
    await p.keyboard.press("ArrowRight");
    await expect.poll(() => letra(p), { timeout: 60_000 }).toBe(rumbos[(k + 1) % 4]);
  });

  test("the small map shows the corridors drawn; turning moves the compass and the arrow, not the hero; forward and back step one point", async () => {
    const p = await abrir();
    const ancho = await p.evaluate(() => innerWidth);
    await p.click("#mini");
    await dibujado(p);
    expect(await p.evaluate(() => innerWidth)).toBe(ancho);
    const { desvio, media } = await contraste(p);
    expect(media).toBeGreaterThan(12);
    expect(desvio).toBeGreaterThan(8);

    const rumbos = ["N", "E", "S", "O"];
    const k = rumbos.indexOf(await letra(p));
    expect(k).toBeGreaterThanOrEqual(0);
    await p.waitForFunction(() => getComputedStyle(document.getElementById("rumboHeroe")!).visibility === "visible");
    expect(((await cuartoDeFlecha(p)) + 4) % 4).toBe(k);

    const inicio = await posicion(p);
    await p.keyboard.press("ArrowRight");
    await expect.poll(() => letra(p), { timeout: 60_000 }).toBe(rumbos[(k + 1) % 4]);
    await expect.poll(async () => ((await cuartoDeFlecha(p)) + 4) % 4, { timeout: 60_000 }).toBe((k + 1) % 4);
    await p.keyboard.press("ArrowLeft");
    await expect.poll(() => letra(p), { timeout: 60_000 }).toBe(rumbos[k]);
    expect(await posicion(p)).toBe(inicio);

    const ancho2 = await p.evaluate(() => (JSON.parse(localStorage.getItem("quelmar.bosque.1")!).columnas as number) * 2 + 1);
    const adelante = [-ancho2, 1, ancho2, -1][k];
    await p.keyboard.press("ArrowUp");
    await expect.poll(() => posicion(p), { timeout: 60_000 }).toBe(inicio + adelante);
    await p.keyboard.press("ArrowDown");
    await expect.poll(() => posicion(p), { timeout: 60_000 }).toBe(inicio);
    expect(await letra(p)).toBe(rumbos[k]);

    await p.click("#mini");
    await p.waitForFunction(() => document.getElementById("primeraPersona")!.hidden);
    expect(await p.evaluate(() => getComputedStyle(document.getElementById("rumboHeroe")!).visibility)).toBe("hidden");
  }, 180_000);

  test("a held turn key turns at once and then repeats, a few times a second, until it is let go", async () => {
    const p = await abrir();
    await p.click("#mini");
    await dibujado(p);
    // the arrow's rotation is the drawn heading, never wrapped
    const yaw = () => p.evaluate(() => Number(/rotate\((-?[\d.e-]+)rad\)/.exec(document.getElementById("rumboHeroe")!.style.transform)?.[1]));
    const antes = await yaw();
    const inicio = await posicion(p);
    await p.keyboard.down("e");
    await p.waitForTimeout(550);
    // letting go of another key leaves the turn held
    await p.keyboard.down("x");
    await p.keyboard.up("x");
    await p.waitForTimeout(550);
    await p.keyboard.up("e");
    let ultimo = Number.NaN;
    await expect
      .poll(
        async () => {
          const ahora = await yaw();
          const quieto = Math.abs(ahora - ultimo) < 1e-6;
          ultimo = ahora;
          return quieto;
        },
        { timeout: 60_000, interval: 400 },
      )
      .toBe(true);
    // at once, after 430 ms and every 340 ms after: three in 1.1 s, fewer only when frames are scarce
    const cuartos = (ultimo - antes) / (Math.PI / 2);
    expect(Math.abs(cuartos - Math.round(cuartos))).toBeLessThan(1e-3);
    expect(Math.round(cuartos)).toBeGreaterThanOrEqual(2);
    expect(Math.round(cuartos)).toBeLessThanOrEqual(4);
    expect(await posicion(p)).toBe(inicio);
  }, 180_000);

  test("dragging the picture sideways a quarter of a turn turns the view by a quarter, the hero stays", async () => {
    const p = await abrir();
    await p.click("#mini");
    await dibujado(p);
    const rumbos = ["N", "E", "S", "O"];
    const k = rumbos.indexOf(await letra(p));
    const inicio = await posicion(p);
    // a quarter turn is min(0.69 · 1240, 714) / 2 = 357 pixels of drag
    const x = 760;
    const y = 300;
    await p.mouse.move(x, y);
    await p.mouse.down();
    for (let paso = 1; paso <= 6; paso++) await p.mouse.move(x + paso * 60, y);
    await p.mouse.up();
    await expect.poll(() => letra(p), { timeout: 60_000 }).toBe(rumbos[(k + 1) % 4]);
    expect(await posicion(p)).toBe(inicio);
  }, 180_000);

  test("hidden for 12 s the view gives its WebGL context back; shown again it makes a new one", async () => {
    const p = await abrir({ antes: contarContextos });
    const contextos = () => p.evaluate(() => (window as unknown as { contextos: { hechos: number; perdidos: number } }).contextos);
    await p.click("#mini");
    await dibujado(p);
    expect(await contextos()).toEqual({ hechos: 1, perdidos: 0 });
    // a short absence keeps the engine
    await p.click("#mini");
    await p.waitForTimeout(1500);
    await p.click("#mini");
    await dibujado(p);
    expect(await contextos()).toEqual({ hechos: 1, perdidos: 0 });
    await p.click("#mini");
    await p.waitForTimeout(11_000);
    expect((await contextos()).perdidos).toBe(0);
    await expect.poll(async () => (await contextos()).perdidos, { timeout: 30_000 }).toBe(1);
    await p.click("#mini");
    await dibujado(p);
    expect(await contextos()).toEqual({ hechos: 2, perdidos: 1 });
    const { desvio } = await contraste(p);
    expect(desvio).toBeGreaterThan(8);
  }, 240_000);
});

describe("when the 3D view cannot be made", () => {
  const aviso = "Vista 3D no disponible. Podés jugar en el mapa.";

  test("without WebGL 2 the map stays small, says so, and the game goes on", async () => {
    const p = await abrir({ antes: sinWebgl2 });
    await p.keyboard.press("m");
    await p.waitForFunction((t) => document.getElementById("aviso")!.textContent === t, aviso);
    expect(await p.isHidden("#primeraPersona")).toBe(true);
    expect(await p.getAttribute("#mini", "aria-label")).toBe("Ampliar laberinto");
    expect(await p.evaluate(() => document.getElementById("juego")!.classList.contains("recuadro"))).toBe(true);
    const inicio = await posicion(p);
    await p.keyboard.press("ArrowRight");
    await expect.poll(() => posicion(p), { timeout: 60_000 }).toBe(inicio + 1);
  }, 180_000);

  test("a texture that cannot be read turns the view off the same way", async () => {
    const p = await abrir({
      antes: () => {
        document.addEventListener("DOMContentLoaded", () => {
          const plantilla = document.getElementById("materialesPOV") as HTMLTemplateElement;
          plantilla.content.querySelector('[data-clave="grano"]')!.setAttribute("src", "data:image/webp;base64,AAAA");
        });
      },
    });
    await p.click("#mini");
    await p.waitForFunction((t) => document.getElementById("aviso")!.textContent === t, aviso, { timeout: 60_000 });
    await p.waitForFunction(() => document.getElementById("primeraPersona")!.hidden);
    const inicio = await posicion(p);
    await p.keyboard.press("ArrowRight");
    await expect.poll(() => posicion(p), { timeout: 60_000 }).toBe(inicio + 1);
  }, 180_000);
});
