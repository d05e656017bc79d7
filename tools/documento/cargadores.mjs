// How the document's bundles read files that are not scripts: graphics
// programs come in as their text. Every bundle of game code uses this.
export const cargadores = Object.freeze({ ".glsl": "text" });
