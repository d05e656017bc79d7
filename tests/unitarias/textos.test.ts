// The player's texts are read out of the game's sources the way the page gets
// them (string and template pieces of the scripts, text and attributes of the
// markup; comments never count) and each listed text must be among them,
// character for character, so a later edit cannot lose or bend one silently.
import { describe, expect, test } from "vitest";
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import ts from "typescript";
import { textosDelDocumento, textosDelEscritorio } from "./textosDelJugador";

const raiz = join(__dirname, "..", "..");

function archivos(carpeta: string): string[] {
  return readdirSync(carpeta).flatMap((n) => {
    const ruta = join(carpeta, n);
    return statSync(ruta).isDirectory() ? archivos(ruta) : [ruta];
  });
}

/** The string pieces of a script, escapes decoded. */
function piezasDeGuion(fuente: string, nombre = "guion.ts"): string[] {
  const archivo = ts.createSourceFile(nombre, fuente, ts.ScriptTarget.Latest, false, ts.ScriptKind.TS);
  const piezas: string[] = [];
  const visitar = (n: ts.Node): void => {
    if (ts.isStringLiteral(n) || ts.isNoSubstitutionTemplateLiteral(n)) piezas.push(n.text);
    else if (ts.isTemplateExpression(n)) {
      piezas.push(n.head.text);
      for (const tramo of n.templateSpans) piezas.push(tramo.literal.text);
    }
    ts.forEachChild(n, visitar);
  };
  visitar(archivo);
  return piezas;
}

const entidades: Record<string, string> = { amp: "&", lt: "<", gt: ">", quot: '"', apos: "'", nbsp: "\u00a0" };
const decodificar = (s: string) =>
  s.replace(/&(#x[0-9a-f]+|#\d+|\w+);/gi, (todo, e: string) =>
    e[0] === "#" ? String.fromCodePoint(parseInt(e.slice(e[1] === "x" ? 2 : 1), e[1] === "x" ? 16 : 10)) : (entidades[e] ?? todo),
  );

/** Text between tags and attribute values of the markup, comments and the style sheet left out. */
function piezasDeMarcado(html: string): string[] {
  const limpio = html.replace(/<!--[\s\S]*?-->/g, "").replace(/<style[\s\S]*?<\/style>/gi, "");
  const piezas: string[] = [];
  for (const m of limpio.matchAll(/<[a-z][^>]*>/gi)) for (const a of m[0].matchAll(/\s[\w:-]+="([^"]*)"/g)) piezas.push(decodificar(a[1]!));
  for (const m of limpio.replace(/<[^>]*>/g, "\u0000").split("\u0000")) if (m.trim()) piezas.push(decodificar(m));
  return piezas;
}

/** String literals of C++ sources, with the few escapes they use. */
function piezasDeCpp(fuente: string): string[] {
  const sinComentarios = fuente.replace(/\/\*[\s\S]*?\*\//g, "").replace(/(^|[^:"])\/\/.*$/gm, "$1");
  return [...sinComentarios.matchAll(/"((?:[^"\\\n]|\\.)*)"/g)].map((m) => m[1]!.replace(/\\n/g, "\n").replace(/\\(["\\])/g, "$1"));
}

function faltantes(textos: readonly string[], piezas: string[]): string[] {
  return textos.filter((t) => !piezas.some((p) => p.includes(t)));
}

const guiones = archivos(join(raiz, "game")).filter((f) => f.endsWith(".ts") && !f.endsWith(".test.ts"));
const piezasDelDocumento = [
  ...guiones.flatMap((f) => piezasDeGuion(readFileSync(f, "utf8"), f)),
  ...piezasDeMarcado(readFileSync(join(raiz, "game", "ui", "index.html"), "utf8")),
];

describe("the player's texts", () => {
  test("every text of the document is in the game exactly", () => {
    expect(faltantes(textosDelDocumento, piezasDelDocumento)).toEqual([]);
  });

  test("every text of the desktop host is in the host exactly", () => {
    const host = join(raiz, "host");
    const piezas = [
      ...piezasDeGuion(readFileSync(join(host, "verificar.js"), "utf8"), "verificar.js"),
      ...[...archivos(host).filter((f) => /\.(cpp|hpp)$/.test(f) && !f.includes("pruebas")), join(raiz, "src", "main.cpp")].flatMap((f) =>
        piezasDeCpp(readFileSync(f, "utf8")),
      ),
    ];
    expect(faltantes(textosDelEscritorio, piezas)).toEqual([]);
  });

  test("the list holds each text once, with no stray spaces at its ends", () => {
    for (const lista of [textosDelDocumento, textosDelEscritorio]) {
      expect(new Set(lista).size).toBe(lista.length);
      expect(lista.filter((t) => t !== t.trim() || t.length === 0)).toEqual([]);
    }
  });

  // the reader itself: a comment or a lookalike must not pass for a text
  test.each([
    ["a comment", "// Memorizá el laberinto\nconst a = 1;", false],
    ["a plain accent change", 'const a = "Memoriza el laberinto";', false],
    ["a string", 'const a = "Memorizá el laberinto";', true],
    ["a template piece", "const a = `${n} Memorizá el laberinto ${m}`;", true],
    ["an escaped accent", 'const a = "Memoriz\\u00e1 el laberinto";', true],
  ])("the script reader: %s", (_, fuente, visto) => {
    expect(faltantes(["Memorizá el laberinto"], piezasDeGuion(fuente))).toEqual(visto ? [] : ["Memorizá el laberinto"]);
  });

  test.each([
    ["a comment", "<!-- Ahora no --><p>Otro</p>", false],
    ["text", "<p>Ahora&nbsp;no</p><p>Ahora no</p>", true],
    ["an attribute", '<button aria-label="Ahora no"></button>', true],
    ["the style sheet", "<style>.x::after { content: 'Ahora no' }</style>", false],
  ])("the markup reader: %s", (_, html, visto) => {
    expect(faltantes(["Ahora no"], piezasDeMarcado(html))).toEqual(visto ? [] : ["Ahora no"]);
  });
});
