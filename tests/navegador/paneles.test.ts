// The panel dialog as a player uses it: opening and closing, the choices of
// "Personalizar", the sizes and amounts, and every way to restart.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import type { BrowserContext, Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";
import { clave, partidaGuardada, prepararBanco, registro, type Banco } from "./arranque.comun";

let banco: Banco;
beforeAll(async () => {
  banco = await prepararBanco();
});
afterAll(async () => {
  await banco?.cerrar();
});

// every open game keeps its frame loop running: close each case's profile
const abiertos: BrowserContext[] = [];
afterEach(async () => {
  for (const c of abiertos.splice(0)) await c.close().catch(() => {});
});

async function perfil(preparacion: Parameters<Banco["abrir"]>[0]) {
  const r = await banco.abrir(preparacion);
  abiertos.push(r.contexto);
  return r;
}

// A game already under way (two flashes left): no countdown in the way.
const enCurso = (cambios: Record<string, unknown> = {}) => ({ [clave]: partidaGuardada({ flashes: 2, ...cambios }) });

interface Dialogo {
  abierto: boolean;
  panel: string;
  etiqueta: string;
  foco: string;
  visibles: string[];
}

function dialogo(pagina: Page): Promise<Dialogo> {
  return pagina.evaluate(() => {
    const d = document.getElementById("manual") as HTMLDialogElement;
    return {
      abierto: d.open,
      panel: d.dataset.panel ?? "",
      etiqueta: d.getAttribute("aria-labelledby") ?? "",
      foco: document.activeElement?.id ?? "",
      visibles: [...d.querySelectorAll<HTMLElement>(":scope > section.panel")].filter((s) => !s.hidden).map((s) => s.id),
    };
  });
}

const cerrado = { abierto: false, foco: "mapa" };

async function abrir(almacen: Record<string, string> = enCurso(), antes?: () => void): Promise<Page> {
  return (await perfil({ almacen, antes })).pagina;
}

