// One game: board, plan, hero, what has been seen and lit, and its saved record.
import { ajustarAventura, personajes, temas, type Heroe, type Opciones, type Tema } from "./aventura";
import { repartirAltares } from "./altares";
import type { Plano } from "./clasico";
import { nuevoPlano } from "./generador";
import { dimensiones, type Pixel, type Tablero } from "./geometria";
import { comoDatos, leerDeLista, leerFlashes, leerSemilla, type Datos } from "./lectura";
import { crearPuntos, puntosClasicos, type Puntos } from "./puntos";

/** What this game needs to know of the hunt record; the hunt rules own the rest of it. */
export interface RegistroCaza {
  bestias: number[];
  espadas: number[];
}

export interface PartidaGuardada {
  version: 1;
  opciones: Opciones;
  caza: RegistroCaza | null;
  pos: number;
  luz: boolean;
  potente: boolean;
  filas: number;
  columnas: number;
  semilla: number;
  tema: Tema;
  heroe: Heroe;
  flashes: number;
  huellas: [number, boolean][];
  encendidos: number[];
}

const VERSION = 1;
const FLASHES = 3;

export class Partida<C extends RegistroCaza = RegistroCaza> {
  readonly tablero: Tablero;
  readonly opciones: Opciones;
  readonly semilla: number;
  readonly plano: Plano;
  readonly puntos: Puntos;
  tema: Tema;
  heroe: Heroe;
  flashes = FLASHES;
  pos: number;
  luz = true;
  potente = false;
  encendidos: Set<number>;
  readonly huellas = new Map<number, boolean>();
  readonly vistos = new Set<number>();
  caza: C | null = null;

  // run-time state, set by the frame, the room and the background; never saved by the game itself
  previa = false;
  omnisciente = false;
  vistaHasta?: number;
  llamas: Pixel[] = [];

  constructor(entrada?: unknown) {
    const datos = comoDatos(entrada);
    this.tablero = dimensiones(datos.filas, datos.columnas);
    this.opciones = ajustarAventura(datos.opciones);
    this.semilla = leerSemilla(datos.semilla);
    this.plano = nuevoPlano(this.tablero, this.semilla);
    repartirAltares(this.tablero, this.plano, this.opciones.altares);
    this.puntos = this.tablero.original && this.semilla === 0 ? puntosClasicos : crearPuntos(this.plano, this.tablero);
    this.tema = leerDeLista(datos.tema, temas);
    this.heroe = leerDeLista(datos.heroe, personajes);

    const { salida } = this.tablero;
    this.pos = salida;
    this.encendidos = new Set(this.esAltar(salida) ? [salida] : []);
    for (const p of this.puntos.values()) if (p.inicial) this.vistos.add(p.id);

    if (this.sePuedeRestaurar(datos)) this.restaurar(datos);
    this.caza = this.leerCaza(datos);
    this.alumbrar(salida, false);
  }

  get completa(): boolean {
    return this.encendidos.size === this.tablero.altares.length;
  }

  usarFlash(): boolean {
    if (this.flashes <= 0) return false;
    this.flashes--;
    return true;
  }

  visible(id: number): boolean {
    if (!this.luz || !this.puntos.has(id)) return false;
    return this.previa || this.omnisciente || this.completa || this.vistos.has(id);
  }

  alumbrar(id: number, fuerte: boolean): void {
    const punto = this.puntos.get(id);
    if (!punto) return;
    const antes = this.huellas.get(id);
    if (antes !== undefined && (antes || !fuerte)) return;
    // Map.set keeps an upgraded mark in its first place
    this.huellas.set(id, fuerte);
    for (const visto of punto.circulo[fuerte ? 1 : 0]) this.vistos.add(visto);
  }

  puedeAvanzar(id: number, manual: boolean): boolean {
    const actual = this.puntos.get(this.pos);
    if (!actual || !actual.vecinos.includes(id)) return false;
    return manual || this.visible(id);
  }

  entrar(id: number, manual = false): boolean {
    if (id !== this.pos && !this.puedeAvanzar(id, manual)) return false;
    if (!this.puntos.has(id)) return false;
    this.pos = id;
    if (this.luz) {
      if (id === this.tablero.centro) this.potente = true;
      if (this.esAltar(id)) this.encendidos.add(id);
      this.alumbrar(id, this.potente);
    }
    return true;
  }

  /** Shortest walk over all points, seen or not; it reveals nothing by itself. */
  ruta(desde: number, hasta: number, bordeVisible = false): number[] | null {
    if (!this.visible(desde) || !this.puntos.has(hasta)) return null;
    if (!bordeVisible && !this.visible(hasta)) return null;
    const previo = new Map<number, number>([[desde, desde]]);
    const cola = [desde];
    for (let k = 0; k < cola.length; k++) {
      const actual = cola[k];
      if (actual === hasta) return this.caminoHasta(previo, desde, hasta);
      for (const vecino of this.puntos.get(actual)!.vecinos) {
        if (previo.has(vecino)) continue;
        previo.set(vecino, actual);
        cola.push(vecino);
      }
    }
    return null;
  }

  guardar(): PartidaGuardada {
    return {
      version: VERSION,
      opciones: { ...this.opciones },
      caza: this.caza ?? null,
      pos: this.pos,
      luz: this.luz,
      potente: this.potente,
      filas: this.tablero.filas,
      columnas: this.tablero.columnas,
      semilla: this.semilla,
      tema: this.tema,
      heroe: this.heroe,
      flashes: this.flashes,
      huellas: [...this.huellas],
      encendidos: [...this.encendidos],
    };
  }

  private esAltar(id: number): boolean {
    return this.tablero.altares.includes(id);
  }

  private caminoHasta(previo: Map<number, number>, desde: number, hasta: number): number[] {
    const camino: number[] = [];
    for (let id = hasta; id !== desde; id = previo.get(id)!) camino.push(id);
    return camino.reverse();
  }

  private sePuedeRestaurar(datos: Datos): boolean {
    return datos.version === VERSION && this.puntos.has(datos.pos as number) && Array.isArray(datos.huellas) && Array.isArray(datos.encendidos);
  }

  private restaurar(datos: Datos): void {
    this.flashes = leerFlashes(datos.flashes);
    this.luz = datos.luz !== false;
    this.potente = datos.potente === true;
    this.encendidos = new Set((datos.encendidos as unknown[]).filter((id) => this.esAltar(id as number)) as number[]);
    for (const huella of datos.huellas as unknown[]) {
      if (!Array.isArray(huella) || !this.puntos.has(huella[0])) continue;
      this.alumbrar(huella[0], huella[1] === true && this.potente);
    }
    const pos = datos.pos as number;
    // a position saved in the dark does not reveal its corridor on return
    if (this.luz && !this.visible(pos)) this.alumbrar(pos, this.potente);
    this.pos = pos;
  }

  private leerCaza(datos: Datos): C | null {
    if (datos.version !== VERSION) return null;
    const caza = datos.caza;
    if (typeof caza !== "object" || caza === null || Array.isArray(caza)) return null;
    const { bestias, espadas } = caza as Partial<RegistroCaza>;
    if (!Array.isArray(bestias) || !Array.isArray(espadas)) return null;
    const enElPlano = (id: unknown) => this.puntos.has(id as number);
    return bestias.every(enElPlano) && espadas.every(enElPlano) ? (caza as C) : null;
  }
}
