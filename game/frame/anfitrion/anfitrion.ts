// Which host the document runs in, and the reduced-motion preference.
// Both are read once, at load, and never again.

/** The desktop host's script bridge. */
export interface Escritorio {
  invoke(comando: string, argumentos?: Record<string, unknown>): Promise<unknown>;
}

/** The macOS host's script message handler. */
export interface ManejadorMac {
  postMessage(mensaje: string): void;
}

type ConAnfitrion = typeof globalThis & {
  escritorio?: Escritorio;
  webkit?: { messageHandlers?: { quelmar?: ManejadorMac } };
};

const global = globalThis as ConAnfitrion;

export const escritorio: Escritorio | null = global.escritorio && typeof global.escritorio.invoke === "function" ? global.escritorio : null;

export const mac: ManejadorMac | null = global.webkit?.messageHandlers?.quelmar ?? null;

/** Neither host: a plain browser. */
export const navegadorSolo = !escritorio && !mac;

export const movimientoReducido: boolean = typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches;

/** Served over the web protocol (plain or secure), where downloads are offered. */
export function servidoPorLaWeb(): boolean {
  return location.protocol === "http:" || location.protocol === "https:";
}
