// The painted backgrounds, built in a bare page from noise landscapes (so a
// copy from the wrong place shows at once) and read back pixel by pixel.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { abrirPaginaDeFondo, type PaginaDeFondo } from "./fondo-pagina";

let bare: PaginaDeFondo;

beforeAll(async () => {
  bare = await abrirPaginaDeFondo();
  await bare.pagina.evaluate(() => {
    const w = window as any;
    w.ruidos = w.imagenesRuido();
    w.fondo = (datos: unknown) => {
      const p = new w.laberinto.Partida(datos);
      return { p, c: w.mapa.fondoPartida(p, w.ruidos) };
    };
    // Pixels where two pictures differ, as [x, y] pairs.
    w.diferencias = (a: HTMLCanvasElement, b: CanvasImageSource) => {
      const otra = document.createElement("canvas");
      otra.width = 1672;
      otra.height = 941;
      otra.getContext("2d")!.drawImage(b, 0, 0);
      const da = w.pixeles(a);
      const db = w.pixeles(otra);
      const lista: [number, number][] = [];
      for (let k = 0; k < da.length; k += 4) {
        if (da[k] !== db[k] || da[k + 1] !== db[k + 1] || da[k + 2] !== db[k + 2]) lista.push([(k / 4) % 1672, Math.floor(k / 4 / 1672)]);
      }
      return lista;
    };
  });
});

afterAll(async () => {
  await bare?.cerrar();
});

