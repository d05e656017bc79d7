// First-person view: the walk view bridge with the 3D maze behind it, and the
// duel arena.
import { crear } from "./arena/arena";
import { crearPaseo } from "./laberinto3d";
import { prepararPaseo } from "./paseo";

export type { Arena } from "./arena/arena";

export const Ruinas = { crear, crearPaseo };

export const paseo = prepararPaseo();
