// In-page source shared by the hidden-stone and family tests and the walk-view
// bench: maze engines on canvases of one size, each made with its own data
// attributes on the canvas, and a walk on the largest board. It defines
// `vistas` (engine and context of each), `p`, `ruta` and `sala`, and
// `fotosDesde` / `parteDistinta` to compare the engines' pictures, for the
// code that follows it.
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
    // each engine's pixels from a spot a share "mitad" of the way from step k to the next; null while one is not ready
    const fotosDesde = (k, mitad, yaw, pitch) => {
      p.pos = ruta[k];
      const a = p.puntos.get(ruta[k]);
      const b = p.puntos.get(ruta[k + 1]);
      const x = a.i + (b.i - a.i) * mitad, z = a.j + (b.j - a.j) * mitad;
      const fotos = [];
      for (const { motor, gl } of vistas) {
        if (!motor.dibujar(p, sala, x, z, yaw, pitch, 0.016, 0, false)) return null;
        const w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
        const px = new Uint8Array(4 * w * h);
        gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, px);
        fotos.push(px);
      }
      return fotos;
    };
    // the share of pixels whose colour differs between two pictures
    const parteDistinta = (una, otra) => {
      let distintos = 0;
      for (let q = 0; q < otra.length; q += 4)
        if (una[q] !== otra[q] || una[q + 1] !== otra[q + 1] || una[q + 2] !== otra[q + 2]) distintos++;
      return distintos / (otra.length / 4);
    };
`;

/** Two engines, the second drawing and shading what the walls hide too. */
export const dosMotores = (ancho: number, alto: number) => motores(ancho, alto, [{}, { sinOclusion: "si", sinTapias: "si" }]);
