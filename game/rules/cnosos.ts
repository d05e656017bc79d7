// The fixed-step duel simulation: a pure function of the record and the input.
import { ataques, artes, teclas, tope } from "./cnosos/tablas";
import { nueva } from "./cnosos/registro";
import { paso } from "./cnosos/paso";

export type { DueloCnosos, HeroeCnosos, MinotauroCnosos, EventoCnosos, ModoDuelo, TipoEvento } from "./cnosos/registro";
export type { AccionHeroe, AccionMinotauro, NombreAtaque, NombreArte } from "./cnosos/tablas";

export const Cnosos = Object.freeze({ nueva, paso, ataques, artes, tope, teclas });
