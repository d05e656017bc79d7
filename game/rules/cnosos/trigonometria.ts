// sin, cos and atan2 built only from +, −, ×, ÷ (correctly rounded on every
// engine), so that a duel gives the same bits in every browser, web view and on
// the room server, whose maths libraries differ in the last bit. The room
// server's rules use the same kernels in the same order.

// π/2 in three parts of 33 bits (the product with a small integer is exact)
// with their tails, and 2/π.
const INV_PIO2 = 6.36619772367581382433e-1;
const PIO2_1 = 1.57079632673412561417;
const PIO2_2 = 6.0771005063039659766e-11;
const PIO2_2T = 2.02226624879595063154e-21;
const PI_CUARTOS = 7.85398163397448278999e-1;
const DOS_PI = 6.283185307179586;
// Past this a heading is not a real one (a damaged record): it is first taken
// modulo 2π, which is exact, so the reduction below stays exact too.
const GRANDE = 823549.6654187478;

// Polynomials on [−π/4, π/4].
const S1 = -1.66666666666666324348e-1;
const S2 = 8.33333333332248946124e-3;
const S3 = -1.98412698298579493134e-4;
const S4 = 2.75573137070700676789e-6;
const S5 = -2.50507602534068634195e-8;
const S6 = 1.58969099521155010221e-10;
const C1 = 4.16666666666666019037e-2;
const C2 = -1.38888888888741095749e-3;
const C3 = 2.48015872894767294178e-5;
const C4 = -2.75573143513906633035e-7;
const C5 = 2.0875723212981748279e-9;
const C6 = -1.13596475577881948265e-11;
const PEQUENO = 7.450580596923828e-9; // 2^-27

/**
 * Scratch for the hot forms below. V8 boxes on the heap every double passed to
 * or returned from a call it does not inline, so these take their argument
 * from trig[0] (and trig[1]) and leave their results there; the small
 * wrappers seno, coseno and arcoTangente2 do the same for other callers.
 */
export const trig = new Float64Array(2);

/** trig[0] ← sin(trig[0]) and trig[1] ← cos(trig[0]), from one reduction. */
export function senoYCosenoEnTrig(): void {
  let x = trig[0]!;
  if (!(Math.abs(x) < Infinity)) {
    trig[0] = NaN;
    trig[1] = NaN;
    return;
  }
  if (Math.abs(x) > GRANDE) x = x % DOS_PI;
  // x − n·π/2 as y0 + y1, and n mod 4.
  let y0 = x;
  let y1 = 0;
  let n = 0;
  const ax = Math.abs(x);
  if (ax > PI_CUARTOS) {
    const fn = Math.floor(ax * INV_PIO2 + 0.5);
    const t = ax - fn * PIO2_1;
    const w1 = fn * PIO2_2;
    const r = t - w1;
    const w = fn * PIO2_2T - (t - r - w1);
    y0 = r - w;
    y1 = r - y0 - w;
    n = fn % 4;
    if (x < 0) {
      y0 = -y0;
      y1 = -y1;
      n = (4 - n) % 4;
    }
  }
  // The polynomials on [−π/4, π/4].
  let s: number;
  let c: number;
  if (Math.abs(y0) < PEQUENO) {
    s = y0;
    c = 1;
  } else {
    const z = y0 * y0;
    const v = z * y0;
    const r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    s = y1 === 0 ? y0 + v * (S1 + z * r) : y0 - (z * (0.5 * y1 - v * r) - y1 - v * S1);
    const rc = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    const hz = 0.5 * z;
    const w = 1 - hz;
    c = w + (1 - w - hz + (z * rc - y0 * y1));
  }
  if (n === 0) {
    trig[0] = s;
    trig[1] = c;
  } else if (n === 1) {
    trig[0] = c;
    trig[1] = -s;
  } else if (n === 2) {
    trig[0] = -s;
    trig[1] = -c;
  } else {
    trig[0] = -c;
    trig[1] = s;
  }
}

export function seno(x: number): number {
  trig[0] = x;
  senoYCosenoEnTrig();
  return trig[0]!;
}

export function coseno(x: number): number {
  trig[0] = x;
  senoYCosenoEnTrig();
  return trig[1]!;
}

