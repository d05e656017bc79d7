// The saved game under faults: records this game can't read are kept aside,
// a read that fails once never costs a good record, and the guide's note
// tells the truth about whether progress is kept.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { clave, partidaGuardada, prepararBanco, registro, type Banco } from "./arranque.comun";

const apartada = "quelmar.apartada.1";
const notaGuardado = "El avance se guarda en este dispositivo.";
const notaSinGuardar = "El avance dura mientras esta ventana esté abierta.";
const notaApartada = "La partida guardada no se pudo leer: quedó aparte y empezaste una nueva.";

let banco: Banco;
beforeAll(async () => {
  banco = await prepararBanco();
});
afterAll(async () => {
  await banco?.cerrar();
});

const avanzada = () =>
  partidaGuardada({
    pos: 469,
    flashes: 2,
    huellas: [
      [468, false],
      [469, false],
    ],
    tema: "hades",
  });

describe("a stored record this game can't use is kept aside before the default game starts", () => {
  const casos = [
    { nombre: "unparsable text", texto: "{pos: 470" },
    { nombre: "not an object", texto: "[1,2]" },
    { nombre: "a newer version", texto: partidaGuardada({ version: 2, pos: 469 }) },
    { nombre: "a record without a version", texto: JSON.stringify({ pos: 469, flashes: 2 }) },
  ];
  test.each(casos)("$nombre", async ({ texto }) => {
    const { pagina } = await banco.abrir({ almacen: { [clave]: texto } });
    expect(await pagina.evaluate((k) => localStorage.getItem(k), apartada)).toBe(texto);
    expect(await pagina.textContent("#guardado")).toBe(notaApartada);
    const d = await registro(pagina);
    expect(d.pos).toBe(468);
    expect(d.flashes).toBe(3);
  });

  test("a later unreadable record replaces the one aside; a good one leaves it", async () => {
    const { pagina } = await banco.abrir({ almacen: { [clave]: "viejo{", [apartada]: "más viejo{" } });
    expect(await pagina.evaluate((k) => localStorage.getItem(k), apartada)).toBe("viejo{");
    const { pagina: otra } = await banco.abrir({ almacen: { [clave]: avanzada(), [apartada]: "viejo{" } });
    expect(await otra.evaluate((k) => localStorage.getItem(k), apartada)).toBe("viejo{");
    expect(await otra.textContent("#guardado")).toBe(notaGuardado);
  });
});

describe("a read that fails once does not cost the good record", () => {
  // Each fault hits the first read of the saved game's key only.
  const fallas = [
    { nombre: "the read throws", falla: "lanza" },
    { nombre: "the read gives nothing", falla: "nada" },
    { nombre: "the read gives broken text", falla: "rota" },
  ];
  test.each(fallas)("$nombre", async ({ falla }) => {
    const { pagina } = await banco.abrir({
      almacen: { [clave]: avanzada() },
      antes: new Function(
        `const leer = Storage.prototype.getItem; let veces = 0;
         Storage.prototype.getItem = function (k) {
           if (k === ${JSON.stringify(clave)} && veces++ === 0) {
             if (${JSON.stringify(falla)} === "lanza") throw new DOMException("ocupado", "UnknownError");
             if (${JSON.stringify(falla)} === "nada") return null;
             return "{roto";
           }
           return leer.call(this, k);
         };`,
      ) as () => void,
    });
    const d = await registro(pagina);
    expect(d).toMatchObject({ pos: 469, flashes: 2, tema: "hades" });
    expect(await pagina.evaluate((k) => localStorage.getItem(k), apartada)).toBeNull();
    expect(await pagina.textContent("#guardado")).toBe(notaGuardado);
  });

  test("storage that refuses every read is never written over", async () => {
    const { pagina } = await banco.abrir({
      almacen: { [clave]: avanzada() },
      antes: () => {
        const leer = Storage.prototype.getItem;
        (window as unknown as { leerDeVerdad: typeof leer }).leerDeVerdad = leer;
        Storage.prototype.getItem = function (k: string) {
          if (k === "quelmar.bosque.1") throw new DOMException("ocupado", "UnknownError");
          return leer.call(this, k);
        };
      },
    });
    await pagina.waitForSelector("#cuenta", { state: "hidden", timeout: 6000 });
    await pagina.keyboard.press("f");
    await pagina.waitForTimeout(300);
    const guardado = await pagina.evaluate(() =>
      (window as unknown as { leerDeVerdad: (this: Storage, k: string) => string | null }).leerDeVerdad.call(localStorage, "quelmar.bosque.1"),
    );
    expect(JSON.parse(guardado!)).toMatchObject({ pos: 469, flashes: 2, tema: "hades" });
    expect(await pagina.textContent("#guardado")).toBe(notaSinGuardar);
  });
});

test("a write that storage drops without a word is noticed by reading it back", async () => {
  const { pagina } = await banco.abrir({
    antes: () => {
      Storage.prototype.setItem = () => {};
    },
  });
  expect(await pagina.textContent("#guardado")).toBe(notaSinGuardar);
});

test("a page told by the host that the disk can't keep progress says so from the start", async () => {
  const { pagina } = await banco.abrir({
    almacen: { [clave]: avanzada() },
    antes: () => {
      Object.defineProperty(window, "perfilSinGuardar", { value: "no queda lugar en el disco" });
    },
  });
  expect(await pagina.textContent("#guardado")).toBe(notaSinGuardar);
  expect((await registro(pagina)).pos).toBe(469);
});
