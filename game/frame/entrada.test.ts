import { beforeEach, describe, expect, test, vi } from "vitest";
import { Partida } from "../maze";

vi.mock("./movimiento", () => ({ presionar: vi.fn(), soltarTecla: vi.fn(), detener: vi.fn() }));
vi.mock("./mandos", () => ({ cambiarLuz: vi.fn(), flash: vi.fn(), modoRapido: vi.fn(), ocultarFlash: vi.fn() }));
vi.mock("./ventana", () => ({ modoFlotante: vi.fn(), modoGrande: vi.fn(), modoMini: vi.fn() }));
vi.mock("./dialogo", () => ({ abrirGuia: vi.fn() }));
vi.mock("./elementos", () => ({ dialogoAbierto: vi.fn(() => false) }));
vi.mock("./aviso", () => ({ aviso: vi.fn(), foco: vi.fn(), ocultarAviso: vi.fn() }));
// the rest of the map module as it is: the hunt and the duel import from it too
vi.mock("../map", async (original) => ({ ...(await original<typeof import("../map")>()), efectos: { esperando: vi.fn(() => false) } }));
vi.mock("../ruinas", () => ({ paseo: { visible: vi.fn(() => false), pulsar: vi.fn(), soltar: vi.fn() } }));

// the rooms first: they reach the map through the frame, and the frame must
// meet the map as mocked above
const { grupo } = await import("../rooms");
const { presionar } = await import("./movimiento");
const mandos = await import("./mandos");
const ventana = await import("./ventana");
const { abrirGuia } = await import("./dialogo");
const { dialogoAbierto } = await import("./elementos");
const { efectos } = await import("../map");
const { paseo } = await import("../ruinas");
const { aventura } = await import("./aventura");
const { deidad } = await import("./deidad");
const { ponerPartida } = await import("./estado");
const { tecla } = await import("./entrada");

interface Pulsada {
  key: string;
  shiftKey?: boolean;
  ctrlKey?: boolean;
  altKey?: boolean;
  metaKey?: boolean;
  repeat?: boolean;
  tagName?: string;
}

function pulsar(p: Pulsada): { evitado: boolean } {
  let evitado = false;
  const e = {
    shiftKey: false,
    ctrlKey: false,
    altKey: false,
    metaKey: false,
    repeat: false,
    ...p,
    target: { tagName: p.tagName ?? "DIV" },
    preventDefault: () => {
      evitado = true;
    },
  };
  tecla(e as unknown as KeyboardEvent);
  return { evitado };
}

beforeEach(() => {
  vi.clearAllMocks();
  vi.restoreAllMocks();
  vi.mocked(paseo.visible).mockReturnValue(false);
  ponerPartida(new Partida());
});

