// Which control of each panel takes the keyboard when the panel opens.
import { grupo } from "../../rooms";

function enWindows(): boolean {
  const plataforma = (navigator as Navigator & { userAgentData?: { platform?: string } }).userAgentData?.platform || navigator.platform || "";
  return plataforma.startsWith("Win");
}

/** The panels of the dialog `manual`, by their section ids. */
export const nombresPanel = ["guia", "personalizar", "confirmar", "salas", "descargas", "escribir"] as const;
export type NombrePanel = (typeof nombresPanel)[number];

/** A panel name read from the page (a data attribute), or "" when it names none. */
export function leerPanel(texto: string | undefined): NombrePanel | "" {
  return nombresPanel.find((n) => n === texto) ?? "";
}

/** Id of the panel's primary control. */
export function controlPrincipal(panel: NombrePanel): string {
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
