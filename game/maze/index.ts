// Maze model and game state: pure, no page access.
export { aleatorio, type Azar } from "./azar";
export {
  pasillos,
  trazado,
  mapa,
  planoJugable,
  vanos,
  idDe,
  centro,
  altares,
  salida,
  izquierda,
  derecha,
  arriba,
  abajo,
  crearTrazado,
  type Plano,
  type Vano,
} from "./clasico";
export {
  W,
  H,
  columnaX,
  filasY,
  claridad,
  radio,
  distancia,
  limitar,
  suave,
  medidasValidas,
  dimensiones,
  clasico,
  type Tablero,
  type Direcciones,
  type Pixel,
} from "./geometria";
export { nuevoPlano } from "./generador";
export { crearPuntos, sigueRecto, type Punto, type Puntos } from "./puntos";
export { repartirAltares } from "./altares";
export { tamanos, type Medida } from "./tamanos";
export { ajustarAventura, limitesAventura, temas, personajes, type Opciones, type Limite, type Tema, type Heroe } from "./aventura";
export { Partida, type PartidaGuardada, type RegistroCaza } from "./partida";
export { lamina, type Par, type Rectangulo } from "./lamina";
