// The nine first-person textures, embedded in the markup as a template so the
// page decodes none of them until the 3D view is made.
export const clavesPOV = ["pared", "relieve", "altura", "piso", "losas", "hendidura", "caliza", "grano", "musgo"] as const;
export type ClavePOV = (typeof clavesPOV)[number];
export type MaterialesPOV = Partial<Record<ClavePOV, string>>;

/** Picture sources by key; a key missing from the markup stays missing (its load then fails). */
export function leerMaterialesPOV(): MaterialesPOV {
  const plantilla = globalThis.document?.getElementById("materialesPOV") as HTMLTemplateElement | null;
  const resultado: MaterialesPOV = {};
  if (!plantilla) return resultado;
  for (const img of plantilla.content.querySelectorAll<HTMLImageElement>("img[data-clave]")) {
    const clave = img.dataset.clave as ClavePOV;
    if ((clavesPOV as readonly string[]).includes(clave)) resultado[clave] = img.getAttribute("src") ?? "";
  }
  return resultado;
}