// The terrace over the classic pond, with the reach of its strokes and glow,
// is the box x 712–960, y 338–566.
describe("classic board", () => {
  test("the default game is its landscape with the terrace over the pond, and the 22 painted flames", async () => {
    const r = await bare.pagina.evaluate(() => {
      const w = window as any;
      const { p, c } = w.fondo({});
      const fuera = w.diferencias(c, w.ruidos.olimpo);
      return {
        fuera: fuera.filter((d: number[]) => !(d[0] >= 712 && d[0] <= 960 && d[1] >= 338 && d[1] <= 566)).length,
        total: fuera.length,
        llamas: p.llamas,
      };
    });
    expect(r.fuera).toBe(0);
    expect(r.total).toBeGreaterThan(30_000);
    expect(r.llamas.length).toBe(22);
    expect(r.llamas[0]).toEqual({ x: 198, y: 244 });
    expect(r.llamas[21]).toEqual({ x: 1473, y: 730 });
  });

  test("the forest gets the Olympus pond, and nothing else of it", async () => {
    const r = await bare.pagina.evaluate(() => {
      const w = window as any;
      const { c } = w.fondo({ tema: "bosque" });
      // the terrace's outline with its widest stroke, around the centre point 12 pixels up
      const contorno = new Path2D(
        "M-112 -57 Q-92 -91 -52 -99 L-23 -117 L23 -117 L52 -99 Q92 -91 112 -57 L112 54 Q108 79 67 86 H-67 Q-108 79 -112 54Z",
      );
      const prueba = document.createElement("canvas").getContext("2d")!;
      prueba.lineWidth = 8;
      const plaza = (x: number, y: number) =>
        prueba.isPointInPath(contorno, x + 0.5 - 836, y + 0.5 - 467) || prueba.isPointInStroke(contorno, x + 0.5 - 836, y + 0.5 - 467);
      // pixels wholly inside (k < 1) or touching (k > 1) the pond's ellipse
      const elipse = (x: number, y: number, k: number) =>
        ((x + 0.5 - 836) / (118 + (k > 1 ? 1 : -1))) ** 2 + ((y + 0.5 - 460) / (91 + (k > 1 ? 1 : -1))) ** 2 <= 1;
      // the medallion's points cast their glow a little beyond the outline
      const amplia = document.createElement("canvas").getContext("2d")!;
      amplia.lineWidth = 32;
      const cercaDePlaza = (x: number, y: number) =>
        amplia.isPointInPath(contorno, x + 0.5 - 836, y + 0.5 - 467) || amplia.isPointInStroke(contorno, x + 0.5 - 836, y + 0.5 - 467);
      const punta = new Path2D("M787 392L836 349L888 392Z");
      const triangulo = (x: number, y: number) => prueba.isPointInPath(punta, x + 0.5, y + 0.5) || prueba.isPointInStroke(punta, x + 0.5, y + 0.5);
      const delBosque = w.diferencias(c, w.ruidos.bosqueArtemisa);
      const delOlimpo = new Set(w.diferencias(c, w.ruidos.olimpo).map((d: number[]) => d.join()));
      // the pond's sides, where the ellipse pokes out from under the terrace
      let lados = 0;
      let ajenos = 0;
      for (let y = 369; y <= 551; y++) {
        for (let x = 718; x <= 954; x++) {
          if (plaza(x, y) || !elipse(x, y, 0.95)) continue;
          lados++;
          if (delOlimpo.has(x + "," + y)) ajenos++;
        }
      }
      return {
        lados,
        ajenos,
        sueltas: delBosque.filter(([x, y]: number[]) => !cercaDePlaza(x, y) && !elipse(x, y, 1.05) && !triangulo(x, y)).length,
      };
    });
    // the terrace covers the pond all but a sliver on each side
    expect(r.lados).toBeGreaterThan(4);
    expect(r.ajenos).toBe(0);
    expect(r.sueltas).toBe(0);
  });

  test("a seeded layout repaints only the passages that differ from the classic maze, each of them", async () => {
    const r = await bare.pagina.evaluate(() => {
      const w = window as any;
      const { mapa, vanos, columnaX, filasY } = w.laberinto;
      const base = w.fondo({}).c;
      const res = [];
      for (const semilla of [1, 77, 4294967295]) {
        const { p, c } = w.fondo({ semilla });
        const cambiados = vanos.filter((v: any) => p.plano[v.j][v.i] !== mapa[v.j][v.i]);
        const caja = (v: any, [x, y]: number[]) => Math.abs(x - columnaX(v.i)) <= 27 && y >= filasY[v.j] - 38 && y <= filasY[v.j] + 37;
        const dif = w.diferencias(c, base);
        const sueltas = dif.filter((d: number[]) => !cambiados.some((v: any) => caja(v, d))).length;
        const intactos = cambiados.filter((v: any) => !dif.some((d: number[]) => caja(v, d))).length;
        const otra = w.fondo({ semilla }).c;
        res.push({ cambiados: cambiados.length, sueltas, intactos, igual: w.huella(c) === w.huella(otra) });
      }
      return res;
    });
    for (const caso of r) {
      expect(caso.cambiados).toBeGreaterThan(0);
      expect(caso.sueltas).toBe(0);
      expect(caso.intactos).toBe(0);
      expect(caso.igual).toBe(true);
    }
  });

  test("each changed wall passage takes the sample of its own draw, each floor passage the cobbles of its place: only changed passages draw, in the passages' order", async () => {
    const r = await bare.pagina.evaluate(() => {
      const w = window as any;
      const { mapa, vanos, columnaX, filasY, aleatorio, lamina } = w.laberinto;
      const [x0, y0] = lamina.piedras[0];
      const enLasPiedras = (x: number, y: number) => {
        const u = (((x - x0) % 126) + 126) % 126;
        const v = (((y - y0) % 117) + 117) % 117;
        const [px, py] = lamina.piedras[Math.floor(v / 39) * 3 + Math.floor(u / 42)];
        return [px + (u % 42), py + (v % 39)];
      };
      const piso = [
        [7, 4],
        [29, 4],
        [9, 6],
        [23, 8],
        [9, 10],
        [7, 12],
        [11, 14],
        [7, 16],
      ];
      const muro = [
        [11, 2],
        [23, 2],
        [5, 4],
        [21, 4],
        [7, 6],
        [23, 6],
        [5, 8],
        [9, 8],
        [23, 10],
        [5, 12],
        [21, 12],
        [7, 14],
        [5, 16],
      ];
      const res = [];
      for (const semilla of [1, 77]) {
        const { p, c } = w.fondo({ semilla });
        const azar = aleatorio(semilla);
        for (const { i, j } of vanos) {
          if (p.plano[j][i] === mapa[j][i]) continue;
          const lista = p.plano[j][i] === "." ? piso : muro;
          const [a, b] = lista[Math.floor(azar() * lista.length)];
          const x = columnaX(i);
          const y = filasY[j];
          // the terrace lies over the pond's passages
          if (x >= 712 && x <= 960 && y >= 338 && y <= 566) continue;
          for (const [dx, dy] of [
            [0, 0],
            [-20, -30],
            [20, 30],
          ]) {
            // a floor passage takes the cobbles of its own place in their repeat
            const [sx, sy] = lista === piso ? enLasPiedras(x + dx, y + dy) : [columnaX(a) + dx, filasY[b] + dy];
            res.push({ pintado: Array.from(w.pixeles(c, x + dx, y + dy, 1, 1)), muestra: Array.from(w.pixeles(w.ruidos.olimpo, sx, sy, 1, 1)) });
          }
        }
      }
      return res;
    });
    expect(r.length).toBeGreaterThan(6);
    for (const { pintado, muestra } of r) expect(pintado).toEqual(muestra);
  });

  test("one altar: the three painted altars no longer used are covered, the one kept is not", async () => {
    const r = await bare.pagina.evaluate(() => {
      const w = window as any;
      const base = w.fondo({}).c;
      const { p, c } = w.fondo({ opciones: { altares: 1 } });
      const dif = w.diferencias(c, base);
      const altares = [
        [247, 725],
        [247, 235],
        [1425, 235],
        [1425, 725],
      ];
      const junto = ([x, y]: number[], [ax, ay]: number[]) => ((x - ax) / 34) ** 2 + ((y - ay + 5) / 29) ** 2 <= 1;
      return {
        altares: p.tablero.altares,
        porAltar: altares.map((a) => dif.filter((d: number[]) => junto(d, a)).length),
        sueltas: dif.filter((d: number[]) => !altares.some((a) => junto(d, a))).length,
      };
    });
    expect(r.altares).toEqual([120]);
    expect(r.porAltar[0]).toBeGreaterThan(2000);
    expect(r.porAltar[1]).toBeGreaterThan(2000);
    expect(r.porAltar[2]).toBe(0);
    expect(r.porAltar[3]).toBeGreaterThan(2000);
    expect(r.sueltas).toBe(0);
  });

  test("ten altars paint the six new altar positions", async () => {
    const r = await bare.pagina.evaluate(() => {
      const w = window as any;
      const base = w.fondo({}).c;
      const { p, c } = w.fondo({ opciones: { altares: 10 } });
      const dif = w.diferencias(c, base);
      const t = p.tablero;
      const nuevos = t.altares.slice(4).map((id: number) => [t.x(id % t.ancho), t.y(Math.floor(id / t.ancho))]);
      const junto = ([x, y]: number[], [ax, ay]: number[]) => ((x - ax) / 34) ** 2 + ((y - ay + 5) / 29) ** 2 <= 1;
      return {
        porAltar: nuevos.map((a: number[]) => dif.filter((d: number[]) => junto(d, a)).length),
        sueltas: dif.filter(
          (d: number[]) => !nuevos.some((a: number[]) => junto(d, a)) && !(d[0] >= 712 && d[0] <= 960 && d[1] >= 338 && d[1] <= 566),
        ).length,
      };
    });
    expect(r.porAltar.length).toBe(6);
    for (const n of r.porAltar) expect(n).toBeGreaterThan(2000);
    expect(r.sueltas).toBe(0);
  });
});

