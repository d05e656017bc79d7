// Screenshots of the game's map at every board size in the three landscapes,
// and of the classic board with 1 and 10 altars, during the countdown (the
// whole maze in sight). Run: bash tools/capturas/fondos.sh; the PNGs go to
// build/capturas/.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { abrirNavegador, raiz, servirDocumento } from "../../tests/navegador/apoyo";
import { partidaGuardada } from "../../tests/navegador/arranque.comun";

const tamanos: [string, number, number, number][] = [
  ["5x5", 5, 5, 4],
  ["7x11", 7, 11, 4],
  ["9x15", 9, 15, 4],
  ["9x15-1altar", 9, 15, 1],
  ["9x15-10altares", 9, 15, 10],
  ["13x21", 13, 21, 4],
  ["30x50", 30, 50, 4],
  ["11x17", 11, 17, 4],
];
const filtro = process.argv[2] ?? "";
// an optional region "x,y,w,h" of the map, shown at twice its size
const zona = process.argv[3]?.split(",").map(Number);
const salida = join(raiz, "build", "capturas");
mkdirSync(salida, { recursive: true });

const sitio = await servirDocumento();
const navegador = await abrirNavegador();
try {
  for (const tema of ["olimpo", "bosque", "hades"]) {
    for (const [nombre, filas, columnas, altares] of tamanos) {
      const archivo = `${tema}-${nombre}.png`;
      if (!archivo.includes(filtro)) continue;
      const contexto = await navegador.newContext({ viewport: { width: 1672, height: 941 }, deviceScaleFactor: zona ? 2 : 1 });
      const registro = JSON.parse(partidaGuardada({ filas, columnas, tema, opciones: { minotauros: 0, altares, espadas: 0 } }));
      delete registro.pos;
      delete registro.huellas;
      delete registro.encendidos;
      registro.vistaHasta = Date.now() + 3_600_000;
      await contexto.addInitScript((texto) => localStorage.setItem("quelmar.bosque.1", texto), JSON.stringify(registro));
      const pagina = await contexto.newPage();
      await pagina.goto(sitio.url);
      for (let k = 0; k < 200 && (await pagina.getAttribute("#juego", "data-listo")) !== "si"; k++) await pagina.waitForTimeout(50);
      await pagina.waitForTimeout(600);
      if (zona) {
        const [x, y, width, height] = zona;
        await pagina.screenshot({ path: join(salida, "zona-" + archivo), clip: { x, y, width, height } });
      } else await pagina.screenshot({ path: join(salida, archivo) });
      console.log(archivo);
      await contexto.close();
    }
  }
} finally {
  await navegador.close();
  await sitio.cerrar();
}
