// The output's sleep and wake rules over a simulated clock and a stand-in
// audio context that records what was asked of it.
import { describe, expect, test } from "vitest";
import { aleatorio } from "../maze";
import { longitudDe, sintetizar } from "./sintesis";
import { anticipados, crearSalida, esperanAlContexto, margenDeReposo, pasosPorReposo, reposo, type Contexto, type Plataforma } from "./sonidosSalida";

interface Fuente {
  buffer: { length: number } | null;
  velocidad: number;
  destino: unknown;
  iniciada: boolean;
}

class ContextoFalso {
  state = "running";
  readonly sampleRate = 8000;
  readonly destination = { nombre: "altavoces" };
  pedidos: string[] = [];
  buffers = 0;
  fuentes: Fuente[] = [];
  salida: { gain: { value: number }; destino: unknown; conectada: boolean } | null = null;
  fallar = false;

  private pedir(que: string, estado: string): Promise<void> {
    this.pedidos.push(que);
    if (this.fallar) return Promise.reject(new Error("rechazado"));
    this.state = estado;
    return Promise.resolve();
  }
  resume = () => this.pedir("resume", "running");
  suspend = () => this.pedir("suspend", "suspended");
  close = () => this.pedir("close", "closed");
  createGain = () => {
    const salida = {
      gain: { value: 1 },
      destino: null as unknown,
      conectada: false,
      connect(d: unknown) {
        this.destino = d;
        this.conectada = true;
      },
      disconnect() {
        this.conectada = false;
      },
    };
    this.salida = salida;
    return salida as unknown as GainNode;
  };
  createBuffer = (_canales: number, largo: number) => {
    this.buffers++;
    const datos = new Float32Array(largo);
    return { length: largo, getChannelData: () => datos } as unknown as AudioBuffer;
  };
  createBufferSource = () => {
    const fuente: Fuente = { buffer: null, velocidad: 1, destino: null, iniciada: false };
    this.fuentes.push(fuente);
    return {
      set buffer(b: { length: number }) {
        fuente.buffer = b;
      },
      playbackRate: {
        set value(v: number) {
          fuente.velocidad = v;
        },
      },
      connect: (d: unknown) => (fuente.destino = d),
      start: () => (fuente.iniciada = true),
    } as unknown as AudioBufferSourceNode;
  };
}

/** A clock that only moves when the test moves it. */
/** A buffer made with no output, as `new AudioBuffer` makes one. */
function bufferSuelto(largo: number, hz: number): AudioBuffer {
  const datos = new Float32Array(largo);
  return { length: largo, sampleRate: hz, getChannelData: () => datos } as unknown as AudioBuffer;
}

function escenario(opciones: { activo?: boolean; sinAudio?: boolean; reposo?: boolean; sueltos?: boolean; aplazar?: boolean } = {}) {
  let ahora = 0;
  let siguiente = 1;
  const pendientes = new Map<number, { cuando: number; accion: () => void }>();
  const contextos: ContextoFalso[] = [];
  let creados = 0;
  const estado = { oculto: false };
  const plataforma: Plataforma = {
    crearContexto: () => {
      creados++;
      if (opciones.sinAudio) return null;
      const c = new ContextoFalso();
      contextos.push(c);
      return c as unknown as Contexto;
    },
    oculto: () => estado.oculto,
    programar: (accion, ms) => {
      pendientes.set(siguiente, { cuando: ahora + ms, accion });
      return siguiente++;
    },
    cancelar: (t) => pendientes.delete(t as number),
    azar: aleatorio(11),
  };
  const enReposo: ((queda?: () => number) => void)[] = [];
  // the tasks put off until after the next frame
  const aplazadas: (() => void)[] = [];
  if (opciones.aplazar) plataforma.aplazar = (accion) => aplazadas.push(accion);
  const trasElCuadro = () => aplazadas.splice(0).forEach((a) => a());
  if (opciones.reposo) plataforma.enReposo = (accion) => enReposo.push(accion);
  const sueltos: AudioBuffer[] = [];
  if (opciones.sueltos) {
    plataforma.hzPrevisto = 8000;
    plataforma.crearBuffer = (largo, hz) => {
      const b = bufferSuelto(largo, hz);
      sueltos.push(b);
      return b;
    };
  }
  const avanzar = (ms: number) => {
    const fin = ahora + ms;
    for (;;) {
      const proximo = [...pendientes.entries()].filter(([, p]) => p.cuando <= fin).sort((a, b) => a[1].cuando - b[1].cuando)[0];
      if (!proximo) break;
      pendientes.delete(proximo[0]);
      ahora = proximo[1].cuando;
      proximo[1].accion();
    }
    ahora = fin;
  };
  const salida = crearSalida(plataforma, opciones.activo ?? true);
  return { salida, contextos, estado, avanzar, pendientes, enReposo, sueltos, aplazadas, trasElCuadro, intentos: () => creados };
}

