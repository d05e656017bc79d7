// The built document with its one inline script swapped for a test's own. The
// policy allows exactly one script, named by its hash, so the swap names the
// new script there too; anything else in the page is left as built.
import { hashDeGuion } from "../../tools/documento/politica.mjs";

export function documentoConGuion(html: string, guion: string): string {
  const inicio = html.lastIndexOf("<script>");
  const fin = html.indexOf("</script>", inicio);
  if (inicio < 0 || fin < 0) throw new Error("el documento no tiene guion");
  const cambiado = html.slice(0, inicio) + `<script>${guion}</script>` + html.slice(fin + "</script>".length);
  const politica = /script-src 'sha256-[A-Za-z0-9+/=]+'/;
  if (!politica.test(cambiado)) throw new Error("el documento no nombra su guion en la política");
  return cambiado.replace(politica, () => `script-src ${hashDeGuion(guion)}`);
}