describe("opening and closing the dialog", () => {
  const aperturas: { como: string; abrir: (p: Page) => Promise<void>; panel: string; etiqueta: string; foco: string }[] = [
    { como: "the guide button", abrir: (p) => p.click("#como"), panel: "guia", etiqueta: "titulo", foco: "seguí" },
    { como: "the ? key", abrir: (p) => p.keyboard.press("?"), panel: "guia", etiqueta: "titulo", foco: "seguí" },
    { como: "Personalizar", abrir: (p) => p.click("#elegir"), panel: "personalizar", etiqueta: "tituloEstilo", foco: "listo" },
    { como: "the header dice", abrir: (p) => p.click("#azar"), panel: "confirmar", etiqueta: "pregunta", foco: "cancelar" },
    { como: "the download button", abrir: (p) => p.click("#descargar"), panel: "descargas", etiqueta: "tituloDescargas", foco: "paraMac" },
  ];

  test.each(aperturas)("$como shows one panel, labelled by its title, its primary control focused", async (caso) => {
    const pagina = await abrir();
    await caso.abrir(pagina);
    expect(await dialogo(pagina)).toEqual({
      abierto: true,
      panel: caso.panel,
      etiqueta: caso.etiqueta,
      foco: caso.foco,
      visibles: [caso.panel],
    });
  });

  const cierres: { como: string; cerrar: (p: Page) => Promise<void> }[] = [
    { como: "Escape", cerrar: (p) => p.keyboard.press("Escape") },
    { como: "the close button", cerrar: (p) => p.click("#cerrar") },
    { como: "Seguir", cerrar: (p) => p.click("#seguí") },
    { como: "a press on the backdrop", cerrar: (p) => p.mouse.click(40, 350) },
  ];

  test.each(cierres)("$como closes it and gives the keyboard back to the map", async ({ cerrar }) => {
    const pagina = await abrir();
    await pagina.click("#como");
    await cerrar(pagina);
    // the native Escape path gives focus back in the dialog's close event, a moment later
    await expect.poll(() => dialogo(pagina)).toMatchObject(cerrado);
  });

  test("a press inside the box, even on its padding, keeps it open", async () => {
    const pagina = await abrir();
    await pagina.click("#como");
    const caja = (await pagina.locator("#manual").boundingBox())!;
    await pagina.mouse.click(caja.x + 8, caja.y + caja.height / 2);
    expect((await dialogo(pagina)).abierto).toBe(true);
  });

  test("a panel opened mid-step drops the step: closed again, the hero stands where the step began", async () => {
    const pagina = await abrir();
    const desde = (await registro(pagina)).pos;
    // the key starts the step at once; the guide opens before any frame can finish it
    await pagina.evaluate(() => {
      for (const key of ["ArrowRight", "?"]) dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
    });
    expect((await dialogo(pagina)).panel).toBe("guia");
    await pagina.keyboard.press("Escape");
    await expect.poll(() => dialogo(pagina)).toMatchObject(cerrado);
    await pagina.waitForTimeout(600);
    expect((await registro(pagina)).pos).toBe(desde);
  });

  test("a route interrupted by a panel goes on once it closes", async () => {
    const pagina = await abrir();
    expect((await registro(pagina)).pos).toBe(468);
    await pagina.evaluate(async () => {
      // a press on point 470, two steps east, then the guide while the first step runs
      const caja = document.getElementById("mapa")!.getBoundingClientRect();
      const x = caja.left + (345 * caja.width) / 1672;
      const y = caja.top + (725 * caja.height) / 941;
      document.getElementById("mapa")!.dispatchEvent(new PointerEvent("pointerdown", { clientX: x, clientY: y, button: 0, bubbles: true }));
      for (let k = 0; k < 3; k++) await new Promise(requestAnimationFrame);
      dispatchEvent(new KeyboardEvent("keydown", { key: "?", bubbles: true }));
    });
    expect((await dialogo(pagina)).panel).toBe("guia");
    expect((await registro(pagina)).pos).toBe(468);
    await pagina.click("#seguí");
    await expect.poll(async () => (await registro(pagina)).pos, { timeout: 15_000 }).toBe(470);
  });

  test("opening a panel shows hidden controls again", async () => {
    const pagina = await abrir();
    await pagina.keyboard.press("h");
    expect(await pagina.getAttribute("#juego", "class")).toContain("oculto");
    await pagina.keyboard.press("?");
    expect(await pagina.getAttribute("#juego", "class")).not.toContain("oculto");
  });
});

test("the guide reads its key list in order and ends with the storage note and its two buttons", async () => {
  const pagina = await abrir();
  await pagina.click("#como");
  const guia = await pagina.evaluate(() => {
    const texto = (e: Element) => e.textContent ?? "";
    const seccion = document.getElementById("guia")!;
    return {
      primero: texto(seccion.querySelector("p")!),
      movil: [...seccion.querySelectorAll("p.movil")].map(texto),
      teclas: [...seccion.querySelectorAll("dt")].map((dt) => [texto(dt), texto(dt.nextElementSibling!), dt.hidden]),
      nota: texto(document.getElementById("guardado")!),
      botones: [...seccion.querySelectorAll(".acciones button")].map((b) => b.id + ":" + texto(b)),
    };
  });
  expect(guia).toEqual({
    primero: "Al empezar tenés cuatro segundos para memorizar el laberinto. Podés moverte cuando termine la cuenta regresiva.",
    movil: ["Tocá un camino visible para seguirlo. Tocá el farol para encenderlo o apagarlo."],
    teclas: [
      ["Mapa grande", "Usá las flechas o WASD para caminar en la dirección del mapa.", false],
      ["R · Doble flecha", "Activar o desactivar el movimiento rápido", false],
      ["Clic o toque", "Ir a un punto visible", false],
      ["L", "Encender o apagar la linterna", false],
      ["F", "Iluminar el contorno de los muros", false],
      ["M", "Reducí el mapa para ver por los ojos del héroe. Volvé con M. Podés arrastrar el mapa desde su borde superior.", false],
      [
        "En primera persona",
        "Con ↑ avanzás hacia donde mirás y con ↓ retrocedés. Con ← y → girás sin caminar. Mantené la flecha para seguir girando. También podés usar W y S para caminar, A y D para dar pasos de lado y Q y E para girar. Arrastrá para mirar. En navegadores compatibles, hacé doble clic para mirar sin mantener presionado el mouse. Esc lo suelta.",
        false,
      ],
      // a plain browser has no floating window
      ["Mayús + M", "Ventana flotante", true],
      ["Mayús + F", "Pantalla completa", false],
      ["Altavoz", "Activar o silenciar los sonidos", false],
      ["H", "Ocultar o mostrar los controles", false],
    ],
    nota: "El avance se guarda en este dispositivo.",
    botones: ["nuevo:Empezar de nuevo", "seguí:Seguir"],
  });
  // the touch paragraph shows only on small screens
  expect(await pagina.isHidden("#guia p.movil")).toBe(true);
});