describe("before the first gesture", () => {
  test("effects are dropped and no output is made; the gesture makes one at gain 0.55", () => {
    const { salida, contextos } = escenario();
    salida.emitir("paso");
    expect(contextos).toHaveLength(0);
    salida.preparar();
    salida.preparar();
    expect(contextos).toHaveLength(1);
    const c = contextos[0]!;
    expect(c.salida?.gain.value).toBe(0.55);
    expect(c.salida?.destino).toBe(c.destination);
    // the effect asked for earlier was not kept for later
    expect(c.fuentes).toHaveLength(0);
    salida.emitir("paso");
    expect(c.fuentes).toHaveLength(1);
    expect(c.fuentes[0]).toMatchObject({ iniciada: true, destino: c.salida });
  });

  test("switched off at start: gestures make nothing until the player switches on", () => {
    const { salida, contextos } = escenario({ activo: false });
    salida.preparar();
    salida.emitir("paso");
    expect(contextos).toHaveLength(0);
    salida.cambiar(true);
    expect(contextos).toHaveLength(1);
    expect(contextos[0]!.fuentes.map((f) => f.buffer?.length)).toEqual([Math.ceil(8000 * 0.07)]);
  });

  test("a platform without audio stays silent and is not asked again", () => {
    const { salida, intentos } = escenario({ sinAudio: true });
    expect(() => {
      salida.preparar();
      salida.preparar();
      salida.emitir("trueno");
    }).not.toThrow();
    expect(intentos()).toBe(1);
    expect(salida.contexto()).toBeNull();
  });
});

describe("an output made after the frame that answers the gesture", () => {
  const nombres = (c: ContextoFalso) => c.fuentes.map((f) => f.buffer?.length);
  const largo = (nombre: string) => longitudDe(nombre, 8000);

  test("the gesture asks once; the effects asked for meanwhile play, in order, once it exists", () => {
    const { salida, contextos, aplazadas, trasElCuadro, avanzar } = escenario({ aplazar: true });
    salida.preparar();
    salida.emitir("flash");
    salida.preparar();
    salida.emitir("paso");
    expect(contextos).toHaveLength(0);
    expect(aplazadas).toHaveLength(1);
    trasElCuadro();
    expect(contextos).toHaveLength(1);
    const c = contextos[0]!;
    expect(c.salida?.gain.value).toBe(0.55);
    expect(nombres(c)).toEqual([largo("flash"), largo("paso")]);
    expect(c.fuentes.every((f) => f.iniciada && f.destino === c.salida)).toBe(true);
    // what came after plays at once, and the output still sleeps when idle
    salida.emitir("paso");
    expect(c.fuentes).toHaveLength(3);
    avanzar(reposo);
    expect(c.pedidos).toEqual(["suspend"]);
  });

  test("only the first few effects wait; effects before any gesture still do not", () => {
    const { salida, contextos, trasElCuadro } = escenario({ aplazar: true });
    salida.emitir("olimpo");
    salida.preparar();
    for (let k = 0; k < esperanAlContexto + 3; k++) salida.emitir("paso");
    trasElCuadro();
    expect(nombres(contextos[0]!)).toEqual(Array(esperanAlContexto).fill(largo("paso")));
  });

  test.each([
    { caso: "switched off", cambio: (e: ReturnType<typeof escenario>) => e.salida.cambiar(false) },
    { caso: "hidden", cambio: (e: ReturnType<typeof escenario>) => (e.estado.oculto = true) },
  ])("$caso before it is made: nothing is made or played, and the next gesture asks again", ({ cambio }) => {
    const e = escenario({ aplazar: true });
    e.salida.preparar();
    e.salida.emitir("flash");
    cambio(e);
    e.trasElCuadro();
    expect(e.contextos).toHaveLength(0);
    e.estado.oculto = false;
    e.salida.cambiar(true);
    e.salida.preparar();
    e.trasElCuadro();
    expect(e.contextos).toHaveLength(1);
    // the flash from before was dropped; switching on plays the button
    expect(nombres(e.contextos[0]!)).toEqual([largo("boton")]);
  });
});

