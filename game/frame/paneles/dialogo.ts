// The panel dialog `manual`: one panel at a time, closing back to the map.
import { foco } from "../vista/aviso";
import { elemento } from "../vista/elementos";
import { marcha } from "../juego/estado";
import { detener } from "../entrada/desplazamiento";
import { controlPrincipal, type NombrePanel } from "./foco";

function dialogo(): HTMLDialogElement {
  return elemento<HTMLDialogElement>("manual");
}

// What must stop before any panel shows or the dialog closes (Zeus's drag);
// handed in by the frame's wiring, since Zeus's controls close panels too.
const antesDelPanel: Array<() => void> = [];
export function alCambiarPanel(accion: () => void): void {
  antesDelPanel.push(accion);
}

/** Shows one panel (opening the dialog) or, with an empty name, closes the dialog. */
export function panel(nombre: NombrePanel | ""): void {
  detener();
  for (const accion of antesDelPanel) accion();
  document.getElementById("juego")?.classList.remove("oculto");
  const d = dialogo();
  if (!nombre) {
    // closing hands focus back to the opener; the map is where keys belong
    if (d.open) d.close();
    foco();
    return;
  }
  // a step under way is dropped, not frozen: closing resumes where the hero
  // stands, and a route takes up the dropped step again
  const m = marcha();
  if (m.paso && !m.paso.manual) m.recorrido = [m.paso.fin.id, ...m.recorrido];
  m.paso = null;
  for (const seccion of d.querySelectorAll<HTMLElement>(":scope > section.panel")) {
    seccion.hidden = seccion.id !== nombre;
  }
  d.dataset.panel = nombre;
  const titulo = document.getElementById(nombre)?.querySelector("h1");
  if (titulo?.id) d.setAttribute("aria-labelledby", titulo.id);
  if (!d.open) d.showModal();
  document.getElementById(controlPrincipal(nombre))?.focus({ preventScroll: true });
  d.scrollTop = 0;
}

export function abrirGuia(): void {
  panel("guia");
}

/** Close button, "Seguir", a press on the backdrop; every close returns focus to the map. */
export function prepararDialogo(): void {
  const d = dialogo();
  elemento("cerrar").addEventListener("click", () => panel(""));
  elemento("seguí").addEventListener("click", () => panel(""));
  elemento("como").addEventListener("click", abrirGuia);
  d.addEventListener("close", () => foco());
  d.addEventListener("click", (e) => {
    if (e.target !== d) return;
    const caja = d.getBoundingClientRect();
    const fuera = e.clientX < caja.left || e.clientX > caja.right || e.clientY < caja.top || e.clientY > caja.bottom;
    if (fuera) panel("");
  });
}
