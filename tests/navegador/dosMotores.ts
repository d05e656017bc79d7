// In-page source shared by the hidden-stone and family tests and the walk-view
// bench: maze engines on canvases of one size, each made with its own data
// attributes on the canvas, and a walk on the largest board. It defines
// `vistas` (engine and context of each), `p`, `ruta` and `sala` for the code
// that follows it.
export const motores = (ancho: number, alto: number, datos: readonly Record<string, string>[]) => `
    import { crearPaseo } from "./game/ruinas/laberinto3d";
    import { leerMaterialesPOV } from "./game/ruinas/paseo/materiales";
    import { Partida } from "./game/maze";
    const hacer = (datos) => {
      const lienzo = document.createElement("canvas");
      lienzo.style.cssText = "position:fixed;left:0;top:0;width:${ancho}px;height:${alto}px";
      Object.assign(lienzo.dataset, datos);
      document.body.append(lienzo);
      return { motor: crearPaseo(lienzo, leerMaterialesPOV(), true), gl: lienzo.getContext("webgl2") };
    };
    const vistas = ${JSON.stringify(datos)}.map(hacer);
    const p = new Partida({ filas: 30, columnas: 50, semilla: 11 });
    p.previa = true;
    const ruta = p.ruta(p.pos, p.tablero.altares[2]);
    p.previa = false;
    p.luz = true;
    const sala = { enSala: () => false };
`;

/** Two engines, the second drawing and shading what the walls hide too. */
export const dosMotores = (ancho: number, alto: number) => motores(ancho, alto, [{}, { sinOclusion: "si", sinTapias: "si" }]);
