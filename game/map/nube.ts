// The light floating over altars that are neither conquered nor in sight,
// with the little cloud of the cloudy sky.
import { chispa, halo, lienzo } from "./luz";

const FILAS_NUBE = [
  "          wwww",
  "        wwwwwwww",
  "       wwwwwwwaaw",
  "   www wwwwwwaabb",
  "  wwwwwwwwwaaaabb www",
  " wwwwwwwwaaaaabbawwwaw",
  " waawwwwaaaaabbawwaaab",
  " aabwwaabbbbbbaaaaabbb",
  "waaaaaabaaaaaaaabbbbbbc",
  "aabbbbaaaaaaabbbbbbccc",
  " bbbbbbbbbbbbbbcccccc",
  "   cccccccccccc",
];

const TINTES: Record<string, string> = { w: "#fff", a: "#d2fcff", b: "#72d9ff", c: "#388aff" };

export const ANCHO_NUBE = 23;
export const ALTO_NUBE = 12;

export function crearNube(): HTMLCanvasElement {
  const nube = lienzo(ANCHO_NUBE, ALTO_NUBE);
  const g = nube.getContext("2d")!;
  FILAS_NUBE.forEach((fila, y) => {
    for (let x = 0; x < fila.length; x++) {
      const tinte = TINTES[fila[x]];
      if (!tinte) continue;
      g.fillStyle = tinte;
      g.fillRect(x, y, 1, 1);
    }
  });
  return nube;
}

/** Where the cloud sprite lands for a pulse: it bobs up as the pulse rises. */
export function marcoDeNube(pulso: number): { x: number; y: number; ancho: number; alto: number } {
  const ancho = 36 + 3 * pulso;
  const alto = (ancho * ALTO_NUBE) / ANCHO_NUBE;
  return { x: -ancho / 2, y: -alto / 2 + 1 - 2 * pulso, ancho, alto };
}

/** Draws the altar light around the context's origin. */
export function luzDeAltar(g: CanvasRenderingContext2D, nube: CanvasImageSource | null | undefined, pulso: number): void {
  halo(g, 0, 0, 56 + 5 * pulso, "23,106,255", 0.46);
  halo(g, 0, 0, 27 + 3 * pulso, "44,186,255", 0.73);
  if (nube) {
    const marco = marcoDeNube(pulso);
    const suavizado = g.imageSmoothingEnabled;
    g.imageSmoothingEnabled = false;
    g.drawImage(nube, marco.x, marco.y, marco.ancho, marco.alto);
    g.imageSmoothingEnabled = suavizado;
    return;
  }
  halo(g, 0, 0, 12, "130,235,255", 0.83);
  chispa(g, 0, 0, 13 + 3 * pulso, "#b3f7ff");
  chispa(g, 0, 0, 7, "#fff");
}
