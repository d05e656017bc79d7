// Zeus against two heroes, end to end: the real room server on loopback and
// three browser pages. The powers go through the room; every page shows what it reports.
import type { BrowserContext, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, expect, test } from "vitest";
import { Partida } from "../../game/maze";
import { Caceria, type Caza } from "../../game/rules";
import { enSala, esperarListo, type Jugadores, jugar, type SalaConRelevo, salaConRelevo, type Servidor, texto } from "./apoyo";

let sala: SalaConRelevo;
let servidor: Servidor;
let banco: Jugadores;

beforeAll(async () => {
  sala = await salaConRelevo();
  ({ servidor, banco } = sala);
});
afterEach(async () => {
  await banco?.cerrarPerfiles();
});
afterAll(async () => {
  await sala?.cerrar();
});

// No minotaurs, so only Zeus touches the heroes.
const guardada = JSON.stringify({
  version: 1,
  opciones: { minotauros: 0, altares: 4, espadas: 1 },
  pos: 468,
  luz: true,
  huellas: [[468, false]],
  encendidos: [468],
  flashes: 3,
  vistaHasta: 0,
});

interface Jugador {
  contexto: BrowserContext;
  pagina: Page;
}

async function jugador(nombre: string): Promise<Jugador> {
  const { contexto, pagina } = await banco.nuevo();
  await contexto.addInitScript((g) => {
    if (!localStorage.getItem("quelmar.bosque.1")) localStorage.setItem("quelmar.bosque.1", g);
  }, guardada);
  await contexto.addInitScript((n) => localStorage.setItem("heroes.nombre", n), nombre);
  await pagina.goto(servidor.pagina);
  await esperarListo(pagina);
  return { contexto, pagina };
}

const esperar = (p: Page, id: string, condicion: (t: string) => boolean, timeout = 20_000) =>
  expect.poll(async () => condicion(await texto(p, id)), { timeout }).toBe(true);
const oculto = (p: Page, id: string) => p.evaluate((i) => document.getElementById(i)!.hidden, id);
const clase = (p: Page, id: string, c: string) => p.evaluate(([i, k]) => document.getElementById(i)!.classList.contains(k), [id, c] as const);

const opcionesDe = (p: Page, id: string) =>
  p.evaluate((i) => [...(document.getElementById(i) as HTMLSelectElement).options].map((o) => o.textContent), id);

