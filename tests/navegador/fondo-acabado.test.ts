// Boards of other sizes read as finished as the classic one: walls never
// stand on a floor point, every painted flame sits on a torch of the game's
// list, and no dark line runs along the floor under a wall.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { abrirPaginaDeFondo, type PaginaDeFondo } from "./fondo-pagina";

let bare: PaginaDeFondo;

const tableros: [number, number, number][] = [
  [5, 5, 0],
  [7, 11, 3],
  [13, 21, 1],
  [30, 50, 2],
  [11, 17, 5],
];

beforeAll(async () => {
  bare = await abrirPaginaDeFondo();
  await bare.pagina.evaluate(() => {
    const w = window as any;
    const { murosDelPlano, fondoVariable } = w.mapa;
    const { mapa, clasico, lamina } = w.laberinto;
    // A landscape of the classic geometry in three flat colours: floor green,
    // the classic wall blocks red, and a yellow mark on each painted flame.
    const c = document.createElement("canvas");
    c.width = 1672;
    c.height = 941;
    const g = c.getContext("2d")!;
    g.fillStyle = "#00c000";
    g.fillRect(0, 0, 1672, 941);
    g.fillStyle = "#ff0000";
    for (const b of murosDelPlano(mapa, clasico).bloques) g.fillRect(b.x, b.y, b.ancho, b.alto);
    g.fillStyle = "#ffff00";
    for (const [x, y] of lamina.fuegos) g.fillRect(x - 4, y - 4, 8, 8);
    w.geometrica = { olimpo: c, bosqueArtemisa: c, hades: c };
    w.tableroGeometrico = (filas: number, columnas: number, semilla: number) => {
      const p = new w.laberinto.Partida({ filas, columnas, semilla });
      const lienzo = fondoVariable(p, w.geometrica);
      return { p, datos: w.pixeles(lienzo) };
    };
  });
});

afterAll(async () => {
  await bare?.cerrar();
});

describe("pieces of other boards", () => {
  test.each(tableros)("%i × %i (seed %i): no wall pixel within a floor point's disc", async (filas, columnas, semilla) => {
    const malos = await bare.pagina.evaluate(
      ({ filas, columnas, semilla }) => {
        const w = window as any;
        const { p, datos } = w.tableroGeometrico(filas, columnas, semilla);
        const t = p.tablero;
        // the hero's feet: a wall top may overhang the cell above by 6.5·s, which stays clear of it
        const radio = 10 * t.s;
        const lista: string[] = [];
        for (const q of p.puntos.values()) {
          let rojos = 0;
          for (let y = Math.floor(q.y - radio); y <= Math.ceil(q.y + radio); y++) {
            for (let x = Math.floor(q.x - radio); x <= Math.ceil(q.x + radio); x++) {
              if ((x + 0.5 - q.x) ** 2 + (y + 0.5 - q.y) ** 2 > radio * radio) continue;
              const k = 4 * (y * 1672 + x);
              if (datos[k] > 160 && datos[k + 1] < 90) rojos++;
            }
          }
          if (rojos > 0) lista.push(`(${q.i}, ${q.j}): ${rojos}`);
        }
        return lista;
      },
      { filas, columnas, semilla },
    );
    expect(malos).toEqual([]);
  });

  test.each(tableros)(
    "%i × %i (seed %i): each painted flame stands at a flame of the game's list, and each listed one is painted",
    async (filas, columnas, semilla) => {
      const r = await bare.pagina.evaluate(
        ({ filas, columnas, semilla }) => {
          const w = window as any;
          const { p, datos } = w.tableroGeometrico(filas, columnas, semilla);
          const s = p.tablero.s;
          const amarillos: [number, number][] = [];
          for (let y = 0; y < 941; y++) {
            for (let x = 0; x < 1672; x++) {
              const k = 4 * (y * 1672 + x);
              if (datos[k] > 200 && datos[k + 1] > 200 && datos[k + 2] < 80) amarillos.push([x, y]);
            }
          }
          const llamas: { x: number; y: number }[] = p.llamas;
          // the mark is 8 pixels across, so its pixels lie within 6·s of the flame it marks
          const sueltos = amarillos.filter(([x, y]) => !llamas.some((l) => Math.hypot(x + 0.5 - l.x, y + 0.5 - l.y) <= 6 * s + 2));
          const sinPintar = llamas.filter((l) => !amarillos.some(([x, y]) => Math.hypot(x + 0.5 - l.x, y + 0.5 - l.y) <= 3 * s + 1.5));
          return { llamas: llamas.length, sueltos: sueltos.length, sinPintar: sinPintar.map((l) => [Math.round(l.x), Math.round(l.y)]) };
        },
        { filas, columnas, semilla },
      );
      expect(r.sueltos).toBe(0);
      expect(r.sinPintar).toEqual([]);
    },
  );
});

