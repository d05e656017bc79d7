// A conquered altar: a sunken stone slab with a check mark, laid over the
// light the landscape paints on its altars.

// (radius, vertical offset, colour), drawn in this order
const DISCOS: readonly [number, number, string][] = [
  [33, 3, "#0e1120"],
  [32, 0, "#4b4850"],
  [30, 0, "#2b2736"],
  [26, 0, "#71665d"],
  [24, 0, "#191c2a"],
  [22, 2, "#333443"],
];

/** Changes the context's transform and compositing: callers save and restore. */
export function altarApagado(g: CanvasRenderingContext2D, x: number, y: number, original: boolean): void {
  g.globalCompositeOperation = "source-over";
  g.translate(x, y);
  if (original) g.scale(1, 0.81);
  else g.scale(0.76, 0.63);
  for (const [r, dy, color] of DISCOS) {
    g.fillStyle = color;
    g.beginPath();
    g.arc(0, dy, r, 0, 2 * Math.PI);
    g.fill();
  }
  g.fillStyle = "#857663";
  for (let k = 0; k < 12; k++) {
    g.fillRect(-1.5, -30, 3, 3);
    g.rotate(Math.PI / 6);
  }
  g.beginPath();
  g.moveTo(-12, 0);
  g.lineTo(-4, 8);
  g.lineTo(12, -8);
  g.lineWidth = 5;
  g.strokeStyle = "#151826";
  g.stroke();
  g.lineWidth = 3;
  g.strokeStyle = "#a3a1a0";
  g.stroke();
}
