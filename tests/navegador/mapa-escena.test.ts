// The map scene in a bare page: the scene, the game model and the sprite
// routines bundled alone, driven directly, read back pixel by pixel.
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { abrirEscenaSuelta, type PaginaConGuion } from "./apoyo";

let abierta: PaginaConGuion | undefined;
let pagina: Page;

beforeAll(async () => {
  abierta = await abrirEscenaSuelta();
  pagina = abierta.pagina;
  // A plain backdrop (mid grey) and a scene over it, built fresh per test.
  await pagina.evaluate(() => {
    const w = window as any;
    w.nueva = (cielo = "estrellas", datos?: unknown) => {
      const fondo = document.createElement("canvas");
      fondo.width = 1672;
      fondo.height = 941;
      const g = fondo.getContext("2d")!;
      g.fillStyle = "#808080";
      g.fillRect(0, 0, 1672, 941);
      const partida = new w.Partida(datos);
      const escena = new w.mapa.Escena(fondo, document.getElementById("terreno"), document.getElementById("vida"), cielo);
      escena.fondo = fondo;
      escena.limpiar(partida);
      w.partida = partida;
      w.escena = escena;
      return partida;
    };
    // the first steps of the way to the centre, walked on unseen ground
    w.caminar = (p: any, pasos: number) => {
      p.previa = true;
      const ruta = p.ruta(p.pos, p.tablero.centro).slice(0, pasos);
      p.previa = false;
      for (const id of ruta) if (!p.entrar(id, true)) throw new Error("no se pudo entrar en " + id);
      return ruta;
    };
    w.terreno = (x: number, y: number) =>
      Array.from((document.getElementById("terreno") as HTMLCanvasElement).getContext("2d")!.getImageData(x, y, 1, 1).data);
    w.vivo = (x: number, y: number) =>
      Array.from((document.getElementById("vida") as HTMLCanvasElement).getContext("2d")!.getImageData(x, y, 1, 1).data);
  });
});

afterAll(async () => {
  await abierta?.cerrar();
});

