import { beforeEach, describe, expect, test, vi } from "vitest";
import { Partida } from "../maze";

vi.mock("./aviso", () => ({ aviso: vi.fn(), foco: vi.fn(), ocultarAviso: vi.fn() }));
vi.mock("./barra", () => ({ actualizar: vi.fn() }));
// the rest of the map module as it is: the hunt and the duel import from it
// too. Sounds and effects are replaced where they live, so that every path to
// them (the rooms reach the map through the frame) meets the same stand-ins.
vi.mock("../map/sonidos", () => ({ sonidos: { emitir: vi.fn() } }));
vi.mock("../map/efectos", () => ({ efectos: { brillo: vi.fn(), esperando: () => false }, usarPartida: vi.fn() }));

const { aviso } = await import("./aviso");
const { sonidos, efectos } = await import("../map");
const { grupo } = await import("../rooms");
const { aventura } = await import("./aventura");
const { marco, partida, ponerPartida } = await import("./estado");
const { detener, duracionPaso, mover, pisar, posicion, presionar, soltarTecla } = await import("./movimiento");

// Classic board: 468 is the start altar, 469 and 470 the corridor east of it
// (470 turns north to 439 and 408); 408 is a T crossing of the corridor
// 407–410, with 439 below it; 410 turns north to 379.
const derecha = 1;
const izquierda = -1;
const arriba = -31;
const abajo = 31;

function empezar(cambios: { pos?: number; rapido?: boolean } = {}): Partida {
  const p = new Partida();
  if (cambios.pos !== undefined) p.pos = cambios.pos;
  ponerPartida(p);
  const m = marco();
  Object.assign(m, { paso: null, celebracion: null, recorrido: [], pendiente: 0, tramo: 0, pausaCruce: 0, jugando: false, giro: 1 });
  m.rapido = cambios.rapido ?? false;
  m.pulsadas.clear();
  vi.clearAllMocks();
  return p;
}

interface Llegada {
  id: number;
  t: number;
}

/** Runs frames of dt seconds and records every change of the hero's point. */
function andar(segundos: number, dt = 0.01, llegadas: Llegada[] = []): Llegada[] {
  const cuadros = Math.round(segundos / dt);
  const inicio = llegadas.length ? llegadas[llegadas.length - 1].t : 0;
  let antes = partida().pos;
  for (let k = 1; k <= cuadros; k++) {
    mover(dt);
    if (partida().pos !== antes) {
      antes = partida().pos;
      llegadas.push({ id: antes, t: inicio + k * dt });
    }
  }
  return llegadas;
}

const ids = (l: Llegada[]) => l.map((x) => x.id);

beforeEach(() => {
  empezar();
});

describe("step timing", () => {
  test.each([
    // [from, to, scale, fast, first person, seconds]
    ["a horizontal step of 49 pixels", 468, 469, 1, false, false, 49 / 222],
    ["a vertical step of 41 pixels", 468, 499, 1, false, false, 41 / 222],
    ["a fast step", 468, 469, 1, true, false, 49 / 510],
    ["a step in the first-person view", 468, 469, 1, false, true, (49 * 2.38) / 222],
    ["a fast step in the first-person view", 468, 469, 1, true, true, (49 * 2.38) / 510],
    ["a step on a board drawn at half scale", 468, 469, 0.5, false, false, 49 / 111],
  ])("%s", (_nombre, desde, hasta, s, veloz, primera, segundos) => {
    const puntos = partida().puntos;
    expect(duracionPaso(puntos.get(desde)!, puntos.get(hasta)!, s, veloz, primera)).toBeCloseTo(segundos, 9);
  });

  test("a 49-pixel step at 222 pixels per second arrives on the first frame past 0.2207 s", () => {
    presionar("ArrowRight", derecha);
    soltarTecla("ArrowRight");
    andar(0.22);
    expect(partida().pos).toBe(468);
    andar(0.01);
    expect(partida().pos).toBe(469);
  });

  test("the time left over on arrival goes to the next step", () => {
    // at 0.03 s a frame each step alone needs 8 frames; carried over, two need 15
    presionar("ArrowRight", derecha);
    const llegadas = andar(0.6, 0.03);
    expect(llegadas).toHaveLength(2);
    expect(llegadas[0].t).toBeCloseTo(0.24, 9);
    expect(llegadas[1].t).toBeCloseTo(0.45, 9);
  });

  test("the hero is drawn along the step, facing where it goes", () => {
    presionar("ArrowLeft", izquierda);
    andar(0.11);
    const { x, y } = posicion();
    const desde = partida().puntos.get(468)!;
    // 0.11 s of a 49/222 s step west
    expect(x).toBeCloseTo(desde.x - 0.11 * 222, 6);
    expect(y).toBe(desde.y);
    expect(marco().giro).toBe(-1);
  });
});

