// Desktop tests of the host executable, run by correr.sh on its own X
// display. Each run gets its own profile folder; the cache folder (Mesa's
// shader cache, seconds to fill) is shared. A test drives the page
// with a script given through VARNOTH_PRUEBA_GUION (test only): the script
// posts JSON to the test-only message handler "prueba", which the host
// prints as lines "prueba: {json}" on its standard output.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const programa = process.env.VARNOTH_PROGRAMA;
const trabajo = process.env.VARNOTH_TRABAJO;
const pausa = (ms) => new Promise((listo) => setTimeout(listo, ms));

function afirmar(condicion, texto) {
  if (!condicion) throw new Error(texto);
}

// One run of the host. `guion` is the page script (optional).
function lanzar({ argumentos = [], guion = null, perfil = mkdtempSync(join(trabajo, "perfil-")), sinPantalla = false } = {}) {
  const entorno = { ...process.env, XDG_DATA_HOME: join(perfil, "datos"), XDG_CACHE_HOME: join(trabajo, "cache") };
  delete entorno.VARNOTH_PRUEBA_GUION;
  if (sinPantalla) {
    delete entorno.DISPLAY;
    delete entorno.WAYLAND_DISPLAY;
  }
  if (guion) {
    const ruta = join(perfil, `guion-${Date.now()}.js`);
    writeFileSync(ruta, guion);
    entorno.VARNOTH_PRUEBA_GUION = ruta;
  }
  const inicio = Date.now();
  const proceso = spawn(programa, argumentos, { env: entorno, stdio: ["ignore", "pipe", "pipe"] });
  const mensajes = [];
  const esperando = [];
  let errores = "";
  let resto = "";
  proceso.stdout.on("data", (trozo) => {
    resto += trozo;
    const lineas = resto.split("\n");
    resto = lineas.pop();
    for (const linea of lineas) {
      if (!linea.startsWith("prueba: ")) continue;
      mensajes.push(JSON.parse(linea.slice(8)));
      for (const e of esperando.splice(0)) e();
    }
  });
  proceso.stderr.on("data", (trozo) => (errores += trozo));
  const fin = new Promise((listo) =>
    proceso.on("exit", (codigo, senal) => {
      for (const e of esperando.splice(0)) e();
      listo({ codigo, senal, segundos: (Date.now() - inicio) / 1000 });
    }),
  );
  let terminado = false;
  fin.then(() => (terminado = true));
  return {
    perfil,
    proceso,
    fin,
    errores: () => errores,
    vivo: () => !terminado,
    // The next message that satisfies `condicion`.
    async mensaje(condicion = () => true, limite = 20000) {
      const hasta = Date.now() + limite;
      let visto = 0;
      for (;;) {
        for (; visto < mensajes.length; visto++) if (condicion(mensajes[visto])) return mensajes[visto];
        afirmar(!terminado, "el programa terminó antes de tiempo: " + errores.trim());
        afirmar(Date.now() < hasta, "no llegó el mensaje esperado de la página");
        await Promise.race([new Promise((e) => esperando.push(e)), pausa(200)]);
      }
    },
    async cerrar() {
      if (!terminado) proceso.kill("SIGTERM");
      const r = await Promise.race([fin, pausa(10000).then(() => null)]);
      if (!r) {
        proceso.kill("SIGKILL");
        return fin;
      }
      return r;
    },
  };
}

function xdotool(...argumentos) {
  return execFileSync("xdotool", argumentos, { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] }).trim();
}

// The toplevel window of a run (found by its process id and title).
async function ventanaDe(corrida, limite = 15000) {
  const hasta = Date.now() + limite;
  while (Date.now() < hasta) {
    try {
      const ids = xdotool("search", "--all", "--onlyvisible", "--pid", String(corrida.proceso.pid), "--name", "^Varnoth$");
      if (ids) return ids.split("\n")[0];
    } catch {
      // not mapped yet
    }
    await pausa(100);
  }
  throw new Error("no apareció la ventana");
}

