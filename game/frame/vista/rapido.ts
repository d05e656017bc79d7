// The fast-movement setting: R and its switch, kept on this device.
import { claveRapido } from "../almacen/claves";
import { escribir } from "../almacen/local";
import { aviso } from "./aviso";
import { elemento, ponerAtributo } from "./elementos";
import { marcha } from "../juego/estado";
import { detener } from "../entrada/desplazamiento";

export function modoRapido(activo: boolean, notificar = true): void {
  marcha().rapido = activo;
  const boton = elemento("rapido");
  ponerAtributo(boton, "aria-checked", String(activo));
  const pista = (activo ? "Desactivar" : "Activar") + " movimiento rápido (R)";
  if (boton.dataset.pista !== pista) boton.dataset.pista = pista;
  if (!notificar) return;
  detener();
  escribir(claveRapido, activo ? "si" : "no");
  aviso(activo ? "Movimiento rápido · Hasta el próximo cruce o pared" : "Movimiento normal · Un paso por toque", 1650);
}
