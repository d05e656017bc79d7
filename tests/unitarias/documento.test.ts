// The loopback page server shared by `make servir`, the browser tests and the
// benchmarks, and the addresses every build of the document is given.
import { afterEach, describe, expect, it } from "vitest";
import { servirPagina, type Sitio } from "../../tools/documento/sitio.mjs";
import { definicionesDelDocumento, direccionesDelDocumento, paginaPorDefecto, salaPorDefecto } from "../../tools/documento/direcciones.mjs";

const abiertos: Sitio[] = [];
afterEach(async () => {
  await Promise.all(abiertos.splice(0).map((s) => s.cerrar()));
});

async function abrir(...args: Parameters<typeof servirPagina>): Promise<Sitio> {
  const s = await servirPagina(...args);
  abiertos.push(s);
  return s;
}

describe("servirPagina", () => {
  it("sirve la misma página en cualquier ruta, sin caché", async () => {
    const s = await abrir("<p>hola</p>");
    expect(s.url).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/$/);
    for (const ruta of ["", "otra/ruta?x=1"]) {
      const r = await fetch(s.url + ruta);
      expect(r.status).toBe(200);
      expect(r.headers.get("content-type")).toBe("text/html; charset=utf-8");
      expect(r.headers.get("cache-control")).toBe("no-store");
      expect(await r.text()).toBe("<p>hola</p>");
    }
  });

  it("vuelve a leer la página en cada pedido, y si no puede leerla lo dice sin caerse", async () => {
    let version = 1;
    const s = await abrir(() => {
      if (version === 2) throw new Error("no existe index.html");
      return `v${version}`;
    });
    expect(await (await fetch(s.url)).text()).toBe("v1");
    version = 2;
    const fallida = await fetch(s.url);
    expect(fallida.status).toBe(503);
    expect(await fallida.text()).toContain("no existe index.html");
    version = 3;
    expect(await (await fetch(s.url)).text()).toBe("v3");
  });

  it("rechaza un puerto ocupado en vez de quedar colgado", async () => {
    const s = await abrir("a");
    const puerto = Number(new URL(s.url).port);
    await expect(servirPagina("b", puerto)).rejects.toThrow(/EADDRINUSE/);
  });
});

describe("direcciones del documento", () => {
  it.each([
    ["sin variables", {}, salaPorDefecto, paginaPorDefecto],
    ["con variables vacías", { VARNOTH_SALA: "", VARNOTH_PAGINA: "" }, salaPorDefecto, paginaPorDefecto],
    ["con otra sala", { VARNOTH_SALA: "wss://salas.example:9443/sala-2" }, "wss://salas.example:9443/sala-2", paginaPorDefecto],
  ])("%s", (_, entorno, sala, pagina) => {
    expect(direccionesDelDocumento(entorno)).toEqual({ sala, pagina });
    // the defines are JavaScript literals of the same text
    expect(definicionesDelDocumento(entorno)).toEqual({ VARNOTH_SALA: JSON.stringify(sala), VARNOTH_PAGINA: JSON.stringify(pagina) });
  });
});
