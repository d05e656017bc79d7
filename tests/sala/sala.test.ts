// Shared rooms end to end: the real room server on loopback, browser pages
// as its players, every page reaching it through a relay the test controls.
import type { BrowserContext, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";
import { Partida } from "../../game/maze";
import { centroCian, esperarListo, type Jugadores, jugar, type Relevo, salaConRelevo, type SalaConRelevo, type Servidor, texto } from "./apoyo";

let sala: SalaConRelevo;
let servidor: Servidor;
let red: Relevo;
let banco: Jugadores;

beforeAll(async () => {
  sala = await salaConRelevo();
  ({ servidor, red, banco } = sala);
});
// a failed case must not leave its games running for the next ones
afterEach(async () => {
  await banco?.cerrarPerfiles();
  red?.rechazar(false);
  red?.retener(false);
});
afterAll(async () => {
  await sala?.cerrar();
});

// A single-player game under way on the classic board, one step from the start.
// No minotaurs, so nothing but the players moves in these rooms.
const opciones = { minotauros: 0, altares: 4, espadas: 1 };
const guardada = JSON.stringify({
  version: 1,
  opciones,
  pos: 469,
  luz: true,
  huellas: [
    [468, false],
    [469, false],
  ],
  encendidos: [468],
  flashes: 2,
  vistaHasta: 0,
});
const clasico = new Partida({ opciones });
// the way from the start altar 468 to the altar 96, point by point
const haciaElAltar = clasico.ruta(468, 96, true)!;

interface Jugador {
  contexto: BrowserContext;
  pagina: Page;
}

async function jugador(nombre: string, sufijo = ""): Promise<Jugador> {
  const { contexto, pagina } = await banco.nuevo();
  await contexto.addInitScript((g) => {
    if (!localStorage.getItem("quelmar.bosque.1")) localStorage.setItem("quelmar.bosque.1", g);
  }, guardada);
  await contexto.addInitScript((n) => localStorage.setItem("heroes.nombre", n), nombre);
  await pagina.goto(servidor.pagina + sufijo);
  await esperarListo(pagina);
  return { contexto, pagina };
}

export const enGrupo = (p: Page) => p.evaluate(() => document.getElementById("grupo")!.classList.contains("enGrupo"));
const esperarTexto = (p: Page, id: string, valor: string, timeout = 30_000) =>
  p.waitForFunction(([i, v]) => document.getElementById(i)?.textContent === v, [id, valor] as const, { timeout });
const esperarEnGrupo = (p: Page, si = true, timeout = 30_000) =>
  p.waitForFunction((s) => document.getElementById("grupo")!.classList.contains("enGrupo") === s, si, { timeout });
const esperarListoEnSala = (p: Page, timeout = 30_000) =>
  p.waitForFunction(
    () => {
      const b = document.getElementById("grupo")!;
      return b.classList.contains("enGrupo") && !b.classList.contains("reconectando");
    },
    undefined,
    { timeout },
  );

async function crear(j: Jugador): Promise<string> {
  await j.pagina.click("#grupo");
  await j.pagina.click("#crearSala");
  await esperarEnGrupo(j.pagina);
  return (await texto(j.pagina, "codigoSala")).replace(" ", "");
}

async function unirse(j: Jugador, invitacion: string): Promise<void> {
  await j.pagina.click("#grupo");
  await j.pagina.fill("#invitacion", invitacion);
  await j.pagina.click("#entrarSala");
  await esperarEnGrupo(j.pagina);
}

function miembros(p: Page): Promise<string[]> {
  return p.evaluate(() => [...document.querySelectorAll("#miembros li")].map((li) => li.textContent ?? ""));
}

describe("two players", () => {
  test("create, join by code, see each other's steps and labels, leave back to the single-player game", async () => {
    const ana = await jugador("Ana");
    const beto = await jugador("Beto");
    const codigo = await crear(ana);
    expect(codigo).toMatch(/^[A-HJ-NP-Z2-9]{8}$/);
    expect(await miembros(ana.pagina)).toEqual([expect.stringContaining("Ana (vos)")]);
    expect((await miembros(ana.pagina))[0]).toContain("Organiza");
    expect(await texto(ana.pagina, "tituloSala")).toBe("Sala privada");

    // typed in lower case with a space and a hyphen
    await unirse(beto, `${codigo.slice(0, 4).toLowerCase()} -${codigo.slice(4)}`);
    await esperarTexto(ana.pagina, "tituloEquipo", "Equipo · 2 de 4");
    expect(await texto(ana.pagina, "cuentaGrupo")).toBe("2/4");
    expect(await miembros(beto.pagina)).toEqual([expect.stringContaining("Ana"), expect.stringContaining("Beto (vos)")]);
    expect(await ana.pagina.getAttribute("#grupo", "aria-label")).toBe("Sala privada, 2 de 4");

    await jugar(ana);
    await jugar(beto);
    // Beto's own label is drawn in his colour on his map; Ana sees his label and ring
    await expect.poll(() => centroCian(beto.pagina), { timeout: 20_000 }).not.toBeNull();
    await expect.poll(() => centroCian(ana.pagina), { timeout: 20_000 }).not.toBeNull();
    const antes = await centroCian(ana.pagina);
    expect(antes).not.toBeNull();
    // Two steps right, each seen landing on his own map first. On Ana's map a
    // hero on or next to her own point is drawn shifted aside (43 map pixels,
    // nearly a step) and the shift ends as he leaves her, so one step can show
    // as almost nothing; two always show as more than one.
    const suyo = (await centroCian(beto.pagina))!;
    const suX = async () => (await centroCian(beto.pagina))?.x ?? 0;
    await beto.pagina.keyboard.press("ArrowRight");
    await expect.poll(suX, { timeout: 20_000 }).toBeGreaterThan(suyo.x + 20);
    await beto.pagina.keyboard.press("ArrowRight");
    await expect.poll(suX, { timeout: 20_000 }).toBeGreaterThan(suyo.x + 44);
    await expect.poll(async () => (await centroCian(ana.pagina))?.x ?? 0, { timeout: 20_000 }).toBeGreaterThan(antes!.x + 40);

    // leaving gives Ana her own game back, exactly as it was saved
    await ana.pagina.click("#grupo");
    await ana.pagina.click("#dejarSala");
    await esperarEnGrupo(ana.pagina, false);
    expect(await texto(ana.pagina, "aviso")).toBe("Volviste a tu partida individual.");
    const vuelta = JSON.parse((await ana.pagina.evaluate(() => localStorage.getItem("quelmar.bosque.1")))!);
    expect(vuelta).toMatchObject({ pos: 469, flashes: 2, filas: 9, columnas: 15 });
    expect(await ana.pagina.evaluate(() => sessionStorage.getItem("heroes.sala.1"))).toBeNull();
    await esperarTexto(beto.pagina, "tituloEquipo", "Equipo · 1 de 4");
    await ana.contexto.close();
    await beto.contexto.close();
  });
});

/** Walks the own hero along a route by pressing on each next point of the map. */
async function caminar(p: Page, ruta: readonly number[]): Promise<void> {
  const caja = (await p.locator("#mapa").boundingBox())!;
  for (const id of ruta) {
    const q = clasico.puntos.get(id)!;
    await p.mouse.click(caja.x + (q.x * caja.width) / 1672, caja.y + (q.y * caja.height) / 941);
    await p.waitForTimeout(260);
  }
}

/** Mean brightness of the ground around a point on the background-and-fog layer. */
function brillo(p: Page, id: number): Promise<number> {
  const q = clasico.puntos.get(id)!;
  return p.evaluate(
    async ({ x, y }) => {
      const terreno = document.getElementById("terreno") as HTMLCanvasElement;
      const imagen = new Image();
      imagen.src = terreno.toDataURL();
      await imagen.decode();
      const c = document.createElement("canvas");
      c.width = terreno.width;
      c.height = terreno.height;
      const g = c.getContext("2d", { willReadFrequently: true })!;
      g.drawImage(imagen, 0, 0);
      const d = g.getImageData(Math.round(x) - 12, Math.round(y) - 12, 24, 24).data;
      let suma = 0;
      for (let i = 0; i < d.length; i += 4) suma += d[i] + d[i + 1] + d[i + 2];
      return suma / (d.length / 4) / 3;
    },
    { x: q.x, y: q.y },
  );
}

describe("four players", () => {
  test("join by code and by pasted link, share what their lanterns uncover and the altars they light; a fifth finds the room full", async () => {
    const ana = await jugador("Ana");
    const codigo = await crear(ana);
    const beto = await jugador("Beto");
    await unirse(beto, codigo);
    const ciro = await jugador("Ciro");
    // the whole invitation link, pasted
    await unirse(ciro, `${servidor.pagina}#sala=${codigo}`);
    // opening the invitation link itself fills the field and waits for "Unirme"
    const dafne = await jugador("Dafne", `#sala=${codigo}`);
    expect(await dafne.pagina.inputValue("#invitacion")).toBe(codigo);
    expect(await enGrupo(dafne.pagina)).toBe(false);
    await dafne.pagina.click("#entrarSala");
    await esperarEnGrupo(dafne.pagina);
    for (const j of [ana, beto, ciro, dafne]) await esperarTexto(j.pagina, "tituloEquipo", "Equipo · 4 de 4");
    expect((await miembros(dafne.pagina)).map((m) => m.replace(/Organiza|\(vos\)/g, "").trim())).toEqual(["Ana", "Beto", "Ciro", "Dafne"]);

    const quinto = await jugador("Eco");
    await quinto.pagina.click("#grupo");
    await quinto.pagina.fill("#invitacion", codigo);
    await quinto.pagina.click("#entrarSala");
    await esperarTexto(quinto.pagina, "estadoSala", "La sala está llena. Pueden jugar hasta cuatro personas.");
    expect(await enGrupo(quinto.pagina)).toBe(false);
    await quinto.contexto.close();

    for (const j of [ana, beto, ciro, dafne]) await jugar(j);
    const oscuro = await brillo(ana.pagina, 96);
    expect(await texto(ciro.pagina, "avanceAltares")).toBe("Altares 1/4");
    // Beto (slot 1) walks to the altar 96 with his lantern on
    await caminar(beto.pagina, haciaElAltar);
    for (const j of [beto, ana, ciro, dafne]) await esperarTexto(j.pagina, "avanceAltares", "Altares 2/4", 20_000);
    expect(await texto(ciro.pagina, "aviso")).toMatch(/^Beto conquistó un altar\.$|^Altares/);
    // Ana never went there, yet her map shows the ground Beto's lantern uncovered
    await expect.poll(() => brillo(ana.pagina, 96), { timeout: 20_000 }).toBeGreaterThan(oscuro + 10);
    for (const j of [ana, beto, ciro, dafne]) await j.contexto.close();
  });
});

describe("dropping and rejoining", () => {
  test("a cut connection rejoins on schedule with nothing lost; eleven closes in a row leave the room", async () => {
    const ana = await jugador("Ana");
    const codigo = await crear(ana);
    const beto = await jugador("Beto");
    await unirse(beto, codigo);
    await jugar(ana);
    await jugar(beto);
    await caminar(beto.pagina, haciaElAltar);
    await esperarTexto(beto.pagina, "avanceAltares", "Altares 2/4", 20_000);

    // one cut: back in the room after 0.6 s, the lit altar and the team intact
    red.cortarUltima();
    await esperarTexto(beto.pagina, "aviso", "Se cortó la conexión. Volviendo a la sala…", 3000);
    expect(await beto.pagina.evaluate(() => document.getElementById("grupo")!.classList.contains("reconectando"))).toBe(true);
    await esperarListoEnSala(beto.pagina, 5000);
    await esperarTexto(beto.pagina, "aviso", "Volviste a la sala.", 3000);
    expect(await texto(beto.pagina, "avanceAltares")).toBe("Altares 2/4");
    expect(await texto(beto.pagina, "tituloEquipo")).toBe("Equipo · 2 de 4");

    // the server stays out of reach: tries at 0.6, 1.2, 2.4, 4.8, then every 5.5 s
    red.rechazar(true);
    const desde = red.llegadas.length;
    red.cortarUltima();
    const corte = performance.now();
    await beto.pagina.waitForFunction(() => !document.getElementById("grupo")!.classList.contains("enGrupo"), undefined, { timeout: 60_000 });
    red.rechazar(false);
    // the browser may open a second connection at once when the first is cut
    // during its handshake: arrivals within 150 ms are one attempt
    const intentos = red.llegadas.slice(desde).filter((t, i, todas) => i === 0 || t - todas[i - 1] > 150);
    expect(intentos).toHaveLength(10);
    const esperas = intentos.map((t, i) => t - (i === 0 ? corte : intentos[i - 1]));
    const previstas = [600, 1200, 2400, 4800, 5500, 5500, 5500, 5500, 5500, 5500];
    // never early; late only by what a loaded machine adds to a timer
    esperas.forEach((e, i) => {
      expect(e, `intento ${i + 1}`).toBeGreaterThan(previstas[i] - 150);
      expect(e, `intento ${i + 1}`).toBeLessThan(previstas[i] + 2500);
    });
    expect(await texto(beto.pagina, "estadoSala")).toBe("No se pudo conectar. Revisá tu conexión e intentá de nuevo.");
    expect(await beto.pagina.evaluate(() => sessionStorage.getItem("heroes.sala.1"))).toBeNull();
    // his own game is back, with its progress
    expect(JSON.parse((await beto.pagina.evaluate(() => localStorage.getItem("quelmar.bosque.1")))!)).toMatchObject({ pos: 469, flashes: 2 });
    await ana.contexto.close();
    await beto.contexto.close();
  }, 240_000);

  test("a reload in the same tab rejoins the room; a new tab does not", async () => {
    const ana = await jugador("Ana");
    const codigo = await crear(ana);
    const beto = await jugador("Beto");
    await unirse(beto, codigo);
    await beto.pagina.reload();
    await esperarListo(beto.pagina);
    await esperarListoEnSala(beto.pagina);
    expect((await texto(beto.pagina, "codigoSala")).replace(" ", "")).toBe(codigo);
    await esperarTexto(beto.pagina, "aviso", "Ya estás en la sala.", 3000);
    await esperarTexto(ana.pagina, "tituloEquipo", "Equipo · 2 de 4");

    const otra = await beto.contexto.newPage();
    await otra.goto(servidor.pagina);
    await esperarListo(otra);
    await otra.waitForTimeout(1500);
    expect(await enGrupo(otra)).toBe(false);
    expect(await otra.evaluate(() => sessionStorage.getItem("heroes.sala.1"))).toBeNull();
    expect(await enGrupo(beto.pagina)).toBe(true);
    await ana.contexto.close();
    await beto.contexto.close();
  });
});

describe("a room that does not answer", () => {
  test("closing the panel while connecting gives up; otherwise the wait ends after 11 s", async () => {
    const ana = await jugador("Ana");
    red.retener(true);
    await ana.pagina.click("#grupo");
    await ana.pagina.click("#crearSala");
    expect(await texto(ana.pagina, "estadoSala")).toBe("Conectando…");
    expect(await ana.pagina.isDisabled("#crearSala")).toBe(true);
    await ana.pagina.click("#cerrar");
    await ana.pagina.click("#grupo");
    expect(await texto(ana.pagina, "estadoSala")).toBe("");
    expect(await ana.pagina.isEnabled("#crearSala")).toBe(true);

    await ana.pagina.click("#crearSala");
    const desde = performance.now();
    await esperarTexto(ana.pagina, "estadoSala", "No se pudo conectar. Revisá tu conexión e intentá de nuevo.", 40_000);
    expect(performance.now() - desde).toBeGreaterThan(10_500);
    expect(await enGrupo(ana.pagina)).toBe(false);
    expect(await ana.pagina.isEnabled("#crearSala")).toBe(true);
  });
});

describe("what the room refuses, as the player reads it", () => {
  test("a code with no room behind it", async () => {
    const eco = await jugador("Eco");
    await eco.pagina.click("#grupo");
    await eco.pagina.fill("#invitacion", "ZZZZ2222");
    await eco.pagina.click("#entrarSala");
    await esperarTexto(eco.pagina, "estadoSala", "No encontramos esa sala. Revisá el código o pedí una nueva invitación.");
    expect(await enGrupo(eco.pagina)).toBe(false);
    await eco.contexto.close();
  });

  test("a stored place whose credential the room does not know is refused and forgotten", async () => {
    const ana = await jugador("Ana");
    const codigo = await crear(ana);
    const { contexto, pagina } = await banco.nuevo();
    await contexto.addInitScript((c) => {
      if (!sessionStorage.getItem("probado")) {
        sessionStorage.setItem("probado", "1");
        sessionStorage.setItem("heroes.sala.1", JSON.stringify({ tipo: "volver", codigo: c, token: "00".repeat(16) }));
      }
    }, codigo);
    await pagina.goto(servidor.pagina);
    await esperarListo(pagina);
    await esperarTexto(pagina, "estadoSala", "Tu lugar venció. Volvé a entrar con el código.");
    expect(await pagina.evaluate(() => sessionStorage.getItem("heroes.sala.1"))).toBeNull();
    expect(await enGrupo(pagina)).toBe(false);
    await contexto.close();
    await ana.contexto.close();
  });

  test("the same place opened in another tab moves there; the first tab is told", async () => {
    const ana = await jugador("Ana");
    const codigo = await crear(ana);
    const beto = await jugador("Beto");
    await unirse(beto, codigo);
    const sesion = (await beto.pagina.evaluate(() => sessionStorage.getItem("heroes.sala.1")))!;
    const copia = await beto.contexto.newPage();
    await copia.addInitScript((s) => sessionStorage.setItem("heroes.sala.1", s), sesion);
    await copia.goto(servidor.pagina);
    await esperarListo(copia);
    await esperarListoEnSala(copia);
    await esperarTexto(beto.pagina, "estadoSala", "La partida se abrió en otra pestaña.");
    expect(await enGrupo(beto.pagina)).toBe(false);
    await ana.contexto.close();
    await beto.contexto.close();
  });

  test("a room created as Zeus makes its creator Zeus", async () => {
    const ana = await jugador("Ana");
    await ana.pagina.click("#grupo");
    await ana.pagina.check("#crearZeus");
    await ana.pagina.click("#crearSala");
    await ana.pagina.waitForFunction(() => document.getElementById("miembros")?.textContent?.includes("Zeus") === true, null, { timeout: 30_000 });
    expect(await enGrupo(ana.pagina)).toBe(true);
    await ana.contexto.close();
  });

  test("only the organiser may change the maze", async () => {
    const ana = await jugador("Ana");
    const codigo = await crear(ana);
    const beto = await jugador("Beto");
    await unirse(beto, codigo);
    await jugar(beto);
    await beto.pagina.click("#azar");
    await esperarTexto(beto.pagina, "aviso", "Solo quien organiza la sala puede cambiar el laberinto.", 3000);
    await ana.contexto.close();
    await beto.contexto.close();
  });
});

describe("sharing the room", () => {
  test("copying the link and the code, to the clipboard or by hand when it is refused", async () => {
    const ana = await jugador("Ana");
    await ana.contexto.grantPermissions(["clipboard-read", "clipboard-write"], { origin: servidor.pagina.replace(/\/$/, "") });
    const codigo = await crear(ana);
    await ana.pagina.screenshot({ path: "build/sala-panel.png" });
    await ana.pagina.click("#copiarSala");
    await esperarTexto(ana.pagina, "estadoSala", "Enlace copiado.");
    expect(await ana.pagina.evaluate(() => navigator.clipboard.readText())).toBe(`${servidor.pagina}#sala=${codigo}`);
    await ana.pagina.click("#codigoSala");
    await esperarTexto(ana.pagina, "estadoSala", "Código copiado.");
    expect(await ana.pagina.evaluate(() => navigator.clipboard.readText())).toBe(codigo);

    // a clipboard that refuses: the link shows selected in a field for copying by hand
    await ana.pagina.evaluate(() => {
      Object.defineProperty(navigator, "clipboard", { value: { writeText: () => Promise.reject(new Error("no")) } });
    });
    await ana.pagina.click("#copiarSala");
    await ana.pagina.waitForFunction(() =>
      /^(Copiado\.|Seleccioná el texto para copiarlo\.)$/.test(document.getElementById("estadoSala")!.textContent!),
    );
    const campo = await ana.pagina.evaluate(() => {
      const c = document.getElementById("enlaceSala") as HTMLInputElement;
      return { visible: !c.hidden, valor: c.value, foco: document.activeElement === c, elegido: c.selectionEnd! - c.selectionStart! };
    });
    expect(campo).toEqual({ visible: true, valor: `${servidor.pagina}#sala=${codigo}`, foco: true, elegido: campo.valor.length });
    await ana.contexto.close();
  });

  test("the organiser's restarts: not during someone's countdown, and not too many a minute", async () => {
    const ana = await jugador("Ana");
    await crear(ana);
    await jugar(ana);
    const empezado = "El equipo empezó otro laberinto.";
    const enCuenta = "Esperá a que termine la cuenta regresiva.";
    // The room counts a countdown from when the page's word reached it, so it can
    // outlast the page's own by a loaded moment; that refusal counts no restart.
    const reiniciar = async (esperado: string) => {
      for (let intento = 0; ; intento++) {
        await ana.pagina.evaluate(() => (document.getElementById("aviso")!.textContent = ""));
        await ana.pagina.click("#azar");
        await ana.pagina.click("#reiniciar");
        await ana.pagina.waitForFunction((textos) => textos.includes(document.getElementById("aviso")?.textContent ?? ""), [esperado, enCuenta], {
          timeout: 30_000,
        });
        const leido = await texto(ana.pagina, "aviso");
        if (leido === esperado) return;
        expect(intento, `se esperaba "${esperado}"`).toBeLessThan(40);
        await ana.pagina.waitForTimeout(250);
      }
    };
    await reiniciar(empezado);
    // her new countdown runs: the room asks to wait for it
    await ana.pagina.waitForFunction(() => document.getElementById("juego")!.classList.contains("enCuenta"));
    await reiniciar(enCuenta);
    for (let i = 0; i < 3; i++) {
      await jugar(ana);
      await reiniciar(empezado);
    }
    await jugar(ana);
    await reiniciar("Esperá un momento antes de reiniciar otra vez.");
    await ana.contexto.close();
  }, 90_000);
});
