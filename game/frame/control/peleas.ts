// The duels switch "Peleas 3D" and the practice button of the options panel.
import { clavePeleas } from "../almacen/claves";
import { escribir, leer } from "../almacen/local";
import { elemento, ponerTexto } from "../vista/elementos";
import { sala } from "./sala";
import { estadoPeleasDe } from "./textos";

/** The duels switch as stored. */
export function peleas(): boolean {
  return leer(clavePeleas) === "si";
}

export function opciones(): void {
  const interruptor = elemento<HTMLInputElement>("peleas");
  ponerTexto(elemento("estadoPeleas"), estadoPeleasDe(sala.incompatible(), interruptor.checked));
  elemento<HTMLButtonElement>("entrenar").disabled = sala.enSala();
}

export function cambiarPeleas(): void {
  const si = elemento<HTMLInputElement>("peleas").checked;
  escribir(clavePeleas, si ? "si" : "no");
  if (sala.conCn()) sala.enviar({ tipo: "preferencia", pelea: si });
  opciones();
}
