// The start-up bench's second floor: the game's own document with its script
// replaced by a reporter, so what is left is what the document's form costs
// before any game code runs (markup, style, the pictures as data: URLs, the
// first landscape decoded and painted, two frames). Its policy tag goes too:
// it allows only the game's own script.

// Posts to the bare page's handler in WebKitGTK; sets `__piso` in a browser.
const reportero = `<script>
(() => {
  const img = document.getElementById("olimpo");
  const avisar = () => {
    const t = String(performance.now());
    window.__piso = Number(t);
    window.webkit?.messageHandlers?.pagina?.postMessage(t);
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
</script>`;

export function documentoSinGuion(html) {
  const desde = html.lastIndexOf("<script");
  const hasta = html.indexOf("</script>", desde);
  if (desde < 0 || hasta < 0 || !html.includes('id="olimpo"')) throw new Error("documento-sin-guion: el documento no tiene la forma esperada");
  const sinPolitica = html.slice(0, desde).replace(/<meta http-equiv="Content-Security-Policy"[^>]*>/, "");
  return sinPolitica + reportero + html.slice(hasta + "</script>".length);
}
