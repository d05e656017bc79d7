// The arena floor's mosaic: rings of tiles, gold circles, a dark ring and a
// star, 20 arena units across.
import { azar } from "./decorado";

export const ladoMosaico = 20;

export function pintarMosaico(lado = 512): HTMLCanvasElement {
  const c = document.createElement("canvas");
  c.width = c.height = lado;
  const g = c.getContext("2d")!;
  const r = azar(448);
  const u = lado / ladoMosaico;
  g.fillStyle = "#403445";
  g.fillRect(0, 0, lado, lado);
  g.translate(lado / 2, lado / 2);
  g.scale(u, u);
  const teselas = ["#544863", "#595269", "#5B5469", "#63556B", "#524B68", "#655C72"];
  for (let k = 0; k < 12; k++) {
    const r0 = 0.86 * k + 0.012,
      r1 = r0 + 0.84;
    const n = 6 + 5 * k;
    const giro = k % 3 === 0 ? 0 : 0.22;
    for (let i = 0; i < n; i++) {
      const a0 = ((i + giro) / n) * 2 * Math.PI,
        a1 = ((i + 1 + giro) / n) * 2 * Math.PI;
      g.beginPath();
      g.arc(0, 0, r1, a0, a1);
      g.arc(0, 0, r0, a1, a0, true);
      g.closePath();
      g.fillStyle = teselas[Math.floor(r() * teselas.length)]!;
      g.fill();
      g.strokeStyle = "#EDCA9859";
      g.lineWidth = 0.02;
      g.stroke();
    }
  }
  g.lineWidth = 0.51;
  g.strokeStyle = "#3E3441";
  g.beginPath();
  g.arc(0, 0, 3.52, 0, 2 * Math.PI);
  g.stroke();
  g.strokeStyle = "#D6A44D";
  g.lineWidth = 0.041;
  for (const radio of [1.36, 1.48, 3.19, 3.28, 3.75, 3.83, 5.82]) {
    g.beginPath();
    g.arc(0, 0, radio, 0, 2 * Math.PI);
    g.stroke();
  }
  g.fillStyle = "#825543";
  g.beginPath();
  for (let i = 0; i < 32; i++) {
    const a = (i / 32) * 2 * Math.PI,
      d = i % 2 ? 1.03 : 1.29;
    g.lineTo(Math.sin(a) * d, Math.cos(a) * d);
  }
  g.closePath();
  g.fill();
  g.fillStyle = "#DFB755";
  g.beginPath();
  g.arc(0, 0, 0.45, 0, 2 * Math.PI);
  g.fill();
  return c;
}