test("Zeus elegido, congela y libera a un héroe y lo derriba con el rayo; los demás lo ven", async () => {
  const ana = await jugador("Ana");
  // the hunt records Ana's page receives, to find the shield on the map
  const recibidos: Record<string, unknown>[] = [];
  ana.pagina.on("websocket", (ws) =>
    ws.on("framereceived", (f) => {
      if (typeof f.payload === "string") recibidos.push(JSON.parse(f.payload) as Record<string, unknown>);
    }),
  );
  await ana.pagina.click("#grupo");
  await ana.pagina.check("#crearZeus");
  await ana.pagina.click("#crearSala");
  await enSala(ana.pagina);
  const codigo = (await texto(ana.pagina, "codigoSala")).replace(" ", "");
  const beto = await jugador("Beto");
  const cora = await jugador("Cora");
  for (const j of [beto, cora]) {
    await j.pagina.click("#grupo");
    await j.pagina.fill("#invitacion", codigo);
    await j.pagina.click("#entrarSala");
    await enSala(j.pagina);
  }
  await esperar(ana.pagina, "tituloEquipo", (t) => t === "Equipo · 3 de 4");
  // only the organiser has the role chooser
  expect(await oculto(beto.pagina, "puestoZeus")).toBe(true);
  expect(await opcionesDe(ana.pagina, "rolZeus")).toEqual(["Sin Zeus", "Ana (vos)", "Beto", "Cora"]);

  // a change of Zeus is a fresh start for everyone
  await ana.pagina.selectOption("#rolZeus", { label: "Beto" });
  await esperar(beto.pagina, "aviso", (t) => t === "Sos Zeus. Arrastrá los escudos y elegí un héroe.");
  await esperar(cora.pagina, "aviso", (t) => t === "Zeus es Beto.");
  expect(await oculto(beto.pagina, "trono")).toBe(false);
  expect(await oculto(ana.pagina, "trono")).toBe(true);
  await ana.pagina.selectOption("#rolZeus", { label: "Ana (vos)" });
  await esperar(ana.pagina, "aviso", (t) => t === "Sos Zeus. Arrastrá los escudos y elegí un héroe.");
  await esperar(cora.pagina, "aviso", (t) => t === "Zeus es Ana.");
  expect(await oculto(ana.pagina, "trono")).toBe(false);
  expect(await oculto(beto.pagina, "trono")).toBe(true);

  for (const j of [ana, beto, cora]) await jugar(j);
  // the first hero is aimed at; his shields and name make the entry
  await expect.poll(() => opcionesDe(ana.pagina, "objetivoZeus"), { timeout: 10_000 }).toEqual(["0 · Beto", "0 · Cora"]);
  await ana.pagina.waitForFunction(() => !(document.getElementById("hielo") as HTMLButtonElement).disabled, undefined, { timeout: 12_000 });
  expect(await texto(ana.pagina, "descargaZeus")).toBe("Rayo mortal");
  expect(await clase(ana.pagina, "descargaZeus", "mortal")).toBe(true);
  await ana.pagina.screenshot({ path: "build/zeus-trono.png" });

  // freeze: Beto cannot walk, and knows why
  await ana.pagina.click("#hielo");
  await esperar(beto.pagina, "estadoDivino", (t) => t.startsWith("Zeus te congeló · "));
  expect(await clase(beto.pagina, "juego", "helado")).toBe(true);
  await esperar(cora.pagina, "aviso", (t) => t === "Beto se congeló.");
  await esperar(ana.pagina, "hielo", (t) => t.startsWith("Liberar · "));
  await beto.pagina.screenshot({ path: "build/zeus-congelado.png" });

  // release: he walks again
  await ana.pagina.click("#hielo");
  await esperar(beto.pagina, "aviso", (t) => t === "Ya podés moverte.");
  await esperar(cora.pagina, "aviso", (t) => t === "Beto se descongeló.");
  expect(await clase(beto.pagina, "juego", "helado")).toBe(false);

  // the bolt without shields: he falls and only watches; Zeus's aim is not moved to Cora.
  // He was in the dark with the panel open: the panel closes and he watches with light.
  await beto.pagina.click("#linterna");
  await beto.pagina.waitForFunction(() => document.getElementById("linterna")!.getAttribute("aria-pressed") === "false");
  await beto.pagina.click("#grupo");
  await ana.pagina.click("#descargaZeus");
  await esperar(beto.pagina, "estadoDivino", (t) => t === "Caíste · Estás mirando la partida");
  await beto.pagina.waitForFunction(() => !(document.getElementById("manual") as HTMLDialogElement).open, undefined, { timeout: 20_000 });
  expect(await beto.pagina.getAttribute("#linterna", "aria-pressed")).toBe("true");
  await esperar(cora.pagina, "aviso", (t) => t === "Un rayo de Zeus alcanzó a Beto.");
  await ana.pagina.waitForTimeout(150);
  await ana.pagina.screenshot({ path: "build/zeus-rayo.png" });
  await expect.poll(() => opcionesDe(ana.pagina, "objetivoZeus"), { timeout: 20_000 }).toEqual(["Elegí un héroe", "0 · Cora"]);
  expect(await texto(ana.pagina, "descargaZeus")).toBe("Rayo");
  expect(await texto(ana.pagina, "estadoDivino")).toBe("Elegí otro héroe");

  // Zeus aims again by hand; Cora frozen shows her ice on his map
  await ana.pagina.selectOption("#objetivoZeus", { label: "0 · Cora" });
  await esperar(ana.pagina, "hielo", (t) => t === "Congelar");
  await ana.pagina.click("#hielo");
  await esperar(cora.pagina, "estadoDivino", (t) => t.startsWith("Zeus te congeló · "));
  await ana.pagina.screenshot({ path: "build/zeus-marcas.png" });

  // a shield dragged onto an altar is refused here; onto a free corridor the room moves it
  const caza = () => {
    const m = recibidos.filter((r) => r.tipo === "caza" || r.tipo === "inicio").at(-1)!;
    return (m.tipo === "caza" ? m.caza : (m.partida as Record<string, unknown>).caza) as Caza;
  };
  const clasico = new Partida({ opciones: { minotauros: 0, altares: 4, espadas: 1 } });
  const escudo = caza().espadas[0]!;
  const libre = [...clasico.puntos.keys()].find(
    (id) => id !== escudo && Caceria.puntoLibre(caza(), clasico.tablero, clasico.plano, id, [468, 469, 470, 471]) && Math.abs(id - 468) > 40,
  )!;
  const caja = (await ana.pagina.locator("#mapa").boundingBox())!;
  const enPagina = (id: number) => {
    const l = clasico.puntos.get(id)!;
    return { x: caja.x + (l.x * caja.width) / 1672, y: caja.y + (l.y * caja.height) / 941 };
  };
  const arrastrar = async (de: number, a: number, foto?: string) => {
    const p = enPagina(de);
    const q = enPagina(a);
    await ana.pagina.mouse.move(p.x, p.y);
    await ana.pagina.mouse.down();
    await ana.pagina.mouse.move((p.x + q.x) / 2, (p.y + q.y) / 2, { steps: 4 });
    await ana.pagina.mouse.move(q.x, q.y, { steps: 4 });
    await esperar(ana.pagina, "estadoDivino", (t) => t === "Soltá el escudo en un camino libre");
    if (foto) await ana.pagina.screenshot({ path: foto });
    await ana.pagina.mouse.up();
  };
  await arrastrar(escudo, clasico.tablero.altares[1]!);
  await esperar(ana.pagina, "aviso", (t) => t === "Elegí un camino libre, lejos de los muros y altares.");
  expect(caza().espadas).toEqual([escudo]);
  await arrastrar(escudo, libre, "build/zeus-arrastre.png");
  await esperar(ana.pagina, "aviso", (t) => t === "Escudo reubicado.");
  expect(caza().espadas).toEqual([libre]);

  // once the hunt has begun the roles are fixed
  expect(await ana.pagina.evaluate(() => (document.getElementById("rolZeus") as HTMLSelectElement).disabled)).toBe(true);
});