describe("fog and seen points", () => {
  test("a preview builds no fog, and the first foggy drawing then matches a scene whose fog was built at once", async () => {
    const r = await pagina.evaluate(() => {
      const w = window as any;
      const suma = () => {
        const d = (document.getElementById("terreno") as HTMLCanvasElement).getContext("2d")!.getImageData(0, 0, 1672, 941).data;
        let h = 0;
        for (let i = 0; i < d.length; i++) h = (h * 31 + d[i]) | 0;
        return h;
      };
      const dibujar = (deUna: boolean) => {
        const p = w.nueva();
        if (deUna) void w.escena.niebla;
        w.caminar(p, 3);
        p.previa = true;
        w.escena.actualizar(p);
        const enCamino = !w.escena.velado.aMano;
        p.previa = false;
        w.escena.actualizar(p);
        return { enCamino, suma: suma(), opacidad: w.escena.opacidad(247, 725) };
      };
      return { despues: dibujar(false), deUna: dibujar(true) };
    });
    expect(r.despues.enCamino).toBe(true);
    expect(r.deUna.enCamino).toBe(false);
    expect(r.despues.suma).toBe(r.deUna.suma);
    expect(r.despues.opacidad).toBe(r.deUna.opacidad);
  });

  test("opacity is 255 before the first drawing, outside the map and in the dark; the clearing shows the ground", async () => {
    const r = await pagina.evaluate(() => {
      const w = window as any;
      const p = w.nueva();
      const antes = w.escena.opacidad(247, 725);
      w.escena.actualizar(p);
      const claro = w.escena.opacidad(247, 725);
      const lejos = w.escena.opacidad(900, 300);
      const fuera = [w.escena.opacidad(-1, 500), w.escena.opacidad(1672, 500), w.escena.opacidad(500, 941)];
      const suelo = w.terreno(247, 725);
      const niebla = w.terreno(900, 300);
      p.luz = false;
      w.escena.actualizar(p);
      return { antes, claro, lejos, fuera, suelo, niebla, oscuro: w.escena.opacidad(247, 725), pintado: w.terreno(900, 300) };
    });
    expect(r.antes).toBe(255);
    expect(r.claro).toBe(0);
    expect(r.lejos).toBe(255);
    expect(r.fuera).toEqual([255, 255, 255]);
    expect(r.suelo).toEqual([128, 128, 128, 255]);
    expect(r.niebla[2]).toBeLessThan(80);
    expect(r.oscuro).toBe(255);
    expect(r.pintado).toEqual([3, 7, 25, 255]);
  });

  test("points under thin fog count as seen, and flames glow only where the fog is thin", async () => {
    const r = await pagina.evaluate(() => {
      const w = window as any;
      const p = w.nueva();
      p.llamas = [
        { x: 247, y: 715 },
        { x: 900, y: 300 },
      ];
      const antes = new Set(p.vistos);
      w.escena.actualizar(p);
      const nuevos = [...p.vistos].filter((id: number) => !antes.has(id));
      const todosFinos = [...p.puntos.values()].every((q: any) => w.escena.opacidad(q.x, q.y) < 255 === p.vistos.has(q.id) || antes.has(q.id));
      return { nuevos: nuevos.length, todosFinos, llamas: w.escena.llamasVisibles };
    });
    expect(r.nuevos).toBeGreaterThan(0);
    expect(r.todosFinos).toBe(true);
    expect(r.llamas).toEqual([{ x: 247, y: 715 }]);
  });

  test.each(["previa", "omnisciente", "completa"])("with %s the whole ground shows, every flame glows, nothing is marked seen", async (modo) => {
    const r = await pagina.evaluate((modo) => {
      const w = window as any;
      const p = w.nueva();
      p.llamas = [
        { x: 900, y: 300 },
        { x: 1500, y: 150 },
      ];
      if (modo === "completa") for (const a of p.tablero.altares) p.encendidos.add(a);
      else p[modo] = true;
      const antes = p.vistos.size;
      w.escena.actualizar(p);
      return {
        vistos: p.vistos.size - antes,
        opacidades: [w.escena.opacidad(900, 300), w.escena.opacidad(5, 5), w.escena.opacidad(-5, 5)],
        suelo: w.terreno(900, 300),
        llamas: w.escena.llamasVisibles.length,
      };
    }, modo);
    expect(r).toEqual({ vistos: 0, opacidades: [0, 0, 255], suelo: [128, 128, 128, 255], llamas: 2 });
  });

  test("switching the lantern off and on redraws the same clearings", async () => {
    const r = await pagina.evaluate(() => {
      const w = window as any;
      const p = w.nueva();
      w.caminar(p, 4);
      w.escena.actualizar(p);
      const antes = Array.from(w.escena.pixeles as Uint8ClampedArray);
      const terreno = w.terreno(300, 600);
      p.luz = false;
      w.escena.actualizar(p);
      p.luz = true;
      w.escena.actualizar(p);
      const despues = Array.from(w.escena.pixeles as Uint8ClampedArray);
      return { iguales: antes.every((v, k) => v === despues[k]), terreno, otra: w.terreno(300, 600) };
    });
    expect(r.iguales).toBe(true);
    expect(r.otra).toEqual(r.terreno);
  });

  test("repainting only the new clearings gives the same terrain as a full redraw", async () => {
    const r = await pagina.evaluate(() => {
      const w = window as any;
      const p = w.nueva();
      // a striped backdrop shows any seam or shift
      const g = w.escena.fondo.getContext("2d");
      for (let x = 0; x < 1672; x += 6) {
        g.fillStyle = x % 12 ? "#c04020" : "#20a0c0";
        g.fillRect(x, 0, 3, 941);
      }
      w.escena.actualizar(p);
      for (let k = 0; k < 10; k++) {
        w.caminar(p, 1);
        w.escena.actualizar(p);
      }
      const leer = () => (document.getElementById("terreno") as HTMLCanvasElement).getContext("2d")!.getImageData(0, 0, 1672, 941).data;
      const poco = leer();
      w.escena.restaurarNiebla();
      w.escena.actualizar(p);
      const todo = leer();
      let distintos = 0;
      for (let k = 0; k < todo.length; k++) if (Math.abs(todo[k] - poco[k]) > 1) distintos++;
      return { distintos, pasos: p.huellas.size };
    });
    expect(r.pasos).toBe(11);
    expect(r.distintos).toBe(0);
  });

  test("a mark that turns strong is erased again with the larger radius", async () => {
    const r = await pagina.evaluate(() => {
      const w = window as any;
      const p = w.nueva();
      w.escena.actualizar(p);
      // 200 px above the start: beyond the weak clearing and the start's own, inside the strong one
      const x = 247;
      const y = 725 - 200;
      const debil = w.escena.opacidad(x, y);
      p.potente = true;
      p.alumbrar(468, true);
      w.escena.actualizar(p);
      return { debil, fuerte: w.escena.opacidad(x, y), marca: w.escena.pintados.get(468) };
    });
    expect(r.fuerte).toBeLessThan(r.debil);
    expect(r.marca).toBe(true);
  });

  test("a lantern clearing erases fully inside 0.69 of its radius and nothing beyond 1.34", async () => {
    const r = await pagina.evaluate(() => {
      const w = window as any;
      const p = w.nueva();
      // a lone mark at the centre, far from the start clearing and the margins
      const c = p.puntos.get(p.tablero.centro);
      p.alumbrar(c.id, false);
      w.escena.actualizar(p);
      const textura = w.escena.niebla.getContext("2d").getImageData(0, 0, 836, 471).data;
      const fog = (x: number, y: number) => textura[(Math.floor((y * 471) / 941) * 836 + Math.floor((x * 836) / 1672)) * 4 + 3];
      // radius 124 on the classic board: 0.69r = 85.6, 1.34r = 166.2
      return [80, 125, 172].flatMap((d) =>
        [
          [c.x + d, c.y],
          [c.x - d, c.y],
          [c.x, c.y - d],
        ].map(([x, y]) => ({ d, queda: w.escena.opacidad(x, y), niebla: fog(x, y) })),
      );
    });
    for (const { d, queda, niebla } of r) {
      expect(niebla, `fog at ${d}`).toBeGreaterThan(200);
      if (d === 80) expect(queda, `at ${d}`).toBe(0);
      else if (d === 125) expect(queda > 0 && queda < niebla, `at ${d}: ${queda} of ${niebla}`).toBe(true);
      else expect(queda, `at ${d}`).toBe(niebla);
    }
  });

  test("the fog texture is kept for a board of the same size and the sky change keeps what was seen", async () => {
    const r = await pagina.evaluate(() => {
      const w = window as any;
      const p = w.nueva("estrellas");
      const primera = w.escena.niebla;
      w.escena.limpiar(new w.Partida({ semilla: 7 }));
      const mismo = w.escena.niebla === primera;
      w.escena.limpiar(new w.Partida({ filas: 8, columnas: 12 }));
      const otro = w.escena.niebla !== primera && w.escena.tablero.columnas === 12;
      w.escena.limpiar(p);
      w.caminar(p, 3);
      w.escena.actualizar(p);
      const alfas = (w.escena.pixeles as Uint8ClampedArray).filter((_, k) => k % 4 === 3);
      const niebla = w.escena.niebla;
      w.escena.cambiarCielo("nubes", p);
      const nuevas = (w.escena.pixeles as Uint8ClampedArray).filter((_, k) => k % 4 === 3);
      return {
        mismo,
        otro,
        regenerada: w.escena.niebla !== niebla,
        conLuz: w.escena.conLuz,
        igualOpacidad: alfas.every((v, k) => v === nuevas[k]),
      };
    });
    expect(r).toEqual({ mismo: true, otro: true, regenerada: true, conLuz: true, igualOpacidad: true });
  });

  // Waited for, the fog is built in idle slices; at once, the switch finishes it.
  test.each([0, 40, 1500])("the other sky's fog built ahead (switch after %i ms) is the fog computed at once", async (espera) => {
    const r = await pagina.evaluate(async (espera) => {
      const w = window as any;
      const datos = (c: HTMLCanvasElement) => c.getContext("2d")!.getImageData(0, 0, c.width, c.height).data;
      const p = w.nueva("estrellas", { filas: 10, columnas: 16 });
      await new Promise((listo) => setTimeout(listo, espera));
      w.escena.cambiarCielo("nubes", p);
      const hecha = datos(w.escena.niebla);
      const deUnaVez = datos(w.mapa.generarNiebla(p.tablero, "nubes"));
      return { igual: hecha.length === deUnaVez.length && hecha.every((v: number, k: number) => v === deUnaVez[k]), cielo: w.escena.cielo };
    }, espera);
    expect(r).toEqual({ igual: true, cielo: "nubes" });
  });

  test("switching the sky back reuses the kept fog of this board, never one of another board", async () => {
    const r = await pagina.evaluate(() => {
      const w = window as any;
      const datos = (c: HTMLCanvasElement) => Array.from(c.getContext("2d")!.getImageData(0, 0, c.width, c.height).data);
      const p = w.nueva("estrellas", { filas: 8, columnas: 12 });
      const estrellas = w.escena.niebla;
      const antes = datos(estrellas);
      w.escena.cambiarCielo("nubes", p);
      w.escena.cambiarCielo("estrellas", p);
      const reusada = w.escena.niebla === estrellas && datos(w.escena.niebla).every((v: number, k: number) => v === antes[k]);
      // another board in between: its sky switch draws its own fog
      w.escena.cambiarCielo("nubes", p);
      const otra = new w.Partida({ filas: 10, columnas: 16 });
      w.escena.limpiar(otra);
      w.escena.cambiarCielo("estrellas", otra);
      return { reusada, propia: w.escena.niebla !== estrellas };
    });
    expect(r).toEqual({ reusada: true, propia: true });
  });

  test.each([
    { caso: "classic board with four altars: fixed light positions", datos: undefined, esperado: "fijas" },
    { caso: "classic board with five altars: on the altar points", datos: { opciones: { altares: 5 } }, esperado: "puntos" },
    { caso: "another board: on the altar points", datos: { filas: 8, columnas: 12 }, esperado: "puntos" },
  ])("$caso", async ({ datos, esperado }) => {
    const r = await pagina.evaluate((datos) => {
      const w = window as any;
      const p = w.nueva("estrellas", datos);
      return {
        anillos: w.escena.anillos,
        puntos: p.tablero.altares.map((id: number) => ({ x: p.puntos.get(id).x, y: p.puntos.get(id).y })),
      };
    }, datos);
    if (esperado === "fijas") {
      expect(r.anillos).toEqual([
        { x: 247, y: 715 },
        { x: 247, y: 225 },
        { x: 1425, y: 225 },
        { x: 1425, y: 715 },
      ]);
      expect(r.anillos.map((a: { x: number; y: number }) => a.y + 10)).toEqual(r.puntos.map((q: { y: number }) => q.y));
    } else {
      expect(r.anillos).toEqual(r.puntos);
    }
  });
});

