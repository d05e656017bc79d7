// The document's answer to one replayer line: a duel stepped with its input
// words, or a hunt record taken through a list of operations. The room
// server's replayer (varnoth-reglas) answers the same lines; LEEME.md has the format.
import { Cnosos, crearCaceria, type Caza, type DueloCnosos, type HeroeCaza, type Orden, type PlanoCaza, type TableroCaza } from "../../game/rules";
import { cazaNueva } from "../../game/rules/caceria/nueva";

class Rechazo extends Error {}

type Objeto = Record<string, unknown>;

function esObjeto(v: unknown): v is Objeto {
  return typeof v === "object" && v !== null && !Array.isArray(v);
}

function copia<T>(v: T): T {
  return JSON.parse(JSON.stringify(v)) as T;
}

function palabra(v: unknown): number {
  if (typeof v !== "number") throw new Rechazo(`una tecla no es un número: ${JSON.stringify(v)}`);
  return (v | 0) & 0xffff;
}

function arreglo(o: Objeto, clave: string): unknown[] {
  const v = o[clave];
  if (v === undefined) return [];
  if (!Array.isArray(v)) throw new Rechazo(`"${clave}" no es una lista`);
  return v;
}

function numeroOpcional(o: Objeto, clave: string): number | undefined {
  const v = o[clave];
  if (v === undefined || v === null) return undefined;
  if (typeof v !== "number") throw new Rechazo(`"${clave}" no es un número`);
  return v;
}

function numero(o: Objeto, clave: string): number {
  const v = numeroOpcional(o, clave);
  if (v === undefined) throw new Rechazo(`falta "${clave}"`);
  return v;
}

/** A list of points; anything that is not a number stands for no point. */
function puntos(o: Objeto, clave: string): number[] {
  return arreglo(o, clave).map((p) => (typeof p === "number" ? p : -1));
}

/** A hero descriptor as the replayer reads it: numbers or NaN, and duels only when exactly true. */
function heroe(v: unknown): HeroeCaza {
  if (!esObjeto(v)) throw new Rechazo("un héroe no es un objeto");
  return {
    id: typeof v.id === "number" ? v.id : NaN,
    pos: typeof v.pos === "number" ? v.pos : NaN,
    pelea: v.pelea === true,
  };
}

function responderDuelo(linea: Objeto): unknown {
  const registro = linea.duelo;
  if (!esObjeto(registro)) throw new Rechazo('"duelo" no es un objeto');
  const palabras = arreglo(linea, "teclas").map(palabra);
  if (palabras.length === 0 || registro.modo !== "lucha") return registro;
  const d = copia(registro) as unknown as DueloCnosos;
  for (const e of palabras) Cnosos.paso(d, e);
  return d;
}

function esFijo(d: unknown): d is DueloCnosos {
  return esObjeto(d) && d.cn === 1;
}

function responderCaceria(pedido: unknown): unknown {
  if (!esObjeto(pedido)) throw new Rechazo('"caceria" no es un objeto');
  const reglas = crearCaceria(pedido.combates === true);
  const t = pedido.tablero as TableroCaza;
  const plano = pedido.plano as PlanoCaza;
  let c: Caza = cazaNueva([], []);
  if ("caza" in pedido) {
    if (!esObjeto(pedido.caza)) throw new Rechazo('"caza" no es un objeto');
    c = copia(pedido.caza) as unknown as Caza;
  }
  const resultados: unknown[] = [];
  for (const op of arreglo(pedido, "operaciones")) {
    if (!esObjeto(op) || typeof op.op !== "string") throw new Rechazo('una operación sin "op"');
    let r: unknown = null;
    switch (op.op) {
      case "crear":
        c = reglas.crear(t, plano, numero(op, "semilla"), op.opciones as never);
        break;
      case "contacto":
        r = reglas.contacto(c, heroe(op.heroe), numeroOpcional(op, "anterior"));
        break;
      case "ronda":
        r = reglas.ronda(c, t, plano, arreglo(op, "activos").map(heroe), numeroOpcional(op, "encendidos")) ?? null;
        break;
      case "resolverDuelo":
        r = reglas.resolverDuelo(c);
        break;
      case "actuar":
        if (op.orden !== "empezar" && op.orden !== "esquivar" && op.orden !== "atacar") throw new Rechazo("orden desconocida");
        r = reglas.actuar(c, op.orden as Orden);
        break;
      case "avanzar":
        reglas.avanzar(c);
        break;
      case "ganar":
        r = reglas.ganar(c);
        break;
      case "continuar":
        r = reglas.continuar(c);
        break;
      case "reanudar": {
        const conTablero = op.conTablero === true;
        reglas.reanudar(c, numero(op, "pos"), conTablero ? t : undefined, conTablero ? plano : undefined);
        break;
      }
      case "escudos":
        r = reglas.escudos(c, numero(op, "id"));
        break;
      case "descontar":
        r = reglas.descontar(c, numero(op, "id"));
        break;
      case "puntoLibre":
        r = reglas.puntoLibre(c, t, plano, numero(op, "a"), puntos(op, "ocupados"));
        break;
      case "moverEscudo":
        r = reglas.moverEscudo(c, t, plano, numero(op, "de"), numero(op, "a"), puntos(op, "ocupados"));
        break;
      case "rayo":
        r = reglas.rayo(c, numero(op, "id"), numero(op, "otrosVivos"));
        break;
      case "buscar": {
        const inicio = numero(op, "inicio");
        if ("paradas" in op) {
          const paradas = arreglo(op, "paradas").map((p) => (typeof p === "number" ? p : -1));
          r = reglas.buscar(t, plano, inicio, paradas);
        } else {
          const { d, ids } = reglas.buscar(t, plano, inicio);
          r = { d: Array.from(d), ids };
        }
        break;
      }
      case "lucha":
        if (esFijo(c.duelo) && c.duelo.modo === "listo") c.duelo.modo = "lucha";
        break;
      case "pasos":
        if (esFijo(c.duelo)) for (const e of arreglo(op, "teclas")) Cnosos.paso(c.duelo, palabra(e));
        break;
      default:
        throw new Rechazo(`operación desconocida: ${op.op}`);
    }
    resultados.push(r);
  }
  return { caza: c, resultados };
}

/** The answer to one line, as plain JSON data. */
export function responder(linea: unknown): unknown {
  try {
    if (!esObjeto(linea)) throw new Rechazo("la línea no es un objeto");
    if ("duelo" in linea) return copia(responderDuelo(linea));
    if ("caceria" in linea) return copia(responderCaceria(linea.caceria));
    throw new Rechazo('la línea no tiene "duelo" ni "caceria"');
  } catch (e) {
    if (e instanceof Rechazo) return { error: e.message };
    throw e;
  }
}
