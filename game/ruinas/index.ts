// First-person view: the walk view bridge and the 3D maze behind it.
import { crearPaseo } from "./laberinto3d";
import { prepararPaseo } from "./paseo";

export const Ruinas = { crearPaseo };

export const paseo = prepararPaseo();
