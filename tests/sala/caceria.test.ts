// The hunt in a room, end to end: the real room server runs the minotaur and
// decides the capture; a duel is fought on one page and watched on another,
// and the room's end of it is the fighter's inputs played through the rules.
import type { BrowserContext, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, expect, test } from "vitest";
import { Partida } from "../../game/maze";
import { Cnosos, type Caza, type DueloCnosos } from "../../game/rules";
import { enSala, esperarListo, iniciarServidor, jugadores, type Jugadores, jugar, type Servidor, texto } from "./apoyo";

let servidor: Servidor;
let banco: Jugadores;

beforeAll(async () => {
  servidor = await iniciarServidor();
  banco = await jugadores();
});
afterEach(async () => {
  await banco?.cerrarPerfiles();
});
afterAll(async () => {
  await banco?.cerrar();
  await servidor?.detener();
});

// A small board with one minotaur and no shields: the first meeting decides.
const guardada = JSON.stringify({ version: 1, filas: 5, columnas: 5, opciones: { minotauros: 1, altares: 4, espadas: 0 }, luz: true, vistaHasta: 0 });

interface Jugador {
  contexto: BrowserContext;
  pagina: Page;
  nombre: string;
  t: Trafico;
}

/** What a page's socket carried: text messages received, steps and duel batches both ways. */
interface Trafico {
  recibidos: Record<string, unknown>[];
  pasos: number[];
  bestias: number[][];
  lotesEnviados: number[][];
  lotesRecibidos: number[][];
}

async function jugador(nombre: string, peleas: boolean): Promise<Jugador> {
  const { contexto, pagina } = await banco.nuevo();
  await contexto.addInitScript(
    ([g, n, si]) => {
      if (!localStorage.getItem("quelmar.bosque.1")) localStorage.setItem("quelmar.bosque.1", g);
      localStorage.setItem("heroes.nombre", n);
      localStorage.setItem("varnoth.peleas", si ? "si" : "no");
    },
    [guardada, nombre, peleas] as const,
  );
  const t: Trafico = { recibidos: [], pasos: [], bestias: [], lotesEnviados: [], lotesRecibidos: [] };
  pagina.on("websocket", (ws) => {
    ws.on("framereceived", (f) => {
      if (typeof f.payload === "string") {
        t.recibidos.push(JSON.parse(f.payload) as Record<string, unknown>);
        return;
      }
      const b = [...f.payload];
      if (b.length >= 10 && b[1] === 255) t.lotesRecibidos.push(b);
      else if (b.length >= 6) {
        const ids: number[] = [];
        for (let i = 4; i + 1 < b.length; i += 2) ids.push(b[i]! | (b[i + 1]! << 8));
        t.bestias.push(ids);
      }
    });
    ws.on("framesent", (f) => {
      if (typeof f.payload === "string") return;
      const b = [...f.payload];
      if (b.length >= 10 && b[1] === 255) t.lotesEnviados.push(b);
      else if (b.length === 4 && (b[1] === 0 || b[1] === 4)) t.pasos.push(b[2]! | (b[3]! << 8));
    });
  });
  await pagina.goto(servidor.pagina);
  await esperarListo(pagina);
  return { contexto, pagina, nombre, t };
}

/** Ana creates the room, Beto joins; both past their countdowns. */
async function sala(peleasDeBeto: boolean): Promise<[Jugador, Jugador]> {
  const ana = await jugador("Ana", false);
  const beto = await jugador("Beto", peleasDeBeto);
  await ana.pagina.click("#grupo");
  await ana.pagina.click("#crearSala");
  await enSala(ana.pagina);
  const codigo = (await texto(ana.pagina, "codigoSala")).replace(" ", "");
  await beto.pagina.click("#grupo");
  await beto.pagina.fill("#invitacion", codigo);
  await beto.pagina.click("#entrarSala");
  await enSala(beto.pagina);
  await ana.pagina.waitForFunction(() => document.getElementById("tituloEquipo")!.textContent === "Equipo · 2 de 4", undefined, { timeout: 20_000 });
  await jugar(ana);
  await jugar(beto);
  return [ana, beto];
}

const inicio = (j: Jugador) => j.t.recibidos.filter((m) => m.tipo === "inicio").at(-1)!;
const cazas = (j: Jugador) => j.t.recibidos.filter((m) => m.tipo === "caza").map((m) => m.caza as Caza);
const ultimaCaza = (j: Jugador) => cazas(j).at(-1) ?? (inicio(j).partida as { caza: Caza }).caza;

/** The next point from `desde` on a shortest way to `hasta`. */
function haciaAlli(p: Partida, desde: number, hasta: number): number | null {
  const previo = new Map<number, number>([[desde, desde]]);
  const cola = [desde];
  for (let k = 0; k < cola.length; k++) {
    const a = cola[k]!;
    if (a === hasta) {
      let x = a;
      while (previo.get(x) !== desde) x = previo.get(x)!;
      return x === desde ? null : x;
    }
    for (const v of p.puntos.get(a)!.vecinos) {
      if (!previo.has(v)) {
        previo.set(v, a);
        cola.push(v);
      }
    }
  }
  return null;
}

