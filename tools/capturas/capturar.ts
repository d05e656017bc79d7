// Takes the pictures of the README (make capturas): the built document in
// chromium, played a little the way a player would, at the sizes that
// show each part of the screen. Usage: capturar.ts CARPETA [todas]
// ("todas" adds every panel, duel phase and window size, for review).
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { casiPerdida, prepararBanco } from "../../tests/navegador/arranque.comun";

const carpeta = process.argv[2] || "docs/capturas";
const todas = process.argv[3] === "todas";
// the size of a laptop's window: small files, the layout of most players
const [ANCHO, ALTO] = [1120, 630];
mkdirSync(carpeta, { recursive: true });

const pausa = (ms: number) => new Promise((listo) => setTimeout(listo, ms));
const foto = (p: Page, nombre: string) => p.screenshot({ path: join(carpeta, nombre + ".png") });
const cuadros = (p: Page) => p.evaluate(() => new Promise((listo) => requestAnimationFrame(() => requestAnimationFrame(listo))));

async function tamano(p: Page, ancho: number, alto: number) {
  await p.setViewportSize({ width: ancho, height: alto });
  await cuadros(p);
  await pausa(250);
}

/** Walks the hero along open points, a few steps at a time. */
async function caminar(p: Page, teclas: string[]) {
  for (const t of teclas) {
    await p.keyboard.press(t);
    await pausa(260);
  }
}

async function finDeCuenta(p: Page) {
  await p.waitForFunction(() => !document.getElementById("juego")!.classList.contains("enCuenta"), null, { timeout: 15_000 });
}

async function principal() {
  const banco = await prepararBanco();
  try {
    const { pagina: p } = await banco.abrir();
    await p.evaluate(() => document.fonts.ready);
    await tamano(p, ANCHO, ALTO);
    await pausa(600);
    await foto(p, "cuenta");
    await finDeCuenta(p);
    await caminar(p, ["ArrowRight", "ArrowRight", "ArrowUp", "ArrowUp", "ArrowRight", "ArrowRight", "ArrowRight", "ArrowDown"]);
    await pausa(900);
    await foto(p, "juego");
    await p.keyboard.press("f");
    await pausa(250);
    await foto(p, "flash");
    await pausa(1200);

    const paneles: [string, string][] = [
      ["elegir", "personalizar"],
      ["grupo", "salas"],
    ];
    if (todas) paneles.push(["como", "guia"], ["descargar", "descargas"], ["azar", "confirmar"]);
    for (const [boton, nombre] of paneles) {
      await p.evaluate((b) => document.getElementById(b)!.click(), boton);
      await pausa(500);
      await foto(p, "panel-" + nombre);
      await p.keyboard.press("Escape");
      await pausa(250);
    }

    // the duel: its call, the fight, and the pause guide
    await p.evaluate(() => document.getElementById("elegir")!.click());
    await p.evaluate(() => document.getElementById("entrenar")!.click());
    await p.waitForFunction(() => (document.getElementById("encuentro") as HTMLDialogElement).open);
    await pausa(1500);
    if (todas) await foto(p, "duelo-previo");
    await p.keyboard.press("Enter");
    await pausa(500);
    await p.keyboard.down("d");
    await pausa(800);
    await p.keyboard.up("d");
    await p.keyboard.down("j");
    await pausa(180);
    await foto(p, "duelo");
    await p.keyboard.up("j");
    if (todas) {
      await p.evaluate(() => document.getElementById("pausaDuelo")!.click());
      await pausa(400);
      await foto(p, "duelo-pausa");
      await p.evaluate(() => document.getElementById("reanudarDuelo")!.click());
    }
    await p.evaluate(() => document.getElementById("finPractica")!.click());
    await pausa(300);
    await p.keyboard.press("Escape");

    // the small floating box, and a phone held upright
    const tamanos: [number, number, string][] = [
      [520, 293, "ventana-flotante"],
      [390, 760, "vertical"],
    ];
    if (todas) tamanos.push([320, 568, "320x568"], [400, 300, "400x300"], [800, 600, "800x600"], [2560, 1440, "2560x1440"]);
    for (const [ancho, alto, nombre] of tamanos) {
      await tamano(p, ancho, alto);
      await foto(p, nombre);
    }
    await tamano(p, ANCHO, ALTO);
    await p.keyboard.press("m");
    await pausa(2500);
    await foto(p, "vista-3d");

    if (todas) {
      const { pagina: r } = await banco.abrir({ almacen: casiPerdida() });
      await tamano(r, ANCHO, ALTO);
      await r.waitForFunction(() => !document.getElementById("desenlace")!.hidden, null, { timeout: 90_000, polling: 250 });
      await pausa(800);
      await foto(r, "duelo-resultado");
      await r.click("#verFinal");
      await pausa(1200);
      await foto(r, "duelo-repeticion");
    }
  } finally {
    await banco.cerrar();
  }
}

principal().catch((e) => {
  console.error(e);
  process.exit(1);
});
