// The duel controller.
export { Control, clavePeleas, peleas, type CazaDelDuelo } from "./control";
