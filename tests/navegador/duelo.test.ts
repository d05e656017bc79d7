// A practice duel played as a person would: opened from "Personalizar",
// fought with keys and a gamepad, the panel following the fight, the replay
// at the end, and the saved game untouched.
import type { BrowserContext, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";
import { casiPerdida, clave, partidaGuardada, prepararBanco, type Banco } from "./arranque.comun";

let banco: Banco;
beforeAll(async () => {
  banco = await prepararBanco();
});
afterAll(async () => {
  await banco?.cerrar();
});

const abiertos: BrowserContext[] = [];
afterEach(async () => {
  for (const c of abiertos.splice(0)) await c.close().catch(() => {});
});

const enCurso = () => ({ [clave]: partidaGuardada({ flashes: 2 }) });

// These follow the fight's rules and panel, not its picture (the arena's own
// tests do): the light 2D painter keeps the steps at full rate on a loaded
// machine, where a long frame slows the fight by design.
async function abrir(antes?: () => void): Promise<Page> {
  const r = await banco.abrir({ almacen: enCurso(), antes, sinWebgl: true });
  abiertos.push(r.contexto);
  return r.pagina;
}

async function practicar(p: Page): Promise<void> {
  await p.click("#elegir");
  await p.click("#entrenar");
  await p.waitForFunction(() => (document.getElementById("encuentro") as HTMLDialogElement).open);
}

interface Panel {
  vida: number;
  vigor: number;
  energia: number;
  pvh: string;
  pvb: string;
  nivelVida: string;
  datoVida: string;
}

function panel(p: Page): Promise<Panel> {
  return p.evaluate(() => {
    const m = (id: string) => document.getElementById(id) as HTMLMeterElement;
    return {
      vida: m("saludHeroe").value,
      vigor: m("saludBestia").value,
      energia: m("resistencia").value,
      pvh: document.getElementById("pvh")!.textContent ?? "",
      pvb: document.getElementById("pvb")!.textContent ?? "",
      nivelVida: m("saludHeroe").style.getPropertyValue("--nivel"),
      datoVida: m("saludHeroe").dataset.valor ?? "",
    };
  });
}

const visible = (p: Page, id: string) => p.evaluate((i) => !document.getElementById(i)!.hidden, id);

describe("a practice fight", () => {
  test("opens from the options with its intro, and Enter starts it", async () => {
    const p = await abrir();
    await practicar(p);
    const antes = await p.evaluate(() => ({
      ancho: (document.querySelector("#escenario canvas") as HTMLCanvasElement | null)?.width ?? 0,
      clase: document.getElementById("claseDuelo")!.textContent,
      pulso: document.getElementById("pulso")!.textContent,
      previo: document.getElementById("encuentro")!.classList.contains("previo"),
      manual: (document.getElementById("manual") as HTMLDialogElement).open,
    }));
    expect(antes).toEqual({
      ancho: expect.any(Number),
      clase: "Entrenamiento libre",
      pulso: "Probá tus movimientos sin perder escudos ni avance.",
      previo: true,
      manual: false,
    });
    expect(antes.ancho).toBeGreaterThan(0);
    expect(await visible(p, "luchar")).toBe(true);
    expect(await visible(p, "jugadas")).toBe(false);
    await p.keyboard.press("Enter");
    await p.waitForFunction(() => !document.getElementById("jugadas")!.hidden);
    expect(await visible(p, "entrada")).toBe(false);
    expect(await visible(p, "direccionDuelo")).toBe(true);
    expect(await p.evaluate(() => document.getElementById("encuentro")!.classList.contains("previo"))).toBe(false);
  });

  test("walking in with D and cutting with J wounds the minotaur; the bars follow the record", async () => {
    const p = await abrir();
    await practicar(p);
    await p.keyboard.press("Enter");
    await p.keyboard.down("d");
    await p.waitForTimeout(700);
    // the minotaur charges on its own time: keep walking in and cutting
    for (let k = 0; k < 16 && (await panel(p)).vigor === 500; k++) {
      await p.keyboard.press("j");
      await p.waitForTimeout(250);
    }
    await p.keyboard.up("d");
    const v = await panel(p);
    expect(v.vigor).toBeLessThan(500);
    expect(v.pvb).toBe(`${v.vigor} / 500`);
    expect(v.pvh).toBe(`${v.vida} / 100`);
    expect(v.nivelVida).toBe(`${v.vida}%`);
    expect(v.datoVida).toBe(String(v.vida));
  });

  test("a single cut from the start line does not reach the minotaur", async () => {
    const p = await abrir();
    await practicar(p);
    await p.keyboard.press("Enter");
    await p.keyboard.press("j");
    await p.waitForFunction(() => (document.getElementById("resistencia") as HTMLMeterElement).value < 100);
    await p.waitForTimeout(500);
    expect((await panel(p)).vigor).toBe(500);
  });

  test("standing still the minotaur's charge costs health, shown on the bar", async () => {
    const p = await abrir();
    await practicar(p);
    await p.keyboard.press("Enter");
    await p.waitForFunction(() => (document.getElementById("saludHeroe") as HTMLMeterElement).value < 100, null, { timeout: 8000 });
    const v = await panel(p);
    expect(v.vida).toBeLessThan(100);
    expect(v.pvh).toBe(`${v.vida} / 100`);
    expect(v.nivelVida).toBe(`${v.vida}%`);
  });

  test("pausing with Escape stops the fight until it is resumed", async () => {
    const p = await abrir();
    await practicar(p);
    await p.keyboard.press("Enter");
    await p.keyboard.press("Escape");
    expect(await visible(p, "guiaDuelo")).toBe(true);
    expect(await p.evaluate(() => document.activeElement?.id)).toBe("reanudarDuelo");
    const antes = await panel(p);
    await p.waitForTimeout(2500);
    expect(await panel(p)).toEqual(antes);
    await p.click("#reanudarDuelo");
    expect(await visible(p, "guiaDuelo")).toBe(false);
  });

  test("leaving the practice changes nothing in the saved game and reopens the options", async () => {
    const p = await abrir();
    await p.click("#elegir");
    const guardada = await p.evaluate((k) => localStorage.getItem(k), clave);
    await p.click("#entrenar");
    await p.keyboard.press("Enter");
    await p.keyboard.down("d");
    await p.waitForTimeout(1200);
    await p.keyboard.up("d");
    for (let k = 0; k < 4; k++) {
      await p.keyboard.press("j");
      await p.waitForTimeout(250);
    }
    await p.click("#finPractica");
    const despues = await p.evaluate(
      (k) => ({
        guardada: localStorage.getItem(k),
        encuentro: (document.getElementById("encuentro") as HTMLDialogElement).open,
        panel: (document.getElementById("manual") as HTMLDialogElement).dataset.panel,
      }),
      clave,
    );
    expect(despues).toEqual({ guardada, encuentro: false, panel: "personalizar" });
  });
});

test("a lost fight ends in its result, and the replay plays its last seconds", { timeout: 120_000 }, async () => {
  const r = await banco.abrir({ almacen: casiPerdida() });
  abiertos.push(r.contexto);
  const p = r.pagina;
  await p.waitForFunction(() => !document.getElementById("desenlace")!.hidden, null, { timeout: 90_000, polling: 250 });
  expect(await p.textContent("#resultadoDuelo")).toBe("El escudo resistió");
  expect(await visible(p, "verFinal")).toBe(true);
  await p.click("#verFinal");
  const abierta = await p.evaluate(() => {
    const barra = document.getElementById("instante") as HTMLInputElement;
    return {
      revision: document.getElementById("encuentro")!.classList.contains("revision"),
      cine: !document.getElementById("cine")!.hidden,
      boton: document.getElementById("rodarCine")!.textContent,
      ritmo: document.getElementById("ritmoCine")!.textContent,
      min: Number(barra.min),
      max: Number(barra.max),
    };
  });
  expect(abierta).toMatchObject({ revision: true, cine: true, boton: "Pausa", ritmo: "½ ×" });
  // from the first snapshot (the restored fight) to its last step, never more than 14 snapshots back
  expect(abierta.max - abierta.min).toBeGreaterThan(60);
  expect(abierta.max - abierta.min).toBeLessThanOrEqual(420);
  const primero = await p.evaluate(() => Number((document.getElementById("instante") as HTMLInputElement).value));
  await p.waitForTimeout(700);
  expect(await p.evaluate(() => Number((document.getElementById("instante") as HTMLInputElement).value))).toBeGreaterThan(primero);
  await p.click("#ritmoCine");
  expect(await p.textContent("#ritmoCine")).toBe("1 ×");
  await p.waitForFunction(() => document.getElementById("rodarCine")!.textContent === "Repetir", null, { timeout: 30_000 });
  expect(await p.evaluate(() => (document.getElementById("instante") as HTMLInputElement).value)).toBe(String(abierta.max));
  // scrubbing stops the playback
  await p.evaluate((m) => {
    const barra = document.getElementById("instante") as HTMLInputElement;
    barra.value = String(m);
    barra.dispatchEvent(new Event("input"));
  }, abierta.min + 30);
  expect(await p.textContent("#rodarCine")).toBe("Seguir");
  await p.keyboard.press("Escape");
  expect(await p.evaluate(() => document.getElementById("encuentro")!.classList.contains("revision"))).toBe(false);
  expect(await visible(p, "cine")).toBe(false);
});

test("a gamepad starts the fight with A without rolling, then rolls, relabels the buttons and pauses", async () => {
  const p = await abrir(() => {
    const botones = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
    const pad = { id: "prueba", index: 0, connected: true, mapping: "standard", axes: [0, 0, 0, 0], buttons: botones };
    (window as unknown as { mando: typeof pad }).mando = pad;
    navigator.getGamepads = () => [pad as unknown as Gamepad];
  });
  await practicar(p);
  const pulsar = (i: number, si: boolean) =>
    p.evaluate(
      ([b, s]) => {
        (window as unknown as { mando: { buttons: { pressed: boolean }[] } }).mando.buttons[b as number]!.pressed = s as boolean;
      },
      [i, si] as const,
    );
  await pulsar(0, true);
  await p.waitForFunction(() => !document.getElementById("jugadas")!.hidden);
  const rotulos = await p.evaluate(() => [...document.querySelectorAll("#jugadas kbd, #direccionDuelo kbd")].map((k) => k.textContent));
  expect(rotulos).toEqual(["X", "Y", "LB", "A", "B", "RB", "L"]);
  // the press that started the fight does not roll (a roll costs 23 stamina)
  await p.waitForTimeout(400);
  expect((await panel(p)).energia).toBe(100);
  await pulsar(0, false);
  await p.waitForTimeout(100);
  await pulsar(0, true);
  await p.waitForFunction(() => (document.getElementById("resistencia") as HTMLMeterElement).value <= 77, null, { timeout: 2000 });
  await pulsar(0, false);
  await pulsar(9, true);
  await p.waitForFunction(() => !document.getElementById("guiaDuelo")!.hidden);
  await pulsar(9, false);
});