describe("hero, landscape and sky", () => {
  const pulsados = (p: Page, atributo: string) =>
    p.evaluate(
      (a) => [...document.querySelectorAll(`#personalizar [data-${a}][aria-pressed="true"]`)].map((b) => b.getAttribute(`data-${a}`)),
      atributo,
    );

  test("the hero is marked and saved", async () => {
    const pagina = await abrir();
    await pagina.click("#elegir");
    expect(await pulsados(pagina, "heroe")).toEqual(["viajero"]);
    await pagina.click('[data-heroe="griego"]');
    expect(await pulsados(pagina, "heroe")).toEqual(["griego"]);
    expect((await registro(pagina)).heroe).toBe("griego");
  });

  test("another landscape keeps position, marks and flashes and starts no countdown", async () => {
    // no minotaurs: their clock would move the hunt record between the two reads
    const pagina = await abrir(enCurso({ opciones: { minotauros: 0, altares: 4, espadas: 1 } }));
    await pagina.keyboard.down("ArrowRight");
    await pagina.waitForFunction((k) => JSON.parse(localStorage.getItem(k)!).pos !== 468, clave);
    await pagina.keyboard.up("ArrowRight");
    await pagina.waitForTimeout(300);
    const antes = await registro(pagina);
    await pagina.click("#elegir");
    await pagina.click('[data-tema="hades"]');
    expect(await pulsados(pagina, "tema")).toEqual(["hades"]);
    const despues = await registro(pagina);
    expect(despues).toEqual({ ...antes, tema: "hades" });
    expect(await pagina.isHidden("#cuenta")).toBe(true);
    expect((await dialogo(pagina)).panel).toBe("personalizar");
  });

  test("the sky is marked, stored under its key and read again at the next start", async () => {
    const { contexto, pagina } = await perfil({ almacen: enCurso() });
    await pagina.click("#elegir");
    expect(await pulsados(pagina, "cielo")).toEqual(["estrellas"]);
    await pagina.click('[data-cielo="nubes"]');
    expect(await pulsados(pagina, "cielo")).toEqual(["nubes"]);
    expect(await pagina.evaluate(() => localStorage.getItem("varnoth.cielo"))).toBe("nubes");

    const otra = await contexto.newPage();
    await otra.goto(banco.sitio.url);
    await otra.waitForSelector('#juego[data-listo="si"]', { state: "attached" });
    await otra.click("#elegir");
    expect(await pulsados(otra, "cielo")).toEqual(["nubes"]);
    await otra.click('[data-cielo="estrellas"]');
    expect(await otra.evaluate(() => localStorage.getItem("varnoth.cielo"))).toBe("estrellas");
  });

  test("a sky that cannot be stored still applies", async () => {
    const { pagina } = await perfil({ almacen: enCurso(), sinEscritura: true });
    await pagina.click("#elegir");
    await pagina.click('[data-cielo="nubes"]');
    expect(await pulsados(pagina, "cielo")).toEqual(["nubes"]);
  });
});

