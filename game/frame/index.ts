// Play control and application frame: what the other folders may use.
export { iniciar } from "./juego/iniciar";
export { fotograma } from "./juego/fotograma";
export { pintarFondo } from "./juego/presentar";
export { marco, partida, ponerPartida, hayPartida, escena } from "./juego/estado";
export { restaurar, guardar } from "./almacen/guardado";
export { actualizar } from "./vista/barra";
export { aviso, foco } from "./vista/aviso";
export { restante, prepararCuenta, mostrarCuenta, actualizarCuenta, cambiarLuz, flash, ocultarFlash, contadorFlash, modoRapido } from "./mandos";
export { aventura } from "./caza";
export { deidad } from "./zeus/deidad";
export { panel, abrirGuia as ayuda } from "./paneles/dialogo";
export { confirmar, reiniciar } from "./paneles/reinicio/reinicio";
export { seleccion, elegirTamano, validarMedidas, aplicarTamano, prepararOpciones } from "./paneles/opciones/opciones";
export { tecla, teclasDir, ir, destinoDelMouse } from "./entrada/entrada";
export { presionar, siguiente, mover, posicion, pisar, detener, velocidadNormal, velocidadRapida } from "./entrada/desplazamiento";
export { Control, clavePeleas, peleas } from "./control";
