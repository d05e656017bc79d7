// Practice fights in the game itself: the encounter dialog shows the 3D
// arena, and twenty practice fights opened and closed leave no WebGL context
// behind (chromium keeps at most 16 and drops the oldest past that).
import { afterAll, beforeAll, expect, test } from "vitest";
import { clave, partidaGuardada, prepararBanco, type Banco } from "./arranque.comun";

let banco: Banco;
beforeAll(async () => {
  banco = await prepararBanco();
});
afterAll(async () => {
  await banco?.cerrar();
});

test("twenty practice fights, each on the 3D arena, keep no WebGL context alive", async () => {
  const { pagina: p, contexto } = await banco.abrir({ almacen: { [clave]: partidaGuardada({ flashes: 2 }) } });
  const avisos: string[] = [];
  p.on("console", (m) => avisos.push(m.text()));
  for (let k = 0; k < 20; k++) {
    // leaving a practice reopens the options where it started
    if (k === 0) await p.click("#elegir");
    await p.click("#entrenar");
    await p.waitForFunction(() => (document.getElementById("encuentro") as HTMLDialogElement).open);
    if (k === 0 || k === 19) {
      // the arena canvas holds a WebGL 2 context, and the overlay lies over it
      const lienzos = await p.evaluate(() =>
        [...document.querySelectorAll("#escenario canvas")].map((c) => ({ clase: c.className, ancho: (c as HTMLCanvasElement).width })),
      );
      expect(lienzos.map((l) => l.clase)).toEqual(["arenaDuelo", "capaDuelo"]);
      expect(lienzos[0]!.ancho).toBeGreaterThan(0);
      expect(await p.evaluate(() => (document.querySelector("#escenario canvas.arenaDuelo") as HTMLCanvasElement).getContext("2d"))).toBeNull();
    }
    await p.click("#finPractica");
    await p.waitForFunction(() => !(document.getElementById("encuentro") as HTMLDialogElement).open);
    // the closed dialog keeps no canvas of the arena
    expect(await p.evaluate(() => document.querySelectorAll("canvas.arenaDuelo").length)).toBe(0);
  }
  expect(avisos.filter((t) => /too many active webgl contexts|context lost/i.test(t))).toEqual([]);
  await contexto.close();
}, 240_000);