// The client area in root coordinates and the outer frame around it (the
// window manager's borders from _NET_FRAME_EXTENTS).
function geometria(id) {
  const info = execFileSync("xwininfo", ["-id", id], { encoding: "utf8" });
  const leer = (rotulo) => Number(new RegExp(rotulo + ":\\s+(-?\\d+)").exec(info)[1]);
  const g = { x: leer("Absolute upper-left X"), y: leer("Absolute upper-left Y"), ancho: leer("Width"), alto: leer("Height") };
  const bordes = execFileSync("xprop", ["-id", id, "_NET_FRAME_EXTENTS"], { encoding: "utf8" });
  const [izq, der, arriba, abajo] = (bordes.split("=")[1] || "0,0,0,0").split(",").map(Number);
  g.marco = { x: g.x - izq, y: g.y - arriba, derecha: g.x + g.ancho + der, abajo: g.y + g.alto + abajo };
  return g;
}

// Page-script pieces shared by the tests.
const comun = `
const decir = (dato) => window.webkit.messageHandlers.prueba.postMessage(JSON.stringify(dato));
const pausa = (ms) => new Promise((r) => setTimeout(r, ms));
const medidas = () => ({ ancho: innerWidth, alto: innerHeight });
const vista = (modo) => escritorio.invoke("cambiar_vista", { modo });
`;

const pruebas = [];
const prueba = (nombre, fn, { larga = false } = {}) => pruebas.push({ nombre, fn, larga });

prueba("la ventana se abre con su título, centrada, en 1240 × 698", async () => {
  const c = lanzar({ guion: comun + `decir({ ...medidas(), escritorio: typeof escritorio, segura: isSecureContext, mac: !!(window.webkit && window.webkit.messageHandlers.quelmar) });` });
  try {
    const m = await c.mensaje();
    afirmar(m.ancho === 1240 && m.alto === 698, `la página mide ${m.ancho} × ${m.alto}`);
    afirmar(m.escritorio === "object" && m.segura && !m.mac, "el puente o el contexto seguro faltan: " + JSON.stringify(m));
    const id = await ventanaDe(c);
    afirmar(xdotool("getwindowname", id) === "Varnoth", "título " + xdotool("getwindowname", id));
    const g = geometria(id);
    afirmar(g.ancho === 1240 && g.alto === 698, `la ventana mide ${g.ancho} × ${g.alto}`);
    const iconos = execFileSync("xprop", ["-id", id, "-len", "100000000", "_NET_WM_ICON"], { encoding: "utf8", maxBuffer: 1 << 26 });
    const lados = [...iconos.matchAll(/Icon \((\d+) x \1\)/g)].map((m) => Number(m[1]));
    afirmar(JSON.stringify(lados.sort((a, b) => a - b)) === "[16,32,128,256]", "iconos " + JSON.stringify(lados));
    const centro = { x: (g.marco.x + g.marco.derecha) / 2, y: (g.marco.y + g.marco.abajo) / 2 };
    afirmar(Math.abs(centro.x - 960) <= 16 && Math.abs(centro.y - 540) <= 16, `no está centrada: ${JSON.stringify(g)}`);
  } finally {
    await c.cerrar();
  }
});

prueba("la ventana no se achica por debajo de 392 × 221", async () => {
  const c = lanzar({ guion: comun + `decir(medidas()); addEventListener("resize", () => decir(medidas()));` });
  try {
    await c.mensaje();
    const id = await ventanaDe(c);
    xdotool("windowsize", id, "100", "60");
    await pausa(800);
    const g = geometria(id);
    afirmar(g.ancho === 392 && g.alto === 221, `quedó en ${g.ancho} × ${g.alto}`);
  } finally {
    await c.cerrar();
  }
});

