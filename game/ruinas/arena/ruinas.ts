// The module's arena engine.
import { crear } from "./arena";
export type { Arena } from "./arena";

export const Ruinas = { crear };
