// 4 × 4 transforms (column-major, as three.js keeps them) for the arena's
// pure pieces: joints, parts and the camera. Every operation writes into a
// given array, so posing and painting allocate nothing.

export type Matriz = Float64Array;

export function matriz(): Matriz {
  const m = new Float64Array(16);
  m[0] = m[5] = m[10] = m[15] = 1;
  return m;
}

/** out = a × b (out may be a or b). */
export function multiplicar(out: Matriz, a: Matriz, b: Matriz): Matriz {
  const a00 = a[0]!,
    a01 = a[1]!,
    a02 = a[2]!,
    a03 = a[3]!;
  const a10 = a[4]!,
    a11 = a[5]!,
    a12 = a[6]!,
    a13 = a[7]!;
  const a20 = a[8]!,
    a21 = a[9]!,
    a22 = a[10]!,
    a23 = a[11]!;
  const a30 = a[12]!,
    a31 = a[13]!,
    a32 = a[14]!,
    a33 = a[15]!;
  for (let i = 0; i < 4; i++) {
    const b0 = b[i * 4]!,
      b1 = b[i * 4 + 1]!,
      b2 = b[i * 4 + 2]!,
      b3 = b[i * 4 + 3]!;
    out[i * 4] = b0 * a00 + b1 * a10 + b2 * a20 + b3 * a30;
    out[i * 4 + 1] = b0 * a01 + b1 * a11 + b2 * a21 + b3 * a31;
    out[i * 4 + 2] = b0 * a02 + b1 * a12 + b2 * a22 + b3 * a32;
    out[i * 4 + 3] = b0 * a03 + b1 * a13 + b2 * a23 + b3 * a33;
  }
  return out;
}

/**
 * Translation, Euler rotation and scale: order "xyz" gives Rx·Ry·Rz and
 * "yxz" Ry·Rx·Rz, as three.js composes them.
 */
export function componer(
  out: Matriz,
  px: number,
  py: number,
  pz: number,
  rx: number,
  ry: number,
  rz: number,
  orden: "xyz" | "yxz",
  sx = 1,
  sy = 1,
  sz = 1,
): Matriz {
  const a = Math.cos(rx),
    b = Math.sin(rx);
  const c = Math.cos(ry),
    d = Math.sin(ry);
  const e = Math.cos(rz),
    f = Math.sin(rz);
  let m00, m01, m02, m10, m11, m12, m20, m21, m22;
  if (orden === "xyz") {
    const ae = a * e,
      af = a * f,
      be = b * e,
      bf = b * f;
    m00 = c * e;
    m01 = -c * f;
    m02 = d;
    m10 = af + be * d;
    m11 = ae - bf * d;
    m12 = -b * c;
    m20 = bf - ae * d;
    m21 = be + af * d;
    m22 = a * c;
  } else {
    const ce = c * e,
      cf = c * f,
      de = d * e,
      df = d * f;
    m00 = ce + df * b;
    m01 = de * b - cf;
    m02 = a * d;
    m10 = a * f;
    m11 = a * e;
    m12 = -b;
    m20 = cf * b - de;
    m21 = df + ce * b;
    m22 = a * c;
  }
  out[0] = m00 * sx;
  out[1] = m10 * sx;
  out[2] = m20 * sx;
  out[3] = 0;
  out[4] = m01 * sy;
  out[5] = m11 * sy;
  out[6] = m21 * sy;
  out[7] = 0;
  out[8] = m02 * sz;
  out[9] = m12 * sz;
  out[10] = m22 * sz;
  out[11] = 0;
  out[12] = px;
  out[13] = py;
  out[14] = pz;
  out[15] = 1;
  return out;
}

/** Applies m to the point (x, y, z) and writes it at out[o..o+2]. */
export function aplicar(m: Matriz, x: number, y: number, z: number, out: Float64Array | Float32Array, o: number): void {
  out[o] = m[0]! * x + m[4]! * y + m[8]! * z + m[12]!;
  out[o + 1] = m[1]! * x + m[5]! * y + m[9]! * z + m[13]!;
  out[o + 2] = m[2]! * x + m[6]! * y + m[10]! * z + m[14]!;
}