describe("size and amounts", () => {
  async function campos(p: Page) {
    return p.evaluate(() => {
      const valor = (id: string) => (document.getElementById(id) as HTMLInputElement).value;
      return {
        tamano: document.querySelector('#personalizar [data-tamano][aria-pressed="true"]')?.getAttribute("data-tamano"),
        dimensiones: !document.getElementById("dimensiones")!.hidden,
        filas: valor("filas"),
        columnas: valor("columnas"),
        minotauros: valor("minotauros"),
        altares: valor("altares"),
        escudos: valor("escudos"),
        error: document.getElementById("limites")!.classList.contains("error"),
        listo: (document.getElementById("listo") as HTMLButtonElement).disabled ? "apagado" : document.getElementById("listo")!.textContent,
        otro: !(document.getElementById("otro") as HTMLButtonElement).disabled,
      };
    });
  }

  test("a custom 8 × 12 board is saved after the confirmation, with the full countdown", async () => {
    const pagina = await abrir({});
    await pagina.click("#elegir");
    await pagina.click('[data-tamano="propio"]');
    expect((await dialogo(pagina)).foco).toBe("filas");
    await pagina.fill("#filas", "8");
    await pagina.fill("#columnas", "12");
    expect(await campos(pagina)).toMatchObject({ tamano: "propio", dimensiones: true, error: false, listo: "Crear laberinto" });
    await pagina.click("#listo");
    expect(await pagina.textContent("#pregunta")).toBe("¿Cambiar el tamaño?");
    expect(await pagina.textContent("#consecuencia")).toBe(
      "El nuevo laberinto tendrá 8 filas y 12 columnas. Empezás desde el inicio con tres Flash y se pierde el avance de esta partida.",
    );
    expect(await pagina.textContent("#reiniciar")).toBe("Crear laberinto");
    await pagina.click("#reiniciar");
    const antes = await pagina.evaluate(() => Date.now());
    expect(await dialogo(pagina)).toMatchObject(cerrado);
    const r = await registro(pagina);
    expect(r).toMatchObject({ filas: 8, columnas: 12, flashes: 3 });
    expect(r.vistaHasta as number).toBeGreaterThan(antes + 3000);
    expect(await pagina.isVisible("#cuenta")).toBe(true);
    expect(await pagina.textContent("#segundos")).toBe("4");
  });

  test("out-of-range fields disable both creating buttons, and Enter does nothing", async () => {
    const pagina = await abrir();
    await pagina.click("#elegir");
    await pagina.click('[data-tamano="propio"]');
    for (const [id, valor] of [
      ["filas", "4"],
      ["filas", "31"],
      ["filas", "7.5"],
      ["filas", ""],
      ["columnas", "51"],
      ["minotauros", "7"],
      ["altares", "0"],
      ["escudos", "9"],
      ["escudos", "1.5"],
    ]) {
      const previo = await pagina.inputValue(`#${id}`);
      await pagina.fill(`#${id}`, valor);
      expect(await campos(pagina), `${id} = "${valor}"`).toMatchObject({ error: true, listo: "apagado", otro: false });
      await pagina.press(`#${id}`, "Enter");
      expect((await dialogo(pagina)).panel).toBe("personalizar");
      await pagina.fill(`#${id}`, previo);
    }
    expect(await campos(pagina)).toMatchObject({ error: false, listo: "Listo", otro: true });
  });

  test("the panel opens on the running game's size and amounts", async () => {
    const grande = await abrir(
      enCurso({ filas: 8, columnas: 12, pos: 0, huellas: [], encendidos: [], opciones: { minotauros: 3, altares: 6, espadas: 5 } }),
    );
    await grande.click("#elegir");
    expect(await campos(grande)).toMatchObject({
      tamano: "propio",
      dimensiones: true,
      filas: "8",
      columnas: "12",
      minotauros: "3",
      altares: "6",
      escudos: "5",
      listo: "Listo",
    });

    const clasica = await abrir();
    await clasica.click("#elegir");
    expect(await campos(clasica)).toMatchObject({ tamano: "mediano", dimensiones: false, filas: "9", columnas: "15" });
    await clasica.click('[data-tamano="grande"]');
    expect(await campos(clasica)).toMatchObject({ tamano: "grande", filas: "13", columnas: "21", listo: "Crear laberinto" });
  });

  test("Listo without changes closes at once; with another amount it asks first", async () => {
    const pagina = await abrir();
    await pagina.click("#elegir");
    await pagina.click("#listo");
    expect(await dialogo(pagina)).toMatchObject(cerrado);
    await pagina.click("#elegir");
    await pagina.fill("#minotauros", "2");
    await pagina.press("#minotauros", "Enter");
    expect(await dialogo(pagina)).toMatchObject({ panel: "confirmar" });
    expect(await pagina.textContent("#pregunta")).toBe("¿Cambiar la partida?");
  });

  test("Cancelar returns to the panel the confirmation came from", async () => {
    const pagina = await abrir();
    await pagina.click("#elegir");
    await pagina.click("#otro");
    await pagina.click("#cancelar");
    expect(await dialogo(pagina)).toMatchObject({ abierto: true, panel: "personalizar", foco: "listo" });
    await pagina.keyboard.press("Escape");
    await pagina.click("#azar");
    await pagina.click("#cancelar");
    expect(await dialogo(pagina)).toMatchObject(cerrado);
    expect((await registro(pagina)).flashes).toBe(2);
  });
});

