// The download button and panel, offered only by a plain browser that got
// the page over the web.
import { panel } from "../paneles/dialogo";
import { elemento } from "../vista/elementos";

const inicial = "La app guarda tu avance por separado.";

/** A desktop Linux browser, the one that can install the Debian package. */
function enLinux(): boolean {
  const datos = (navigator as Navigator & { userAgentData?: { platform?: string } }).userAgentData?.platform;
  const plataforma = datos || navigator.platform || "";
  return /^linux/i.test(plataforma) && !/android/i.test(navigator.userAgent);
}

export function prepararDescargas(): void {
  const detalle = elemento("detalleDescarga");
  const boton = elemento("descargar");
  boton.hidden = false;
  boton.addEventListener("click", () => {
    detalle.textContent = inicial;
    panel("descargas");
  });
  elemento("paraMac").addEventListener("click", () => {
    detalle.textContent = "Abrí el archivo y arrastrá Varnoth a Aplicaciones.";
  });
  elemento("paraWindows").addEventListener("click", () => {
    detalle.textContent = "Abrí Varnoth-Windows.exe para jugar.";
  });
  const linux = elemento("paraLinux");
  linux.hidden = !enLinux();
  linux.addEventListener("click", () => {
    detalle.textContent = "Instalalo con: sudo apt install ./Varnoth-Linux.deb";
  });
}