describe("keys", () => {
  test("a tap walks one point and stops", () => {
    presionar("ArrowRight", derecha);
    soltarTecla("ArrowRight");
    expect(ids(andar(2))).toEqual([469]);
    expect(marco().jugando).toBe(true);
  });

  test("a held key walks until the corridor turns", () => {
    presionar("ArrowRight", derecha);
    expect(ids(andar(2))).toEqual([469, 470]);
  });

  test("a key towards a wall does nothing", () => {
    empezar({ pos: 470 });
    presionar("ArrowRight", derecha);
    soltarTecla("ArrowRight");
    expect(ids(andar(1))).toEqual([]);
    expect(marco().paso).toBeNull();
  });

  test("the newest held key that is open decides at each point", () => {
    presionar("ArrowRight", derecha);
    andar(0.3); // at 469
    presionar("ArrowUp", arriba); // not open along the corridor: right keeps walking
    expect(ids(andar(2)).slice(0, 4)).toEqual([470, 439, 408, 409]);
  });

  test("keys pressed during the countdown do not move the hero, even after it ends", () => {
    partida().previa = true;
    presionar("ArrowRight", derecha);
    andar(0.5);
    partida().previa = false;
    expect(ids(andar(1))).toEqual([]);
    expect(partida().pos).toBe(468);
  });

  test.each([
    ["the hunt is busy", () => vi.spyOn(aventura, "ocupado").mockReturnValue(true)],
    ["the player may not act", () => vi.spyOn(grupo, "inmovil").mockReturnValue(true)],
    ["the room connection is stalled", () => vi.spyOn(grupo, "detenido").mockReturnValue(true)],
  ])("no step while %s", (_nombre, preparar) => {
    const espia = preparar();
    presionar("ArrowRight", derecha);
    expect(ids(andar(1))).toEqual([]);
    espia.mockRestore();
  });

  test("stopping forgets held keys but lets the step under way finish", () => {
    presionar("ArrowRight", derecha);
    andar(0.05);
    detener();
    expect(ids(andar(2))).toEqual([469]);
  });

  describe("a perpendicular press just after leaving a crossing", () => {
    test("within 40 % of the step the hero goes back and turns there", () => {
      empezar({ pos: 408 });
      presionar("ArrowRight", derecha);
      andar(0.05); // 23 % of the way to 409
      const salida = posicion().x;
      presionar("ArrowDown", abajo);
      soltarTecla("ArrowDown");
      soltarTecla("ArrowRight");
      andar(0.02);
      expect(posicion().x).toBeLessThan(salida); // walking back
      expect(ids(andar(2))).toEqual([439]);
    });

    test("later the hero carries on to the next point", () => {
      empezar({ pos: 408 });
      presionar("ArrowRight", derecha);
      andar(0.1); // 45 %
      presionar("ArrowDown", abajo);
      soltarTecla("ArrowDown");
      soltarTecla("ArrowRight");
      expect(ids(andar(2))).toEqual([409]);
    });
  });
});

describe("fast runs", () => {
  test("one tap runs to the corner", () => {
    empezar({ rapido: true });
    presionar("ArrowRight", derecha);
    soltarTecla("ArrowRight");
    const llegadas = andar(1);
    expect(ids(llegadas)).toEqual([469, 470]);
    expect(llegadas[1].t).toBeCloseTo(0.2, 9); // two steps of 49/510 s
  });

  test("one tap stops at the first crossing", () => {
    empezar({ pos: 407, rapido: true });
    presionar("ArrowRight", derecha);
    soltarTecla("ArrowRight");
    expect(ids(andar(1))).toEqual([408]);
  });

  test("a held key pauses 0.10 s at a crossing and goes on straight", () => {
    empezar({ pos: 407, rapido: true });
    presionar("ArrowRight", derecha);
    const [cruce, despues, esquina] = andar(1);
    expect([cruce.id, despues.id, esquina.id]).toEqual([408, 409, 410]);
    expect(despues.t - cruce.t).toBeCloseTo(0.1 + 49 / 510, 1);
    expect(esquina.t - despues.t).toBeCloseTo(49 / 510, 1);
  });

  test("a perpendicular tap during the run turns at the next crossing", () => {
    empezar({ pos: 407, rapido: true });
    presionar("ArrowRight", derecha);
    presionar("ArrowDown", abajo);
    soltarTecla("ArrowDown");
    // the run turns down at 408 and runs on to the corner at 470
    expect(ids(andar(2))).toEqual([408, 439, 470]);
  });

  test("a perpendicular tap that finds no opening is forgotten", () => {
    empezar({ pos: 407, rapido: true });
    presionar("ArrowRight", derecha);
    presionar("ArrowUp", arriba);
    soltarTecla("ArrowUp");
    expect(ids(andar(2))).toEqual([408, 409, 410]);
  });

  test("a perpendicular key still held turns at the first point where it opens", () => {
    empezar({ pos: 407, rapido: true });
    presionar("ArrowRight", derecha);
    presionar("ArrowUp", arriba);
    expect(ids(andar(1.2)).slice(0, 4)).toEqual([408, 409, 410, 379]);
  });
});

