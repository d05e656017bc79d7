// No module of the document imports, directly or through others, a module
// that imports it back: such a ring sees half-loaded modules at start-up.
import { describe, expect, it } from "vitest";
import { ciclos, grafoDelDocumento } from "../../tools/ciclos/ciclos.mjs";

const grafo = (aristas: Record<string, string[]>) => new Map(Object.entries(aristas));

describe("ciclos", () => {
  it.each([
    ["a chain", { a: ["b"], b: ["c"], c: [] }, []],
    ["a diamond", { a: ["b", "c"], b: ["d"], c: ["d"], d: [] }, []],
    ["an import of a module outside the graph", { a: ["x"] }, []],
    ["a self import", { a: ["a"], b: ["a"] }, [["a"]]],
    ["a ring of three behind a chain", { e: ["a"], a: ["b"], b: ["c"], c: ["a"] }, [["a", "b", "c"]]],
    [
      "two separate rings",
      { a: ["b"], b: ["a"], c: ["d"], d: ["c"], f: ["a", "c"] },
      [
        ["a", "b"],
        ["c", "d"],
      ],
    ],
  ])("%s", (_, aristas, esperados) => {
    const hallados = ciclos(grafo(aristas))
      .map((c) => c.modulos)
      .sort((x, y) => x[0].localeCompare(y[0]));
    expect(hallados).toEqual(esperados);
  });

  it("names one actual ring through each group", () => {
    const g = grafo({ a: ["b", "d"], b: ["c"], c: ["a"], d: ["a"] });
    const [{ ejemplo }] = ciclos(g);
    expect(ejemplo[0]).toBe(ejemplo[ejemplo.length - 1]);
    for (let i = 0; i + 1 < ejemplo.length; i++) expect(g.get(ejemplo[i])).toContain(ejemplo[i + 1]);
  });

  it("finds none among the document's modules", async () => {
    const g = await grafoDelDocumento();
    // the graph is the real one: the frame, the rooms and the map are in it
    expect([...g.keys()].some((m) => m.startsWith("game/frame/"))).toBe(true);
    expect([...g.keys()].some((m) => m.startsWith("game/rooms/"))).toBe(true);
    expect(ciclos(g).map((c) => c.ejemplo.join(" → "))).toEqual([]);
  });
});