describe("floor of other boards in the real landscapes", () => {
  const temas = ["olimpo", "bosque", "hades"];
  // on 30 × 50 a band of a few board units is under two pixels high: too thin to measure
  const casos = tableros.filter(([f]) => f < 30).flatMap(([f, c, s]) => temas.map((tema) => [f, c, s, tema] as const));

  test.each(casos)("%i × %i (seed %i) in %s: the floor just under a wall has the open floor's brightness", async (filas, columnas, semilla, tema) => {
    const r = await bare.pagina.evaluate(
      ({ filas, columnas, semilla, tema }) => {
        const w = window as any;
        const p = new w.laberinto.Partida({ filas, columnas, semilla, tema });
        const lienzo = w.fondoVariable(p, w.imagenesReales());
        const t = p.tablero;
        // mean brightness of a band of the cell (i, j), in board units from its centre
        const banda = (i: number, j: number, desde: number, hasta: number) => {
          const x0 = Math.round(t.x(i) - 15 * t.s);
          const y0 = Math.round(t.y(j) + desde * t.s);
          const ancho = Math.round(30 * t.s);
          const alto = Math.max(1, Math.round((hasta - desde) * t.s));
          const d = w.pixeles(lienzo, x0, y0, ancho, alto);
          let suma = 0;
          for (let k = 0; k < d.length; k += 4) suma += 0.3 * d[k] + 0.59 * d[k + 1] + 0.11 * d[k + 2];
          return suma / (d.length / 4);
        };
        const abiertas: number[] = [];
        const bajoMuro: { celda: string; luz: number }[] = [];
        for (let j = 1; j < t.alto; j += 2) {
          for (let i = 1; i < t.ancho; i += 2) {
            if (p.plano[j][i] !== "." || (Math.abs(i - t.cx) <= 2 && Math.abs(j - t.cy) <= 2)) continue;
            if (t.altares.includes(j * t.ancho + i)) continue;
            // the same band of the cobbles where the floor goes on upward is the reference
            const luz = banda(i, j, -17.5, -14);
            if (p.plano[j - 1][i] === "#") bajoMuro.push({ celda: `(${i}, ${j})`, luz });
            else abiertas.push(luz);
          }
        }
        const media = abiertas.reduce((a, b) => a + b, 0) / abiertas.length;
        const desvio = Math.sqrt(abiertas.reduce((a, b) => a + (b - media) ** 2, 0) / abiertas.length);
        const margen = Math.max(3 * desvio, 0.15 * media);
        return {
          abiertas: abiertas.length,
          media,
          margen,
          fuera: bajoMuro.filter((b) => Math.abs(b.luz - media) > margen).map((b) => `${b.celda} ${b.luz.toFixed(1)}`),
        };
      },
      { filas, columnas, semilla, tema },
    );
    expect(r.abiertas).toBeGreaterThanOrEqual(3);
    expect(r.fuera, `open floor ${r.media.toFixed(1)} ± ${r.margen.toFixed(1)}`).toEqual([]);
  });
});

