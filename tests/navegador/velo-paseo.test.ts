// Over the walk view the options dialog keeps the page's live blur of the
// whole backdrop: the still picture covers only the map's box and would leave
// the 3D view sharp beside a blurred map.
import { afterAll, beforeAll, expect, test } from "vitest";
import { abrirJuego, type Juego } from "./apoyo";

let juego: Juego;

beforeAll(async () => {
  juego = await abrirJuego();
  juego.pagina.setDefaultTimeout(90_000);
});

afterAll(async () => {
  await juego?.cerrar();
});

const cuadros = (n: number) =>
  juego.pagina.evaluate(
    (n) =>
      new Promise<void>((listo) => {
        const otro = (k: number) => (k ? requestAnimationFrame(() => otro(k - 1)) : listo());
        otro(n);
      }),
    n,
  );

test("the dialog over the walk view blurs the whole page live, with no still picture of the map", async () => {
  const p = juego.pagina;
  await p.click("#mini");
  await p.waitForFunction(() => !document.getElementById("primeraPersona")!.hidden && document.getElementById("entradaPaseo")!.hidden);
  await p.click("#elegir");
  await p.waitForFunction(() => (document.getElementById("manual") as HTMLDialogElement).open);
  await cuadros(4);
  const estado = await p.evaluate(() => ({
    velo: document.getElementById("velo")?.hidden === false,
    sobreVelo: document.getElementById("manual")!.classList.contains("sobreVelo"),
    conVelo: document.getElementById("juego")!.classList.contains("conVelo"),
    desenfoque: getComputedStyle(document.getElementById("manual")!, "::backdrop").backdropFilter,
  }));
  expect(estado).toEqual({ velo: false, sobreVelo: false, conVelo: false, desenfoque: expect.stringContaining("blur") });
});