prueba("el almacenamiento local escrito en una corrida se lee en la siguiente", async () => {
  const valor = "v" + Math.random().toString(36).slice(2);
  const primera = lanzar({ guion: comun + `localStorage.setItem("prueba.persistencia", ${JSON.stringify(valor)}); decir({ escrito: true });` });
  await primera.mensaje((m) => m.escrito);
  await pausa(1500);
  const r = await primera.cerrar();
  afirmar(r.codigo === 0, "la primera corrida terminó con " + JSON.stringify(r));
  const segunda = lanzar({ perfil: primera.perfil, guion: comun + `decir({ leido: localStorage.getItem("prueba.persistencia") });` });
  try {
    const m = await segunda.mensaje((x) => "leido" in x);
    afirmar(m.leido === valor, `se leyó ${m.leido}, se esperaba ${valor}`);
  } finally {
    await segunda.cerrar();
  }
});

prueba('"mini" dos veces: ventana flotante abajo a la derecha y de vuelta a la normal', async () => {
  const c = lanzar({
    guion:
      comun +
      `(async () => {
        await pausa(800);
        decir({ paso: "antes", ...medidas() });
        await pausa(1200);
        const r1 = await vista("mini");
        await pausa(300);
        decir({ paso: "mini", r: r1, ...medidas() });
        await pausa(1500);
        const r2 = await vista("mini");
        await pausa(300);
        decir({ paso: "normal", r: r2, ...medidas() });
      })().catch((e) => decir({ error: String(e) }));`,
  });
  try {
    const id = await ventanaDe(c);
    const antes = await c.mensaje((m) => m.paso === "antes" || m.error);
    const g0 = geometria(id);
    const mini = await c.mensaje((m) => m.paso === "mini" || m.error);
    afirmar(!mini.error, mini.error);
    afirmar(JSON.stringify(mini.r) === "[true,false]", "primera respuesta " + JSON.stringify(mini.r));
    afirmar(mini.ancho === 520 && mini.alto === 293, `la flotante mide ${mini.ancho} × ${mini.alto}`);
    const g1 = geometria(id);
    // The outer frame ends 14 px from the work area's right and bottom edges.
    afirmar(g1.ancho === 520 && g1.alto === 293, `la ventana mide ${g1.ancho} × ${g1.alto}`);
    afirmar(g1.marco.derecha === 1920 - 14 && g1.marco.abajo === 1080 - 14, "marco en " + JSON.stringify(g1.marco));
    const estado = execFileSync("xprop", ["-id", id, "_NET_WM_STATE"], { encoding: "utf8" });
    afirmar(estado.includes("_NET_WM_STATE_ABOVE"), "no quedó siempre encima: " + estado.trim());
    const normal = await c.mensaje((m) => m.paso === "normal" || m.error);
    afirmar(!normal.error, normal.error);
    afirmar(JSON.stringify(normal.r) === "[false,false]", "segunda respuesta " + JSON.stringify(normal.r));
    afirmar(normal.ancho === antes.ancho && normal.alto === antes.alto, `volvió a ${normal.ancho} × ${normal.alto}`);
    const g2 = geometria(id);
    afirmar(g2.x === g0.x && g2.y === g0.y && g2.ancho === g0.ancho && g2.alto === g0.alto, `volvió a ${JSON.stringify(g2)}, estaba en ${JSON.stringify(g0)}`);
    const estado2 = execFileSync("xprop", ["-id", id, "_NET_WM_STATE"], { encoding: "utf8" });
    afirmar(!estado2.includes("_NET_WM_STATE_ABOVE"), "sigue siempre encima");
  } finally {
    await c.cerrar();
  }
});

