// Desktop tests of the host executable, run by correr.sh on its own X
// display. Each run gets its own profile folder; the cache folder (Mesa's
// shader cache, seconds to fill) is shared. A test drives the page
// with a script given through VARNOTH_PRUEBA_GUION (test only): the script
// posts JSON to the test-only message handler "prueba", which the host
// prints as lines "prueba: {json}" on its standard output.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync, readdirSync, rmSync, mkdirSync, existsSync, readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { createServer, connect } from "node:net";

const programa = process.env.VARNOTH_PROGRAMA;
const trabajo = process.env.VARNOTH_TRABAJO;
const pausa = (ms) => new Promise((listo) => setTimeout(listo, ms));
// Sanitised builds run several times slower: their runs stretch the waits.
const factor = Number(process.env.VARNOTH_FACTOR_ESPERA) || 1;

function afirmar(condicion, texto) {
  if (!condicion) throw new Error(texto);
}

// One run of the host. `guion` is the page script (optional).
// `envoltorio`: a command line that runs the host (the host's path and
// arguments are appended to it).
function lanzar({
  ejecutable = programa,
  argumentos = [],
  guion = null,
  antes = null,
  perfil = mkdtempSync(join(trabajo, "perfil-")),
  sinPantalla = false,
  ambiente = {},
  envoltorio = null,
} = {}) {
  const entorno = { ...process.env, XDG_DATA_HOME: join(perfil, "datos"), XDG_CACHE_HOME: join(trabajo, "cache"), ...ambiente };
  delete entorno.VARNOTH_PRUEBA_GUION;
  delete entorno.VARNOTH_PRUEBA_ANTES;
  if (antes) {
    const ruta = join(trabajo, `antes-${Date.now()}-${Math.random().toString(36).slice(2)}.js`);
    writeFileSync(ruta, antes);
    entorno.VARNOTH_PRUEBA_ANTES = ruta;
  }
  if (sinPantalla) {
    delete entorno.DISPLAY;
    delete entorno.WAYLAND_DISPLAY;
  }
  if (guion) {
    // Beside, not in, the profile: a test may fill the profile's disk.
    const ruta = join(trabajo, `guion-${Date.now()}-${Math.random().toString(36).slice(2)}.js`);
    writeFileSync(ruta, guion);
    entorno.VARNOTH_PRUEBA_GUION = ruta;
  }
  const inicio = Date.now();
  const [orden, ...antesDelHost] = envoltorio ? [...envoltorio, ejecutable] : [ejecutable];
  const proceso = spawn(orden, [...antesDelHost, ...argumentos], { env: entorno, stdio: ["ignore", "pipe", "pipe"] });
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
      const hasta = Date.now() + limite * factor;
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
      const r = await Promise.race([fin, pausa(10000 * factor).then(() => null)]);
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

function ventanaAbierta(id) {
  try {
    xdotool("getwindowname", id);
    return true;
  } catch {
    return false;
  }
}

// The toplevel window of a run (found by its process id and title).
async function ventanaDe(corrida, limite = 15000) {
  const hasta = Date.now() + limite * factor;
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
const listo = () => new Promise((r) => { const v = () => (document.getElementById("juego")?.dataset.listo === "si" ? r() : setTimeout(v, 50)); v(); });
const informe = () => ({ nota: document.getElementById("guardado").textContent, marca: localStorage.getItem("prueba.marca"), partida: JSON.parse(localStorage.getItem("quelmar.bosque.1") || "null") });
`;

// A small file system of its own for a profile (root only), removed after.
async function conDiscoPequeno(megas, fn) {
  if (process.getuid && process.getuid() !== 0) {
    console.log("  (omitida: montar un disco pequeño necesita root)");
    return;
  }
  const punto = mkdtempSync(join(trabajo, "disco-"));
  execFileSync("mount", ["-t", "tmpfs", "-o", `size=${megas}m`, "tmpfs", punto]);
  try {
    return await fn(punto);
  } finally {
    try {
      execFileSync("mount", ["-o", "remount,rw", punto]);
    } catch {}
    for (let i = 0; i < 20; i++) {
      try {
        execFileSync("umount", [punto]);
        break;
      } catch {
        await pausa(250);
      }
    }
    rmSync(punto, { recursive: true, force: true });
  }
}

// The page's report once the game is ready: the guide's note, the test's
// marker and the saved game.
const informar = (antesDeInformar = "") => comun + `listo().then(async () => { ${antesDeInformar}; decir({ informe: informe() }); });`;
const escribirMarca = (marca) =>
  comun +
  `listo().then(async () => { localStorage.setItem("prueba.marca", ${JSON.stringify(marca)}); await pausa(1500); decir({ escrita: true, informe: informe() }); });`;

async function corridaQueInforma(opciones) {
  const c = lanzar(opciones);
  try {
    return (await c.mensaje((m) => m.informe || m.error, 30000)).informe;
  } finally {
    const r = await c.cerrar();
    afirmar(r.codigo === 0, "terminó con " + JSON.stringify(r) + " " + c.errores());
  }
}
async function marcar(perfil, marca) {
  const c = lanzar({ perfil, guion: escribirMarca(marca) });
  try {
    await c.mensaje((m) => m.escrita, 30000);
  } finally {
    const r = await c.cerrar();
    afirmar(r.codigo === 0, "la corrida que guarda terminó con " + JSON.stringify(r));
  }
}
const notaGuardado = "El avance se guarda en este dispositivo.";
// The web view writes local storage to disk on its own schedule; a test that
// kills the host must first see the text there (in either of its encodings).
async function esperarEnDisco(carpeta, texto, ms = 20000) {
  const buscados = [Buffer.from(texto, "utf8"), Buffer.from(texto, "utf16le")];
  const contiene = (dir) =>
    readdirSync(dir, { withFileTypes: true }).some((e) => {
      const ruta = join(dir, e.name);
      if (e.isDirectory()) return contiene(ruta);
      if (!e.isFile()) return false;
      const datos = readFileSync(ruta);
      return buscados.some((b) => datos.includes(b));
    });
  const hasta = Date.now() + ms;
  while (Date.now() < hasta) {
    if (existsSync(carpeta) && contiene(carpeta)) return;
    await pausa(100);
  }
  throw new Error(`"${texto}" no llegó al disco en ${ms} ms`);
}
const notaSinGuardar = "El avance dura mientras esta ventana esté abierta.";

const pruebas = [];
const prueba = (nombre, fn, { larga = false } = {}) => pruebas.push({ nombre, fn, larga });

prueba("la ventana se abre con su título, centrada, en 1240 × 698", async () => {
  const c = lanzar({
    guion:
      comun +
      `decir({ ...medidas(), escritorio: typeof escritorio, segura: isSecureContext, mac: !!(window.webkit && window.webkit.messageHandlers.quelmar) });`,
  });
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
    afirmar(
      g2.x === g0.x && g2.y === g0.y && g2.ancho === g0.ancho && g2.alto === g0.alto,
      `volvió a ${JSON.stringify(g2)}, estaba en ${JSON.stringify(g0)}`,
    );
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

prueba("la vista en primera persona compila y enlaza sus programas en esta vista web y dibuja", async () => {
  const c = lanzar({
    guion:
      comun +
      `listo().then(async () => {
        document.getElementById("pasillos").dataset.revisarTodo = "si";
        document.getElementById("mini").click();
        const hasta = Date.now() + 150000;
        const lienzo = () => document.getElementById("pasillos");
        while (Date.now() < hasta && !(lienzo().dataset.programas && document.getElementById("entradaPaseo").hidden)) {
          if (document.getElementById("primeraPersona").hidden && Date.now() > hasta - 140000) break;
          await pausa(200);
        }
        decir({ programas: lienzo().dataset.programas || null, dibujada: document.getElementById("entradaPaseo").hidden, oculta: document.getElementById("primeraPersona").hidden });
      }).catch((e) => decir({ error: String(e) }));`,
  });
  try {
    const m = await c.mensaje((x) => "programas" in x || x.error, 180000);
    afirmar(!m.error, m.error);
    afirmar(m.programas, "la vista no informó sus programas (oculta: " + m.oculta + ")");
    const lista = JSON.parse(m.programas);
    const nombres = lista.map((p) => p.nombre);
    for (const n of ["superficie", "aire", "composicion", "llama", "polvo"])
      afirmar(nombres.includes(n), "falta el programa " + n + " en " + nombres);
    for (const p of lista) afirmar(p.bien && !/error/i.test(p.registro), p.nombre + ": " + p.registro);
    afirmar(m.dibujada && !m.oculta, "la vista 3D no dibujó su primer cuadro");
    afirmar(c.vivo(), "el proceso terminó: " + c.errores().trim());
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

// The self-test's own run must pass: solo (an invalid room code is dropped)
// and in the test room of the project's room server.
const fallosDePrueba = (c) =>
  c
    .errores()
    .split("\n")
    .filter((l) => l.startsWith("Falló la prueba de escritorio. "));

prueba("--verificar corre la prueba propia y termina con 0", async () => {
  const c = lanzar({ argumentos: ["--verificar", "--sala=abc"] });
  const r = await c.fin;
  afirmar(r.segundos < 69, `tardó ${r.segundos} s`);
  afirmar(r.codigo === 0 && fallosDePrueba(c).length === 0, `código ${r.codigo}, stderr: ${c.errores()}`);
});

prueba("--verificar --sala= con la sala de prueba del servidor propio termina con 0", async () => {
  const codigo = "PRUEBA23";
  const c = lanzar({
    argumentos: ["--verificar", `--sala=${codigo}`],
    envoltorio: ["bash", "tests/escritorio/con_sala.sh", codigo, "--"],
  });
  const r = await Promise.race([c.fin, pausa(90000 * factor).then(() => null)]);
  if (!r) await c.cerrar();
  afirmar(r && r.codigo === 0 && fallosDePrueba(c).length === 0, `terminó con ${JSON.stringify(r)}, stderr: ${c.errores()}`);
  afirmar(r.segundos < 69, `tardó ${r.segundos} s`);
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

prueba("un mensaje enorme o anidado por el manejador crudo recibe un error y el programa sigue", async () => {
  const c = lanzar({
    guion:
      comun +
      `(async () => {
        const canal = window.webkit.messageHandlers.varnoth;
        const respuestas = [];
        const profundo = '{"comando":"cambiar_vista","argumentos":{"x":' + '['.repeat(150000) + ']'.repeat(150000) + '}}';
        respuestas.push(JSON.parse(await canal.postMessage(profundo)));
        const objetos = '{"comando":"cambiar_vista","argumentos":{"x":' + '{"a":'.repeat(100000) + '1' + '}'.repeat(100000) + '}}';
        respuestas.push(JSON.parse(await canal.postMessage(objetos)));
        const poco = '{"comando":"cambiar_vista","argumentos":{"x":' + '['.repeat(40) + ']'.repeat(40) + ',"modo":"mini"}}';
        respuestas.push(JSON.parse(await canal.postMessage(poco)));
        respuestas.push(JSON.parse(await canal.postMessage('{"comando":"cambiar_vista","argumentos":{"modo":1e999999}}')));
        respuestas.push(JSON.parse(await canal.postMessage(12)));
        let despues = null;
        try { despues = await vista("Otra"); } catch (e) { despues = e; }
        decir({ respuestas, despues });
      })().catch((e) => decir({ error: String(e) }));`,
  });
  try {
    const m = await c.mensaje((x) => x.respuestas || x.error, 30000);
    afirmar(!m.error, m.error);
    for (const r of m.respuestas) afirmar(r.ok === false && typeof r.error === "string" && r.error.length > 0, "respuesta " + JSON.stringify(r));
    afirmar(m.despues === "Vista desconocida", "después: " + m.despues);
    afirmar(c.vivo(), "el programa terminó: " + c.errores());
  } finally {
    const r = await c.cerrar();
    afirmar(r.codigo === 0 && !r.senal, "terminó con " + JSON.stringify(r) + " " + c.errores().slice(-4000));
  }
});

prueba("miles de llamadas a la vez no multiplican los hilos y todas reciben respuesta", async () => {
  const c = lanzar({
    guion:
      comun +
      `(async () => {
        await pausa(500);
        decir({ empieza: true });
        await pausa(300);
        const llamadas = [];
        const orden = [];
        for (let i = 0; i < 20000; i++) llamadas.push(vista("ninguna").then(() => "bien", (e) => { if (e === "Vista desconocida") orden.push(i); return String(e); }));
        const r = await Promise.all(llamadas);
        const enOrden = orden.every((x, k) => k === 0 || orden[k - 1] < x);
        const cuenta = {};
        for (const x of r) cuenta[x] = (cuenta[x] || 0) + 1;
        decir({ cuenta, total: r.length, enOrden, atendidas: orden.length });
      })().catch((e) => decir({ error: String(e) }));`,
  });
  try {
    const hilos = () => readdirSync(`/proc/${c.proceso.pid}/task`).length;
    await c.mensaje((x) => x.empieza);
    const antes = hilos();
    let maximo = antes;
    let fin = null;
    c.mensaje((x) => x.cuenta || x.error, 60000).then(
      (m) => (fin = m),
      (e) => (fin = { error: e.message }),
    );
    while (!fin) {
      maximo = Math.max(maximo, hilos());
      await pausa(20);
    }
    afirmar(!fin.error, fin.error);
    afirmar(fin.total === 20000, "respuestas " + fin.total);
    const textos = Object.keys(fin.cuenta);
    afirmar(
      textos.every((t) => t === "Vista desconocida" || t === "demasiados comandos en espera"),
      "respuestas " + JSON.stringify(fin.cuenta),
    );
    afirmar(maximo - antes <= 3, `los hilos pasaron de ${antes} a ${maximo}`);
    afirmar(fin.atendidas > 0 && fin.enOrden, `las respuestas atendidas llegaron fuera de orden (${fin.atendidas})`);
    afirmar(c.vivo(), "el programa terminó: " + c.errores());
  } finally {
    const r = await c.cerrar();
    afirmar(r.codigo === 0 && !r.senal, "terminó con " + JSON.stringify(r) + " " + c.errores().slice(-4000));
  }
});

prueba("cerrar la ventana con cientos de llamadas en curso termina limpio y enseguida", async () => {
  for (let vuelta = 0; vuelta < 3; vuelta++) {
    const c = lanzar({
      guion:
        comun +
        `(async () => {
          await pausa(600);
          for (let i = 0; i < 300; i++) vista(i % 3 ? "mini" : "grande").catch(() => {});
          decir({ enviadas: true });
        })();`,
    });
    const id = await ventanaDe(c);
    await c.mensaje((x) => x.enviadas);
    await pausa(200 + 150 * vuelta);
    const inicio = Date.now();
    // The window manager's close, as the player's title-bar button does; asked
    // of the manager itself, so that it does not hang on which window has the
    // keyboard on a loaded display.
    execFileSync("wmctrl", ["-i", "-c", id]);
    const r = await Promise.race([c.fin, pausa(15000 * factor).then(() => null)]);
    if (!r) {
      const abierta = ventanaAbierta(id);
      await c.cerrar();
      throw new Error(`vuelta ${vuelta}: no terminó a los 15 s de cerrar la ventana (la ventana ${abierta ? "seguía" : "ya no estaba"})`);
    }
    afirmar(r.codigo === 0 && !r.senal, `vuelta ${vuelta}: terminó con ${JSON.stringify(r)} ${c.errores()}`);
    afirmar(Date.now() - inicio < 8000 * factor, `tardó ${Date.now() - inicio} ms en terminar`);
  }
});

prueba("window.print() no abre nada y SIGTERM sigue cerrando", async () => {
  const c = lanzar({
    guion: comun + `listo().then(async () => { try { window.print(); } catch (e) {} await pausa(800); decir({ impreso: true }); });`,
  });
  try {
    await c.mensaje((x) => x.impreso, 30000);
    await pausa(500);
    const ids = xdotool("search", "--all", "--onlyvisible", "--pid", String(c.proceso.pid), "--name", ".").split("\n").filter(Boolean);
    afirmar(ids.length === 1, `ventanas visibles: ${ids.length}`);
  } finally {
    const r = await c.cerrar();
    afirmar(r.codigo === 0 && !r.senal && r.segundos < 60, "terminó con " + JSON.stringify(r));
  }
});

prueba("una segunda corrida con el mismo perfil trae al frente la primera y termina", async () => {
  const primera = lanzar({ guion: comun + `decir({ abierta: true });` });
  try {
    const id = await ventanaDe(primera);
    await primera.mensaje((x) => x.abierta);
    xdotool("windowminimize", "--sync", id);
    const mapeada = () => /Map State: IsViewable/.test(execFileSync("xwininfo", ["-id", id], { encoding: "utf8" }));
    for (let i = 0; i < 30 * factor && mapeada(); i++) await pausa(100);
    afirmar(!mapeada(), "no se minimizó");
    const segunda = lanzar({ perfil: primera.perfil });
    const r = await Promise.race([segunda.fin, pausa(15000 * factor).then(() => null)]);
    if (!r) await segunda.cerrar();
    afirmar(r && r.codigo === 0, "la segunda terminó con " + JSON.stringify(r));
    afirmar(segunda.errores().includes("ya está abierto"), "stderr: " + segunda.errores());
    let vuelta = false;
    for (let i = 0; i < 40 * factor && !vuelta; i++) {
      await pausa(100);
      vuelta = mapeada();
    }
    afirmar(vuelta, "la primera ventana no volvió al frente");
    afirmar(primera.vivo(), "la primera terminó");
    // Another profile is another player: it runs beside.
    const otra = lanzar({ guion: comun + `decir({ abierta: true });` });
    try {
      await otra.mensaje((x) => x.abierta);
    } finally {
      await otra.cerrar();
    }
  } finally {
    const r = await primera.cerrar();
    afirmar(r.codigo === 0, "la primera terminó con " + JSON.stringify(r));
  }
});

prueba("una lectura que falla una vez al empezar no pisa la partida guardada", async () => {
  const perfil = mkdtempSync(join(trabajo, "perfil-"));
  const avanzada = {
    version: 1,
    opciones: { minotauros: 1, altares: 4, espadas: 1 },
    caza: null,
    pos: 469,
    luz: true,
    potente: false,
    filas: 9,
    columnas: 15,
    semilla: 0,
    tema: "hades",
    heroe: "viajero",
    flashes: 2,
    huellas: [
      [468, false],
      [469, false],
    ],
    encendidos: [468],
    vistaHasta: 0,
  };
  const c = lanzar({
    perfil,
    guion:
      comun +
      `listo().then(async () => { localStorage.setItem("quelmar.bosque.1", ${JSON.stringify(JSON.stringify(avanzada))}); await pausa(1500); decir({ escrita: true }); });`,
  });
  await c.mensaje((m) => m.escrita, 30000);
  await esperarEnDisco(join(perfil, "datos"), '"pos":469');
  // No further save may happen before the close: SIGKILL, as a crash would.
  c.proceso.kill("SIGKILL");
  await c.fin;
  for (const falla of ["throw new DOMException('ocupado', 'UnknownError')", "return null", "return '{roto'"]) {
    const antes = `{ const leer = Storage.prototype.getItem; let veces = 0;
      Storage.prototype.getItem = function (k) { if (k === "quelmar.bosque.1" && veces++ === 0) { ${falla}; } return leer.call(this, k); }; }`;
    const i = await corridaQueInforma({ perfil, antes, guion: informar() });
    afirmar(
      i.partida && i.partida.pos === 469 && i.partida.tema === "hades" && i.partida.flashes === 2,
      `${falla}: partida ${JSON.stringify(i.partida)}`,
    );
    afirmar(i.nota === notaGuardado, `${falla}: nota ${i.nota}`);
  }
});

prueba("un disco lleno al empezar no borra la partida: la página la recibe y avisa que no se guarda", async () => {
  await conDiscoPequeno(24, async (punto) => {
    const perfil = join(punto, "perfil");
    mkdirSync(perfil);
    await marcar(perfil, "antes del disco lleno");
    // Fill it, leaving well under the host's minimum of free room.
    execFileSync("bash", ["-c", `dd if=/dev/zero of=${punto}/relleno bs=1M count=64 2>/dev/null; true`]);
    const lleno = await corridaQueInforma({ perfil, guion: informar(`localStorage.setItem("prueba.marca", "escrita sin lugar"); await pausa(800)`) });
    afirmar(lleno.marca === "escrita sin lugar", "la página no tenía su almacenamiento: " + JSON.stringify(lleno));
    afirmar(lleno.nota === notaSinGuardar, "nota con el disco lleno: " + lleno.nota);
    const conLugar = await (async () => {
      rmSync(join(punto, "relleno"));
      return corridaQueInforma({ perfil, guion: informar() });
    })();
    afirmar(conLugar.marca === "antes del disco lleno", "después de liberar lugar la marca es " + conLugar.marca);
    afirmar(conLugar.partida && conLugar.partida.version === 1, "la partida guardada se perdió");
    afirmar(conLugar.nota === notaGuardado, "nota con lugar: " + conLugar.nota);
  });
});

prueba("un perfil de solo lectura o con la base cambiada por una carpeta no pierde ni miente", async () => {
  await conDiscoPequeno(64, async (punto) => {
    const perfil = join(punto, "perfil");
    mkdirSync(perfil);
    await marcar(perfil, "primera");
    const base = join(perfil, "datos", "varnoth", "localstorage", "varnoth_localhost_0.localstorage");
    afirmar(existsSync(base), "no está la base en " + base);
    // The database replaced by a folder: the last good copy comes back and
    // saving works again.
    for (const f of [base, base + "-wal", base + "-shm"]) rmSync(f, { force: true });
    mkdirSync(join(base, "adentro"), { recursive: true });
    const repuesta = await corridaQueInforma({ perfil, guion: informar() });
    afirmar(repuesta.marca === "primera" && repuesta.nota === notaGuardado, "con la carpeta: " + JSON.stringify({ ...repuesta, partida: undefined }));
    await marcar(perfil, "segunda");
    // Read-only: the page still gets it all, and is told nothing is kept.
    execFileSync("mount", ["-o", "remount,ro", punto]);
    const soloLectura = await corridaQueInforma({ perfil, guion: informar() });
    afirmar(soloLectura.marca === "segunda", "solo lectura: marca " + soloLectura.marca);
    afirmar(soloLectura.nota === notaSinGuardar, "solo lectura: nota " + soloLectura.nota);
    execFileSync("mount", ["-o", "remount,rw", punto]);
    const otraVez = await corridaQueInforma({ perfil, guion: informar() });
    afirmar(
      otraVez.marca === "segunda" && otraVez.nota === notaGuardado,
      "de nuevo escribible: " + JSON.stringify({ ...otraVez, partida: undefined }),
    );
  });
});

prueba("un certificado de sala que no se puede leer no abre nada: su línea y código 101", async () => {
  const casos = [
    [{ VARNOTH_CERTIFICADO: join(trabajo, "no-existe.pem") }, "no se puede leer el certificado"],
    [{ VARNOTH_CERTIFICADO: join(trabajo, "no-existe.pem"), VARNOTH_SALA: "salas sin esquema" }, "no tiene un host válido"],
  ];
  for (const [ambiente, texto] of casos) {
    const c = lanzar({ ambiente });
    const r = await Promise.race([c.fin, pausa(20000 * factor).then(() => null)]);
    if (!r) await c.cerrar();
    afirmar(r && r.codigo === 101, `${JSON.stringify(ambiente)}: terminó con ${JSON.stringify(r)}`);
    const lineas = c.errores().split("\n").filter(Boolean);
    afirmar(lineas.length === 1 && lineas[0].startsWith("No se pudo iniciar Varnoth: ") && lineas[0].includes(texto), "stderr: " + c.errores());
  }
});

// A local TCP port that counts whoever connects to it.
async function escucha() {
  const conexiones = [];
  const servidor = createServer((s) => {
    conexiones.push(Date.now());
    s.destroy();
  });
  await new Promise((listo) => servidor.listen(0, "127.0.0.1", listo));
  return { puerto: servidor.address().port, conexiones, cerrar: () => new Promise((r) => servidor.close(r)) };
}

prueba("la página no abre conexiones por su cuenta ni navega a otro origen", async () => {
  const red = await escucha();
  const afuera = `http://127.0.0.1:${red.puerto}/`;
  const c = lanzar({
    guion:
      comun +
      `decir({ cargada: location.href });
      if (location.href.startsWith("varnoth://localhost/")) listo().then(async () => {
        for (const rel of ["preconnect", "prefetch", "dns-prefetch", "preload"]) {
          const l = document.createElement("link");
          l.rel = rel; l.href = ${JSON.stringify(afuera)} + rel; if (rel === "preload") l.as = "fetch";
          document.head.append(l);
        }
        const a = document.createElement("a");
        a.href = ${JSON.stringify(afuera)} + "enlace";
        document.body.append(a);
        a.click();
        await pausa(1500);
        location.href = "varnoth://otro/";
        await pausa(1500);
        decir({ fin: location.href });
      });`,
  });
  try {
    const m = await c.mensaje((x) => x.fin || x.error, 30000);
    afirmar(m.fin.startsWith("varnoth://localhost/"), "navegó a " + m.fin);
    await pausa(500);
    afirmar(red.conexiones.length === 0, `hubo ${red.conexiones.length} conexiones a ${afuera}`);
  } finally {
    await c.cerrar();
    await red.cerrar();
  }
});

