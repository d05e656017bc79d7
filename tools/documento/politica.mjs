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

/**
 * The document with its inline script replaced by `guion` and its policy
 * naming the new script's hash, so that it may run (tests and benches).
 */
export function conGuion(html, guion) {
  const desde = html.lastIndexOf("<script>");
  const hasta = html.indexOf("</script>", desde);
  if (desde < 0 || hasta < 0) throw new Error("el documento no tiene guion");
  const politica = /script-src 'sha256-[A-Za-z0-9+/=]+'/;
  if (!politica.test(html)) throw new Error("el documento no nombra su guion en la política");
  // the parser reads CR LF and CR as LF; the hash is of what it reads
  const leido = guion.replace(/\r\n?/g, "\n");
  return (html.slice(0, desde) + `<script>${leido}` + html.slice(hasta)).replace(politica, () => `script-src ${hashDeGuion(leido)}`);
}
