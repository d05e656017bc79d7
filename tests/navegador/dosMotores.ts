// In-page source shared by the hidden-stone test and the walk-view bench: two
// maze engines on canvases of one size, the second drawing and shading what
// the walls hide too, and a walk on the largest board. It defines `vistas` (engine and
// context of each), `p`, `ruta` and `sala` for the code that follows it.
export const dosMotores = (ancho: number, alto: number) => `
    import { crearPaseo } from "./game/ruinas/laberinto3d";
    import { leerMaterialesPOV } from "./game/ruinas/paseo/materiales";
    import { Partida } from "./game/maze";
    const hacer = (todo) => {
      const lienzo = document.createElement("canvas");
      lienzo.style.cssText = "position:fixed;left:0;top:0;width:${ancho}px;height:${alto}px";
      if (todo) Object.assign(lienzo.dataset, { sinOclusion: "si", sinTapias: "si" });
      document.body.append(lienzo);
      return { motor: crearPaseo(lienzo, leerMaterialesPOV(), true), gl: lienzo.getContext("webgl2") };
    };
    const vistas = [hacer(false), hacer(true)];
    const p = new Partida({ filas: 30, columnas: 50, semilla: 11 });
    p.previa = true;
    const ruta = p.ruta(p.pos, p.tablero.altares[2]);
    p.previa = false;
    p.luz = true;
    const sala = { enSala: () => false };
`;
