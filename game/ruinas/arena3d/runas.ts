// The rune circle under a fighter: rings, 24 diamond spokes with teeth and a
// chevron on every third, in white on a 512 × 512 canvas (tinted when drawn).
export function pintarRunas(): HTMLCanvasElement {
  const c = document.createElement("canvas");
  c.width = c.height = 512;
  const g = c.getContext("2d")!;
  g.translate(256, 256);
  g.strokeStyle = g.fillStyle = "#FFFFFF";
  for (const r of [102, 110, 183, 203, 217, 224]) {
    g.lineWidth = r === 203 ? 4 : 1.5;
    g.beginPath();
    g.arc(0, 0, r, 0, 2 * Math.PI);
    g.stroke();
  }
  g.lineWidth = 1.5;
  for (let k = 0; k < 24; k++) {
    g.save();
    g.rotate((k / 24) * 2 * Math.PI);
    g.beginPath();
    g.moveTo(-6, 153);
    g.lineTo(0, 213);
    g.lineTo(6, 153);
    g.lineTo(0, 112);
    g.closePath();
    g.stroke();
    const fuera = k % 3 === 0 ? 252 : 237;
    g.fillRect(-3, 226, 6, fuera - 226);
    if (k % 3 === 0) {
      g.beginPath();
      g.moveTo(-20, 86);
      g.lineTo(0, 25);
      g.lineTo(20, 86);
      g.stroke();
    }
    g.restore();
  }
  return c;
}
