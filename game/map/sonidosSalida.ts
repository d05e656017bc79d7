// The audio output's life: created on the first gesture, awake while effects
// play, asleep 2.4 s after the last one and while the page is hidden, closed
// when the player switches effects off. Everything the page offers comes in
// through `Plataforma`, so the rules run over a simulated clock too.
import { llenar, longitudDe, type Azar } from "./sintesis";
import { capasDeSonidos, velocidadDeReproduccion } from "./sonidosTabla";

/** The parts of an AudioContext this uses. */
export interface Contexto {
  readonly state: string;
  readonly sampleRate: number;
  readonly destination: AudioNode;
  resume(): Promise<void>;
  suspend(): Promise<void>;
  close(): Promise<void>;
  createGain(): GainNode;
  createBuffer(canales: number, largo: number, hz: number): AudioBuffer;
  createBufferSource(): AudioBufferSourceNode;
}

export interface Plataforma {
  /** a new context, or null when the platform has no audio */
  crearContexto(): Contexto | null;
  oculto(): boolean;
  programar(accion: () => void, ms: number): unknown;
  cancelar(temporizador: unknown): void;
  /** runs `accion` when the page is idle; absent where the platform has no idle callbacks */
  enReposo?(accion: () => void): void;
  /** noise for the synthesis and the pitch of varied effects */
  azar: Azar;
}

export const reposo = 2400;
/** The longest effects to make ahead, one per idle moment, so their first play does not stall a frame. */
export const anticipados = ["olimpo", "altar", "escudo"];
const ganancia = 0.55;

export interface Salida {
  activo(): boolean;
  /** the current context, if any (for the page's own checks) */
  contexto(): Contexto | null;
  preparar(): void;
  dormir(): void;
  emitir(nombre: string): void;
  /** switches effects on or off; off closes and forgets the output */
  cambiar(activo: boolean): void;
}

function ignorar(promesa: Promise<void> | undefined): void {
  promesa?.catch(() => {});
}

export function crearSalida(plataforma: Plataforma, activoAlEmpezar: boolean): Salida {
  let activo = activoAlEmpezar;
  let contexto: Contexto | null = null;
  let salida: GainNode | null = null;
  let pausa: unknown = null;
  let sinAudio = false;
  const muestras = new Map<string, AudioBuffer>();

  function dormir(): void {
    try {
      if (contexto?.state === "running") ignorar(contexto.suspend());
    } catch {
      // a refused suspend leaves it running; the next idle timer tries again
    }
  }

  function reiniciarPausa(): void {
    if (pausa !== null) plataforma.cancelar(pausa);
    pausa = plataforma.programar(() => {
      pausa = null;
      dormir();
    }, reposo);
  }

  function preparar(): void {
    if (!activo || plataforma.oculto()) return;
    try {
      if (!contexto) {
        if (sinAudio) return;
        contexto = plataforma.crearContexto();
        if (!contexto) {
          sinAudio = true;
          return;
        }
        salida = contexto.createGain();
        salida.gain.value = ganancia;
        salida.connect(contexto.destination);
        anticipar(contexto);
      }
      if (contexto.state === "suspended" || contexto.state === "interrupted") ignorar(contexto.resume());
      reiniciarPausa();
    } catch {
      // no sound this time; the game goes on
    }
  }

  function buffer(nombre: string, c: Contexto): AudioBuffer {
    let b = muestras.get(nombre);
    if (!b) {
      b = c.createBuffer(1, longitudDe(nombre, c.sampleRate), c.sampleRate);
      llenar(b.getChannelData(0), nombre, c.sampleRate, plataforma.azar);
      muestras.set(nombre, b);
    }
    return b;
  }

  function anticipar(c: Contexto): void {
    for (const nombre of anticipados) {
      plataforma.enReposo?.(() => {
        try {
          if (contexto === c) buffer(nombre, c);
        } catch {
          // made on first play instead
        }
      });
    }
  }

  function emitir(nombre: string): void {
    // dropped, not delayed: an effect before the first gesture stays silent
    if (!activo || plataforma.oculto() || !contexto || !capasDeSonidos[nombre]) return;
    preparar();
    const c = contexto;
    if (!c || !salida) return;
    try {
      const fuente = c.createBufferSource();
      fuente.buffer = buffer(nombre, c);
      fuente.playbackRate.value = velocidadDeReproduccion(nombre, plataforma.azar);
      fuente.connect(salida);
      fuente.start();
    } catch {
      // a failed play is a silent one
    }
  }

  function apagar(): void {
    if (pausa !== null) plataforma.cancelar(pausa);
    pausa = null;
    try {
      salida?.disconnect();
    } catch {
      // already disconnected
    }
    try {
      ignorar(contexto?.close());
    } catch {
      // closing twice is harmless
    }
    contexto = null;
    salida = null;
  }

  return {
    activo: () => activo,
    contexto: () => contexto,
    preparar,
    dormir,
    emitir,
    cambiar(encendido: boolean): void {
      activo = encendido;
      if (!activo) apagar();
      else {
        preparar();
        emitir("boton");
      }
    },
  };
}
