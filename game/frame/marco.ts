// The frame's own operations, in one place for the other modules of the frame.
export { aviso, foco, ocultarAviso, duracionAviso } from "./aviso";
export { abrirGuia, panel } from "./dialogo";
export { actualizar, mapaChico } from "./barra";
export { guardar, restaurar, clave } from "./guardado";
export { pintarFondo } from "./presentar";
export { iniciar, claveCielo } from "./iniciar";
export { fotograma } from "./fotograma";
