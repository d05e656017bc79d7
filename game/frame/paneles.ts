// The panels' operations other modules may call.
export { panel, abrirGuia as ayuda } from "./dialogo";
export { confirmar, reiniciar } from "./reinicio";
export { seleccion, elegirTamano, validarMedidas, aplicarTamano, prepararOpciones, abrirOpciones } from "./opciones";
