// Procedural sounds, played by name: the sound switch, the gestures that
// wake the output and the page events that put it to sleep.
import { crearSalida, type Contexto, type Salida } from "./sonidosSalida";

export const claveSonidos = "varnoth.sonidos";
/** The last output's sample rate, so the next visit makes its effects ahead at that rate. */
export const claveFrecuencia = "varnoth.sonidos.hz";

type ConAudio = typeof globalThis & { webkitAudioContext?: typeof AudioContext };

function leerActivo(): boolean {
  try {
    return localStorage.getItem(claveSonidos) !== "no";
  } catch {
    return true;
  }
}

function guardarActivo(activo: boolean): void {
  try {
    localStorage.setItem(claveSonidos, activo ? "si" : "no");
  } catch {
    // the choice holds for this visit only
  }
}

function leerFrecuencia(): number | undefined {
  try {
    const hz = Number(localStorage.getItem(claveFrecuencia));
    return hz >= 8000 && hz <= 384000 ? hz : undefined;
  } catch {
    return undefined;
  }
}

function guardarFrecuencia(hz: number | undefined): void {
  try {
    if (hz && String(hz) !== localStorage.getItem(claveFrecuencia)) localStorage.setItem(claveFrecuencia, String(hz));
  } catch {
    // guessed again next visit
  }
}

function bufferSuelto(largo: number, hz: number): AudioBuffer {
  return new AudioBuffer({ length: largo, sampleRate: hz, numberOfChannels: 1 });
}

function nuevoContexto(): Contexto | null {
  const Clase = globalThis.AudioContext ?? (globalThis as ConAudio).webkitAudioContext;
  const contexto = Clase ? new Clase() : null;
  guardarFrecuencia(contexto?.sampleRate);
  return contexto;
}

// After the frame: a timer set from the frame callback runs once that frame is drawn.
function trasElCuadro(accion: () => void): void {
  requestAnimationFrame(() => setTimeout(accion, 0));
}

// A browser starts its audio system on the first output, and the page waits
// for that (50–85 ms in chromium); asking for the list of devices starts it in
// the background and makes no output. Where the page may not list them the
// request is refused and nothing else happens.
function despertarAudio(): void {
  const dispositivos = typeof navigator === "object" ? navigator.mediaDevices : undefined;
  if (typeof dispositivos?.enumerateDevices !== "function") return;
  const pedir = () => void dispositivos.enumerateDevices().catch(() => {});
  if (typeof requestIdleCallback === "function") requestIdleCallback(pedir, { timeout: 2000 });
  else setTimeout(pedir, 500);
}

let salida: Salida | null = null;

function actual(): Salida {
  salida ??= crearSalida(
    {
      crearContexto: nuevoContexto,
      aplazar: typeof requestAnimationFrame === "function" ? trasElCuadro : undefined,
      oculto: () => document.hidden,
      programar: (accion, ms) => setTimeout(accion, ms),
      cancelar: (t) => clearTimeout(t as ReturnType<typeof setTimeout>),
      enReposo: typeof requestIdleCallback === "function" ? (accion) => void requestIdleCallback((d) => accion(() => d.timeRemaining())) : undefined,
      crearBuffer: typeof AudioBuffer === "function" ? bufferSuelto : undefined,
      hzPrevisto: leerFrecuencia(),
      azar: Math.random,
    },
    leerActivo(),
  );
  return salida;
}

function boton(): HTMLElement | null {
  return document.getElementById("sonido");
}

function mostrar(activo: boolean): void {
  const b = boton();
  if (!b) return;
  b.setAttribute("aria-checked", String(activo));
  b.dataset.pista = activo ? "Silenciar efectos" : "Activar efectos";
  b.querySelector("use")?.setAttribute("href", activo ? "#altavoz" : "#silencio");
}

function gesto(e: Event): void {
  if (e instanceof KeyboardEvent && e.repeat) return;
  const b = boton();
  if (b && e.target instanceof Node && b.contains(e.target)) return;
  actual().preparar();
}

function conmutar(): void {
  const s = actual();
  const activo = !s.activo();
  guardarActivo(activo);
  s.cambiar(activo);
  mostrar(activo);
  document.getElementById("mapa")?.focus({ preventScroll: true });
}

export const sonidos = {
  iniciar(): void {
    const s = actual();
    mostrar(s.activo());
    if (s.activo()) despertarAudio();
    boton()?.addEventListener("click", conmutar);
    // capture on the window runs before any handler of the page
    addEventListener("pointerdown", gesto, true);
    addEventListener("keydown", gesto, true);
    document.addEventListener("visibilitychange", () => {
      if (document.hidden) s.dormir();
    });
    addEventListener("pagehide", () => s.dormir());
  },
  emitir(nombre: string): void {
    actual().emitir(nombre);
  },
};