describe("the live layer", () => {
  test("a route shows its dots up to the first hidden point and its end ring regardless", async () => {
    const r = await pagina.evaluate(() => {
      const w = window as any;
      // cloudy sky: no motes to confuse the read-back
      const p = w.nueva("nubes");
      w.escena.actualizar(p);
      // row 1 of the plan, columns 1…7 (ids 32…38), far from the hero and the altar lights
      for (const id of [32, 33, 34, 36]) p.vistos.add(id);
      w.escena.mostrar({ partida: p, heroe: p.puntos.get(468), segundos: 0, signo: 1, anda: false, camino: [33, 34, 35, 36, 37], mini: false });
      const en = (id: number) => w.vivo(p.puntos.get(id).x, p.puntos.get(id).y);
      const fin = p.puntos.get(37);
      const antes = { visibles: [en(33), en(34)], oculto: en(35), despues: en(36), anillo: w.vivo(Math.round(fin.x + 14.5), fin.y) };
      w.escena.mostrar({
        partida: p,
        heroe: p.puntos.get(468),
        segundos: 0,
        signo: 1,
        anda: false,
        camino: [33, 34, 35, 36, 37],
        mini: false,
        flash: true,
      });
      return { ...antes, enFlash: en(33) };
    });
    for (const punto of r.visibles) expect(punto).toEqual([255, 232, 144, 255]);
    expect(r.oculto[3]).toBe(0);
    expect(r.despues[3]).toBe(0);
    expect(r.anillo[3]).toBeGreaterThan(100);
    expect(r.enFlash[3]).toBe(0);
  });

  test("unconquered altars out of sight carry a light, in sight a glow, conquered ones neither", async () => {
    const r = await pagina.evaluate(() => {
      const w = window as any;
      const p = w.nueva("nubes");
      w.escena.actualizar(p);
      p.vistos.add(492);
      w.escena.mostrar({ partida: p, heroe: { x: 836, y: 479 }, segundos: 0, signo: 1, anda: false, camino: [], mini: false });
      return {
        lejos: w.vivo(247, 225), // top left: unseen, unlit → light with cloud
        visto: w.vivo(1425, 725), // bottom right: seen → glow on the point
        conquistado: w.vivo(247, 715), // the start: lit and seen → its stone slab, no light
      };
    });
    expect(r.lejos[3]).toBeGreaterThan(200);
    expect(r.visto[2]).toBeGreaterThan(r.visto[0]);
    expect(r.visto[3]).toBeGreaterThan(0);
    // no blue light over the slab
    expect(r.conquistado[2] - r.conquistado[0]).toBeLessThan(40);
  });

  test("in the dark only the lights of unlit altars and the hero's dotted outline are drawn", async () => {
    const r = await pagina.evaluate(() => {
      const w = window as any;
      const p = w.nueva("estrellas");
      p.llamas = [{ x: 247, y: 715 }];
      w.escena.actualizar(p);
      p.luz = false;
      w.escena.actualizar(p);
      const heroe = { x: 800, y: 480 };
      w.escena.mostrar({
        partida: p,
        heroe,
        segundos: 3,
        signo: 1,
        anda: false,
        camino: [p.tablero.salida],
        mini: false,
        celebracion: { x: 836, y: 479, vida: 0.5 },
      });
      const g = (document.getElementById("vida") as HTMLCanvasElement).getContext("2d")!;
      const datos = g.getImageData(0, 0, 1672, 941).data;
      let fuera = 0;
      let cerca = 0;
      for (let y = 0; y < 941; y++) {
        for (let x = 0; x < 1672; x++) {
          if (!datos[(y * 1672 + x) * 4 + 3]) continue;
          const junto = Math.abs(x - 800) < 45 && y > 400 && y < 500;
          const faro = p.tablero.altares.some((id: number, i: number) => {
            const a = w.escena.anillos[i];
            return id !== 468 && Math.hypot(x - a.x, y - a.y) < 62;
          });
          if (junto) cerca++;
          else if (!faro) fuera++;
        }
      }
      return { fuera, cerca };
    });
    expect(r.fuera).toBe(0);
    expect(r.cerca).toBeGreaterThan(50);
  });
});