describe("restarting", () => {
  const semilla = 12345;

  const modos: {
    modo: string;
    pasos: (p: Page) => Promise<void>;
    pregunta: string;
    boton: string;
    espera: (r: Record<string, unknown>) => void;
  }[] = [
    {
      modo: "mismo, from the guide",
      pasos: async (p) => {
        await p.click("#como");
        await p.click("#nuevo");
      },
      pregunta: "¿Empezar de nuevo?",
      boton: "Reiniciar",
      espera: (r) => expect(r).toMatchObject({ semilla, filas: 9, columnas: 15 }),
    },
    {
      modo: "original",
      pasos: async (p) => {
        await p.click("#elegir");
        await p.click("#clasico");
      },
      pregunta: "¿Volver al original?",
      boton: "Volver al original",
      espera: (r) => expect(r.semilla).toBe(0),
    },
    {
      modo: "azar, from the header dice",
      pasos: (p) => p.click("#azar"),
      pregunta: "¿Nuevo laberinto al azar?",
      boton: "Crear laberinto",
      espera: (r) => {
        expect(r.semilla).not.toBe(semilla);
        expect(r.semilla).not.toBe(0);
        expect(Number.isInteger(r.semilla) && (r.semilla as number) > 0 && (r.semilla as number) < 2 ** 32).toBe(true);
      },
    },
    {
      modo: "azar with new amounts, from the options",
      pasos: async (p) => {
        await p.click("#elegir");
        await p.fill("#escudos", "4");
        await p.click("#otro");
      },
      pregunta: "¿Nuevo laberinto al azar?",
      boton: "Crear laberinto",
      espera: (r) => {
        expect(r.semilla).not.toBe(semilla);
        expect(r.opciones).toEqual({ minotauros: 1, altares: 4, espadas: 4 });
      },
    },
    {
      modo: "cantidad",
      pasos: async (p) => {
        await p.click("#elegir");
        await p.fill("#minotauros", "2");
        await p.fill("#altares", "7");
        await p.click("#listo");
      },
      pregunta: "¿Cambiar la partida?",
      boton: "Crear laberinto",
      espera: (r) => expect(r).toMatchObject({ semilla, opciones: { minotauros: 2, altares: 7, espadas: 1 } }),
    },
    {
      modo: "tamano",
      pasos: async (p) => {
        await p.click("#elegir");
        await p.click('[data-tamano="pequeno"]');
        await p.click("#listo");
      },
      pregunta: "¿Cambiar el tamaño?",
      boton: "Crear laberinto",
      espera: (r) => expect(r).toMatchObject({ semilla, filas: 7, columnas: 11 }),
    },
  ];

  test.each(modos)("$modo", async ({ pasos, pregunta, boton, espera }) => {
    const pagina = await abrir(enCurso({ semilla, tema: "bosque", heroe: "griego" }));
    await pasos(pagina);
    expect(await pagina.textContent("#pregunta")).toBe(pregunta);
    expect(await pagina.textContent("#reiniciar")).toBe(boton);
    await pagina.click("#reiniciar");
    expect(await dialogo(pagina)).toMatchObject(cerrado);
    const r = await registro(pagina);
    espera(r);
    // a fresh game with this player's landscape and hero
    expect(r).toMatchObject({ tema: "bosque", heroe: "griego", flashes: 3, luz: true });
    expect(r.huellas as unknown[]).toHaveLength(1);
    expect(await pagina.isVisible("#cuenta")).toBe(true);
  });

  test("Volver al original shows only on a seeded game, and after a random restart", async () => {
    const pagina = await abrir();
    await pagina.click("#elegir");
    expect(await pagina.isHidden("#clasico")).toBe(true);
    await pagina.click("#otro");
    await pagina.click("#reiniciar");
    await pagina.click("#elegir");
    expect(await pagina.isVisible("#clasico")).toBe(true);
  });
});

