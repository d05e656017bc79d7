// Shared set-up for the room tests: a document built for a given room server,
// the real room server on loopback with a temporary data folder, and browser
// profiles that accept its self-signed certificate.
import { spawn, execFileSync, type ChildProcess } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { connect, createServer, type Socket } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { abrirNavegador, raiz } from "../navegador/apoyo";

export const binarioSala = process.env.VARNOTH_SERVIDOR || join(raiz, "build", "cmake", "server", "varnoth-sala");

export function hayServidor(): boolean {
  return existsSync(binarioSala);
}

/** A loopback port nobody listens on right now. */
export async function puertoLibre(): Promise<number> {
  const s = createServer();
  await new Promise<void>((listo) => s.listen(0, "127.0.0.1", listo));
  const direccion = s.address();
  const puerto = typeof direccion === "object" && direccion ? direccion.port : 0;
  await new Promise<void>((hecho) => s.close(() => hecho()));
  return puerto;
}

/** Builds the game document for a room server address; returns its file. */
export function construirDocumento(sala: string, pagina: string): { archivo: string; carpeta: string } {
  const carpeta = mkdtempSync(join(tmpdir(), "varnoth-doc-"));
  execFileSync(process.execPath, [join(raiz, "tools", "documento", "construir.mjs")], {
    env: { ...process.env, VARNOTH_SALA: sala, VARNOTH_PAGINA: pagina, VARNOTH_SALIDA: carpeta },
    stdio: "pipe",
  });
  return { archivo: join(carpeta, "index.html"), carpeta };
}

export interface Servidor {
  puerto: number;
  pagina: string;
  proceso: ChildProcess;
  salida(): string;
  detener(): Promise<void>;
}

/**
 * Starts the room server on a free loopback port serving a document built for
 * it, and waits until it accepts connections.
 */
