// Page side of the start-up bench, the same in both engines: reports the
// page's clock once `listo` = "si", then (after the first frame is on screen
// and the idle work after it has run) the start-up marks and the
// navigation's own stages. The desktop host runs it as its test script
// (posted to "prueba"); chromium as an init script (kept in window.__arranque).
(() => {
  const prueba = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.prueba;
  const enviar = (o) => {
    if (prueba) prueba.postMessage(JSON.stringify(o));
    else (window.__arranque = window.__arranque || []).push(o);
  };
  const juego = () => document.getElementById("juego");
  const listo = () => juego() && juego().dataset.listo === "si";
  const marcas = () => {
    const n = performance.getEntriesByType("navigation")[0];
    const etapas = n ? { respuesta: n.responseEnd, interactivo: n.domInteractive, cargado: n.domContentLoadedEventEnd } : {};
    const propias = performance
      .getEntriesByType("mark")
      .concat(performance.getEntriesByType("measure"))
      .filter((e) => e.name.startsWith("varnoth:"))
      .map((e) => ({ nombre: e.name.slice(8), inicio: e.startTime, duracion: e.duration }));
    enviar({ marcas: propias, etapas });
  };
  const avisar = () => {
    enviar({ pagina: performance.now() });
    setTimeout(marcas, 2500);
  };
  if (listo()) return avisar();
  const o = new MutationObserver(() => {
    if (listo()) {
      o.disconnect();
      avisar();
    }
  });
  o.observe(document, { subtree: true, attributes: true, attributeFilter: ["data-listo"] });
})();