describe("pointer routes", () => {
  test("a route is walked one automatic step at a time", () => {
    marco().recorrido = partida().ruta(468, 470)!;
    expect(ids(andar(2))).toEqual([469, 470]);
    expect(marco().recorrido).toEqual([]);
  });

  test("an automatic step onto unseen ground ends the route; a key may go there", () => {
    const p = partida();
    p.vistos.clear();
    p.vistos.add(468);
    marco().recorrido = [469, 470];
    expect(ids(andar(1))).toEqual([]);
    expect(marco().recorrido).toEqual([]);
    presionar("ArrowRight", derecha);
    soltarTecla("ArrowRight");
    expect(ids(andar(1))).toEqual([469]);
  });

  test("a route that is no longer a path ends where it breaks", () => {
    marco().recorrido = [469, 471];
    expect(ids(andar(2))).toEqual([469]);
    expect(marco().recorrido).toEqual([]);
  });

  test("a direction press cancels the route", () => {
    marco().recorrido = [469, 470];
    presionar("ArrowLeft", izquierda);
    soltarTecla("ArrowLeft");
    expect(ids(andar(2))).toEqual([467]);
  });
});

describe("arrival", () => {
  test("a step is reported to the room and sounds; a fast one with its own code", () => {
    const accion = vi.spyOn(grupo, "accion");
    const contacto = vi.spyOn(aventura, "contacto");
    pisar(469, true);
    expect(accion).toHaveBeenLastCalledWith(0);
    expect(sonidos.emitir).toHaveBeenCalledWith("paso");
    expect(contacto).toHaveBeenLastCalledWith(true, 468);
    pisar(470, true, true);
    expect(accion).toHaveBeenLastCalledWith(4);
    accion.mockClear();
    pisar(470);
    expect(accion).not.toHaveBeenCalled(); // re-entering is no move
    expect(contacto).toHaveBeenLastCalledWith(false, 470);
  });

  test("a refused step changes nothing", () => {
    const contacto = vi.spyOn(aventura, "contacto");
    pisar(470, true); // not a neighbour of 468
    expect(partida().pos).toBe(468);
    expect(contacto).not.toHaveBeenCalled();
    expect(sonidos.emitir).not.toHaveBeenCalled();
  });

  test("the centre with the lantern on: crystal, message and celebration", () => {
    const p = empezar({ pos: 293 });
    pisar(294, true);
    expect(p.potente).toBe(true);
    expect(sonidos.emitir).toHaveBeenCalledWith("cristal");
    expect(aviso).toHaveBeenCalledWith("El cristal del Olimpo amplió el alcance de tu linterna.", 3100);
    expect(marco().celebracion).toMatchObject({ id: 294, x: p.puntos.get(294)!.x, vida: 0 });
  });

  test("an altar lit: glow, sound and the count", () => {
    empezar({ pos: 97 });
    pisar(96, true);
    expect(efectos.brillo).toHaveBeenCalledWith("altar");
    expect(sonidos.emitir).toHaveBeenCalledWith("altar");
    expect(aviso).toHaveBeenCalledWith("Altar conquistado · 2 de 4");
    expect(marco().celebracion).toBeNull();
  });

  test("the last altar readies Olympus", () => {
    const p = empezar({ pos: 493 });
    p.encendidos.add(96);
    p.encendidos.add(120);
    pisar(492, true);
    expect(sonidos.emitir).toHaveBeenCalledWith("olimpo");
    expect(aviso).toHaveBeenCalledWith("¡El Olimpo está listo! Volvé al centro para ganar.", 3900);
  });

  test.each([
    ["an altar", 97, 96, "Encendé la linterna para conquistar el altar."],
    ["the centre", 293, 294, "Encendé la linterna para descubrir el Olimpo."],
  ])("%s with the lantern off is not taken", (_nombre, desde, hasta, texto) => {
    const p = empezar({ pos: desde });
    p.luz = false;
    pisar(hasta, true);
    expect(p.pos).toBe(hasta);
    expect(aviso).toHaveBeenCalledWith(texto);
    expect(p.encendidos.has(96)).toBe(false);
    expect(p.potente).toBe(false);
    expect(sonidos.emitir).not.toHaveBeenCalledWith("altar");
  });
});
