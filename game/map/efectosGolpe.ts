// The seeded shape of a strike: the bolt's points from the hero up past the
// top of the map, and the dust a fallen hero crumbles into.
import { W, type Azar, type Pixel } from "../maze";

export interface Mota {
  x: number;
  y: number;
  deriva: number;
  altura: number;
  radio: number;
  /** 0–0.38 of the crumble before it appears */
  retraso: number;
  fase: number;
  brillante: boolean;
}

/** Above this the bolt is off the map. */
export const techoDelRayo = -38;

/**
 * Zig-zag from just above the hero to above the map, leaning toward the
 * map's middle as it rises. The last point is past the top edge, so the bolt
 * always comes from outside the map.
 */
export function puntosDelRayo(p: Pixel, azar: Azar): Pixel[] {
  const puntos: Pixel[] = [{ x: p.x, y: p.y - 25 }];
  const lado = p.x > W / 2 ? -1 : 1;
  const punto = (y: number): Pixel => {
    const u = p.y > 0 ? (p.y - y) / p.y : 1;
    return { x: p.x + lado * (86 * u + 72 * (azar() - 0.5)), y };
  };
  let y = p.y - 50;
  while (y > techoDelRayo) {
    puntos.push(punto(y));
    y -= 26 + 35 * azar();
  }
  puntos.push(punto(y));
  return puntos;
}

export function motasDePolvo(azar: Azar): Mota[] {
  const motas: Mota[] = [];
  for (let k = 0; k < 34; k++) {
    motas.push({
      x: 42 * (azar() - 0.5),
      y: 30 * (azar() - 0.5),
      deriva: 76 * (azar() - 0.5),
      altura: 40 + 76 * azar(),
      radio: 6 + 14 * azar(),
      retraso: 0.38 * azar(),
      fase: 6.28 * azar(),
      brillante: k % 4 === 0,
    });
  }
  return motas;
}
