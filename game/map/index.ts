// Map presentation. These neutral answers stand until each drawing lands:
// nothing is drawn and the fog is opaque everywhere.
export { Escena } from "./escena";
export { efectos } from "./efectos";
export { sonidos } from "./sonidos";
export { fondoPartida, dibujarPlano } from "./fondo";