describe("other boards", () => {
  test("the same seed, board and theme give the same picture; another seed or theme another", async () => {
    const r = await bare.pagina.evaluate(() => {
      const w = window as any;
      const huella = (datos: unknown) => w.huella(w.fondo(datos).c);
      const a = { filas: 13, columnas: 21, semilla: 9, tema: "bosque" };
      return {
        dos: [huella(a), huella(a)],
        semilla: huella({ ...a, semilla: 10 }),
        tema: huella({ ...a, tema: "hades" }),
        grande: [huella({ filas: 30, columnas: 50 }), huella({ filas: 30, columnas: 50 })],
      };
    });
    expect(r.dos[0]).toBe(r.dos[1]);
    expect(r.semilla).not.toBe(r.dos[0]);
    expect(r.tema).not.toBe(r.dos[0]);
    expect(r.grande[0]).toBe(r.grande[1]);
  });

  test("torches stand on even columns, between the top and bottom rows, on walls that do not continue down", async () => {
    const r = await bare.pagina.evaluate(() => {
      const w = window as any;
      const res = [];
      for (const [filas, columnas, semilla] of [
        [5, 5, 0],
        [7, 11, 3],
        [13, 21, 0],
        [13, 21, 1],
        [30, 50, 2],
      ]) {
        const { p } = w.fondo({ filas, columnas, semilla });
        const t = p.tablero;
        const malas = p.llamas.filter(({ x, y }: { x: number; y: number }) => {
          const i = Math.round((x - t.x(0)) / (49 * t.s));
          const j = Math.round((y + 29 * t.s - t.y(0)) / (41 * t.s));
          const bien =
            Math.abs(t.x(i) - x) < 1e-6 &&
            Math.abs(t.y(j) - 29 * t.s - y) < 1e-6 &&
            i % 2 === 0 &&
            j > 0 &&
            j < t.alto - 1 &&
            p.plano[j][i] === "#" &&
            p.plano[j + 1][i] !== "#" &&
            (Math.abs(i - t.cx) > 2 || Math.abs(j - t.cy) > 2);
          return !bien;
        });
        res.push({ n: p.llamas.length, malas: malas.length });
      }
      return res;
    });
    for (const caso of r) expect(caso.malas).toBe(0);
    expect(r[2].n).toBeGreaterThan(0);
    expect(r[2].n).not.toBe(r[3].n);
  });

  test("the torches follow from the seed's draws: one per cobble, then per wall cell its torch test and its piece", async () => {
    const r = await bare.pagina.evaluate(() => {
      const w = window as any;
      const res = [];
      for (const [filas, columnas, semilla] of [
        [7, 11, 3],
        [13, 21, 1],
        [30, 50, 2],
      ]) {
        const { p } = w.fondo({ filas, columnas, semilla });
        const t = p.tablero;
        const plano: string[] = p.plano;
        const azar = w.laberinto.aleatorio(semilla + 8821);
        for (const fila of plano) for (let i = 0; i < fila.length; i++) azar();
        const esperadas = [];
        for (let j = 0; j < plano.length; j++) {
          for (let i = 0; i < plano[j].length; i++) {
            if (plano[j][i] !== "#" || (Math.abs(i - t.cx) <= 2 && Math.abs(j - t.cy) <= 2)) continue;
            const sigue = plano[j + 1]?.[i] === "#";
            const antorcha = !sigue && j > 0 && j < plano.length - 1 && i % 2 === 0 && azar() < 0.18;
            if (antorcha) esperadas.push({ x: t.x(i), y: t.y(j) - 29 * t.s });
            else azar();
          }
        }
        res.push({ llamas: p.llamas, esperadas });
      }
      return res;
    });
    for (const { llamas, esperadas } of r) {
      expect(esperadas.length).toBeGreaterThan(0);
      expect(llamas).toEqual(esperadas);
    }
  });

  test("on the 5 × 5 board the slopes stop at 157 pixels and fade into the night colour toward the maze", async () => {
    const r = await bare.pagina.evaluate(() => {
      const w = window as any;
      // the same board over two landscapes: only what comes from the landscape differs
      const p = new w.laberinto.Partida({ filas: 5, columnas: 5 });
      const a = w.fondoVariable(p, w.ruidos);
      const b = w.fondoVariable(p, { olimpo: w.ruido(9), bosqueArtemisa: w.ruido(9), hades: w.ruido(9) });
      const fila = (c: HTMLCanvasElement) => w.pixeles(c, 0, 470, 300, 1);
      const fa = fila(a);
      const fb = fila(b);
      const distinto = (x: number) => fa[4 * x] !== fb[4 * x] || fa[4 * x + 1] !== fb[4 * x + 1] || fa[4 * x + 2] !== fb[4 * x + 2];
      return { borde: distinto(2), lejos: [155, 156, 157, 200, 260].map(distinto), x0: p.tablero.x(0) - 24.5 * p.tablero.s };
    });
    expect(r.x0).toBeGreaterThan(157);
    expect(r.borde).toBe(true);
    expect(r.lejos).toEqual([false, false, false, false, false]);
  });
});
