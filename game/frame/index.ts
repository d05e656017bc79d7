// Play control and application frame.
export { iniciar, restaurar, guardar, pintarFondo, actualizar, aviso, foco, fotograma, panel } from "./marco";
export { restante, prepararCuenta, mostrarCuenta, actualizarCuenta, cambiarLuz, flash, ocultarFlash, contadorFlash, modoRapido } from "./mandos";
export { aventura } from "./aventura";
export { deidad } from "./deidad";
export { marco, partida, ponerPartida, hayPartida, escena } from "./estado";
export { ayuda, confirmar, reiniciar, seleccion, elegirTamano, validarMedidas, aplicarTamano, prepararOpciones } from "./paneles";
export { tecla, teclasDir, ir, destinoDelMouse } from "./entrada";
export { presionar, siguiente, mover, posicion, pisar, detener, velocidadNormal, velocidadRapida } from "./movimiento";
export { Control, clavePeleas, peleas } from "./control";
