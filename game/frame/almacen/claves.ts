// Every key this document keeps on the device, in one place: what is stored
// under each is read and written by its own module.

/** The saved game. */
export const clave = "quelmar.bosque.1";
/** The one unreadable record kept aside; only a later unreadable one replaces it. */
export const claveApartada = "quelmar.apartada.1";
/** The sky of the options panel: "nubes" or "estrellas". */
export const claveCielo = "varnoth.cielo";
/** The fast-movement switch: "si" or "no". */
export const claveRapido = "varnoth.rapido";
/** The duels switch "Peleas 3D": "si" or "no". */
export const clavePeleas = "varnoth.peleas";
