// Zeus's controls as pure decisions: whom he aims at, what his two buttons say
// and allow, and the status line. The page only acts on what these return.

/** What the controls read of a player. Times are local milliseconds. */
export interface Visto {
  id: number;
  marca: number;
  nombre: string;
  conectado: boolean;
  muerto: boolean;
  /** -1: his countdown has not started. */
  cuenta: number;
  /** His countdown ends then. */
  puedeDesde: number;
  /** Frozen until then. */
  hasta: number;
  /** Zeus may freeze him again from then on. */
  otroHasta: number;
}

/** The heroes Zeus may aim at: connected, standing, not Zeus. */
export function candidatos<T extends Visto>(jugadores: readonly T[], zeus: number | null): T[] {
  return jugadores.filter((j) => j.conectado && !j.muerto && j.id !== zeus);
}

/**
 * The `marca` aimed at after a room change. Not chosen yet (null): the first
 * hero, or still not chosen while there is none (a Zeus alone in his new room
 * aims at whoever joins first). A choice that is no longer valid becomes none
 * (0): a second bolt is never redirected to someone else.
 */
export function elegir(elegido: number | null, lista: readonly Visto[]): number | null {
  if (elegido === null) return lista[0]?.marca ?? null;
  return lista.some((j) => j.marca === elegido) ? elegido : 0;
}

export function preparandose(j: Visto, ahora: number): boolean {
  return j.cuenta === -1 || ahora < j.puedeDesde;
}

const segundos = (ms: number) => Math.ceil(ms / 1000);

export interface EstadoBotones {
  hielo: { deshabilitado: boolean; texto: string; accion: "congelar" | "liberar" };
  rayo: { deshabilitado: boolean; texto: string; mortal: boolean };
}

/** `vivo`: Zeus may act now; `proximo`: the lightning recharges until then; `escudos`: the target's. */
export function botones(objetivo: Visto | null, escudos: number, vivo: boolean, proximo: number, ahora: number): EstadoBotones {
  if (!objetivo) {
    return {
      hielo: { deshabilitado: true, texto: "Congelar", accion: "congelar" },
      rayo: { deshabilitado: true, texto: "Rayo", mortal: false },
    };
  }
  const quieto = !vivo || preparandose(objetivo, ahora);
  const helado = ahora < objetivo.hasta;
  const enfriando = ahora < objetivo.otroHasta;
  const texto = helado ? "Liberar · " + segundos(objetivo.hasta - ahora) : enfriando ? "Hielo · " + segundos(objetivo.otroHasta - ahora) : "Congelar";
  return {
    hielo: { deshabilitado: quieto || (!helado && enfriando), texto, accion: helado ? "liberar" : "congelar" },
    rayo: {
      deshabilitado: quieto || ahora < proximo,
      texto: textoRayo(escudos),
      mortal: escudos === 0,
    },
  };
}

export function textoRayo(escudos: number): string {
  return escudos === 0 ? "Rayo mortal" : "Rayo · \u22121";
}

/** Zeus's status line. */
export function estadoZeus(
  objetivo: Visto | null,
  hayHeroes: boolean,
  escudosEnSuelo: boolean,
  arrastrando: boolean,
  ganada: boolean,
  ahora: number,
): string {
  if (ganada) return "";
  if (arrastrando) return "Soltá el escudo en un camino libre";
  if (objetivo && preparandose(objetivo, ahora)) return objetivo.nombre + " se está preparando";
  if (!objetivo) return hayHeroes ? "Elegí otro héroe" : "Invitá héroes desde Sala";
  return escudosEnSuelo ? "Arrastrá los escudos · Elegí un héroe" : "Elegí un héroe en el mapa o en la lista";
}

/** A hero's status line: fallen, frozen, or nothing. */
export function estadoHeroe(j: Visto | null, ahora: number): string {
  if (!j) return "";
  if (j.muerto) return "Caíste · Estás mirando la partida";
  if (ahora < j.hasta) return "Zeus te congeló · " + segundos(j.hasta - ahora) + " s";
  return "";
}

/** A hero as drawn this frame: his map position and, when drawn, his name label's box (centre and size). */
export interface Dibujado {
  x: number;
  y: number;
  marca?: number;
  rotulo?: { x: number; y: number; ancho: number; alto: number };
}

/**
 * The hero a press at map point q picks, or null. Drawn text wins over
 * figures: first a name label (its box widened by 1), then the nearest figure
 * whose point (22 × s above his feet) lies within 42 × s.
 */
export function elegidoEnMapa(q: { x: number; y: number }, dibujados: readonly Dibujado[], s: number): number | null {
  const porRotulo = rotuloEn(q, dibujados);
  if (porRotulo !== null) return porRotulo;
  let mejor: number | null = null;
  let cerca = 42 * s;
  for (const d of dibujados) {
    const distancia = Math.hypot(q.x - d.x, q.y - (d.y - 22 * s));
    if (d.marca !== undefined && distancia <= cerca) {
      cerca = distancia;
      mejor = d.marca;
    }
  }
  return mejor;
}

/** The hero whose name label (its box widened by 1) holds map point q, or null. */
export function rotuloEn(q: { x: number; y: number }, dibujados: readonly Dibujado[]): number | null {
  for (const d of dibujados) {
    const r = d.rotulo;
    if (d.marca !== undefined && r && Math.abs(q.x - r.x) <= r.ancho / 2 + 1 && Math.abs(q.y - r.y) <= r.alto / 2 + 1) return d.marca;
  }
  return null;
}