describe("covered altars of the classic board", () => {
  test.each(["olimpo", "bosque", "hades"])("in %s, with one altar, each covered altar reads as the open floor", async (tema) => {
    const r = await bare.pagina.evaluate((tema) => {
      const w = window as any;
      const { columnaX, filasY, mapa } = w.laberinto;
      const p = new w.laberinto.Partida({ tema, opciones: { altares: 1 } });
      const lienzo = w.mapa.fondoPartida(p, w.imagenesReales());
      const d = w.pixeles(lienzo);
      // brightness mean and spread of the pixels inside an ellipse
      const medir = (cx: number, cy: number, rx: number, ry: number) => {
        let s = 0,
          s2 = 0,
          n = 0;
        for (let y = Math.floor(cy - ry); y <= cy + ry; y++) {
          for (let x = Math.floor(cx - rx); x <= cx + rx; x++) {
            if (((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 > 1) continue;
            const k = 4 * (y * 1672 + x);
            const l = 0.3 * d[k] + 0.59 * d[k + 1] + 0.11 * d[k + 2];
            s += l;
            s2 += l * l;
            n++;
          }
        }
        const media = s / n;
        return { media, desvio: Math.sqrt(s2 / n - media * media) };
      };
      // the open floor: the middle of every floor cell away from the centre, the altars and the torches
      const abiertas = [];
      for (let j = 1; j < 19; j += 2) {
        for (let i = 1; i < 31; i += 2) {
          if (mapa[j][i] !== "." || (Math.abs(i - 15) <= 2 && Math.abs(j - 9) <= 2)) continue;
          if ([3, 27].includes(i) && [3, 15].includes(j)) continue;
          const x = columnaX(i);
          const y = filasY[j] - 5;
          if (p.llamas.some((l: { x: number; y: number }) => Math.hypot(l.x - x, l.y - y) < 70)) continue;
          abiertas.push(medir(x, y, 22, 18));
        }
      }
      const media = abiertas.reduce((a, b) => a + b.media, 0) / abiertas.length;
      const desvio = Math.sqrt(abiertas.reduce((a, b) => a + (b.media - media) ** 2, 0) / abiertas.length);
      const tapados = [
        [3, 15],
        [3, 3],
        [27, 15],
      ].map(([i, j]) => medir(columnaX(i), filasY[j] - 5, 22, 18));
      return { media, desvio, tapados, altares: p.tablero.altares };
    }, tema);
    expect(r.altares).toEqual([120]);
    for (const t of r.tapados) {
      expect(Math.abs(t.media - r.media), `floor ${r.media.toFixed(1)} ± ${r.desvio.toFixed(1)}, cover ${t.media.toFixed(1)}`).toBeLessThanOrEqual(
        Math.max(3 * r.desvio, 0.08 * r.media),
      );
    }
  });
});

test("a covered altar gets the stones of its own place in the cobbles' repeat, which the floor around it continues", async () => {
  const r = await bare.pagina.evaluate(() => {
    const w = window as any;
    const { columnaX, filasY, lamina } = w.laberinto;
    const ruidos = w.imagenesRuido();
    const p = new w.laberinto.Partida({ opciones: { altares: 1 } });
    const lienzo = w.mapa.fondoPartida(p, ruidos);
    const [x0, y0] = lamina.piedras[0];
    // the landscape pixel the patches hold for the place (x, y)
    const fuente = (x: number, y: number) => {
      const u = (((x - x0) % 126) + 126) % 126;
      const v = (((y - y0) % 117) + 117) % 117;
      const [px, py] = lamina.piedras[Math.floor(v / 39) * 3 + Math.floor(u / 42)];
      return [px + (u % 42), py + (v % 39)];
    };
    const distintos: string[] = [];
    for (const [i, j] of [
      [3, 15],
      [3, 3],
      [27, 15],
    ]) {
      const x = columnaX(i);
      const y = filasY[j];
      // inside the cover's ellipse, clear of its anti-aliased outline
      for (const [dx, dy] of [
        [0, -5],
        [-20, -5],
        [20, -5],
        [0, -25],
        [0, 14],
        [12, 8],
        [-14, -18],
      ]) {
        const a = Array.from(w.pixeles(lienzo, x + dx, y + dy, 1, 1)).slice(0, 3);
        const [sx, sy] = fuente(x + dx, y + dy);
        const b = Array.from(w.pixeles(ruidos.olimpo, sx, sy, 1, 1)).slice(0, 3);
        if (a.join() !== b.join()) distintos.push(`(${i}, ${j}) ${dx},${dy}: ${a} / ${b}`);
      }
    }
    return distintos;
  });
  expect(r).toEqual([]);
});

describe("the centre", () => {
  // boards whose compass is drawn at least at its classic size, where its arrow points read clearly
  test.each([
    [9, 15],
    [5, 5],
    [7, 11],
  ])("on %i × %i the foundation ring and the small crystal stand on the painted compass, within 2 pixels", async (filas, columnas) => {
    const r = await bare.pagina.evaluate(
      ({ filas, columnas }) => {
        const w = window as any;
        const p = new w.laberinto.Partida({ filas, columnas });
        const t = p.tablero;
        const lienzo = () => {
          const c = document.createElement("canvas");
          c.width = 1672;
          c.height = 941;
          return c;
        };
        const caja = (c: HTMLCanvasElement, sirve: (d: Uint8ClampedArray, k: number, x: number, y: number) => boolean) => {
          const d = w.pixeles(c);
          let x0 = 1e9,
            x1 = -1e9,
            y0 = 1e9,
            y1 = -1e9;
          for (let y = 0; y < 941; y++) {
            for (let x = 0; x < 1672; x++) {
              const k = 4 * (y * 1672 + x);
              if (!sirve(d, k, x, y)) continue;
              x0 = Math.min(x0, x);
              x1 = Math.max(x1, x);
              y0 = Math.min(y0, y);
              y1 = Math.max(y1, y);
            }
          }
          return { x: (x0 + x1 + 1) / 2, y: (y0 + y1 + 1) / 2 };
        };
        // the compass: the centre of its eight bright arrow points
        const fondo = lienzo();
        w.mapa.plaza(fondo.getContext("2d"), t, "olimpo", null);
        const brujula = caja(fondo, (d, k) => d[k + 3] > 200 && d[k] > 240 && d[k + 1] > 200 && d[k + 2] > 100 && d[k + 2] < 160);
        // the temple site with no piece: the ring's bluish strokes, and the small crystal inside it
        const vida = lienzo();
        w.mapa.erigir(vida.getContext("2d"), p, w.mapa.maqueta(w.imagenesReales().olimpo), 0, 0, 0, 0, 1);
        const m = t.original ? 1 : t.s * 0.679;
        const azulado = (d: Uint8ClampedArray, k: number) => d[k + 3] > 128 && d[k + 2] > 100 && d[k + 2] >= d[k];
        const anillo = caja(vida, azulado);
        const cx = t.x(t.cx);
        const cy = t.y(t.cy);
        // the crystal with its golden cup: every solid pixel inside the ring's inner circle
        const cristal = caja(vida, (d, k, x, y) => d[k + 3] > 128 && Math.abs(x + 0.5 - cx) <= 9 * m && Math.abs(y + 0.5 - (cy - 4 * m)) <= 13 * m);
        return { brujula, anillo, cristal };
      },
      { filas, columnas },
    );
    expect(Math.hypot(r.anillo.x - r.brujula.x, r.anillo.y - r.brujula.y), JSON.stringify(r)).toBeLessThanOrEqual(2);
    expect(Math.hypot(r.cristal.x - r.brujula.x, r.cristal.y - r.brujula.y), JSON.stringify(r)).toBeLessThanOrEqual(2);
  });
});

describe("seams between the copied pieces of other boards", () => {
  const temas = ["olimpo", "bosque", "hades"];
  const casos = (
    [
      [5, 5, 0],
      [7, 11, 3],
      [11, 17, 5],
      [13, 21, 1],
    ] as const
  ).flatMap(([f, c, s]) => temas.map((tema) => [f, c, s, tema] as const));

  // A hard seam cuts the stones: the pixels either side of it differ as much
  // as any two pixels of the floor, while inside a patch near pixels are alike.
  // Measured along corridors, where the seams between cells cross the floor,
  // against lines inside the cells, one pixel either side of each line.
  test.each(casos)(
    "%i × %i (seed %i) in %s: across the floor's seams pixels differ no more than across lines inside a patch",
    async (filas, columnas, semilla, tema) => {
      const r = await bare.pagina.evaluate(
        ({ filas, columnas, semilla, tema }) => {
          const w = window as any;
          const p = new w.laberinto.Partida({ filas, columnas, semilla, tema });
          const t = p.tablero;
          const d = w.pixeles(w.fondoVariable(p, w.imagenesReales()));
          const luz = (x: number, y: number) => {
            const k = 4 * (y * 1672 + x);
            return 0.3 * d[k] + 0.59 * d[k + 1] + 0.11 * d[k + 2];
          };
          const suelo = (i: number, j: number) =>
            p.plano[j]?.[i] === "." && !(Math.abs(i - t.cx) <= 2 && Math.abs(j - t.cy) <= 2) && !t.altares.includes(j * t.ancho + i);
          // mean difference of the pixels either side of the upright line x, rows y0..y1
          const vertical = (x: number, y0: number, y1: number) => {
            const c = Math.round(x);
            let s = 0;
            for (let y = Math.round(y0); y < Math.round(y1); y++) s += Math.abs(luz(c - 1, y) - luz(c + 1, y));
            return s / Math.max(1, Math.round(y1) - Math.round(y0));
          };
          // the same across the level line y, columns x0..x1
          const horizontal = (y: number, x0: number, x1: number) => {
            const f = Math.round(y);
            let s = 0;
            for (let x = Math.round(x0); x < Math.round(x1); x++) s += Math.abs(luz(x, f - 1) - luz(x, f + 1));
            return s / Math.max(1, Math.round(x1) - Math.round(x0));
          };
          const media = (v: number[]) => v.reduce((a, b) => a + b, 0) / v.length;
          const s = t.s;
          // each cell is drawn over the one before it, so a seam lies on the later cell's edge
          const enFila = { costuras: [] as number[], dentro: [] as number[] };
          for (let j = 1; j < t.alto; j += 2) {
            for (let i = 1; i + 1 < t.ancho; i++) {
              if (!suelo(i, j) || !suelo(i + 1, j)) continue;
              const x = t.x(i) + 24 * s;
              const [y0, y1] = [t.y(j) - 14 * s, t.y(j) + 10 * s];
              enFila.costuras.push(vertical(x, y0, y1));
              enFila.dentro.push(vertical(x - 12 * s, y0, y1), vertical(x + 12 * s, y0, y1));
            }
          }
          const enColumna = { costuras: [] as number[], dentro: [] as number[] };
          for (let j = 1; j + 1 < t.alto; j++) {
            for (let i = 1; i < t.ancho; i += 2) {
              if (!suelo(i, j) || !suelo(i, j + 1)) continue;
              const y = t.y(j) + 20 * s;
              const [x0, x1] = [t.x(i) - 18 * s, t.x(i) + 18 * s];
              enColumna.costuras.push(horizontal(y, x0, x1));
              enColumna.dentro.push(horizontal(y - 10 * s, x0, x1), horizontal(y + 10 * s, x0, x1));
            }
          }
          const resumen = (m: { costuras: number[]; dentro: number[] }) => ({
            n: m.costuras.length,
            costura: media(m.costuras),
            dentro: media(m.dentro),
          });
          return { enFila: resumen(enFila), enColumna: resumen(enColumna) };
        },
        { filas, columnas, semilla, tema },
      );
      for (const m of [r.enFila, r.enColumna]) {
        expect(m.n).toBeGreaterThanOrEqual(4);
        expect(m.costura, JSON.stringify(r)).toBeLessThanOrEqual(1.25 * m.dentro);
      }
    },
  );
});

describe("wall tops side by side on other boards", () => {
  // A landscape of the classic walls seen as the painter draws them: each
  // footprint's south face in blue, the tops (raised 14 pixels) of pillars
  // white, of lintels pink and of columns grey, the floor black. Every piece
  // of a wall row cut from it shows the top of its own kind, ending at the
  // same height whether a face or a column's shaft follows.
  test.each([
    [5, 5, 0],
    [7, 11, 3],
    [13, 21, 1],
    [11, 17, 5],
  ])("%i × %i (seed %i): pillars get caps and lintels lintels, and every top of a wall row ends at one height", async (filas, columnas, semilla) => {
    const r = await bare.pagina.evaluate(
      ({ filas, columnas, semilla }) => {
        const w = window as any;
        const { mapa, columnaX, filasY } = w.laberinto;
        const c = document.createElement("canvas");
        c.width = 1672;
        c.height = 941;
        const g = c.getContext("2d")!;
        g.fillStyle = "#000";
        g.fillRect(0, 0, 1672, 941);
        // the painter's footprints: pillars and lintels of the wall rows, columns between them
        const huellas: [number, number, number, number, string][] = [];
        for (let j = 0; j < mapa.length; j++) {
          for (let i = 0; i < mapa[j].length; i++) {
            if (mapa[j][i] !== "#") continue;
            const x0 = j % 2 === 1 ? columnaX(i) - 21 : i % 2 === 0 ? (i > 0 ? columnaX(i - 1) + 27 : columnaX(i) - 21) : columnaX(i) - 26;
            const x1 = j % 2 === 1 ? columnaX(i) + 21 : i % 2 === 0 ? (i < 30 ? columnaX(i + 1) - 26 : columnaX(i) + 21) : columnaX(i) + 27;
            const y0 = j % 2 === 0 ? filasY[j] - 15 : filasY[j - 1] + 15;
            const y1 = j % 2 === 0 ? filasY[j] + 15 : filasY[j + 1] - 15;
            huellas.push([x0, y0, x1 - x0, y1 - y0, j % 2 === 1 ? "#808080" : i % 2 === 0 ? "#ffffff" : "#ff8080"]);
          }
        }
        g.fillStyle = "#0000ff";
        for (const [x, y, a, b] of huellas) g.fillRect(x, y, a, b);
        // a wall row's top stands in front of the column's shaft behind it
        for (const delante of [false, true]) {
          for (const [x, y, a, b, color] of huellas) {
            if ((color !== "#808080") !== delante) continue;
            g.fillStyle = color;
            g.fillRect(x, y - 14, a, b);
          }
        }
        const p = new w.laberinto.Partida({ filas, columnas, semilla });
        const t = p.tablero;
        const d = w.pixeles(w.fondoVariable(p, { olimpo: c, bosqueArtemisa: c, hades: c }));
        // a pillar's cap is white, a lintel's top pink
        const tope = (x: number, y: number, pilar: boolean) => {
          const k = 4 * (y * 1672 + x);
          return d[k] > 200 && d[k + 2] > (pilar ? 200 : 90) && d[k + 2] < (pilar ? 256 : 170);
        };
        const enCamara = (i: number, j: number) => Math.abs(i - t.cx) <= 2 && Math.abs(j - t.cy) <= 2;
        const antorcha = (i: number, j: number) =>
          p.llamas.some((l: { x: number; y: number }) => Math.abs(l.x - t.x(i)) < 1 && Math.abs(l.y - (t.y(j) - 29 * t.s)) < 1);
        const filasMalas: string[] = [];
        let piezas = 0;
        for (let j = 0; j < t.alto; j += 2) {
          const finales: number[] = [];
          for (let i = 0; i < t.ancho; i++) {
            if (p.plano[j][i] !== "#" || enCamara(i, j) || antorcha(i, j)) continue;
            // down the piece's middle, where the top of its own kind ends
            const x = Math.round(t.x(i));
            const pilar = i % 2 === 0;
            let y = Math.round(t.y(j) - 27 * t.s);
            while (!tope(x, y, pilar) && y < t.y(j)) y++;
            while (tope(x, y + 1, pilar)) y++;
            const fin = y;
            finales.push(fin);
            piezas++;
          }
          if (finales.length && Math.max(...finales) - Math.min(...finales) > 2) filasMalas.push(`row ${j}: ${finales.join(" ")}`);
        }
        return { piezas, filasMalas };
      },
      { filas, columnas, semilla },
    );
    expect(r.piezas).toBeGreaterThan(10);
    expect(r.filasMalas).toEqual([]);
  });
});
