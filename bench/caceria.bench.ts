// Cost of one minotaur round (six minotaurs, four heroes) and of placing a hunt
// on the largest board.
import { aleatorio, dimensiones, nuevoPlano } from "../game/maze";
import { Caceria, type HeroeCaza } from "../game/rules";

const t = dimensiones(30, 50);
const plano = nuevoPlano(t, 8128);
const opciones = { minotauros: 6, altares: 4, espadas: 8 };

function vecinos(p: number): number[] {
  return [p - 1, p + 1, p - t.ancho, p + t.ancho].filter((v) => plano[Math.floor(v / t.ancho)]?.[v % t.ancho] === ".");
}

// The machine is shared: the figure is the median of five batches.
function medir(nombre: string, veces: number, operar: (k: number) => void): void {
  for (let k = 0; k < Math.min(50, veces); k++) operar(k);
  const lotes: number[] = [];
  const porLote = Math.max(1, Math.floor(veces / 5));
  for (let lote = 0; lote < 5; lote++) {
    const inicio = performance.now();
    for (let k = 0; k < porLote; k++) operar(lote * porLote + k);
    lotes.push((performance.now() - inicio) / porLote);
  }
  lotes.sort((a, b) => a - b);
  const extremos = `${(lotes[0]! * 1000).toFixed(1)}–${(lotes[4]! * 1000).toFixed(1)}`;
  console.log(`${nombre}: ${(lotes[2]! * 1000).toFixed(1)} µs (mediana de 5 lotes de ${porLote}; ${extremos})`);
}

medir("crear en 30 × 50, 6 minotauros y 8 escudos", 300, (k) => {
  Caceria.crear(t, plano, k, opciones);
});

// Heroes spread over the board, walking at random between rounds; a catch is
// undone so that every measured round is a full one.
const azar = aleatorio(99);
const { ids } = Caceria.buscar(t, plano, t.salida);
const heroes: { id: number; pos: number }[] = [0, 1, 2, 3].map((id) => ({ id, pos: ids[Math.floor(((id + 1) * ids.length) / 5)]! }));
const c = Caceria.crear(t, plano, 5, opciones);
c.iniciada = true;
// A record seen for the first time (after a reload or an encounter): the
// planning state and every distance field are built anew.
medir("ronda sobre un registro nuevo", 500, () => {
  Caceria.ronda(JSON.parse(JSON.stringify(c)), t, plano, heroes as HeroeCaza[], 0);
});
const inicial = c.bestias.slice();
medir("ronda en 30 × 50, 6 minotauros y 4 héroes", 20000, () => {
  for (const h of heroes) {
    const opciones = vecinos(h.pos);
    h.pos = opciones[Math.floor(azar() * opciones.length)]!;
  }
  if (c.fase !== "laberinto" || c.bestias.length < 6) {
    Object.assign(c, { fase: "laberinto", bestias: inicial.slice(), armado: 0, rival: null });
  }
  Caceria.ronda(c, t, plano, heroes as HeroeCaza[], 0);
});

// The same with the heroes standing still: their fields stay cached, so this is
// the planning and moving alone.
medir("ronda con los héroes quietos", 20000, () => {
  if (c.fase !== "laberinto" || c.bestias.length < 6) {
    Object.assign(c, { fase: "laberinto", bestias: inicial.slice(), armado: 0, rival: null });
  }
  Caceria.ronda(c, t, plano, heroes as HeroeCaza[], 0);
});

// The single-player game: one hero walking.
const solo = [heroes[0]!];
medir("ronda con un solo héroe que camina", 20000, () => {
  const h = solo[0]!;
  const opciones = vecinos(h.pos);
  h.pos = opciones[Math.floor(azar() * opciones.length)]!;
  if (c.fase !== "laberinto" || c.bestias.length < 6) {
    Object.assign(c, { fase: "laberinto", bestias: inicial.slice(), armado: 0, rival: null });
  }
  Caceria.ronda(c, t, plano, solo as HeroeCaza[], 0);
});
