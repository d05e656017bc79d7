// The page side of the script bridge: the global `escritorio` with invoke().
// Each call travels as JSON to the host's message handler; the promise
// resolves with the command's result or rejects with its error text.
(() => {
  const canal = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.varnoth;
  if (!canal || window.escritorio) return;
  const invoke = (comando, argumentos) => {
    let mensaje;
    try {
      mensaje = JSON.stringify({ comando: String(comando), argumentos: argumentos === undefined ? {} : argumentos });
    } catch (e) {
      return Promise.reject("los argumentos del comando `" + comando + "` no se pueden enviar");
    }
    return canal.postMessage(mensaje).then((texto) => {
      const respuesta = JSON.parse(texto);
      if (!respuesta.ok) throw respuesta.error;
      return respuesta.valor === null ? undefined : respuesta.valor;
    });
  };
  Object.defineProperty(window, "escritorio", {
    value: Object.freeze({ invoke }),
    writable: false,
    configurable: false,
  });
})();