prueba('"mini" sobre una ventana maximizada: la achica y al volver la maximiza de nuevo', async () => {
  const c = lanzar({
    guion:
      comun +
      `(async () => {
        while (innerWidth < 1500) await pausa(100);
        await pausa(300);
        const r1 = await vista("mini");
        await pausa(300);
        decir({ paso: "mini", r: r1, ...medidas() });
        await pausa(1000);
        const r2 = await vista("mini");
        await pausa(500);
        decir({ paso: "normal", r: r2, ...medidas() });
      })().catch((e) => decir({ error: String(e) }));`,
  });
  try {
    const id = await ventanaDe(c);
    await pausa(500);
    // Openbox maximises on a double click on the title bar.
    const g = geometria(id);
    xdotool("mousemove", String(g.x + g.ancho / 2), String(Math.round((g.marco.y + g.y) / 2)), "click", "--repeat", "2", "--delay", "80", "1");
    const estadoDe = () => execFileSync("xprop", ["-id", id, "_NET_WM_STATE"], { encoding: "utf8" });
    const mini = await c.mensaje((m) => m.paso === "mini" || m.error);
    afirmar(!mini.error, mini.error);
    afirmar(JSON.stringify(mini.r) === "[true,false]", "primera respuesta " + JSON.stringify(mini.r));
    afirmar(mini.ancho === 520 && mini.alto === 293, `la flotante mide ${mini.ancho} × ${mini.alto}`);
    afirmar(!estadoDe().includes("MAXIMIZED"), "la flotante sigue maximizada");
    const normal = await c.mensaje((m) => m.paso === "normal" || m.error);
    afirmar(JSON.stringify(normal.r) === "[false,false]", "segunda respuesta " + JSON.stringify(normal.r));
    afirmar(normal.ancho > 1500, `al volver mide ${normal.ancho} × ${normal.alto}`);
    afirmar(estadoDe().includes("_NET_WM_STATE_MAXIMIZED_HORZ"), "no volvió maximizada: " + estadoDe().trim());
  } finally {
    await c.cerrar();
  }
});

prueba('"grande" pone y quita la pantalla completa', async () => {
  const c = lanzar({
    guion:
      comun +
      `(async () => {
        await pausa(800);
        const r1 = await vista("grande");
        await pausa(300);
        decir({ paso: "llena", r: r1, ...medidas() });
        const r2 = await vista("grande");
        await pausa(300);
        decir({ paso: "normal", r: r2, ...medidas() });
      })().catch((e) => decir({ error: String(e) }));`,
  });
  try {
    const llena = await c.mensaje((m) => m.paso === "llena" || m.error);
    afirmar(!llena.error, llena.error);
    afirmar(JSON.stringify(llena.r) === "[false,true]", "primera respuesta " + JSON.stringify(llena.r));
    afirmar(llena.ancho === 1920 && llena.alto === 1080, `en pantalla completa mide ${llena.ancho} × ${llena.alto}`);
    const normal = await c.mensaje((m) => m.paso === "normal" || m.error);
    afirmar(JSON.stringify(normal.r) === "[false,false]", "segunda respuesta " + JSON.stringify(normal.r));
    afirmar(normal.ancho === 1240 && normal.alto === 698, `al salir mide ${normal.ancho} × ${normal.alto}`);
  } finally {
    await c.cerrar();
  }
});

prueba('"grande" desde la flotante: pantalla completa y luego la ventana normal, no la flotante', async () => {
  const c = lanzar({
    guion:
      comun +
      `(async () => {
        await pausa(800);
        const r0 = await vista("mini");
        const r1 = await vista("grande");
        await pausa(300);
        decir({ paso: "llena", r0, r1, ...medidas() });
        const r2 = await vista("grande");
        await pausa(300);
        decir({ paso: "normal", r: r2, ...medidas() });
      })().catch((e) => decir({ error: String(e) }));`,
  });
  try {
    const id = await ventanaDe(c);
    const llena = await c.mensaje((m) => m.paso === "llena" || m.error);
    afirmar(!llena.error, llena.error);
    afirmar(JSON.stringify([llena.r0, llena.r1]) === "[[true,false],[false,true]]", "respuestas " + JSON.stringify([llena.r0, llena.r1]));
    afirmar(llena.ancho === 1920 && llena.alto === 1080, `en pantalla completa mide ${llena.ancho} × ${llena.alto}`);
    const normal = await c.mensaje((m) => m.paso === "normal" || m.error);
    afirmar(JSON.stringify(normal.r) === "[false,false]", "segunda respuesta " + JSON.stringify(normal.r));
    afirmar(normal.ancho === 1240 && normal.alto === 698, `al salir mide ${normal.ancho} × ${normal.alto}`);
    const estado = execFileSync("xprop", ["-id", id, "_NET_WM_STATE"], { encoding: "utf8" });
    afirmar(!estado.includes("_NET_WM_STATE_ABOVE"), "quedó siempre encima");
  } finally {
    await c.cerrar();
  }
});