/** What a page's socket sent and received, with arrival times. */
interface Trafico {
  recibidos: { t: number; m: Record<string, unknown> }[];
  pasos: { t: number; pos: number }[];
}

function escuchar(p: Page): Trafico {
  const t: Trafico = { recibidos: [], pasos: [] };
  p.on("websocket", (ws) => {
    ws.on("framereceived", (f) => {
      if (typeof f.payload === "string") t.recibidos.push({ t: Date.now(), m: JSON.parse(f.payload) as Record<string, unknown> });
    });
    ws.on("framesent", (f) => {
      // hero actions 0 and 4 are steps: turno, operation, point (2 bytes)
      if (typeof f.payload !== "string" && f.payload.length === 4 && (f.payload[1] === 0 || f.payload[1] === 4)) {
        t.pasos.push({ t: Date.now(), pos: f.payload[2]! | (f.payload[3]! << 8) });
      }
    });
  });
  return t;
}

/** The page's room socket, so a test can send what the page's controls would never send. */
async function conCanal(j: Jugador): Promise<void> {
  await j.contexto.addInitScript(() => {
    const enviar = WebSocket.prototype.send;
    WebSocket.prototype.send = function (this: WebSocket, datos: string | ArrayBufferLike | Blob | ArrayBufferView) {
      (window as unknown as { canalDePrueba: WebSocket }).canalDePrueba = this;
      return enviar.call(this, datos);
    };
  });
}
const crudo = (p: Page, m: Record<string, unknown>) =>
  p.evaluate((texto) => (window as unknown as { canalDePrueba: WebSocket }).canalDePrueba.send(texto), JSON.stringify(m));

