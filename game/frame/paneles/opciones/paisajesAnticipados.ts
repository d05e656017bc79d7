// The other landscapes' backgrounds, made while the options panel is open:
// a landscape's picture decoded and its background painted on the click cost
// a frame of 50–90 ms on the largest board. Their pictures are decoded off the
// page's thread first, each background then painted in an idle moment of its
// own; all of them are let go when the panel closes (about 6 MB each).
import { temas, type Partida, type Tema } from "../../../maze";
import { TrabajoEnReposo } from "../../../map";
import { pasosDeFondoPagado, fotosListas, imagenes, imagenDelTema, type FondoHecho } from "../../juego/presentar";
import { partida } from "../../juego/estado";

interface Anticipados {
  partida: Partida;
  hechos: Map<Tema, FondoHecho>;
  obra: TrabajoEnReposo<void> | null;
}
let anticipados: Anticipados | null = null;

function* pintarOtros(a: Anticipados, otros: readonly Tema[]): Generator<unknown, void, void> {
  for (const tema of otros) {
    const hecho = yield* pasosDeFondoPagado(a.partida, tema);
    if (hecho) a.hechos.set(tema, hecho);
  }
}

/** Starts making the backgrounds of the landscapes the running game does not show. */
export function anticiparPaisajes(): void {
  soltarPaisajes();
  const a: Anticipados = { partida: partida(), hechos: new Map(), obra: null };
  anticipados = a;
  const otros = temas.filter((t) => t !== a.partida.tema);
  const todas = imagenes();
  const fotos = [...new Set([...otros.map((t) => todas[imagenDelTema[t]]!), todas.olimpo!])];
  void Promise.all(fotos.map((img) => img.decode())).then(
    () => {
      if (anticipados === a) a.obra = new TrabajoEnReposo(pintarOtros(a, otros));
    },
    // a picture that will not decode is painted on the click, as before
    () => {},
  );
}

/** The background made ahead for the running game in `tema`, if it is ready. */
export function paisajeAnticipado(tema: Tema): FondoHecho | null {
  const a = anticipados;
  if (!a || a.partida !== partida()) return null;
  return a.hechos.get(tema) ?? null;
}

/** Keeps the background of the landscape being left, for a change back (not one painted without its picture). */
export function guardarPaisaje(tema: Tema, hecho: FondoHecho): void {
  const a = anticipados;
  if (a && a.partida === partida() && fotosListas(tema)) a.hechos.set(tema, hecho);
}

export function soltarPaisajes(): void {
  anticipados?.obra?.abandonar();
  anticipados = null;
}
