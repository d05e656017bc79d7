// The minotaur's pixel figure, 27 × 23 units in the map palette; a blank or a
// character outside the palette is transparent.
import { colores } from "../piezas";

export const toro: readonly string[] = [
  "n                         n",
  "hn                       nh",
  "ohn       rrrbr       nho  ",
  " onn    rbbpppbbrr    nno  ",
  "  oynn bbrppappbrbb nnyo   ",
  "   ooyynbbaaaabbnyyoo      ",
  "  #bppbbtgggggtbbppb#      ",
  "   #brpbsastssasbpb#       ",
  "    #bpprooccoorrb#        ",
  "   #bpab#ww#i#ww#bab#      ",
  "   #bpaab##ttt##baaab#     ",
  "  #bpaasstyyyyytssaapb#    ",
  " #otpppsst#ttt#tsspppto#   ",
  " #yggo#aasstottsaa#oggy#   ",
  " #tyyg#baaogwgoaab#gyyt#   ",
  "  #otp#brrbgggbrrb#pto#    ",
  "  #baa#ppsptttpapp#aab#    ",
  "  #sss#oytoogootyo#sss#    ",
  " #ggygt#ggbrrrbgg#tgygg#   ",
  " #ottt# pprcccrpp #ttto#   ",
  " #sas#  aaaborbaaa #sas#   ",
  "  ###  #ssa#r#ass#  ###    ",
  "       #abb# #bba#         ",
];

/** One horizontal run of a colour: column, row and length in units. */
export interface Tramo {
  i: number;
  j: number;
  n: number;
}

/**
 * The figure as runs of one colour, grouped by colour, so drawing sets each
 * fill once. A run covers exactly the squares the figure has in it.
 */
export function tramosDe(figura: readonly string[]): { color: string; tramos: Tramo[] }[] {
  const porColor = new Map<string, Tramo[]>();
  figura.forEach((fila, j) => {
    let i = 0;
    while (i < fila.length) {
      const color = colores[fila[i]!];
      if (!color || fila[i] === " ") {
        i++;
        continue;
      }
      let n = 1;
      while (i + n < fila.length && fila[i + n] === fila[i]) n++;
      const lista = porColor.get(color) ?? [];
      lista.push({ i, j, n });
      porColor.set(color, lista);
      i += n;
    }
  });
  return [...porColor].map(([color, tramos]) => ({ color, tramos }));
}

// Fills the runs scaled by (sx, sy) about the canvas point (ox, oy), every
// edge on a whole pixel: crisp squares, no seams, no smoothing to pay for.
function rellenar(g: CanvasRenderingContext2D, figura: ReturnType<typeof tramosDe>, sx: number, sy: number, ox: number, oy: number): void {
  for (const { color, tramos } of figura) {
    g.fillStyle = color;
    for (const { i, j, n } of tramos) {
      const x0 = Math.round(ox + sx * i);
      const x1 = Math.round(ox + sx * (i + n));
      const y0 = Math.round(oy + sy * j);
      const y1 = Math.round(oy + sy * (j + 1));
      g.fillRect(x0, y0, x1 - x0, y1 - y0);
    }
  }
}

interface Estampa {
  superficie: HTMLCanvasElement | OffscreenCanvas;
  margen: number;
}

const figuraToro = tramosDe(toro);
const estampas = new Map<string, Estampa>();
const MAXIMO_ESTAMPAS = 8;

// The same pixels as `rellenar` at a whole-pixel origin, painted once per
// scale: a board has one or two scales, so a frame only copies them.
function estampa(sx: number, sy: number): Estampa | null {
  const clave = `${sx}/${sy}`;
  const guardada = estampas.get(clave);
  if (guardada) return guardada;
  if (typeof document === "undefined") return null;
  const margen = 1;
  const superficie = document.createElement("canvas");
  superficie.width = Math.ceil(27 * sx) + 2 * margen + 1;
  superficie.height = Math.ceil(23 * sy) + 2 * margen + 1;
  const g = superficie.getContext("2d");
  if (!g) return null;
  rellenar(g, figuraToro, sx, sy, margen, margen);
  if (estampas.size >= MAXIMO_ESTAMPAS) estampas.delete(estampas.keys().next().value!);
  const nueva = { superficie, margen };
  estampas.set(clave, nueva);
  return nueva;
}

/** The figure with its top-left unit at the context's origin, crisp on the canvas grid. */
export function dibujarToro(g: CanvasRenderingContext2D): void {
  const m = g.getTransform();
  if (m.b !== 0 || m.c !== 0 || m.a <= 0 || m.d <= 0) {
    for (const { color, tramos } of figuraToro) {
      g.fillStyle = color;
      for (const { i, j, n } of tramos) g.fillRect(i, j, n + 0.04, 1.04);
    }
    return;
  }
  const ox = Math.round(m.e);
  const oy = Math.round(m.f);
  g.save();
  g.setTransform(1, 0, 0, 1, 0, 0);
  const e = estampa(m.a, m.d);
  if (e) g.drawImage(e.superficie, ox - e.margen, oy - e.margen);
  else rellenar(g, figuraToro, m.a, m.d, ox, oy);
  g.restore();
}
