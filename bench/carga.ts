// How busy the machine is, printed beside every figure: the load average,
// and on a virtual machine the share of processor time its host kept for
// others (steal) since the previous reading, which slows a run as much as
// local load does while the load average does not show it.
import { readFileSync } from "node:fs";
import { cpus, loadavg } from "node:os";

let anterior = tiempos();

function tiempos(): { robado: number; total: number } | null {
  try {
    const campos = readFileSync("/proc/stat", "utf8").split("\n")[0].trim().split(/\s+/).slice(1).map(Number);
    // user nice system idle iowait irq softirq steal (guest time is inside user)
    const total = campos.slice(0, 8).reduce((a, b) => a + b, 0);
    return { robado: campos[7] ?? 0, total };
  } catch {
    return null;
  }
}

/** "carga del equipo: 3.2 en 15 núcleos" and, when the host took any, the steal since the last call. */
export function cargaDelEquipo(): string {
  const ahora = tiempos();
  let robado = "";
  // under about a second of the machine's time the share means nothing
  if (ahora && anterior && ahora.total - anterior.total >= 100 * cpus().length) {
    const parte = (100 * (ahora.robado - anterior.robado)) / (ahora.total - anterior.total);
    if (parte >= 0.5) robado = `, ${parte.toFixed(0)} % del procesador tomado por el anfitrión de la máquina virtual`;
    anterior = ahora;
  }
  return `carga del equipo: ${loadavg()[0].toFixed(1)} en ${cpus().length} núcleos${robado}`;
}
