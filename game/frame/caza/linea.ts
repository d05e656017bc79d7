// Writes the alert line when what it must show changed.
import { grupo } from "../../rooms";
import { elemento } from "../vista/elementos";
import { hayPartida, partida } from "../juego/estado";
import { lineaDeAlerta } from "./alerta";
import { aventuraEstado } from "./estado";
import { caza, reglas } from "./registro";
import { idPropio } from "./vecinos";

export function refrescarAlerta(ahora = performance.now()): void {
  const a = aventuraEstado();
  const c = caza();
  const hay = hayPartida() && c !== null;
  const linea = hay
    ? lineaDeAlerta({
        cerca: c.cerca === true,
        escudos: reglas.escudos(c, idPropio()),
        enSuelo: Array.isArray(c.espadas) ? c.espadas.length : 0,
        bestias: Array.isArray(c.bestias) ? c.bestias.length : 0,
        ocupado: c.fase !== "laberinto" || a.practica !== null,
        inmovil: grupo.inmovil(),
        luz: partida().luz,
        ganada: c.ganada === true,
        ahora,
        plazo: a.plazo,
      })
    : { visible: false, texto: "", peligro: false };
  const antes = a.alerta;
  if (antes && antes.visible === linea.visible && antes.texto === linea.texto && antes.peligro === linea.peligro) return;
  a.alerta = linea;
  const nodo = elemento("alertaBestia");
  if (nodo.textContent !== linea.texto) nodo.textContent = linea.texto;
  nodo.hidden = !linea.visible;
  nodo.classList.toggle("peligro", linea.peligro);
}
