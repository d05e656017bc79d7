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
