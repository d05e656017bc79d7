// The audio output's life: created on the first gesture, awake while effects
// play, asleep 2.4 s after the last one and while the page is hidden, closed
// when the player switches effects off. Everything the page offers comes in
// through `Plataforma`, so the rules run over a simulated clock too.
// The effects a first gesture may play are made ahead, a few steps per idle
// moment from start-up on, so that gesture does not wait for their synthesis.
// Making the output itself can block the page for tens of milliseconds: where
// the platform can put it off, it is made just after the frame that answers
// the gesture, and the effects asked for meanwhile play once it exists.
import { llenar, longitudDe, pasosDeLlenar, type Azar } from "./sintesis";
import { agotar, type Pasos } from "./sintesisAire";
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
  /** runs `accion` in a task of its own once the next frame is drawn; absent: the output is made at once */
  aplazar?(accion: () => void): void;
  oculto(): boolean;
  programar(accion: () => void, ms: number): unknown;
  cancelar(temporizador: unknown): void;
  /** runs `accion` when the page is idle, with the ms left of that idle moment; absent where the platform has no idle callbacks */
  enReposo?(accion: (queda?: () => number) => void): void;
  /** a buffer made without an output, so effects can be made before the first gesture */
  crearBuffer?(largo: number, hz: number): AudioBuffer;
  /** the rate to make effects at before there is an output (the last output's, where known) */
  hzPrevisto?: number;
  /** noise for the synthesis and the pitch of varied effects */
  azar: Azar;
}

export const reposo = 2400;
/** The effects made ahead, in this order: what a first gesture plays, then the longest ones. */
export const anticipados = ["flash", "paso", "boton", "olimpo", "altar", "escudo"];
/** Synthesis steps per idle moment (a step is at most 2048 samples), and more while this much idle time is left, ms. */
export const pasosPorReposo = 3;
export const margenDeReposo = 4;
/** The rate effects are made at ahead when the output's own is not known yet. */
export const hzSupuesto = 48000;
const ganancia = 0.55;
/** Effects kept for an output that is on its way; more in one frame would be noise. */
export const esperanAlContexto = 4;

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
  // an output asked for and not made yet, and the effects that wait for it
  let aplazado = false;
  let enEspera: string[] = [];
  const muestras = new Map<string, AudioBuffer>();
  const enCurso = new Map<string, { buffer: AudioBuffer; pasos: Pasos }>();
  const porHacer = [...anticipados];
  let tallerPedido = false;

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

  function crearContexto(): boolean {
    contexto = plataforma.crearContexto();
    if (!contexto) {
      sinAudio = true;
      return false;
    }
    salida = contexto.createGain();
    salida.gain.value = ganancia;
    salida.connect(contexto.destination);
    return true;
  }

  function crearAplazado(): void {
    aplazado = false;
    const esperan = enEspera;
    enEspera = [];
    // switched off or hidden meanwhile: the next gesture asks again
    if (contexto || sinAudio || !activo || plataforma.oculto()) return;
    try {
      if (!crearContexto()) return;
    } catch {
      return;
    }
    preparar();
    for (const nombre of esperan) emitir(nombre);
  }

  function preparar(): void {
    if (!activo || plataforma.oculto()) return;
    try {
      if (!contexto) {
        if (sinAudio || aplazado) return;
        if (plataforma.aplazar) {
          aplazado = true;
          plataforma.aplazar(crearAplazado);
          return;
        }
        if (!crearContexto()) return;
      }
      pedirTaller();
      const c = contexto;
      if (c && (c.state === "suspended" || c.state === "interrupted")) ignorar(c.resume());
      reiniciarPausa();
    } catch {
      // no sound this time; the game goes on
    }
  }

  function buffer(nombre: string, c: Contexto): AudioBuffer {
    let b = muestras.get(nombre);
    const curso = enCurso.get(nombre);
    if (!b && curso) {
      // the steps left, at once: the same samples as if they had run while idle
      enCurso.delete(nombre);
      agotar(curso.pasos);
      muestras.set(nombre, (b = curso.buffer));
    }
    if (!b) {
      b = c.createBuffer(1, longitudDe(nombre, c.sampleRate), c.sampleRate);
      llenar(b.getChannelData(0), nombre, c.sampleRate, plataforma.azar);
      muestras.set(nombre, b);
    }
    return b;
  }

  function pedirTaller(): void {
    if (tallerPedido || !activo || porHacer.length === 0 || !plataforma.enReposo) return;
    tallerPedido = true;
    plataforma.enReposo(trabajar);
  }

  // Before the output exists the buffers are made at the expected rate; one
  // at another rate than the output's is resampled on play.
  function empezar(nombre: string): { buffer: AudioBuffer; pasos: Pasos } | null {
    const hz = contexto?.sampleRate ?? plataforma.hzPrevisto ?? hzSupuesto;
    const largo = longitudDe(nombre, hz);
    const b = contexto ? contexto.createBuffer(1, largo, hz) : plataforma.crearBuffer?.(largo, hz);
    const pasos = b && pasosDeLlenar(b.getChannelData(0), nombre, hz, plataforma.azar);
    if (!b || !pasos) return null;
    const curso = { buffer: b, pasos };
    enCurso.set(nombre, curso);
    return curso;
  }

  // A few steps, then the next idle moment, until every effect is made: an idle game then idles.
  function trabajar(queda?: () => number): void {
    tallerPedido = false;
    // without loose buffers the work waits for the output (`preparar` asks again)
    if (!activo || (!contexto && !plataforma.crearBuffer)) return;
    for (let k = 0; porHacer.length > 0 && (k < pasosPorReposo || (queda?.() ?? 0) > margenDeReposo); k++) {
      const nombre = porHacer[0]!;
      try {
        const curso = muestras.has(nombre) ? null : (enCurso.get(nombre) ?? empezar(nombre));
        if (curso && !curso.pasos.next().done) continue;
        if (curso) muestras.set(nombre, curso.buffer);
      } catch {
        // made on first play instead
      }
      enCurso.delete(nombre);
      porHacer.shift();
    }
    pedirTaller();
  }

  function emitir(nombre: string): void {
    // dropped, not delayed: an effect before the first gesture stays silent
    if (!activo || plataforma.oculto() || !capasDeSonidos[nombre]) return;
    if (!contexto) {
      if (aplazado && enEspera.length < esperanAlContexto) enEspera.push(nombre);
      return;
    }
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
    enEspera = [];
  }

  pedirTaller();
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