export async function iniciarServidor(
  opciones: { salaDePrueba?: string; extra?: string[]; puerto?: number; puertoDelDocumento?: number } = {},
): Promise<Servidor> {
  const puerto = opciones.puerto ?? (await puertoLibre());
  const pagina = `https://127.0.0.1:${puerto}/`;
  const doc = construirDocumento(`wss://127.0.0.1:${opciones.puertoDelDocumento ?? puerto}/sala-2`, pagina);
  const datos = mkdtempSync(join(tmpdir(), "varnoth-sala-"));
  const args = ["--direccion", "127.0.0.1", "--puerto", String(puerto), "--datos", datos, "--documento", doc.archivo];
  if (opciones.salaDePrueba) args.push(`--sala-de-prueba=${opciones.salaDePrueba}`);
  args.push(...(opciones.extra ?? []));
  const proceso = spawn(binarioSala, args, { stdio: ["ignore", "pipe", "pipe"] });
  let texto = "";
  proceso.stdout!.on("data", (d) => (texto += d));
  proceso.stderr!.on("data", (d) => (texto += d));
  const limite = Date.now() + 20_000;
  for (;;) {
    if (proceso.exitCode !== null) throw new Error(`varnoth-sala terminó: ${texto}`);
    if (await acepta(puerto)) break;
    if (Date.now() > limite) {
      proceso.kill("SIGKILL");
      throw new Error(`varnoth-sala no escucha en ${puerto}: ${texto}`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  return {
    puerto,
    pagina,
    proceso,
    salida: () => texto,
    detener: async () => {
      if (proceso.exitCode === null) {
        const fin = new Promise((r) => proceso.once("exit", r));
        proceso.kill("SIGTERM");
        const tarde = setTimeout(() => proceso.kill("SIGKILL"), 5000);
        await fin;
        clearTimeout(tarde);
      }
      rmSync(datos, { recursive: true, force: true });
      rmSync(doc.carpeta, { recursive: true, force: true });
    },
  };
}

function acepta(puerto: number): Promise<boolean> {
  return new Promise((r) => {
    const s = connect(puerto, "127.0.0.1");
    s.once("connect", () => {
      s.destroy();
      r(true);
    });
    s.once("error", () => r(false));
  });
}

export interface Jugadores {
  navegador: Browser;
  contextos: BrowserContext[];
  nuevo(): Promise<{ contexto: BrowserContext; pagina: Page }>;
  /** Closes every profile still open (each open game keeps its frame loop running). */
  cerrarPerfiles(): Promise<void>;
  cerrar(): Promise<void>;
}

/** A browser whose profiles trust the test server's self-signed certificate. */
export async function jugadores(): Promise<Jugadores> {
  const navegador = await abrirNavegador();
  const contextos: BrowserContext[] = [];
  return {
    navegador,
    contextos,
    nuevo: async () => {
      const contexto = await navegador.newContext({ viewport: { width: 1240, height: 698 }, ignoreHTTPSErrors: true });
      contextos.push(contexto);
      return { contexto, pagina: await contexto.newPage() };
    },
    cerrarPerfiles: async () => {
      for (const c of contextos.splice(0)) await c.close().catch(() => {});
    },
    cerrar: async () => {
      for (const c of contextos.splice(0)) await c.close().catch(() => {});
      await navegador.close();
    },
  };
}

export async function esperarListo(pagina: Page): Promise<void> {
  await pagina.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
}

export function leerArchivo(ruta: string): string {
  return readFileSync(ruta, "utf8");
}

/**
 * A TCP relay between the pages and the room server, so a test can cut one
 * page's connection or refuse new ones (TLS passes through untouched).
 */
export interface Relevo {
  puerto: number;
  /** Accept times (ms, monotonic) of every connection, refused ones included. */
  llegadas: number[];
  /** Connections now open, oldest first. */
  abiertas(): Socket[];
  cortarUltima(): void;
  rechazar(si: boolean): void;
  /** New connections are accepted and then left unanswered (a server that hangs). */
  retener(si: boolean): void;
  cerrar(): Promise<void>;
}

export async function relevo(destino: number): Promise<Relevo> {
  const vivas = new Set<Socket>();
  const orden: Socket[] = [];
  const llegadas: number[] = [];
  let rechazando = false;
  let reteniendo = false;
  const retenidas = new Set<Socket>();
  const servidor = createServer((entrada) => {
    llegadas.push(performance.now());
    if (rechazando) {
      entrada.destroy();
      return;
    }
    if (reteniendo) {
      retenidas.add(entrada);
      entrada.on("error", () => {}).on("close", () => retenidas.delete(entrada));
      return;
    }
    const salida = connect(destino, "127.0.0.1");
    vivas.add(entrada);
    orden.push(entrada);
    const fin = () => {
      vivas.delete(entrada);
      entrada.destroy();
      salida.destroy();
    };
    entrada.on("error", fin).on("close", fin);
    salida.on("error", fin).on("close", fin);
    entrada.pipe(salida);
    salida.pipe(entrada);
  });
  await new Promise<void>((listo) => servidor.listen(0, "127.0.0.1", listo));
  const direccion = servidor.address();
  const puerto = typeof direccion === "object" && direccion ? direccion.port : 0;
  return {
    puerto,
    llegadas,
    abiertas: () => orden.filter((s) => vivas.has(s)),
    cortarUltima: () => {
      const ultima = orden.filter((s) => vivas.has(s)).pop();
      ultima?.destroy();
    },
    rechazar: (si) => {
      rechazando = si;
    },
    retener: (si) => {
      reteniendo = si;
      if (!si) for (const r of retenidas) r.destroy();
    },
    cerrar: async () => {
      for (const s of vivas) s.destroy();
      for (const s of retenidas) s.destroy();
      await new Promise<void>((hecho) => servidor.close(() => hecho()));
    },
  };
}

/**
 * Centre of the cyan pixels (slot 1's colour: his label and ground ring) on
 * the live map layer, or null. Lantern glows add light over labels, so the
 * colour is matched loosely; nothing else on the map is this cyan.
 */
export function centroCian(p: Page): Promise<{ x: number; y: number; n: number } | null> {
  return p.evaluate(async () => {
    // read through an encoded copy: a read-back of the live layer's own
    // context under the software renderer can miss the latest frame
    const vivo = document.getElementById("vida") as HTMLCanvasElement;
    const imagen = new Image();
    imagen.src = vivo.toDataURL();
    await imagen.decode();
    const lienzo = document.createElement("canvas");
    lienzo.width = vivo.width;
    lienzo.height = vivo.height;
    const g = lienzo.getContext("2d", { willReadFrequently: true })!;
    g.drawImage(imagen, 0, 0);
    const datos = g.getImageData(0, 0, lienzo.width, lienzo.height).data;
    let sx = 0;
    let sy = 0;
    let n = 0;
    for (let i = 0; i < datos.length; i += 4) {
      if (datos[i + 3] < 250) continue;
      const [r, v, a] = [datos[i], datos[i + 1], datos[i + 2]];
      if (r > 170 || v < 200 || a < 190 || Math.abs(v - a) > 40) continue;
      const k = i / 4;
      sx += k % lienzo.width;
      sy += Math.floor(k / lienzo.width);
      n++;
    }
    return n < 20 ? null : { x: sx / n, y: sy / n, n };
  });
}

/** The text of one element of the page ("" when it is missing). */
export const texto = (p: Page, id: string) => p.evaluate((i) => document.getElementById(i)?.textContent ?? "", id);

/** Waits until the page has entered its room. */
export async function enSala(p: Page): Promise<void> {
  await p.waitForFunction(() => document.getElementById("grupo")!.classList.contains("enGrupo"), undefined, { timeout: 20_000 });
}

/** Closes the panel and lets the memorising countdown run out. */
export async function jugar(j: { pagina: Page }): Promise<void> {
  await j.pagina.evaluate(() => {
    const d = document.getElementById("manual") as HTMLDialogElement;
    if (d.open) d.close();
  });
  await j.pagina.waitForFunction(() => !document.getElementById("juego")!.classList.contains("enCuenta"), undefined, { timeout: 12_000 });
}

export interface SalaConRelevo {
  servidor: Servidor;
  red: Relevo;
  banco: Jugadores;
  cerrar(): Promise<void>;
}

/** A room server whose document reaches it through a relay the test can cut, and a bench of players. */
export async function salaConRelevo(): Promise<SalaConRelevo> {
  const puerto = await puertoLibre();
  const red = await relevo(puerto);
  const servidor = await iniciarServidor({ puerto, puertoDelDocumento: red.puerto });
  const banco = await jugadores();
  return {
    servidor,
    red,
    banco,
    async cerrar() {
      await banco.cerrar();
      await red.cerrar();
      await servidor.detener();
    },
  };
}
