// The commands that shape what the player sees: countdown, lantern, flash, fast movement.
export { restante, prepararCuenta, mostrarCuenta, actualizarCuenta, duracionVista } from "./cuenta";
export { cambiarLuz } from "./linterna";
export { flash, ocultarFlash, contadorFlash, usosFlash, duracionFlash } from "./flash";
export { modoRapido, claveRapido } from "./rapido";
