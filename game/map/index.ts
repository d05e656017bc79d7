// Map presentation: the scene, fog and light, the hero sprites, the temple
// and the backgrounds, the local effects and the sounds.
export { Escena, type Celebracion } from "./escena";
export { lienzo, halo, chispa } from "./luz";
export { generarNiebla } from "./niebla";
export { crearNube, luzDeAltar } from "./nube";
export { colores } from "./piezas";
export { figura } from "./figura";
export { bordePunteado } from "./perfil";
export { viajero, escalaViajero, centroViajeroY, type Posicion } from "./heroe";
export { circuloInicial } from "./circulo";
export { zonasDelCuadro, zonaDelHeroe, type Zona } from "./zonasVivas";
export { dibujosDeCaza, conectarCaza, type DibujosDeCaza, type FuenteDeCaza } from "./caza";
export { conectarEquipo, type EquipoEnMapa } from "./equipo";
export { escudo, insignia } from "./caceria/escudo";
export { tocarEscudo, type SueloDeCaza } from "./caceria/tocar";
export type { EscenaDeCaza } from "./caceria/piezas";
export { piezasOlimpo, maqueta, erigir, altarApagado, plaza, anillos } from "./templo";
export { efectos, usarPartida } from "./efectos";
export { sonidos } from "./sonidos";
export { fondoPartida, fondoVariable, pasosDeFondo, dibujarPlano } from "./fondo";
export { murosDelPlano } from "./planoMuros";
export { prepararPlano } from "./plano";
export { TrabajoEnReposo } from "./escenaReposo";