describe("light primitives", () => {
  // Glows are stamped from cached copies at whole pixels; what lands on the
  // canvas must be the written gradient: alpha strength at the centre, 0.42 of
  // it at 0.38 of the radius, nothing at the rim.
  test.each([
    { caso: "plain", x: 60, y: 50, r: 30, fuerza: 0.65, escala: 1 },
    { caso: "translated, odd radius", x: 61, y: 47, r: 13, fuerza: 0.34, escala: 1 },
    { caso: "scaled like an altar", x: 40, y: 35, r: 34, fuerza: 0.48, escala: 1.5 },
  ])("a glow matches the gradient it stands for ($caso)", async (caso) => {
    const r = await pagina.evaluate(({ x, y, r, fuerza, escala }) => {
      const w = window as any;
      const leer = (dibujar: (g: CanvasRenderingContext2D) => void) => {
        const lienzo = document.createElement("canvas");
        lienzo.width = 160;
        lienzo.height = 130;
        const g = lienzo.getContext("2d")!;
        g.translate(5, 3);
        g.scale(escala, escala);
        dibujar(g);
        return g.getImageData(0, 0, 160, 130).data;
      };
      const estampado = leer((g) => w.mapa.halo(g, x, y, r, "255,140,23", fuerza));
      const escrito = leer((g) => {
        const d = g.createRadialGradient(x, y, 0, x, y, r);
        d.addColorStop(0, `rgba(255,140,23,${fuerza})`);
        d.addColorStop(0.38, `rgba(255,140,23,${0.42 * fuerza})`);
        d.addColorStop(1, "rgba(255,140,23,0)");
        g.fillStyle = d;
        g.fillRect(x - r, y - r, 2 * r, 2 * r);
      });
      let peor = 0;
      for (let k = 3; k < escrito.length; k += 4) peor = Math.max(peor, Math.abs(escrito[k] - estampado[k]));
      const centro = ((3 + Math.round(y * escala)) * 160 + 5 + Math.round(x * escala)) * 4 + 3;
      return { peor, centro: estampado[centro] };
    }, caso);
    expect(r.centro).toBeGreaterThan(Math.round(255 * caso.fuerza) - 8);
    expect(r.peor).toBeLessThanOrEqual(8);
  });

  test("a glow of strength 0 or radius 0 leaves the surface unchanged", async () => {
    const r = await pagina.evaluate(() => {
      const w = window as any;
      const lienzo = document.createElement("canvas");
      lienzo.width = 40;
      lienzo.height = 40;
      const g = lienzo.getContext("2d")!;
      g.fillStyle = "#123456";
      g.fillRect(0, 0, 40, 40);
      g.globalCompositeOperation = "lighter";
      w.mapa.halo(g, 20, 20, 15, "255,255,255", 0);
      w.mapa.halo(g, 20, 20, 0, "255,255,255", 1);
      return Array.from(g.getImageData(0, 0, 40, 40).data).every((v, k) => v === [0x12, 0x34, 0x56, 255][k % 4]);
    });
    expect(r).toBe(true);
  });
});