prueba("fuera de --verificar, resultado no hace nada; los errores llegan como texto", async () => {
  const c = lanzar({
    guion:
      comun +
      `(async () => {
        const r = await escritorio.invoke("resultado", { correcto: false, detalle: "no debe salir" });
        let rechazo = null;
        try { await escritorio.invoke("cambiar_vista", {}); } catch (e) { rechazo = e; }
        let desconocida = null;
        try { await vista("Mini"); } catch (e) { desconocida = e; }
        decir({ resuelto: r === undefined, rechazo, desconocida });
      })().catch((e) => decir({ error: String(e) }));`,
  });
  try {
    const m = await c.mensaje((x) => "resuelto" in x || x.error);
    afirmar(m.resuelto, "resultado no resolvió sin valor: " + JSON.stringify(m));
    afirmar(typeof m.rechazo === "string" && m.rechazo.includes("`modo`") && m.rechazo.includes("`cambiar_vista`"), "rechazo " + m.rechazo);
    afirmar(m.desconocida === "Vista desconocida", "rechazo " + m.desconocida);
    await pausa(1000);
    afirmar(c.vivo(), "el programa terminó");
    const r = await c.cerrar();
    afirmar(!c.errores().includes("Falló la prueba"), "escribió: " + c.errores());
    afirmar(r.codigo === 0, "terminó con " + JSON.stringify(r));
  } finally {
    await c.cerrar();
  }
});

prueba("--verificar corre la prueba propia y termina con su código", async () => {
  const c = lanzar({ argumentos: ["--verificar", "--sala=abc"] });
  const r = await c.fin;
  const lineas = c.errores().split("\n").filter((l) => l.startsWith("Falló la prueba de escritorio. "));
  afirmar(r.segundos < 69, `tardó ${r.segundos} s`);
  if (r.codigo === 2) {
    afirmar(lineas.length === 1 && lineas[0].length > "Falló la prueba de escritorio. ".length, "stderr: " + c.errores());
    console.log(`  (${lineas[0]})`);
  } else {
    afirmar(r.codigo === 0 && lineas.length === 0, `código ${r.codigo}, stderr: ${c.errores()}`);
  }
});

prueba("salaPrueba llega a la página solo con --verificar y un código válido", async () => {
  const casos = [
    [["--verificar", "--sala=ABCD1234"], "ABCD1234", true],
    [["--verificar", "--sala=abcd1234"], null, true],
    [["--verificar", "--sala=ABC", "--sala=ABCD1234"], null, true],
    [["--sala=ABCD1234"], null, false],
  ];
  for (const [argumentos, sala, verificacion] of casos) {
    const c = lanzar({
      argumentos,
      guion: comun + `decir({ sala: typeof window.salaPrueba === "string" ? window.salaPrueba : null });`,
    });
    try {
      const m = await c.mensaje((x) => "sala" in x);
      afirmar(m.sala === sala, `${JSON.stringify(argumentos)}: salaPrueba = ${m.sala}`);
      if (!verificacion) {
        // No self-test: nothing reports, the window stays until closed.
        await pausa(2500);
        afirmar(c.vivo() && !c.errores().includes("Falló la prueba"), `${JSON.stringify(argumentos)} terminó: ${c.errores()}`);
      }
    } finally {
      await c.cerrar();
    }
  }
});

