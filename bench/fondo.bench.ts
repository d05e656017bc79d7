// Time to build a game's background picture in chromium (software
// rendering): the classic board as painted and with a seeded layout, and
// the cell-by-cell build of 13 × 21 and 30 × 50. Each time includes the
// read-back of one pixel, so the drawing has really been done.
// The bare page of the background tests: the map drawings and the
// landscapes; it needs no built document.
process.env.VARNOTH_DOCUMENTO ??= "build/documento/index.html";
const { abrirPaginaDeFondo } = await import("../tests/navegador/fondo-pagina");

export {};

function cuantil(valores: number[], q: number): number {
  const orden = [...valores].sort((a, b) => a - b);
  return orden[Math.min(orden.length - 1, Math.floor(q * orden.length))];
}

const ms = (v: number) => `${v.toFixed(1)} ms`;
const casos = [
  { nombre: "clásico 9 × 15", datos: {} },
  { nombre: "clásico sembrado", datos: { semilla: 7 } },
  { nombre: "13 × 21", datos: { filas: 13, columnas: 21 } },
  { nombre: "30 × 50", datos: { filas: 30, columnas: 50 } },
];

const pagina = await abrirPaginaDeFondo();
try {
  for (const tema of ["olimpo", "hades"]) {
    for (const { nombre, datos } of casos) {
      const tiempos: number[] = await pagina.pagina.evaluate(
        ({ datos, tema }) => {
          const w = window as any;
          const imagenes = w.imagenesReales();
          const vueltas: number[] = [];
          for (let k = 0; k < 12; k++) {
            const p = new w.laberinto.Partida({ ...datos, tema, semilla: ((datos as any).semilla ?? 0) + (k % 3) });
            const inicio = performance.now();
            const c = w.mapa.fondoPartida(p, imagenes);
            c.getContext("2d").getImageData(0, 0, 1, 1);
            vueltas.push(performance.now() - inicio);
          }
          return vueltas;
        },
        { datos, tema },
      );
      const primera = tiempos.shift()!;
      tiempos.shift();
      console.log(
        `${tema.padEnd(7)} ${nombre.padEnd(18)} primera ${ms(primera).padStart(9)}  mediana ${ms(cuantil(tiempos, 0.5)).padStart(9)}  p90 ${ms(cuantil(tiempos, 0.9)).padStart(9)}  máx ${ms(Math.max(...tiempos)).padStart(9)}`,
      );
    }
  }
} finally {
  await pagina.cerrar();
}