describe("sleep and wake", () => {
  test("asleep 2.4 s after the last gesture or effect, awake again on the next effect", () => {
    const { salida, contextos, avanzar } = escenario();
    salida.preparar();
    const c = contextos[0]!;
    avanzar(1000);
    salida.emitir("abrir");
    avanzar(reposo - 1);
    expect(c.state).toBe("running");
    avanzar(1);
    expect(c.state).toBe("suspended");
    expect(c.pedidos).toEqual(["suspend"]);
    avanzar(10_000);
    expect(c.pedidos).toEqual(["suspend"]);
    salida.emitir("cerrar");
    expect(c.state).toBe("running");
    expect(c.fuentes).toHaveLength(2);
    avanzar(reposo);
    expect(c.pedidos).toEqual(["suspend", "resume", "suspend"]);
  });

  test("hidden: put to sleep, effects and gestures do nothing until visible again", () => {
    const { salida, contextos, estado, avanzar } = escenario();
    salida.preparar();
    const c = contextos[0]!;
    estado.oculto = true;
    salida.dormir();
    expect(c.state).toBe("suspended");
    salida.preparar();
    salida.emitir("paso");
    expect(c.state).toBe("suspended");
    expect(c.fuentes).toHaveLength(0);
    estado.oculto = false;
    avanzar(5000);
    salida.emitir("paso");
    expect(c.state).toBe("running");
    expect(c.fuentes).toHaveLength(1);
  });

  test("an interrupted context is resumed like a suspended one", () => {
    const { salida, contextos } = escenario();
    salida.preparar();
    const c = contextos[0]!;
    c.state = "interrupted";
    salida.emitir("paso");
    expect(c.pedidos).toEqual(["resume"]);
  });

  test("refused resume and suspend are ignored", async () => {
    const { salida, contextos, avanzar } = escenario();
    salida.preparar();
    const c = contextos[0]!;
    c.fallar = true;
    avanzar(reposo);
    c.state = "suspended";
    expect(() => salida.emitir("golpe")).not.toThrow();
    await Promise.resolve();
    expect(c.pedidos).toEqual(["suspend", "resume"]);
    expect(c.fuentes).toHaveLength(1);
  });
});

