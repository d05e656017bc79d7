// The document's own content security policy: nothing by default, inline
// style and script, pictures from data: URLs, connections only to the room
// server, no base address and no form submission.
export function politicaDeSeguridad(sala) {
  const origen = new URL(sala);
  const conexion = `${origen.protocol}//${origen.host}`;
  const reglas = [
    "default-src 'none'",
    "style-src 'unsafe-inline'",
    "script-src 'unsafe-inline'",
    "img-src data: blob:",
    `connect-src ${conexion}`,
    "base-uri 'none'",
    "form-action 'none'",
  ];
  return `<meta http-equiv="Content-Security-Policy" content="${reglas.join("; ")}">`;
}