test("un rayo gasta el escudo propio; la sala rechaza un arrastre, un poder ajeno y un rol ajeno; congelado no se camina", async () => {
  const ana = await jugador("Ana");
  const beto = await jugador("Beto");
  const cora = await jugador("Cora");
  for (const j of [ana, beto, cora]) await conCanal(j);
  const [deAna, deBeto, deCora] = [ana, beto, cora].map((j) => escuchar(j.pagina));
  for (const j of [ana, beto, cora]) await j.pagina.reload().then(() => esperarListo(j.pagina));
  await ana.pagina.click("#grupo");
  await ana.pagina.check("#crearZeus");
  await ana.pagina.click("#crearSala");
  await enSala(ana.pagina);
  const codigo = (await texto(ana.pagina, "codigoSala")).replace(" ", "");
  for (const j of [beto, cora]) {
    await j.pagina.click("#grupo");
    await j.pagina.fill("#invitacion", codigo);
    await j.pagina.click("#entrarSala");
    await enSala(j.pagina);
  }
  await esperar(ana.pagina, "tituloEquipo", (t) => t === "Equipo · 3 de 4");
  for (const j of [ana, beto, cora]) await jugar(j);
  const ultimo = (t: Trafico, tipo: string) => t.recibidos.filter((r) => r.m.tipo === tipo).at(-1)?.m;
  const inicio = ultimo(deCora, "inicio")!;
  const turno = inicio.turno as number;
  const gente = (ultimo(deCora, "equipo") ?? inicio).jugadores as { id: number; marca: number; nombre: string }[];
  const betoEnSala = gente.find((j) => j.nombre === "Beto")!;
  const cazaDe = (t: Trafico) => {
    const m = t.recibidos.filter((r) => r.m.tipo === "caza" || r.m.tipo === "inicio").at(-1)!.m;
    return (m.tipo === "caza" ? m.caza : (m.partida as Record<string, unknown>).caza) as Caza;
  };
  const aviso = (p: Page, valor: string) => esperar(p, "aviso", (t) => t === valor);

  // requests the page's own controls never make are still refused by the room, each with its text
  await beto.pagina.evaluate((marca) => {
    const rol = document.getElementById("rolZeus") as HTMLSelectElement;
    rol.value = String(marca);
    rol.dispatchEvent(new Event("change"));
  }, betoEnSala.marca);
  await aviso(beto.pagina, "Solo quien organiza la sala puede cambiar el laberinto.");
  await crudo(cora.pagina, { tipo: "poder", accion: "congelar", id: betoEnSala.id, marca: betoEnSala.marca, turno, escudos: 0 });
  await aviso(cora.pagina, "Solo Zeus puede usar ese poder.");
  const clasico = new Partida({ opciones: { minotauros: 0, altares: 4, espadas: 1 } });
  const escudo = cazaDe(deAna).espadas[0]!;
  await crudo(ana.pagina, { tipo: "poder", accion: "mover", de: escudo, a: clasico.tablero.altares[0], turno });
  await aviso(ana.pagina, "Soltá el escudo en un camino libre.");
  expect(cazaDe(deAna).espadas).toEqual([escudo]);
  expect(await oculto(ana.pagina, "trono")).toBe(false);

  // Beto takes the shield; a bolt then spends it and he stays up
  const caja = (await beto.pagina.locator("#mapa").boundingBox())!;
  const enPagina = (id: number) => {
    const l = clasico.puntos.get(id)!;
    return { x: caja.x + (l.x * caja.width) / 1672, y: caja.y + (l.y * caja.height) / 941 };
  };
  const salida = (inicio.partida as { pos: number }).pos;
  const camino = clasico.ruta(salida, escudo, true)!;
  for (const id of camino.slice(1)) {
    const q = enPagina(id);
    await beto.pagina.mouse.click(q.x, q.y);
    await expect.poll(() => deBeto.pasos.at(-1)?.pos, { timeout: 20_000 }).toBe(id);
  }
  await expect.poll(() => opcionesDe(ana.pagina, "objetivoZeus"), { timeout: 10_000 }).toEqual(["1 · Beto", "0 · Cora"]);
  await esperar(ana.pagina, "descargaZeus", (t) => t === "Rayo · −1");
  expect(await clase(ana.pagina, "descargaZeus", "mortal")).toBe(false);
  await ana.pagina.click("#descargaZeus");
  await expect.poll(() => opcionesDe(ana.pagina, "objetivoZeus"), { timeout: 10_000 }).toEqual(["0 · Beto", "0 · Cora"]);
  const efectoRayo = () => deBeto.recibidos.map((r) => r.m.efecto as { tipo?: string } | undefined).find((e) => e?.tipo === "rayo");
  await expect.poll(efectoRayo, { timeout: 20_000 }).toMatchObject({ tipo: "rayo", id: betoEnSala.id, pos: escudo, muerte: false });
  expect(cazaDe(deBeto).reservas).toMatchObject({ [betoEnSala.id]: 0 });
  await esperar(ana.pagina, "descargaZeus", (t) => t === "Rayo mortal");
  expect(await texto(beto.pagina, "estadoDivino")).not.toBe("Caíste · Estás mirando la partida");

  // frozen while walking back with a flash lit: he stops where the room put him and the flash ends
  expect(camino.length, "el escudo queda a más de dos pasos de la salida").toBeGreaterThan(3);
  await beto.pagina.evaluate(() => {
    const juego = document.getElementById("juego")!;
    const w = window as unknown as { alHelarse?: { enFlash: boolean } };
    new MutationObserver((_, o) => {
      if (!juego.classList.contains("helado")) return;
      w.alHelarse = { enFlash: juego.classList.contains("enFlash") };
      o.disconnect();
    }).observe(juego, { attributes: true, attributeFilter: ["class"] });
  });
  const pasosAntes = deBeto.pasos.length;
  const q = enPagina(salida);
  await beto.pagina.mouse.click(q.x, q.y);
  await expect.poll(() => deBeto.pasos.length, { timeout: 20_000 }).toBeGreaterThan(pasosAntes);
  await beto.pagina.keyboard.press("f");
  await ana.pagina.click("#hielo");
  await esperar(beto.pagina, "estadoDivino", (t) => t.startsWith("Zeus te congeló · "));
  const helada = deBeto.recibidos.filter((r) => r.m.tipo === "caza" && (r.m.efecto as { tipo?: string } | undefined)?.tipo === "congelar").at(-1)!;
  expect(await beto.pagina.evaluate(() => (window as unknown as { alHelarse?: { enFlash: boolean } }).alHelarse)).toEqual({ enFlash: false });
  const quieto = (helada.m.efecto as { pos: number }).pos;

  // frozen, a key moves nothing: every local step goes out to the room, and none does
  const abierto = clasico.puntos.get(quieto)!.vecinos[0]!;
  const ancho = clasico.plano[0]!.length;
  const flecha = { [1]: "ArrowRight", [-1]: "ArrowLeft", [-ancho]: "ArrowUp", [ancho]: "ArrowDown" }[abierto - quieto]!;
  // steps sent before the page saw the freeze may still be on their way: count from when none come
  let hechos = -1;
  while (hechos !== deBeto.pasos.length) {
    hechos = deBeto.pasos.length;
    await beto.pagina.waitForTimeout(500);
  }
  await beto.pagina.keyboard.press(flecha);
  await beto.pagina.waitForTimeout(700);
  expect(deBeto.pasos.slice(hechos)).toEqual([]);

  // released, the same key walks on from the room's point: he never left it
  await esperar(ana.pagina, "hielo", (t) => t.startsWith("Liberar · "));
  await ana.pagina.click("#hielo");
  await aviso(beto.pagina, "Ya podés moverte.");
  await beto.pagina.keyboard.press(flecha);
  await expect.poll(() => deBeto.pasos.slice(hechos).map((p) => p.pos)[0], { timeout: 20_000 }).toBe(abierto);
});