describe("the switch", () => {
  test("off closes and forgets the output at once; on makes a new one and plays the button", () => {
    const { salida, contextos, avanzar, pendientes } = escenario();
    salida.preparar();
    salida.emitir("olimpo");
    const viejo = contextos[0]!;
    salida.cambiar(false);
    expect(viejo.salida?.conectada).toBe(false);
    expect(viejo.pedidos).toContain("close");
    expect(pendientes.size).toBe(0);
    expect(salida.contexto()).toBeNull();
    salida.preparar();
    salida.emitir("olimpo");
    avanzar(reposo);
    expect(contextos).toHaveLength(1);
    expect(viejo.pedidos).toEqual(["close"]);
    salida.cambiar(true);
    expect(contextos).toHaveLength(2);
    expect(contextos[1]!.fuentes).toHaveLength(1);
  });

  test("each effect is made once and kept across switching off and on", () => {
    const { salida, contextos } = escenario();
    salida.preparar();
    for (const n of ["paso", "paso", "olimpo", "paso", "olimpo"]) salida.emitir(n);
    expect(contextos[0]!.buffers).toBe(2);
    salida.cambiar(false);
    salida.cambiar(true);
    salida.emitir("olimpo");
    salida.emitir("paso");
    // only the button is new
    expect(contextos[1]!.buffers).toBe(1);
    const [boton, olimpo, paso] = contextos[1]!.fuentes;
    expect(olimpo!.buffer).toBe(contextos[0]!.fuentes[2]!.buffer);
    expect(boton!.velocidad).toBe(1);
    expect(olimpo!.velocidad).toBe(1);
    expect(paso!.velocidad).toBeGreaterThanOrEqual(0.86);
    expect(paso!.velocidad).toBeLessThanOrEqual(1.13);
  });

  test("the effects are made ahead after start-up, a few steps per idle moment, and then the work stops", () => {
    const { salida, contextos, enReposo, sueltos } = escenario({ reposo: true, sueltos: true });
    // no gesture yet: no output, but the first effect is under way
    expect(enReposo).toHaveLength(1);
    let momentos = 0;
    while (enReposo.length > 0) {
      expect(enReposo).toHaveLength(1);
      enReposo.shift()!();
      momentos++;
    }
    expect(contextos).toHaveLength(0);
    expect(sueltos.map((b) => b.length)).toEqual([0.724, 0.123, 0.07, 2.05, 1.28, 0.7].map((d) => Math.ceil(8000 * d - 1e-7)));
    // each moment did a bounded share: far more moments than effects
    expect(momentos).toBeGreaterThan(anticipados.length * 2);
    expect(pasosPorReposo).toBeLessThanOrEqual(4);
    // the first gesture plays the flash made ahead and synthesises nothing
    salida.preparar();
    for (const n of anticipados) salida.emitir(n);
    const c = contextos[0]!;
    expect(c.buffers).toBe(0);
    expect(c.fuentes.map((f) => f.buffer)).toEqual(sueltos);
    expect(c.fuentes.every((f) => f.iniciada && f.destino === c.salida)).toBe(true);
    expect(enReposo).toHaveLength(0);
  });

  test("a long idle moment does more steps, and stops before the time left runs out", () => {
    const { enReposo, sueltos } = escenario({ reposo: true, sueltos: true });
    let resto = 10;
    // each look at the clock costs 1 ms here, as a step would
    enReposo.shift()!(() => resto--);
    // it stopped at the first look that found only the margin left
    expect(resto).toBe(margenDeReposo - 1);
    const corto = escenario({ reposo: true, sueltos: true });
    corto.enReposo.shift()!(() => 0);
    // the longer moment went further into the first effect
    expect(sueltos[0]!.getChannelData(0)).not.toEqual(corto.sueltos[0]!.getChannelData(0));
  });

  test("where no buffer can be made before the output, the work waits for the first gesture", () => {
    const { salida, contextos, enReposo } = escenario({ reposo: true });
    enReposo.splice(0).forEach((accion) => accion());
    salida.preparar();
    const c = contextos[0]!;
    expect(c.buffers).toBe(0);
    while (enReposo.length > 0) enReposo.shift()!();
    expect(c.buffers).toBe(anticipados.length);
    for (const n of anticipados) salida.emitir(n);
    expect(c.buffers).toBe(anticipados.length);
  });

  test("an effect sounds the same made ahead, half made, or made on its first play", () => {
    const referencia = sintetizar("flash", 8000, aleatorio(11))!;
    const tomas: Record<string, (e: ReturnType<typeof escenario>) => void> = {
      "made ahead": (e) => e.enReposo.splice(0).forEach((accion) => accion()),
      "half made": (e) => e.enReposo.shift()!(),
      "on its first play": () => {},
    };
    for (const [nombre, antes] of Object.entries(tomas)) {
      const e = escenario({ reposo: true, sueltos: true });
      antes(e);
      e.salida.preparar();
      e.salida.emitir("flash");
      const fuente = e.contextos[0]!.fuentes[0]!;
      expect(fuente.iniciada, nombre).toBe(true);
      expect((fuente.buffer as AudioBuffer).getChannelData(0), nombre).toEqual(referencia);
    }
    // with no idle callbacks at all, made on first play at the output's rate
    const sinReposo = escenario();
    sinReposo.salida.preparar();
    sinReposo.salida.emitir("flash");
    expect((sinReposo.contextos[0]!.fuentes[0]!.buffer as AudioBuffer).getChannelData(0)).toEqual(referencia);
  });

  test("an idle moment after the switch went off makes nothing", () => {
    const { salida, contextos, enReposo } = escenario({ reposo: true });
    salida.preparar();
    salida.cambiar(false);
    enReposo.splice(0).forEach((accion) => accion());
    expect(contextos[0]!.buffers).toBe(0);
  });

  test("an unknown effect name plays nothing", () => {
    const { salida, contextos } = escenario();
    salida.preparar();
    salida.emitir("campana");
    expect(contextos[0]!.fuentes).toHaveLength(0);
    expect(contextos[0]!.buffers).toBe(0);
  });
});