/** Beto walks at the minotaur, one arrow key a step, until the hunt leaves the maze. */
async function alEncuentro(j: Jugador): Promise<void> {
  const p = new Partida(inicio(j).partida);
  const ancho = p.plano[0]!.length;
  const teclas: Record<number, string> = { [1]: "ArrowRight", [-1]: "ArrowLeft", [-ancho]: "ArrowUp", [ancho]: "ArrowDown" };
  const hasta = Date.now() + 60_000;
  while (ultimaCaza(j).fase === "laberinto" && Date.now() < hasta) {
    const aqui = j.t.pasos.at(-1) ?? p.pos;
    const bestia = j.t.bestias.at(-1)?.[0] ?? ultimaCaza(j).bestias[0]!;
    const siguiente = haciaAlli(p, aqui, bestia);
    if (siguiente === null) {
      await j.pagina.waitForTimeout(100);
      continue;
    }
    const antes = j.t.pasos.length;
    await j.pagina.keyboard.press(teclas[siguiente - aqui]!);
    const espera = Date.now() + 1500;
    while (j.t.pasos.length === antes && ultimaCaza(j).fase === "laberinto" && Date.now() < espera) await j.pagina.waitForTimeout(30);
  }
}

test("el minotauro de la sala alcanza a un héroe sin escudos: la sala decide el fin y todos lo ven igual", async () => {
  const [ana, beto] = await sala(false);
  await alEncuentro(beto);
  await expect.poll(() => ultimaCaza(ana).fase, { timeout: 20_000 }).toBe("fin");
  await expect.poll(() => ultimaCaza(beto).fase, { timeout: 20_000 }).toBe("fin");
  expect(ultimaCaza(ana)).toEqual(ultimaCaza(beto));
  const fin = ana.t.recibidos.filter((m) => m.tipo === "caza").at(-1)!;
  const ids = (ana.t.recibidos.filter((m) => m.tipo === "equipo").at(-1)!.jugadores as { id: number }[]).map((x) => x.id);
  expect(fin.efecto).toMatchObject({ tipo: "minotauro", hielo: 0 });
  expect(ids).toContain((fin.efecto as { id: number }).id);
  for (const j of [ana, beto]) {
    await j.pagina.waitForFunction(() => (document.getElementById("encuentro") as HTMLDialogElement).open, undefined, { timeout: 15_000 });
  }
});

test("un duelo en la sala: lo pelea uno y lo mira otro; los lotes llegan enteros y el final es el de las reglas", async () => {
  const [ana, beto] = await sala(true);
  await alEncuentro(beto);
  // a meeting with Ana (duels off) would end the hunt instead: the minotaur chose her
  await expect.poll(() => ultimaCaza(beto).fase, { timeout: 20_000 }).toBe("duelo");
  const rival = ultimaCaza(beto).rival;
  expect(rival).toBe(inicio(beto).yo as number);
  expect(ultimaCaza(beto).duelo?.modo).toBe("listo");
  await beto.pagina.waitForFunction(() => (document.getElementById("encuentro") as HTMLDialogElement).open, undefined, { timeout: 15_000 });
  await beto.pagina.click("#luchar");
  await expect.poll(() => ultimaCaza(ana).duelo?.modo, { timeout: 10_000 }).toBe("lucha");
  const alEmpezar = structuredClone(cazas(ana).find((c) => c.duelo?.modo === "lucha")!.duelo as DueloCnosos);
  // nobody presses a key: the minotaur wins in about twelve seconds of duel
  await expect.poll(() => ultimaCaza(ana).fase, { timeout: 60_000, interval: 250 }).toBe("fin");
  await expect.poll(() => ultimaCaza(beto).fase, { timeout: 20_000 }).toBe("fin");
  expect(ultimaCaza(ana)).toEqual(ultimaCaza(beto));

  // the watcher got the fighter's batches unchanged, in order and without gaps
  const recibidos = ana.t.lotesRecibidos;
  expect(recibidos.length).toBeGreaterThan(10);
  expect(recibidos).toEqual(beto.t.lotesEnviados.slice(0, recibidos.length));
  let siguiente = 0;
  const d = alEmpezar;
  for (const b of recibidos) {
    const primero = b[4]! | (b[5]! << 8) | (b[6]! << 16) | (b[7]! << 24);
    expect(primero).toBe(siguiente);
    for (let i = 8; i + 1 < b.length; i += 2) {
      if (d.modo === "lucha") Cnosos.paso(d, b[i]! | (b[i + 1]! << 8));
      siguiente++;
    }
  }
  // those inputs, played through the rules here, end where the room ended
  expect(d.modo).toBe("derrota");
  const final = ultimaCaza(ana).duelo as DueloCnosos;
  expect({ modo: final.modo, t: final.t, vida: final.vida }).toEqual({ modo: d.modo, t: d.t, vida: d.vida });
});
