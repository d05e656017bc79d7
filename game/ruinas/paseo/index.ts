// The walk view bridge between the game and the 3D maze.
export { prepararPaseo, esperaLiberar, type Paseo } from "./paseo";
export * from "./rumbos";
export { leerMaterialesPOV, clavesPOV, type ClavePOV, type MaterialesPOV } from "./materiales";
