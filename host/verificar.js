// Desktop self-test, injected before the document's own script in a
// --verificar run. Once the page has loaded it drives the game through its
// own controls, checks the saved game and the page after each step, and
// reports the outcome to the host through `resultado` (exit code 0 or 2).
(() => {
  "use strict";
  const clave = "quelmar.bosque.1";
  const sala = typeof window.salaPrueba === "string" ? window.salaPrueba : null;

  class Fallo extends Error {}
  const fallar = (texto) => {
    throw new Fallo(texto);
  };
  const pausa = (ms) => new Promise((listo) => setTimeout(listo, ms));
  const el = (id) => document.getElementById(id);
  const control = (selector) => document.querySelector(selector);

  // The saved game, read fresh at every check.
  const registro = () => {
    try {
      return JSON.parse(localStorage.getItem(clave) || "null") || {};
    } catch {
      return {};
    }
  };
  const mismo = (a, b) => JSON.stringify(a) === JSON.stringify(b);

  const cumple = (condicion) => {
    try {
      return Boolean(condicion());
    } catch {
      return false;
    }
  };
  const comprobar = (condicion, texto) => {
    if (!cumple(condicion)) fallar(texto);
  };
  // Polls every 50 ms (or `cada`) up to `veces` polls.
  async function esperar(condicion, texto, veces = 120, cada = 50) {
    for (let i = 0; i < veces; i++) {
      if (cumple(condicion)) return;
      await pausa(cada);
    }
    fallar("No se cumplió a tiempo: " + texto);
  }

  const visible = (nodo) => {
    if (!nodo || nodo.hidden || nodo.closest("[hidden]")) return false;
    const estilo = getComputedStyle(nodo);
    if (estilo.display === "none" || estilo.visibility === "hidden") return false;
    return nodo.getClientRects().length > 0;
  };
  const oculto = (nodo) => !visible(nodo);

  const pulsar = (selector) => {
    const nodo = selector.startsWith("[") ? control(selector) : el(selector);
    if (!nodo) fallar("Falta el control " + selector);
    nodo.click();
  };
  const codigos = { ArrowRight: "ArrowRight", ArrowLeft: "ArrowLeft", ArrowUp: "ArrowUp", ArrowDown: "ArrowDown" };
  const enviar = (tecla) => {
    const code = codigos[tecla] || "Key" + tecla.toUpperCase();
    for (const tipo of ["keydown", "keyup"]) {
      document.dispatchEvent(new KeyboardEvent(tipo, { key: tecla, code, bubbles: true, cancelable: true }));
    }
  };
  const poner = (id, valor) => {
    const campo = el(id);
    if (!campo) fallar("Falta el campo " + id);
    campo.value = String(valor);
    campo.dispatchEvent(new Event("input", { bubbles: true }));
  };
  const marcado = (id, valor) => el(id) && el(id).getAttribute("aria-checked") === valor;
  const presionado = (nodo, valor) => nodo && nodo.getAttribute("aria-pressed") === valor;
  const finDeCuenta = () => esperar(() => oculto(el("cuenta")), "terminó la cuenta regresiva", 180);
  const lienzoDelDuelo = () => {
    const lienzo = el("escenario") && el("escenario").querySelector("canvas");
    return Boolean(lienzo && lienzo.width > 0);
  };

  // The compass letter and the heading arrow of the first-person view.
  const rumbos = "NESO";
  // The whole compass text: its decorative lines are empty, the letter is the rest.
  const letra = () => (el("brujula").textContent || "").trim();
  const flechaApunta = (k) => {
    const m = new DOMMatrix(getComputedStyle(el("rumboHeroe")).transform);
    const angulo = (k * Math.PI) / 2;
    return m.a * Math.cos(angulo) + m.b * Math.sin(angulo) > 0.99;
  };

  async function prueba() {
    // 1–4: ready, room controls, Zeus's selector, the countdown.
    await esperar(() => el("juego").dataset.listo === "si", "el juego quedó listo (listo = si)");
    comprobar(() => el("crearZeus") && el("rolZeus") && oculto(el("trono")), "Controles de sala");
    comprobar(() => el("objetivoZeus").getAttribute("aria-label") === "Escudos y héroe elegido", "Falta el selector de Zeus");
    const inicio = registro().pos;
    comprobar(() => visible(el("cuenta")), "Falta la cuenta regresiva");

    // 5–7: keys during the countdown do nothing; then one step right.
    enviar("ArrowRight");
    enviar("f");
    pulsar("rapido");
    await esperar(() => marcado("rapido", "true"), "el movimiento rápido quedó activo");
    await finDeCuenta();
    comprobar(() => registro().pos === inicio && registro().flashes === 3, "El héroe se adelantó");
    enviar("ArrowRight");
    await esperar(() => registro().pos === inicio + 2, "el héroe avanzó una celda a la derecha");

    // 8–9: sound off; the classic rule by default, then duels on.
    pulsar("rapido");
    pulsar("sonido");
    await esperar(() => marcado("sonido", "false"), "los sonidos quedaron apagados");
    pulsar("elegir");
    comprobar(() => el("peleas") && !el("peleas").checked, "Falta el modo clásico");
    pulsar("peleas");
    await esperar(() => localStorage.getItem("varnoth.peleas") === "si", "se guardaron las peleas (varnoth.peleas = si)");

    // 10–12: a practice duel changes nothing in the game.
    const antes = registro();
    pulsar("entrenar");
    await esperar(() => lienzoDelDuelo() && el("encuentro").open, "se abrió la arena de práctica");
    pulsar("luchar");
    await esperar(() => visible(el("jugadas")), "se mostraron las jugadas del duelo");
    enviar("k");
    pulsar("finPractica");
    await esperar(() => el("manual").open && !el("encuentro").open, "terminó la práctica y volvió el panel");
    comprobar(() => mismo(registro().pos, antes.pos) && mismo(registro().caza, antes.caza), "La práctica cambió la partida");

    // 13: duels off again; the two skies.
    pulsar("peleas");
    for (const cielo of ["nubes", "estrellas"]) {
      pulsar(`[data-cielo="${cielo}"]`);
      await esperar(
        () => presionado(control(`[data-cielo="${cielo}"]`), "true") && localStorage.getItem("varnoth.cielo") === cielo,
        "se eligió el cielo " + cielo,
      );
    }

    // 14: a board of 8 × 12.
    pulsar('[data-tamano="propio"]');
    poner("filas", 8);
    poner("columnas", 12);
    pulsar("listo");
    pulsar("reiniciar");
    await esperar(() => registro().filas === 8 && registro().columnas === 12, "el tablero quedó de 8 × 12");

    // 15–21: the in-page small map with the first-person view.
    const ancho = window.innerWidth;
    pulsar("mini");
    await esperar(
      () => visible(el("primeraPersona")) && oculto(el("entradaPaseo")) && window.innerWidth === ancho,
      "se mostró la vista en primera persona sin cambiar la ventana",
      240,
    );
    await finDeCuenta();
    const k = letra().length === 1 ? rumbos.indexOf(letra()) : -1;
    if (k < 0) fallar("La brújula no muestra un rumbo");
    const anchoPlano = 2 * registro().columnas + 1;
    const flechaLista = (rumbo) => () => {
      const flecha = el("rumboHeroe");
      return (
        visible(flecha) && getComputedStyle(flecha).pointerEvents === "none" && flecha.getBoundingClientRect().width >= 36 && flechaApunta(rumbo)
      );
    };
    await esperar(flechaLista(k), "la flecha del rumbo señala " + rumbos[k]);
    const lugar = registro().pos;
    enviar("ArrowRight");
    await esperar(() => letra() === rumbos[(k + 1) % 4] && flechaApunta(k + 1), "la vista giró a la derecha");
    enviar("ArrowLeft");
    await esperar(() => letra() === rumbos[k] && flechaApunta(k), "la vista volvió al rumbo inicial");
    comprobar(() => registro().pos === lugar, "El héroe caminó al girar");
    const adelante = [-anchoPlano, 1, anchoPlano, -1][k];
    enviar("ArrowUp");
    await esperar(() => registro().pos === lugar + adelante, "el héroe avanzó un punto");
    enviar("ArrowDown");
    await esperar(() => registro().pos === lugar, "el héroe retrocedió un punto");
    comprobar(() => letra() === rumbos[k], "El héroe giró al retroceder");
    pulsar("mini");
    await esperar(() => oculto(el("primeraPersona")), "se ocultó la vista en primera persona");
    comprobar(() => getComputedStyle(el("rumboHeroe")).visibility === "hidden", "La flecha de la vista 3D quedó en el mapa grande");

    // 22–23: the host's floating window and back.
    pulsar("flotante");
    await esperar(() => window.innerWidth <= 530 && presionado(el("mini"), "true"), "la ventana flotante");
    pulsar("flotante");
    await esperar(() => Math.abs(window.innerWidth - ancho) < 3 && presionado(el("mini"), "false"), "la ventana volvió a su tamaño");

    // 24: a flash and the lantern.
    await finDeCuenta();
    pulsar("flash");
    await esperar(() => registro().flashes === 2, "se gastó un destello");
    pulsar("linterna");
    await esperar(() => registro().luz === false, "se apagó la linterna");

    if (sala) {
      // 25–26: join the room, move, switch the lantern, see the others, leave.
      pulsar("grupo");
      poner("aliasSala", "Windows");
      poner("invitacion", sala);
      pulsar("entrarSala");
      await esperar(() => el("grupo").classList.contains("enGrupo"), "se entró a la sala");
      await finDeCuenta();
      await pausa(300);
      enviar("ArrowRight");
      await pausa(650);
      pulsar("linterna");
      await esperar(() => presionado(el("linterna"), "false"), "la linterna se apagó en la sala");
      pulsar("linterna");
      await esperar(() => presionado(el("linterna"), "true"), "la linterna se encendió en la sala");
      let miembros = false;
      for (let i = 0; i < 120 && !miembros; i++) {
        miembros = cumple(() => el("miembros").children.length >= 3);
        if (!miembros) await pausa(200);
      }
      if (!miembros) fallar("Falta otro equipo");
      await pausa(3000);
      pulsar("grupo");
      pulsar("dejarSala");
      await esperar(() => !el("grupo").classList.contains("enGrupo") && registro().columnas === 12, "se dejó la sala y volvió la partida propia");
    } else {
      // 27: a 5 × 5 board with one minotaur and one shield.
      pulsar("elegir");
      pulsar('[data-tamano="propio"]');
      poner("filas", 5);
      poner("columnas", 5);
      poner("minotauros", 1);
      poner("escudos", 1);
      poner("altares", 4);
      pulsar("listo");
      pulsar("reiniciar");
      await esperar(() => registro().filas === 5 && registro().caza.espadas.length === 1, "el tablero de 5 × 5 con un escudo");
      await finDeCuenta();

      // 28: point at the shield; the hero walks there and takes it.
      const escudo = registro().caza.espadas[0];
      const escala = Math.min(1515 / (11 * 49), 776 / (11 * 41));
      const mx = 836 + ((escudo % 11) - 5) * 49 * escala;
      const my = 479 + (Math.floor(escudo / 11) - 5) * 41 * escala;
      const mapa = el("mapa");
      const lienzo = el("vida") || mapa.querySelector("canvas") || mapa;
      const r = lienzo.getBoundingClientRect();
      const px = r.left + (mx * r.width) / 1672;
      const py = r.top + (my * r.height) / 941;
      const puntero = { clientX: px, clientY: py, button: 0, pointerId: 1, pointerType: "mouse", isPrimary: true, bubbles: true, cancelable: true };
      mapa.dispatchEvent(new PointerEvent("pointerdown", { ...puntero, buttons: 1 }));
      mapa.dispatchEvent(new PointerEvent("pointerup", { ...puntero, buttons: 0 }));
      await esperar(() => registro().caza.armado === 1 && registro().caza.espadas.length === 0, "el héroe tomó el escudo");

      const peleas = localStorage.getItem("varnoth.peleas") === "si";
      if (!peleas) {
        // 29: wait for the minotaur while the shield is unspent.
        await esperar(() => control('[data-luz="ganar"]'), "la luz de ganar");
        for (let i = 0; i < 300; i++) {
          const c = registro().caza;
          if (!(c.fase === "laberinto" && c.armado === 1 && !(c.bloqueos > 0))) break;
          await pausa(100);
        }
        // 31: the shield stops the minotaur; the second meeting ends the game.
        await esperar(() => {
          const c = registro().caza;
          return c.bloqueos === 1 && c.armado === 0 && c.fase === "laberinto" && !el("encuentro").open;
        }, "el escudo detuvo al minotauro");
        await esperar(() => control('[data-luz="perder"]'), "la luz de perder");
        await esperar(() => registro().caza.fase === "fin" && el("encuentro").open, "terminó la cacería", 240);
        pulsar("seguirDuelo");
        await esperar(() => registro().caza.bloqueos === 0 && !el("encuentro").open, "volvió el laberinto tras la cacería");
      } else {
        // 30: duels on: the meeting opens a duel.
        await esperar(() => registro().caza.fase === "duelo" && lienzoDelDuelo(), "se abrió el duelo");
        pulsar("luchar");
        await esperar(() => registro().caza.duelo.modo !== "listo", "empezó el duelo");
      }
    }
  }

  async function correr() {
    let correcto = false;
    let detalle = null;
    try {
      await prueba();
      correcto = true;
    } catch (error) {
      detalle = error instanceof Fallo ? error.message : "Error inesperado: " + (error && error.message ? error.message : error);
      console.error("Falló la prueba de escritorio. " + detalle);
    }
    try {
      await window.escritorio.invoke("resultado", { correcto, detalle });
    } catch (error) {
      console.error(error);
    }
  }

  if (document.readyState === "complete") correr();
  else window.addEventListener("load", () => correr(), { once: true });
})();
