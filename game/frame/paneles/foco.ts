// Which control of each panel takes the keyboard when the panel opens.
import { grupo } from "../../rooms";

function enWindows(): boolean {
  const plataforma =
    (navigator as Navigator & { userAgentData?: { platform?: string } }).userAgentData?.platform || navigator.platform || "";
  return plataforma.startsWith("Win");
}

/** Id of the panel's primary control. */
export function controlPrincipal(panel: string): string {
  switch (panel) {
    case "guia":
      return "seguí";
    case "personalizar":
      return "listo";
    case "confirmar":
      return "cancelar";
    case "salas":
      return grupo.enSala() ? "jugarSala" : "aliasSala";
    case "descargas":
      return enWindows() ? "paraWindows" : "paraMac";
    case "escribir":
      return "textoOlimpo";
    default:
      return "cerrar";
  }
}