prueba("sin carpeta de caché el juego abre igual, y el inspector no escucha aunque el entorno lo pida", async () => {
  const red = await escucha();
  const puerto = red.puerto;
  await red.cerrar();
  const archivo = join(trabajo, "no-es-carpeta");
  writeFileSync(archivo, "x");
  const c = lanzar({
    ambiente: { XDG_CACHE_HOME: archivo, WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${puerto}` },
    guion: comun + `listo().then(() => decir({ listo: true }));`,
  });
  try {
    await c.mensaje((x) => x.listo, 30000);
    const abierto = await new Promise((r) => {
      const s = connect(puerto, "127.0.0.1");
      s.on("connect", () => (s.destroy(), r(true)));
      s.on("error", () => r(false));
    });
    afirmar(!abierto, `el inspector escucha en ${puerto}`);
  } finally {
    const r = await c.cerrar();
    afirmar(r.codigo === 0, "terminó con " + JSON.stringify(r) + " " + c.errores());
  }
});

// Every process below `raiz` (the web view's helpers may sit under a sandbox).
function descendientes(raiz) {
  const filas = execFileSync("ps", ["-eo", "pid=,ppid=,comm="], { encoding: "utf8" }).trim().split("\n");
  const procesos = filas
    .map((f) => f.trim().split(/\s+/))
    .map(([pid, ppid, ...nombre]) => ({ pid: Number(pid), ppid: Number(ppid), nombre: nombre.join(" ") }));
  const r = [];
  const pendientes = [raiz];
  while (pendientes.length) {
    const p = pendientes.pop();
    for (const h of procesos.filter((x) => x.ppid === p)) {
      r.push(h);
      pendientes.push(h.pid);
    }
  }
  return r;
}

prueba("si el proceso de la página muere a mitad de partida, el host termina con 102 y lo dice", async () => {
  const c = lanzar({ guion: comun + `listo().then(() => decir({ listo: true }));` });
  await c.mensaje((x) => x.listo, 30000);
  const pagina = descendientes(c.proceso.pid).filter((p) => p.nombre.startsWith("WebKitWebProces"));
  afirmar(pagina.length > 0, "no se encontró el proceso de la página: " + JSON.stringify(descendientes(c.proceso.pid)));
  for (const p of pagina) process.kill(p.pid, "SIGKILL");
  const r = await Promise.race([c.fin, pausa(15000 * factor).then(() => null)]);
  if (!r) await c.cerrar();
  afirmar(r && r.codigo === 102, "terminó con " + JSON.stringify(r));
  const lineas = c
    .errores()
    .split("\n")
    .filter((l) => l.startsWith("Varnoth se detuvo: "));
  afirmar(lineas.length === 1 && !c.errores().includes("No se pudo iniciar"), "stderr: " + c.errores());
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

prueba("el paquete de Debian trae el programa, su entrada de escritorio y sus íconos, y lo instalado abre el juego", async () => {
  // the package of this very build, made beside the test's own files
  let deb = process.env.VARNOTH_PAQUETE;
  if (!deb) {
    const salida = mkdtempSync(join(trabajo, "paquete-"));
    execFileSync("cpack", ["-G", "DEB", "--config", resolve(dirname(programa), "CPackConfig.cmake"), "-B", salida], { stdio: "ignore" });
    deb = join(salida, "Varnoth-Linux.deb");
  }
  afirmar(existsSync(deb), "no se armó " + deb);
  const campo = (nombre) => execFileSync("dpkg-deb", ["-f", deb, nombre], { encoding: "utf8" }).trim();
  afirmar(campo("Package") === "varnoth", "nombre " + campo("Package"));
  for (const dep of ["libwebkit2gtk-4.1-0", "libgtk-3-0", "libbrotli1", "libsqlite3-0"])
    afirmar(campo("Depends").includes(dep), "no declara " + dep + ": " + campo("Depends"));
  const raiz = mkdtempSync(join(trabajo, "raiz-"));
  execFileSync("dpkg", ["-x", deb, raiz]);
  const archivos = execFileSync("find", [raiz, "-type", "f"], { encoding: "utf8" })
    .trim()
    .split("\n")
    .map((f) => f.slice(raiz.length))
    .sort();
  const iconos = [16, 32, 128, 256].map((l) => `/usr/share/icons/hicolor/${l}x${l}/apps/varnoth.png`);
  afirmar(
    JSON.stringify(archivos) === JSON.stringify(["/usr/bin/varnoth", ...iconos, "/usr/share/applications/varnoth.desktop"].sort()),
    "archivos: " + archivos.join(" "),
  );
  for (const [k, icono] of iconos.entries()) {
    const png = readFileSync(join(raiz, icono));
    const lado = [16, 32, 128, 256][k];
    afirmar(png.readUInt32BE(16) === lado && png.readUInt32BE(20) === lado, `${icono} mide ${png.readUInt32BE(16)} × ${png.readUInt32BE(20)}`);
  }
  const entrada = readFileSync(join(raiz, "usr/share/applications/varnoth.desktop"), "utf8");
  for (const linea of ["Type=Application", "Name=Varnoth", "Exec=varnoth", "Icon=varnoth", "Terminal=false"])
    afirmar(entrada.split("\n").includes(linea), "la entrada de escritorio no dice " + linea);
  try {
    execFileSync("desktop-file-validate", [join(raiz, "usr/share/applications/varnoth.desktop")], { stdio: "pipe" });
  } catch (e) {
    afirmar(e.code === "ENOENT", "desktop-file-validate: " + String(e.stdout || e.message));
  }
  // the installed program starts the game from its own embedded document
  const informe = await corridaQueInforma({ ejecutable: join(raiz, "usr/bin/varnoth"), guion: informar() });
  afirmar(informe && informe.nota === notaGuardado, "el juego instalado no arrancó: " + JSON.stringify(informe));
  rmSync(raiz, { recursive: true, force: true });
});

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
