import { describe, expect, test } from "vitest";
import { decidirLectura, type Lectura } from "./lecturaGuardada";

// "bien" is the only text this fake game understands.
const entender = (texto: string) => (texto === "bien" ? { texto } : null);
const t = (texto: string): Lectura => ({ texto });

describe("decidirLectura", () => {
  const casos: { nombre: string; lecturas: Lectura[]; decision: unknown; leidas: number }[] = [
    { nombre: "a good record on the first read", lecturas: [t("bien")], decision: { tipo: "partida", partida: { texto: "bien" } }, leidas: 1 },
    {
      nombre: "a failed read, then the record",
      lecturas: ["fallo", t("bien")],
      decision: { tipo: "partida", partida: { texto: "bien" } },
      leidas: 2,
    },
    { nombre: "nothing once, then the record", lecturas: ["nada", t("bien")], decision: { tipo: "partida", partida: { texto: "bien" } }, leidas: 2 },
    {
      nombre: "broken text once, then the record",
      lecturas: [t("roto"), "fallo", t("bien")],
      decision: { tipo: "partida", partida: { texto: "bien" } },
      leidas: 3,
    },
    { nombre: "nothing every time: the first start", lecturas: ["nada", "nada", "nada"], decision: { tipo: "nueva" }, leidas: 3 },
    { nombre: "unusable text every time: kept aside", lecturas: [t("v2"), t("v2"), t("v2")], decision: { tipo: "apartar", texto: "v2" }, leidas: 3 },
    { nombre: "unusable text wins over nothing", lecturas: ["nada", t("v2"), "nada"], decision: { tipo: "apartar", texto: "v2" }, leidas: 3 },
    { nombre: "the last unusable text is the one kept", lecturas: [t("a"), t("b"), "fallo"], decision: { tipo: "apartar", texto: "b" }, leidas: 3 },
    { nombre: "nothing wins over failures", lecturas: ["fallo", "nada", "fallo"], decision: { tipo: "nueva" }, leidas: 3 },
    { nombre: "every read failed: unknown, not empty", lecturas: ["fallo", "fallo", "fallo"], decision: { tipo: "ilegible" }, leidas: 3 },
  ];
  test.each(casos)("$nombre", ({ lecturas, decision, leidas }) => {
    let i = 0;
    const r = decidirLectura(() => lecturas[i++] ?? "fallo", entender);
    expect(r).toEqual(decision);
    expect(i).toBe(leidas);
  });
});