describe("walking keys on the map", () => {
  test.each([
    [{ key: "ArrowRight" }, "ArrowRight", 1],
    [{ key: "ArrowLeft" }, "ArrowLeft", -1],
    [{ key: "ArrowUp" }, "ArrowUp", -31],
    [{ key: "ArrowDown" }, "ArrowDown", 31],
    [{ key: "d" }, "d", 1],
    [{ key: "a" }, "a", -1],
    [{ key: "w" }, "w", -31],
    [{ key: "s" }, "s", 31],
    [{ key: "W", shiftKey: true }, "w", -31],
  ])("%o walks with key %s and offset %i", (p, nombre, dir) => {
    expect(pulsar(p).evitado).toBe(true);
    expect(presionar).toHaveBeenCalledWith(nombre, dir);
  });

  test("the offsets come from the running game's board", () => {
    ponerPartida(new Partida({ filas: 8, columnas: 12 }));
    pulsar({ key: "ArrowDown" });
    expect(presionar).toHaveBeenCalledWith("ArrowDown", 25);
  });

  test("an auto-repeat is swallowed without a new press", () => {
    expect(pulsar({ key: "ArrowRight", repeat: true }).evitado).toBe(true);
    expect(presionar).not.toHaveBeenCalled();
  });

  test.each([
    ["Ctrl", { key: "d", ctrlKey: true }],
    ["Alt", { key: "d", altKey: true }],
    ["Meta", { key: "ArrowRight", metaKey: true }],
    ["a drop-down list", { key: "ArrowDown", tagName: "SELECT" }],
  ])("with %s the key is left alone", (_nombre, p) => {
    expect(pulsar(p).evitado).toBe(false);
    expect(presionar).not.toHaveBeenCalled();
    expect(mandos.cambiarLuz).not.toHaveBeenCalled();
  });

  test("nothing while an effect holds the screen or the dialog is open", () => {
    vi.mocked(efectos.esperando).mockReturnValueOnce(true);
    pulsar({ key: "ArrowRight" });
    vi.mocked(dialogoAbierto).mockReturnValueOnce(true);
    expect(pulsar({ key: "ArrowRight" }).evitado).toBe(false);
    expect(presionar).not.toHaveBeenCalled();
  });

  test("a busy hunt gets every key; Escape first ends a Zeus drag", () => {
    const busy = vi.spyOn(aventura, "ocupado").mockReturnValue(true);
    const suya = vi.spyOn(aventura, "tecla");
    pulsar({ key: "ArrowRight" });
    expect(suya).toHaveBeenCalledTimes(1);
    expect(presionar).not.toHaveBeenCalled();
    busy.mockReturnValue(false);
    vi.spyOn(deidad, "arrastrando").mockReturnValue(true);
    const cancelar = vi.spyOn(deidad, "cancelar");
    pulsar({ key: "Escape" });
    expect(cancelar).toHaveBeenCalledTimes(1);
  });
});

describe("the first-person view takes the walking keys", () => {
  test.each([
    ["ArrowUp", "w"],
    ["ArrowDown", "s"],
    ["ArrowLeft", "q"],
    ["ArrowRight", "e"],
    ["w", "w"],
    ["a", "a"],
    ["s", "s"],
    ["d", "d"],
    ["q", "q"],
    ["E", "e"],
  ])("%s → %s", (key, accion) => {
    vi.mocked(paseo.visible).mockReturnValue(true);
    expect(pulsar({ key }).evitado).toBe(true);
    expect(paseo.pulsar).toHaveBeenCalledWith(key.length === 1 ? key.toLowerCase() : key, accion);
    expect(presionar).not.toHaveBeenCalled();
  });

  test("an auto-repeat there is swallowed too", () => {
    vi.mocked(paseo.visible).mockReturnValue(true);
    expect(pulsar({ key: "e", repeat: true }).evitado).toBe(true);
    expect(paseo.pulsar).not.toHaveBeenCalled();
  });
});

describe("command keys", () => {
  test.each([
    [{ key: "l" }, () => mandos.cambiarLuz],
    [{ key: "L", shiftKey: true }, () => mandos.cambiarLuz],
    [{ key: "f" }, () => mandos.flash],
    [{ key: "F", shiftKey: true }, () => ventana.modoGrande],
    [{ key: "m" }, () => ventana.modoMini],
    // outside a host there is no floating window: Shift+M is M
    [{ key: "M", shiftKey: true }, () => ventana.modoMini],
    [{ key: "?", shiftKey: true }, () => abrirGuia],
  ])("%o", (p, orden) => {
    expect(pulsar(p).evitado).toBe(true);
    expect(orden()).toHaveBeenCalledTimes(1);
  });

  test("R switches fast movement for a hero only", () => {
    pulsar({ key: "r" });
    expect(mandos.modoRapido).toHaveBeenCalledWith(true, true);
    vi.spyOn(grupo, "esHeroe").mockReturnValue(false);
    pulsar({ key: "r" });
    expect(mandos.modoRapido).toHaveBeenCalledTimes(1);
  });

  test("a command key held down does not repeat; other keys keep their default", () => {
    pulsar({ key: "f", repeat: true });
    expect(mandos.flash).not.toHaveBeenCalled();
    expect(pulsar({ key: "Tab" }).evitado).toBe(false);
    expect(pulsar({ key: "x" }).evitado).toBe(false);
  });
});
