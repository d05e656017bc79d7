// A still frame repaints only some zones of the live layer: inside them it
// must hold exactly what a whole frame at the same clock holds, outside them
// the last frame must stand, and the flames, the hero and the altars must
// change only inside their own boxes.
import type { Page } from "playwright-core";
import { afterAll, beforeAll, expect, test } from "vitest";
import { abrirEscenaSuelta, type PaginaConGuion } from "./apoyo";

let abierta: PaginaConGuion | undefined;
let pagina: Page;

beforeAll(async () => {
  abierta = await abrirEscenaSuelta();
  pagina = abierta.pagina;
  await pagina.evaluate(() => {
    const w = window as any;
    // six flames apart (more boxes than one frame repaints), all in sight;
    // the hero at his start, the altars unconquered
    w.preparar = (cielo: string) => {
      const fondo = document.createElement("canvas");
      fondo.width = 1672;
      fondo.height = 941;
      fondo.getContext("2d")!.fillRect(0, 0, 1672, 941);
      const partida = new w.Partida();
      partida.previa = false;
      partida.omnisciente = true;
      partida.llamas = [
        { x: 247, y: 715 },
        { x: 900, y: 300 },
        { x: 1400, y: 700 },
        { x: 600, y: 520 },
        { x: 1200, y: 150 },
        { x: 300, y: 300 },
      ];
      const escena = new w.mapa.Escena(fondo, document.getElementById("terreno"), document.getElementById("vida"), cielo);
      escena.limpiar(partida);
      escena.actualizar(partida);
      const q = partida.puntos.get(partida.pos);
      const cuadro = (segundos: number) => ({ partida, heroe: { x: q.x, y: q.y }, segundos, signo: 1, anda: false, camino: [], mini: false });
      const vivo = () => (document.getElementById("vida") as HTMLCanvasElement).getContext("2d")!.getImageData(0, 0, 1672, 941).data;
      return { escena, cuadro, vivo, partida };
    };
    const dentro = (zonas: any[], x: number, y: number) => zonas.some((z) => x >= z.x && x < z.x + z.ancho && y >= z.y && y < z.y + z.alto);
    // pixels that differ between two readings, inside and outside the zones
    w.diferencias = (a: Uint8ClampedArray, b: Uint8ClampedArray, zonas: any[]) => {
      let adentro = 0;
      let afuera = 0;
      for (let i = 0; i < a.length; i += 4) {
        if (a[i] === b[i] && a[i + 1] === b[i + 1] && a[i + 2] === b[i + 2] && a[i + 3] === b[i + 3]) continue;
        const k = i / 4;
        if (dentro(zonas, k % 1672, Math.floor(k / 1672))) adentro++;
        else afuera++;
      }
      return { adentro, afuera };
    };
  });
});

afterAll(async () => {
  await abierta?.cerrar();
});

test.each([0, 1, 5])(
  "turn %i: inside its zones a still frame is the whole frame at that clock, outside them the last frame stands",
  async (turno) => {
    const r = await pagina.evaluate((turno) => {
      const w = window as any;
      const { escena, cuadro, vivo } = w.preparar("estrellas");
      escena.mostrar(cuadro(1));
      const antes = vivo();
      escena.mostrar(cuadro(0.5));
      const entero = vivo();
      escena.mostrar(cuadro(1));
      const zonas = escena.zonasEnReposo(cuadro(0.5), turno);
      escena.mostrarEn(cuadro(0.5), zonas);
      const parcial = vivo();
      return { zonas: zonas.length, conElEntero: w.diferencias(parcial, entero, zonas), conElAnterior: w.diferencias(parcial, antes, zonas) };
    }, turno);
    expect(r.zonas).toBeGreaterThan(1);
    // inside: the new clock's pixels exactly; outside: the old frame's exactly
    expect(r.conElEntero.adentro).toBe(0);
    expect(r.conElAnterior.afuera).toBe(0);
    // and the zones did change something
    expect(r.conElAnterior.adentro).toBeGreaterThan(0);
  },
);

test("under clouds the flames, the hero, the altars, the temple and the hunt's pieces change only inside the boxes still frames repaint", async () => {
  const r = await pagina.evaluate(() => {
    const w = window as any;
    const { escena, cuadro, vivo, partida } = w.preparar("nubes");
    // a shield and a minotaur in sight, standing
    const ids = [...partida.puntos.keys()];
    const [espada, bestia] = [ids[Math.floor(ids.length / 3)], ids[Math.floor((2 * ids.length) / 3)]];
    w.mapa.conectarCaza({
      escudos: () => 0,
      escena: () => ({
        espadas: [espada],
        bestias: [bestia],
        cerca: false,
        camino: [],
        ultimo: -1e9,
        impacto: -1e9,
        ahora: 0,
        reducido: false,
        punto: (id: number) => partida.puntos.get(id),
        visible: () => true,
        arrastrado: () => false,
      }),
    });
    // every box over enough turns, the bands left out
    const cajas: any[] = [];
    for (let turno = 1; turno < 40; turno++) cajas.push(...escena.zonasEnReposo(cuadro(0), turno).filter((z: any) => z.ancho < 1672));
    const lecturas = [0.4, 1.3, 2.9, 6.1].map((t) => {
      escena.mostrar(cuadro(t));
      return vivo();
    });
    const fuera = lecturas.slice(1).map((b) => w.diferencias(lecturas[0], b, cajas));
    w.mapa.conectarCaza({ escudos: () => 0, escena: () => null });
    return { llamas: escena.llamasVisibles.length, fuera };
  });
  expect(r.llamas).toBe(6);
  for (const d of r.fuera) {
    expect(d.adentro).toBeGreaterThan(0);
    expect(d.afuera).toBe(0);
  }
});

test("a standing hero's box is repainted only when his breath changes his pose", async () => {
  const r = await pagina.evaluate(() => {
    const w = window as any;
    const { escena, cuadro } = w.preparar("nubes");
    const heroe = w.mapa.zonaDelHeroe(cuadro(0).heroe, Math.max(escena.tablero.s, 0.44), false);
    const conHeroe = (t: number) =>
      escena
        .zonasEnReposo(cuadro(t), 1)
        .some((z: any) => z.x <= heroe.x && z.y <= heroe.y && z.x + z.ancho >= heroe.x + heroe.ancho && z.y + z.alto >= heroe.y + heroe.alto);
    escena.mostrar(cuadro(0.5));
    // same pose (raised) a moment later, then lowered, then lowered still
    return [conHeroe(0.45), conHeroe(1.5), conHeroe(1.6)];
  });
  expect(r).toEqual([false, true, false]);
});