describe("downloads", () => {
  const enWindows = () => {
    Object.defineProperty(Navigator.prototype, "platform", { get: () => "Win32" });
    Object.defineProperty(Navigator.prototype, "userAgentData", { get: () => undefined });
  };

  test("served over the web: the button opens the panel, the links tell what to do next", async () => {
    const pagina = await abrir(enCurso(), enWindows);
    expect(await pagina.isVisible("#descargar")).toBe(true);
    await pagina.click("#descargar");
    expect(await dialogo(pagina)).toMatchObject({ panel: "descargas", foco: "paraWindows" });
    expect(await pagina.getAttribute("#paraMac", "href")).toBe("/descargas/Varnoth-Mac.dmg");
    expect(await pagina.getAttribute("#paraWindows", "href")).toBe("/descargas/Varnoth-Windows.exe");
    // the files themselves are not served here
    await pagina.evaluate(() => document.querySelectorAll("a.descarga").forEach((a) => a.addEventListener("click", (e) => e.preventDefault())));
    await pagina.click("#paraMac");
    expect(await pagina.textContent("#detalleDescarga")).toBe("Abrí el archivo y arrastrá Varnoth a Aplicaciones.");
    await pagina.click("#paraWindows");
    expect(await pagina.textContent("#detalleDescarga")).toBe("Abrí Varnoth-Windows.exe para jugar.");
    await pagina.keyboard.press("Escape");
    await pagina.click("#descargar");
    expect(await pagina.textContent("#detalleDescarga")).toBe("La app guarda tu avance por separado.");
  });

  test.each([
    ["Linux x86_64", "Mozilla/5.0 (X11; Linux x86_64)", true],
    ["Linux armv8l", "Mozilla/5.0 (Linux; Android 14)", false],
    ["Win32", "Mozilla/5.0 (Windows NT 10.0)", false],
    ["MacIntel", "Mozilla/5.0 (Macintosh)", false],
  ])("platform %s, agent %s: Linux package offered %s", async (plataforma, agente, ofrecido) => {
    const pagina = await abrir(
      enCurso(),
      `(() => {
      Object.defineProperty(Navigator.prototype, "platform", { get: () => ${JSON.stringify(plataforma)} });
      Object.defineProperty(Navigator.prototype, "userAgent", { get: () => ${JSON.stringify(agente)} });
      Object.defineProperty(Navigator.prototype, "userAgentData", { get: () => undefined });
    })()` as unknown as () => void,
    ); // an init script given as its source text
    await pagina.click("#descargar");
    expect(await pagina.isVisible("#paraLinux")).toBe(ofrecido);
    expect(await pagina.isVisible("#paraMac")).toBe(true);
    expect(await pagina.isVisible("#paraWindows")).toBe(true);
    if (!ofrecido) return;
    expect(await pagina.getAttribute("#paraLinux", "href")).toBe("/descargas/Varnoth-Linux.deb");
    await pagina.evaluate(() => document.querySelectorAll("a.descarga").forEach((a) => a.addEventListener("click", (e) => e.preventDefault())));
    await pagina.click("#paraLinux");
    expect(await pagina.textContent("#detalleDescarga")).toBe("Instalalo con: sudo apt install ./Varnoth-Linux.deb");
  });

  test("opened from a local file: no download button", async () => {
    const documento = process.env.VARNOTH_DOCUMENTO || join(__dirname, "..", "..", "build", "documento", "index.html");
    const contexto = await banco.navegador.newContext({ viewport: { width: 1240, height: 698 } });
    try {
      const pagina = await contexto.newPage();
      await pagina.goto(pathToFileURL(documento).href);
      await pagina.waitForSelector('#juego[data-listo="si"]', { state: "attached", timeout: 30_000 });
      expect(await pagina.isHidden("#descargar")).toBe(true);
    } finally {
      await contexto.close();
    }
  });
});

