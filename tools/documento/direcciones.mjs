// The addresses built into the game document: the room server's WebSocket and
// the public page named in invitation links. Every build of the document (the
// real one and the benchmarks' variants) takes them from here, so that the
// page's security policy and its script always name the same room.
export const salaPorDefecto = "wss://localhost:8443/sala-2";
export const paginaPorDefecto = "https://localhost:8443/";

/** The addresses for this build: VARNOTH_SALA and VARNOTH_PAGINA when set, else the defaults. */
export function direccionesDelDocumento(entorno = process.env) {
  return {
    sala: entorno.VARNOTH_SALA || salaPorDefecto,
    pagina: entorno.VARNOTH_PAGINA || paginaPorDefecto,
  };
}

/** The same addresses as esbuild `define` entries for the document's script. */
export function definicionesDelDocumento(entorno = process.env) {
  const { sala, pagina } = direccionesDelDocumento(entorno);
  return { VARNOTH_SALA: JSON.stringify(sala), VARNOTH_PAGINA: JSON.stringify(pagina) };
}