// atan of 0.5, 1, 1.5 and ∞ in two parts, and the series of atan on [0, 7/16].
const ATAN_ALTO = [4.63647609000806093515e-1, 7.85398163397448278999e-1, 9.82793723247329054082e-1, 1.570796326794896558];
const ATAN_BAJO = [2.26987774529616870924e-17, 3.06161699786838301793e-17, 1.39033110312309984516e-17, 6.12323399573676603587e-17];
const AT0 = 3.33333333333329318027e-1;
const AT1 = -1.99999999998764832476e-1;
const AT2 = 1.42857142725034663711e-1;
const AT3 = -1.1111110405462355788e-1;
const AT4 = 9.09088713343650656196e-2;
const AT5 = -7.69187620504482999495e-2;
const AT6 = 6.66107313738753120669e-2;
const AT7 = -5.83357013379057348645e-2;
const AT8 = 4.97687799461593236017e-2;
const AT9 = -3.6531572744216915527e-2;
const AT10 = 1.62858201153657823623e-2;
const PI = 3.141592653589793116;
const PI_BAJO = 1.2246467991473531772e-16;

/** trig[0] ← atan2(trig[0], trig[1]): the angle of (x, y) = (trig[1], trig[0]), in (−π, π]. */
export function rumboEnTrig(): void {
  const y = trig[0]!;
  const x = trig[1]!;
  if (x !== x || y !== y) {
    trig[0] = x + y;
    return;
  }
  const negY = y < 0 || (y === 0 && 1 / y < 0);
  const negX = x < 0 || (x === 0 && 1 / x < 0);
  let z: number;
  if (y === 0) {
    trig[0] = negX ? (negY ? -PI : PI) : y;
    return;
  }
  if (x === 0) {
    trig[0] = negY ? -ATAN_ALTO[3]! : ATAN_ALTO[3]!;
    return;
  }
  const infX = x === Infinity || x === -Infinity;
  const infY = y === Infinity || y === -Infinity;
  if (infX) {
    if (infY) z = negX ? 3 * PI_CUARTOS : PI_CUARTOS;
    else z = negX ? PI : 0;
    trig[0] = negY ? -z : z;
    return;
  }
  if (infY) {
    trig[0] = negY ? -ATAN_ALTO[3]! : ATAN_ALTO[3]!;
    return;
  }
  // atan(|y / x|), reduced to [0, 7/16] around atan of 0.5, 1, 1.5 or ∞.
  const a = Math.abs(y / x);
  if (a !== a) {
    z = a;
  } else if (a >= 7.378697629483821e19) {
    z = ATAN_ALTO[3]! + ATAN_BAJO[3]!; // 2^66
  } else if (a < 1.862645149230957e-9) {
    z = a; // 2^-29
  } else {
    let id: number;
    let t = a;
    if (a < 0.4375) id = -1;
    else if (a < 0.6875) {
      id = 0;
      t = (2 * a - 1) / (2 + a);
    } else if (a < 1.1875) {
      id = 1;
      t = (a - 1) / (a + 1);
    } else if (a < 2.4375) {
      id = 2;
      t = (a - 1.5) / (1 + 1.5 * a);
    } else {
      id = 3;
      t = -1 / a;
    }
    const zz = t * t;
    const w = zz * zz;
    // The series split into its odd and even terms.
    const s1 = zz * (AT0 + w * (AT2 + w * (AT4 + w * (AT6 + w * (AT8 + w * AT10)))));
    const s2 = w * (AT1 + w * (AT3 + w * (AT5 + w * (AT7 + w * AT9))));
    z = id < 0 ? t - t * (s1 + s2) : ATAN_ALTO[id]! - (t * (s1 + s2) - ATAN_BAJO[id]! - t);
  }
  if (negX) z = PI - (z - PI_BAJO);
  trig[0] = negY ? -z : z;
}

/** The angle of (x, y), as atan2(y, x), in (−π, π]. */
export function arcoTangente2(y: number, x: number): number {
  trig[0] = y;
  trig[1] = x;
  rumboEnTrig();
  return trig[0]!;
}