describe("how the panels look", () => {
  const carpeta = join(__dirname, "..", "..", "build", "paneles");

  test("each panel on a wide window, the options wider than the others", async () => {
    mkdirSync(carpeta, { recursive: true });
    const pagina = await abrir();
    const ancho = async () => (await pagina.locator("#manual").boundingBox())!.width;
    await pagina.click("#como");
    expect(await ancho()).toBe(470);
    await pagina.screenshot({ path: join(carpeta, "guia.png") });
    await pagina.click("#cerrar");
    await pagina.click("#elegir");
    expect(await ancho()).toBe(586);
    await pagina.screenshot({ path: join(carpeta, "personalizar.png") });
    await pagina.click('[data-tamano="propio"]');
    await pagina.fill("#filas", "4");
    await pagina.evaluate(() => (document.getElementById("manual")!.scrollTop = 1e4));
    await pagina.screenshot({ path: join(carpeta, "personalizar-medidas.png") });
    await pagina.fill("#filas", "8");
    await pagina.click("#listo");
    await pagina.screenshot({ path: join(carpeta, "confirmar.png") });
    await pagina.click("#cancelar");
    await pagina.keyboard.press("Escape");
    await pagina.click("#descargar");
    await pagina.screenshot({ path: join(carpeta, "descargas.png") });
  });

  test("a narrow window keeps the options within 95 % of it", async () => {
    const { pagina } = await perfil({ almacen: enCurso() });
    await pagina.setViewportSize({ width: 420, height: 760 });
    await pagina.click("#elegir");
    expect((await pagina.locator("#manual").boundingBox())!.width).toBeLessThanOrEqual(420 * 0.95 + 0.5);
    await pagina.screenshot({ path: join(carpeta, "personalizar-estrecho.png") });
    await pagina.keyboard.press("Escape");
    await pagina.keyboard.press("?");
    await pagina.screenshot({ path: join(carpeta, "guia-estrecha.png") });
  });
});
