// The status bar as the saved game leaves it: objective, altar counter, pips.
import { afterAll, beforeAll, expect, test } from "vitest";
import { clave, partidaGuardada, prepararBanco, registro, type Banco } from "./arranque.comun";

let banco: Banco;
beforeAll(async () => {
  banco = await prepararBanco();
});
afterAll(async () => {
  await banco?.cerrar();
});

interface Barra {
  meta: string;
  avance: string;
  etiqueta: string;
  pips: number;
  pendientes: number;
  muchos: boolean;
}

const casos: { nombre: string; texto?: string; barra: Barra }[] = [
  {
    nombre: "a new game: one altar of four, the start",
    barra: { meta: "Conquistá los altares", avance: "Altares 1/4", etiqueta: "1 de 4 altares conquistados", pips: 4, pendientes: 3, muchos: false },
  },
  {
    nombre: "every altar lit sends the hero back to Olympus",
    texto: partidaGuardada({ encendidos: [468, 96, 120, 492], flashes: 2 }),
    barra: { meta: "Volvé al Olimpo", avance: "Altares 4/4", etiqueta: "4 de 4 altares conquistados", pips: 4, pendientes: 0, muchos: false },
  },
  {
    nombre: "a won hunt reads as conquered",
    texto: partidaGuardada({ caza: { bestias: [], espadas: [], ganada: true }, encendidos: [468, 96, 120, 492], flashes: 2 }),
    barra: { meta: "Olimpo conquistado", avance: "Altares 4/4", etiqueta: "4 de 4 altares conquistados", pips: 4, pendientes: 0, muchos: false },
  },
  {
    // the start is not one of the spread altars: nothing lit yet
    nombre: "more than five altars wrap the pips into rows",
    texto: partidaGuardada({ opciones: { minotauros: 1, altares: 7, espadas: 1 }, encendidos: [] }),
    barra: { meta: "Conquistá los altares", avance: "Altares 0/7", etiqueta: "0 de 7 altares conquistados", pips: 7, pendientes: 7, muchos: true },
  },
  {
    nombre: "five altars still fit in one row",
    texto: partidaGuardada({ opciones: { minotauros: 1, altares: 5, espadas: 1 }, encendidos: [] }),
    barra: { meta: "Conquistá los altares", avance: "Altares 0/5", etiqueta: "0 de 5 altares conquistados", pips: 5, pendientes: 5, muchos: false },
  },
];

test.each(casos)("$nombre", async ({ texto, barra }) => {
  const { pagina } = await banco.abrir({ almacen: texto ? { [clave]: texto } : {} });
  const leida = await pagina.evaluate((): Barra => {
    const luces = document.getElementById("luces")!;
    return {
      meta: document.getElementById("meta")!.textContent ?? "",
      avance: document.getElementById("avanceAltares")!.textContent ?? "",
      etiqueta: luces.getAttribute("aria-label") ?? "",
      pips: luces.querySelectorAll("i").length,
      pendientes: luces.querySelectorAll("i.pendiente").length,
      muchos: luces.classList.contains("muchos"),
    };
  });
  expect(leida).toEqual(barra);
});

test("the pips follow the board's altar order: the lit start is the first one", async () => {
  const { pagina } = await banco.abrir();
  const clases = await pagina.$$eval("#luces i", (is) => is.map((i) => i.classList.contains("pendiente")));
  expect(clases).toEqual([false, true, true, true]);
});

test("an open dialog pauses walking but not a running countdown", async () => {
  const { pagina } = await banco.abrir({ relojQuieto: true });
  await pagina.click("#como");
  expect(await pagina.isVisible("#manual")).toBe(true);
  await pagina.clock.runFor(4200);
  expect(await pagina.isVisible("#cuenta")).toBe(false);
  await pagina.click("#cerrar");
  await pagina.keyboard.down("ArrowRight");
  await pagina.evaluate(() => (document.getElementById("manual") as HTMLDialogElement).showModal());
  await pagina.clock.runFor(1500);
  expect((await registro(pagina)).pos).toBe(468);
  await pagina.evaluate(() => (document.getElementById("manual") as HTMLDialogElement).close());
  await pagina.clock.runFor(600);
  await pagina.keyboard.up("ArrowRight");
  expect((await registro(pagina)).pos).not.toBe(468);
});

test("a custom size cancelled in its confirmation is not applied by a later direct restart", async () => {
  const { pagina } = await banco.abrir({ almacen: { [clave]: partidaGuardada({ flashes: 2 }) } });
  await pagina.click("#elegir");
  await pagina.click('[data-tamano="propio"]');
  await pagina.fill("#filas", "8");
  await pagina.fill("#columnas", "12");
  await pagina.click("#listo");
  expect(await pagina.textContent("#pregunta")).toBe("¿Cambiar el tamaño?");
  await pagina.click("#cancelar");
  await pagina.click("#cerrar");
  // the restart button without its confirmation stands for a direct restart of
  // the same maze, as the hunt's result screen makes
  await pagina.evaluate(() => document.getElementById("reiniciar")!.click());
  const r = await registro(pagina);
  expect(r).toMatchObject({ filas: 9, columnas: 15, flashes: 3, pos: 468 });
});
