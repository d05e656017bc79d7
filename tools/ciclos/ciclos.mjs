// Lists the import cycles among the game document's modules. Reads the
// imports esbuild keeps when it bundles the document (imports used only as
// types are gone by then, so only cycles that run at load time count).
// Exits non-zero when there is any.
import { build } from "esbuild";
import { join, dirname, relative } from "node:path";
import { fileURLToPath } from "node:url";
import { cargadores } from "../documento/cargadores.mjs";
import { definicionesDelDocumento } from "../documento/direcciones.mjs";

const raiz = join(dirname(fileURLToPath(import.meta.url)), "..", "..");

/** The module graph: file → the files it imports, paths from the root. */
export async function grafoDelDocumento(entrada = join(raiz, "game", "main.ts")) {
  const resultado = await build({
    entryPoints: [entrada],
    bundle: true,
    write: false,
    metafile: true,
    format: "esm",
    logLevel: "silent",
    absWorkingDir: raiz,
    define: definicionesDelDocumento(),
    loader: cargadores,
  });
  const grafo = new Map();
  for (const [ruta, datos] of Object.entries(resultado.metafile.inputs)) {
    if (ruta.includes("node_modules")) continue;
    grafo.set(
      ruta,
      datos.imports.map((i) => i.path).filter((p) => !p.includes("node_modules")),
    );
  }
  return grafo;
}

/** Every strongly connected group of more than one module (or a self import), and one cycle through each. */
export function ciclos(grafo) {
  // Tarjan's algorithm, iterative so deep graphs do not overflow the stack.
  let indice = 0;
  const datos = new Map();
  const pila = [];
  const grupos = [];
  for (const inicio of grafo.keys()) {
    if (datos.has(inicio)) continue;
    const marcos = [{ nodo: inicio, i: 0 }];
    datos.set(inicio, { indice, bajo: indice++, enPila: true });
    pila.push(inicio);
    while (marcos.length > 0) {
      const marco = marcos[marcos.length - 1];
      const vecinos = grafo.get(marco.nodo) ?? [];
      if (marco.i < vecinos.length) {
        const w = vecinos[marco.i++];
        if (!grafo.has(w)) continue;
        const dw = datos.get(w);
        if (!dw) {
          datos.set(w, { indice, bajo: indice++, enPila: true });
          pila.push(w);
          marcos.push({ nodo: w, i: 0 });
        } else if (dw.enPila) {
          const dv = datos.get(marco.nodo);
          dv.bajo = Math.min(dv.bajo, dw.indice);
        }
        continue;
      }
      marcos.pop();
      const dv = datos.get(marco.nodo);
      if (marcos.length > 0) {
        const padre = datos.get(marcos[marcos.length - 1].nodo);
        padre.bajo = Math.min(padre.bajo, dv.bajo);
      }
      if (dv.bajo === dv.indice) {
        const grupo = [];
        let w;
        do {
          w = pila.pop();
          datos.get(w).enPila = false;
          grupo.push(w);
        } while (w !== marco.nodo);
        const propio = (grafo.get(marco.nodo) ?? []).includes(marco.nodo);
        if (grupo.length > 1 || propio) grupos.push(grupo.sort());
      }
    }
  }
  return grupos.map((grupo) => ({ modulos: grupo, ejemplo: cicloDentro(grafo, grupo) }));
}

// The shortest cycle through the group's first module, staying inside the group.
function cicloDentro(grafo, grupo) {
  const dentro = new Set(grupo);
  const origen = grupo[0];
  const previo = new Map([[origen, null]]);
  const cola = [origen];
  while (cola.length > 0) {
    const v = cola.shift();
    for (const w of grafo.get(v) ?? []) {
      if (!dentro.has(w)) continue;
      if (w === origen) {
        const camino = [v];
        for (let p = previo.get(v); p !== null; p = previo.get(p)) camino.push(p);
        return [...camino.reverse(), origen];
      }
      if (!previo.has(w)) {
        previo.set(w, v);
        cola.push(w);
      }
    }
  }
  return [origen, origen];
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) {
  const grupos = ciclos(await grafoDelDocumento());
  if (grupos.length === 0) {
    console.log("ciclos: ninguno");
  } else {
    for (const { modulos, ejemplo } of grupos) {
      console.log(`ciclo entre ${modulos.length} módulos:`);
      console.log(`  ${ejemplo.map((r) => relative(".", r)).join(" → ")}`);
      for (const m of modulos) console.log(`    ${m}`);
    }
    process.exitCode = 1;
  }
}
