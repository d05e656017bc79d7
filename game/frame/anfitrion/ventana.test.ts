// The first-person fallback of the window modes, on a small stand-in page:
// the browser cannot be made to fail the 3D view on demand.
import { beforeEach, describe, expect, test, vi } from "vitest";

vi.mock("../entrada/desplazamiento", () => ({ detener: vi.fn() }));
vi.mock("../../ruinas", () => ({ paseo: { activar: vi.fn(), liberar: vi.fn() } }));

class Nodo {
  atributos = new Map<string, string>();
  dataset: Record<string, string> = {};
  clases = new Set<string>();
  hidden = false;
  uso: Nodo | null = null;
  classList = {
    toggle: (c: string, si: boolean) => (si ? this.clases.add(c) : this.clases.delete(c)),
  };
  style = { removeProperty: () => "" };
  getAttribute(n: string) {
    return this.atributos.get(n) ?? null;
  }
  setAttribute(n: string, v: string) {
    this.atributos.set(n, v);
  }
  querySelector(s: string) {
    return s === "use" ? this.uso : null;
  }
}

const nodos = new Map<string, Nodo>();
(globalThis as unknown as { document: unknown }).document = {
  fullscreenElement: null,
  getElementById: (id: string) => nodos.get(id) ?? null,
};

const { paseo } = await import("../../ruinas");
const { detener } = await import("../entrada/desplazamiento");
const { marco } = await import("../juego/estado");
const ventana = await import("./ventana");

const aviso = vi.fn();
const foco = vi.fn();
ventana.conectarVentana({ aviso, foco });

beforeEach(() => {
  nodos.clear();
  for (const id of ["juego", "mini", "llena", "flotante", "teclaFlotante", "usoFlotante"]) {
    const n = new Nodo();
    if (["mini", "llena", "flotante"].includes(id)) n.uso = new Nodo();
    nodos.set(id, n);
  }
  Object.assign(marco(), { miniWeb: false, miniMac: false, grandeMac: false });
  vi.resetAllMocks();
});

describe("without the 3D view", () => {
  test("M keeps the small map, offers to enlarge it and says the view is missing", () => {
    const falla = new Error("sin WebGL 2");
    vi.mocked(paseo.activar).mockImplementation((si: boolean) => {
      if (si) throw falla;
    });
    const consola = vi.spyOn(console, "warn").mockImplementation(() => {});
    ventana.modoMini();
    expect(marco().miniWeb).toBe(true);
    expect(nodos.get("juego")!.clases.has("recuadro")).toBe(true);
    expect(nodos.get("mini")!.getAttribute("aria-label")).toBe("Ampliar laberinto");
    expect(nodos.get("mini")!.getAttribute("aria-pressed")).toBe("true");
    expect(paseo.liberar).toHaveBeenCalled();
    expect(paseo.activar).toHaveBeenLastCalledWith(false);
    expect(consola).toHaveBeenCalledWith(falla);
    expect(detener).toHaveBeenCalled();
    expect(foco).toHaveBeenCalled();
    expect(aviso).toHaveBeenCalledWith("Vista 3D no disponible. Podés jugar en el mapa.", 3500);
    consola.mockRestore();
  });

  test("a view that also fails to release is still hidden", () => {
    vi.mocked(paseo.liberar).mockImplementation(() => {
      throw new Error("contexto perdido");
    });
    vi.mocked(paseo.activar).mockImplementation(() => {});
    const consola = vi.spyOn(console, "warn").mockImplementation(() => {});
    ventana.falloPaseo(new Error("falló el dibujo"));
    expect(paseo.activar).toHaveBeenCalledWith(false);
    expect(aviso).toHaveBeenCalledWith("Vista 3D no disponible. Podés jugar en el mapa.", 3500);
    consola.mockRestore();
  });
});
