// The start-up bench's second floor: the game's own document with its script
// replaced by a reporter, so what is left is what the document's form costs
// before any game code runs (markup, style, policy, the pictures as data:
// URLs, the first landscape decoded and painted, two frames).
import { conGuion } from "../tools/documento/politica.mjs";

// Posts to the bare page's handler in WebKitGTK; sets `__piso` in a browser.
const reportero = `(() => {
  const img = document.getElementById("olimpo");
  const avisar = () => {
    const t = performance.now();
    window.__piso = t;
    window.webkit?.messageHandlers?.pagina?.postMessage(String(t));
  };
  const pintar = () => {
    const c = document.createElement("canvas");
    c.width = img.naturalWidth;
    c.height = img.naturalHeight;
    c.getContext("2d").drawImage(img, 0, 0);
    requestAnimationFrame(() => requestAnimationFrame(avisar));
  };
  if (img.complete) pintar();
  else img.addEventListener("load", pintar, { once: true });
})();
`;

export function documentoSinGuion(html) {
  if (!html.includes('id="olimpo"')) throw new Error("documento-sin-guion: el documento no tiene su primer paisaje");
  return conGuion(html, reportero);
}
