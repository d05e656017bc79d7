// The room panel and the client's side of joining, before any room answers:
// invitations in the address, codes refused locally, a server that cannot be
// reached, a stored rejoin that fails. The document points at a closed port.
import { rmSync } from "node:fs";
import type { BrowserContext, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";
import { servirDocumento, type Sitio } from "../navegador/apoyo";
import { construirDocumento, esperarListo, jugadores, leerArchivo, puertoLibre, type Jugadores } from "./apoyo";

const red = "No se pudo conectar. Revisá tu conexión e intentá de nuevo.";
let sitio: Sitio;
let carpeta: string;
let banco: Jugadores;

beforeAll(async () => {
  const cerrado = await puertoLibre();
  const doc = construirDocumento(`wss://127.0.0.1:${cerrado}/sala-2`, "https://juego.example/");
  carpeta = doc.carpeta;
  sitio = await servirDocumento(Buffer.from(leerArchivo(doc.archivo)));
  banco = await jugadores();
});
afterAll(async () => {
  await banco?.cerrar();
  await sitio?.cerrar();
  if (carpeta) rmSync(carpeta, { recursive: true, force: true });
});

const abiertos: BrowserContext[] = [];
afterEach(async () => {
  for (const c of abiertos.splice(0)) await c.close().catch(() => {});
});

async function abrir(sufijo = "", antes?: (p: Page) => Promise<void>): Promise<Page> {
  const { contexto, pagina } = await banco.nuevo();
  abiertos.push(contexto);
  // a game under way: no countdown in the way
  await contexto.addInitScript(() => {
    if (!localStorage.getItem("quelmar.bosque.1"))
      localStorage.setItem(
        "quelmar.bosque.1",
        JSON.stringify({ version: 1, pos: 468, huellas: [[468, false]], encendidos: [468], flashes: 2, vistaHasta: 0 }),
      );
  });
  if (antes) await antes(pagina);
  await pagina.goto(sitio.url + sufijo);
  await esperarListo(pagina);
  return pagina;
}

function estado(p: Page): Promise<string> {
  return p.locator("#estadoSala").innerText();
}

describe("before joining", () => {
  test("the panel shows its outside face, the maze size and the name typed last time", async () => {
    const p = await abrir("", async (pg) => {
      await pg.addInitScript(() => localStorage.setItem("heroes.nombre", "Ariadna"));
    });
    await p.click("#grupo");
    expect(await p.evaluate(() => (document.getElementById("manual") as HTMLDialogElement).dataset.panel)).toBe("salas");
    expect(await p.locator("#antesSala").isVisible()).toBe(true);
    expect(await p.locator("#enSala").isVisible()).toBe(false);
    expect(await p.locator("#tituloSala").innerText()).toBe("Multijugador");
    expect(await p.locator("#detalleSala").innerText()).toBe("Laberinto de 9 × 15. Tu partida individual queda guardada.");
    expect(await p.inputValue("#aliasSala")).toBe("Ariadna");
    expect(await p.getAttribute("#grupo", "data-pista")).toBe("Jugar con amigos");
    expect(await p.locator("#cuentaGrupo").isHidden()).toBe(true);
  });

  test("an invitation in the address fills the field, cleans the address and opens the panel without joining", async () => {
    const p = await abrir("#sala=abcd-2345");
    expect(await p.inputValue("#invitacion")).toBe("abcd-2345");
    expect(await p.evaluate(() => location.hash)).toBe("");
    expect(await p.evaluate(() => (document.getElementById("manual") as HTMLDialogElement).open)).toBe(true);
    expect(await p.locator("#antesSala").isVisible()).toBe(true);
    expect(await estado(p)).toBe("");
    expect(await p.isEnabled("#entrarSala")).toBe(true);
  });

  test("an invitation arriving later through the address fragment is handled too", async () => {
    const p = await abrir();
    await p.evaluate(() => (location.hash = "#sala=QRST6789"));
    await p.waitForFunction(() => (document.getElementById("invitacion") as HTMLInputElement).value === "QRST6789");
    expect(await p.evaluate(() => location.hash)).toBe("");
  });

  test.each([["ABCD0345"], ["ABC"], ["https://x/#sala=IIIIIIII"]])("the code %s is refused locally and the field takes the focus", async (codigo) => {
    const p = await abrir();
    await p.click("#grupo");
    await p.fill("#invitacion", codigo);
    await p.click("#entrarSala");
    expect(await estado(p)).toBe("Ingresá el código de ocho caracteres o el enlace de invitación.");
    expect(await p.evaluate(() => document.activeElement?.id)).toBe("invitacion");
    expect(await p.evaluate(() => localStorage.getItem("quelmar.bosque.1") !== null)).toBe(true);
  });

  test("a room server that cannot be reached says so in the panel and keeps the single-player game", async () => {
    const p = await abrir();
    const antes = await p.evaluate(() => localStorage.getItem("quelmar.bosque.1"));
    await p.click("#grupo");
    await p.fill("#aliasSala", "  Teseo  ");
    await p.click("#crearSala");
    await p.waitForFunction((t) => document.getElementById("estadoSala")?.textContent === t, red);
    expect(await p.isEnabled("#crearSala")).toBe(true);
    expect(await p.evaluate(() => document.getElementById("grupo")!.classList.contains("enGrupo"))).toBe(false);
    expect(await p.evaluate(() => localStorage.getItem("heroes.nombre"))).toBe("Teseo");
    expect(await p.evaluate(() => localStorage.getItem("quelmar.bosque.1"))).toBe(antes);
  });

  test("a stored rejoin whose socket fails is forgotten and the failure shows as a notice", async () => {
    const p = await abrir("", async (pg) => {
      await pg.addInitScript(() => {
        if (!sessionStorage.getItem("probado")) {
          sessionStorage.setItem("probado", "1");
          sessionStorage.setItem("heroes.sala.1", JSON.stringify({ tipo: "volver", codigo: "ABCD2345", token: "x" }));
        }
      });
    });
    await p.waitForFunction((t) => document.getElementById("aviso")?.textContent === t, red);
    expect(await p.evaluate(() => sessionStorage.getItem("heroes.sala.1"))).toBeNull();
    expect(await estado(p)).toBe(red);
  });
});
