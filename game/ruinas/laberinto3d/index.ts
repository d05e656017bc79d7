// The 3D maze of the first-person view.
export { crearPaseo, type MotorPaseo } from "./motor";
export { levantarObra, obraVacia, LADO, type Obra, type Colocacion, type Fuego, type Llama } from "./obra";
export { luzDelTema, campoVisual, proporcionPixeles, ajustarResolucion, resolucionInicial } from "./medidas";
export type { SalaFiguras, Ranura } from "./figuras";
