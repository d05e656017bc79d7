// The document's own content security policy: nothing by default, inline
// style, the one inline script named by its hash (so no injected handler,
// javascript: link or other inline script can run), pictures from data:
// URLs, connections only to the room server, no base address and no form
// submission.
import { createHash } from "node:crypto";

/** The source hash that allows exactly this inline script's text. */
export function hashDeGuion(guion) {
  return `'sha256-${createHash("sha256").update(guion, "utf8").digest("base64")}'`;
}

export function politicaDeSeguridad(sala, guion) {
  const origen = new URL(sala);
  const conexion = `${origen.protocol}//${origen.host}`;
  const reglas = [
    "default-src 'none'",
    "style-src 'unsafe-inline'",
    `script-src ${hashDeGuion(guion)}`,
    "img-src data: blob:",
    `connect-src ${conexion}`,
    "base-uri 'none'",
    "form-action 'none'",
  ];
  return `<meta http-equiv="Content-Security-Policy" content="${reglas.join("; ")}">`;
}
