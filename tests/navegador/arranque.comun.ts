// Opening the built document in one shared chromium, one fresh profile per
// case, with the storage prepared before the game's own script runs.
import type { Browser, BrowserContext, Page } from "playwright-core";
import { Partida } from "../../game/maze";
import { Cnosos } from "../../game/rules";
import { abrirNavegador, servirDocumento, sinWebgl2, type Sitio } from "./apoyo";

export const clave = "quelmar.bosque.1";

export interface Preparacion {
  /** Storage entries written once, before the first load of the profile. */
  almacen?: Record<string, string>;
  /** Storage that refuses every write. */
  sinEscritura?: boolean;
  /** Time stands still until the test advances it. */
  relojQuieto?: boolean;
  esperarListo?: boolean;
  /** Runs in the page before the game's script (a broken platform, say). */
  antes?: () => void;
  /** Without WebGL 2, so fights draw on the light 2D painter. */
  sinWebgl?: boolean;
}

export interface Banco {
  navegador: Browser;
  sitio: Sitio;
  abrir(preparacion?: Preparacion): Promise<{ contexto: BrowserContext; pagina: Page }>;
  cerrar(): Promise<void>;
}

export async function prepararBanco(): Promise<Banco> {
  const sitio = await servirDocumento();
  const navegador = await abrirNavegador();
  const contextos: BrowserContext[] = [];
  return {
    navegador,
    sitio,
    async abrir(preparacion = {}) {
      const contexto = await navegador.newContext({ viewport: { width: 1240, height: 698 } });
      contextos.push(contexto);
      await contexto.addInitScript(
        ({ almacen, sinEscritura }) => {
          if (!sessionStorage.getItem("sembrado")) {
            sessionStorage.setItem("sembrado", "si");
            for (const [k, v] of Object.entries(almacen)) localStorage.setItem(k, v);
          }
          if (sinEscritura) {
            Storage.prototype.setItem = () => {
              throw new DOMException("lleno", "QuotaExceededError");
            };
          }
        },
        { almacen: preparacion.almacen ?? {}, sinEscritura: preparacion.sinEscritura === true },
      );
      if (preparacion.relojQuieto) {
        await contexto.clock.install();
        await contexto.clock.pauseAt(Date.now() + 1000);
      }
      // after the clock, so that it reads the page's time
      if (preparacion.antes) await contexto.addInitScript(preparacion.antes);
      if (preparacion.sinWebgl) await contexto.addInitScript(sinWebgl2);
      const pagina = await contexto.newPage();
      await pagina.goto(sitio.url);
      if (preparacion.esperarListo !== false) await esperarListo(pagina, preparacion.relojQuieto === true);
      return { contexto, pagina };
    },
    async cerrar() {
      for (const c of contextos) await c.close().catch(() => {});
      await navegador.close();
      await sitio.cerrar();
    },
  };
}

/** Waits for `listo`; with a still clock, time is nudged so start-up can finish. */
export async function esperarListo(pagina: Page, relojQuieto: boolean): Promise<void> {
  for (let intento = 0; intento < 200; intento++) {
    if ((await pagina.getAttribute("#juego", "data-listo")) === "si") return;
    if (relojQuieto) await pagina.clock.runFor(1);
    else await pagina.waitForTimeout(50);
  }
  throw new Error("el juego no quedó listo");
}

/** The saved game record, parsed. */
export async function registro(pagina: Page): Promise<Record<string, unknown>> {
  const texto = await pagina.evaluate((k) => localStorage.getItem(k), clave);
  if (texto === null) throw new Error("no hay partida guardada");
  return JSON.parse(texto);
}

/** A record of the classic game saved with progress restored from its keys. */
export function partidaGuardada(cambios: Record<string, unknown> = {}): string {
  return JSON.stringify({
    version: 1,
    opciones: { minotauros: 1, altares: 4, espadas: 1 },
    caza: null,
    pos: 468,
    luz: true,
    potente: false,
    filas: 9,
    columnas: 15,
    semilla: 0,
    tema: "olimpo",
    heroe: "viajero",
    flashes: 3,
    huellas: [[468, false]],
    encendidos: [468],
    ...cambios,
  });
}

// A fight nearly lost, saved with the hunt: standing still ends it in a few seconds.
export function casiPerdida(): Record<string, string> {
  const p = new Partida({ version: 1, filas: 5, columnas: 5, opciones: { minotauros: 1, espadas: 1, altares: 2 } });
  const salida = p.tablero.salida;
  const vecino = p.puntos.get(salida)!.vecinos[0]!;
  const d = Cnosos.nueva(31);
  d.modo = "lucha";
  d.vida = 10;
  d.h.x = 0.4;
  d.h.z = 0;
  d.b.x = 1.75;
  d.b.z = 0;
  const caza = {
    espadas: [],
    bestias: [vecino],
    armado: 1,
    bloqueos: 0,
    fase: "duelo",
    iniciada: true,
    cerca: false,
    resta: 0,
    rival: 0,
    enfrentado: 0,
    retirada: salida,
    numero: 1,
    duelo: d,
    ganada: false,
  };
  const juego = {
    version: 1,
    filas: 5,
    columnas: 5,
    opciones: { minotauros: 1, espadas: 1, altares: 2 },
    pos: vecino,
    huellas: [[vecino, false]],
    encendidos: [],
    vistaHasta: 0,
    caza,
  };
  return { [clave]: JSON.stringify(juego), "varnoth.peleas": "si" };
}