describe("hero sprite", () => {
  test.each([
    { heroe: "viajero", luz: true, pequeno: false },
    { heroe: "griego", luz: true, pequeno: true },
    { heroe: "viajero", luz: false, pequeno: false },
  ])("$heroe (lit: $luz) facing left is the mirror image of facing right", async ({ heroe, luz, pequeno }) => {
    const r = await pagina.evaluate(
      ({ heroe, luz, pequeno }) => {
        const w = window as any;
        const lienzo = document.createElement("canvas");
        lienzo.width = 400;
        lienzo.height = 300;
        const g = lienzo.getContext("2d")!;
        const p = { x: 200, y: 200 };
        const leer = (signo: number) => {
          g.clearRect(0, 0, 400, 300);
          w.mapa.viajero(g, p, 0, luz, signo, true, pequeno, heroe, 1);
          return g.getImageData(0, 0, 400, 300).data;
        };
        const derecha = leer(1);
        const izquierda = leer(-1);
        let peor = 0;
        let lado = 0;
        for (let y = 0; y < 300; y++) {
          for (let x = 0; x < 400; x++) {
            const a = (y * 400 + x) * 4;
            const b = (y * 400 + (399 - x)) * 4;
            // premultiplied, so colour noise under near-zero alpha does not count
            peor = Math.max(peor, Math.abs(derecha[a + 3] - izquierda[b + 3]));
            for (let c = 0; c < 3; c++) {
              peor = Math.max(peor, Math.abs(derecha[a + c] * derecha[a + 3] - izquierda[b + c] * izquierda[b + 3]) / 255);
            }
            lado += (x >= 200 ? 1 : -1) * derecha[a + 3];
          }
        }
        return { peor, lado };
      },
      { heroe, luz, pequeno },
    );
    // gradient dithering differs by a few levels; a figure pixel out of place differs by far more
    expect(r.peor).toBeLessThanOrEqual(16);
    // the lantern and its glow are on the facing side
    if (luz) expect(r.lado).toBeGreaterThan(0);
  });

  test("walking changes the pose over a cycle of four frames at eight a second", async () => {
    const r = await pagina.evaluate(() => {
      const w = window as any;
      const lienzo = document.createElement("canvas");
      lienzo.width = 200;
      lienzo.height = 200;
      const g = lienzo.getContext("2d")!;
      const dibujo = (t: number, anda: boolean) => {
        g.clearRect(0, 0, 200, 200);
        w.mapa.viajero(g, { x: 100, y: 150 }, t, true, 1, anda, false, "viajero", 1);
        return lienzo.toDataURL();
      };
      return {
        ciclo: [0, 0.125, 0.25, 0.375, 0.5].map((t) => dibujo(t, true)),
        // standing, the body rises only while sin(2.8t) > 0.55
        quieto: [0, 0.05, 0.1].map((t) => dibujo(t, false)),
        alzado: dibujo(0.4, false),
      };
    });
    const [f0, f1, f2, f3, f4] = r.ciclo;
    expect(f1).not.toBe(f0);
    expect(f3).not.toBe(f1);
    expect(f2).toBe(f0);
    expect(f4).toBe(f0);
    expect(new Set(r.quieto).size).toBe(1);
    expect(r.alzado).not.toBe(r.quieto[0]);
  });
});
