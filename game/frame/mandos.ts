// The commands that shape what the player sees: countdown, lantern, flash, fast movement.
export { restante, prepararCuenta, mostrarCuenta, actualizarCuenta, duracionVista } from "./vista/cuenta";
export { cambiarLuz } from "./vista/linterna";
export { flash, ocultarFlash, contadorFlash, usosFlash, duracionFlash } from "./vista/flash";
export { modoRapido, claveRapido } from "./vista/rapido";