prueba("sin pantalla no abre nada: una línea en stderr y código 101", async () => {
  for (const argumentos of [[], ["--verificar"]]) {
    const c = lanzar({ argumentos, sinPantalla: true });
    const r = await c.fin;
    afirmar(r.codigo === 101, `${JSON.stringify(argumentos)} terminó con ${JSON.stringify(r)}`);
    const lineas = c.errores().split("\n").filter(Boolean);
    afirmar(lineas.length === 1 && lineas[0].startsWith("No se pudo iniciar Varnoth: ") && lineas[0].length > 28, "stderr: " + c.errores());
  }
});

prueba(
  "una prueba propia que nunca informa termina con código 3 a los 70 s",
  async () => {
    // Swallows the self-test's report so that only the watchdog can end it.
    const c = lanzar({
      argumentos: ["--verificar"],
      guion: `window.webkit.messageHandlers.varnoth.postMessage = () => new Promise(() => {});`,
    });
    const r = await c.fin;
    afirmar(r.codigo === 3, "terminó con " + JSON.stringify(r));
    afirmar(r.segundos >= 69.5 && r.segundos < 80, `tardó ${r.segundos} s`);
  },
  { larga: true },
);

prueba(
  "las mismas 10 000 peleas dan los mismos registros en la vista web, en Node y en las reglas de la sala",
  async () => {
    // One script for both engines: the duel rules with their fight fingerprints.
    const guionPeleas = execFileSync(
      "node_modules/.bin/esbuild",
      ["tools/diferencial/peleas.ts", "--bundle", "--format=iife", "--global-name=VarnothPeleas", "--log-level=warning"],
      { encoding: "utf8" },
    );
    const pedido = { cantidad: 10000, semilla: 20261221, pasos: 600 };
    const llamada = `VarnothPeleas.huellasDePeleas(${pedido.cantidad}, ${pedido.semilla}, ${pedido.pasos})`;
    const c = lanzar({ guion: comun + guionPeleas + `\nsetTimeout(() => decir({ huellas: ${llamada} }), 0);` });
    const node = new Function(`${guionPeleas}; return ${llamada};`)();
    const sala = JSON.parse(
      execFileSync(process.env.VARNOTH_REGLAS || "build/cmake/server/reglas/varnoth-reglas", [], {
        input: JSON.stringify({ peleas: pedido }) + "\n",
        encoding: "utf8",
        maxBuffer: 1 << 26,
      }),
    ).huellas;
    const vista = (await c.mensaje((m) => Array.isArray(m.huellas), 180000)).huellas;
    await c.cerrar();
    const distintas = (a, b) => a.filter((h, i) => h !== b[i]).length;
    afirmar(vista.length === pedido.cantidad && sala.length === pedido.cantidad, "faltan peleas");
    const cuenta = { vistaNode: distintas(vista, node), vistaSala: distintas(vista, sala), nodeSala: distintas(node, sala) };
    console.log(`    peleas distintas: ${JSON.stringify(cuenta)}`);
    afirmar(cuenta.vistaNode + cuenta.vistaSala + cuenta.nodeSala === 0, "las peleas difieren entre motores");
  },
  { larga: true },
);

async function correr({ nombre, fn }) {
  try {
    await fn();
    console.log(`✓ ${nombre}`);
    return true;
  } catch (error) {
    console.log(`✗ ${nombre}\n    ${error.message}`);
    return false;
  }
}

const filtro = process.env.VARNOTH_FILTRO;
const elegidas = pruebas.filter((p) => (!filtro || p.nombre.includes(filtro)) && !(p.larga && process.env.VARNOTH_SIN_LARGAS));
// One window at a time: a second web view on the same display (even one
// only waiting for the watchdog) competes for the screen and the software
// renderer, and made the geometry tests miss their page messages.
const resultados = [];
for (const p of [...elegidas.filter((x) => !x.larga), ...elegidas.filter((x) => x.larga)]) resultados.push(await correr(p));
const bien = resultados.filter(Boolean).length;
const mal = resultados.length - bien;
console.log(`escritorio: ${bien} passed, ${mal} failed`);
process.exit(mal > 0 ? 1 : 0);
