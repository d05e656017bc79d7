// The screen passes (air and composite) and the small programs of the
// flames and the floating dust.
import { ruidoGLSL } from "./superficie.glsl";

export const verticePantalla = /* glsl */ `
varying vec2 vUv;
void main() {
  vUv = uv;
  gl_Position = vec4(position.xy, 0.0, 1.0);
}
`;

// Half-size: RGB = √(scattered light), A = ambient occlusion.
export const fragmentoAire = /* glsl */ `
uniform sampler2D escena;
uniform sampler2D distancia;
uniform sampler2D sombra;
uniform mat4 solar;
uniform mat4 ojo;
uniform vec2 amplitud;
uniform vec3 cielo;
uniform vec2 tam;
varying vec2 vUv;
${ruidoGLSL}
float lejania(float z) { return 2.236 / (43.0 - z * 42.948); }
vec3 enVista(vec2 uv) { return vec3((uv * 2.0 - 1.0) * amplitud, -1.0) * lejania(texture2D(distancia, uv).r); }
void main() {
  float r = azar(gl_FragCoord.xy);
  vec3 p = enVista(vUv);
  float z = -p.z;
  vec3 n = normalize(cross(dFdx(p), dFdy(p)));
  if (dot(n, p) > 0.0) n = -n;
  float suma = 0.0;
  float a = 6.2831853 * r;
  vec2 dir = vec2(cos(a), sin(a));
  mat2 giro = mat2(-0.737, -0.675, 0.675, -0.737);
  float alcance = clamp(0.35 / z, 0.013, 0.17);
  for (int k = 0; k < 13; k++) {
    dir = giro * dir;
    float radio = pow(0.11 + 0.073 * float(k), 2.0) * alcance;
    vec3 s = enVista(vUv + dir * radio / amplitud) - p;
    float l = length(s);
    suma += max(0.0, dot(n, s / max(l, 1e-4)) - 0.09) * (1.0 - smoothstep(0.08, 0.72, l));
  }
  float ao = max(0.18, 1.0 - 0.239 * suma);

  vec3 ojoMundo = ojo[3].xyz;
  vec3 punto = (ojo * vec4(p, 1.0)).xyz;
  float largo = min(length(p), 18.0);
  vec3 rumbo = normalize(punto - ojoMundo);
  vec3 luz = vec3(0.0);
  for (int k = 0; k < 15; k++) {
    vec3 w = ojoMundo + rumbo * ((float(k) + r) * largo / 15.0);
    vec4 s = solar * vec4(w, 1.0);
    vec3 q = s.xyz / s.w * 0.5 + 0.5;
    if (q.x < 0.0 || q.y < 0.0 || q.x > 1.0 || q.y > 1.0 || q.z > 1.0) continue;
    luz += step(q.z - 0.002, texture2D(sombra, q.xy).r) * cielo * 0.022 * (largo / 15.0) * exp(-0.24 * max(0.0, w.y - 1.5));
  }
  for (int k = 1; k <= 8; k++) {
    float ang = 2.4 * float(k) + 0.45 * r;
    vec3 c = texture2D(escena, vUv + vec2(cos(ang), sin(ang)) * 0.0038 * float(k) / amplitud).rgb;
    luz += max(vec3(0.0), c - 0.69) * c * 0.062;
  }
  gl_FragColor = vec4(sqrt(luz), ao);
}
`;

export const fragmentoComposicion = /* glsl */ `
uniform sampler2D escena;
uniform sampler2D aire;
uniform vec3 cielo;
uniform mat4 ojo;
uniform vec2 amplitud;
uniform vec2 tam;
uniform float efectos;
uniform float revelar;
uniform float reloj;
varying vec2 vUv;
${ruidoGLSL}
const vec3 LUMA = vec3(0.265, 0.62, 0.115);
void main() {
  vec4 c = texture2D(escena, vUv);
  if (revelar < 0.1) {
    gl_FragColor = vec4(c.rgb, 1.0);
    return;
  }
  vec3 color = c.rgb;
  if (c.a < 0.01) {
    vec3 rayo = mat3(ojo) * normalize(vec3((vUv * 2.0 - 1.0) * amplitud, -1.0));
    vec2 u = rayo.xz / max(0.12, rayo.y) * 1.62 + 0.008 * reloj;
    float n = 0.0;
    float peso = 0.5;
    for (int k = 0; k < 5; k++) {
      n += peso * ruido(u);
      u = u * 2.09 + 12.47;
      peso *= 0.5;
    }
    color = sqrt(cielo) * mix(0.52, 1.5, n * n) * (0.86 - 0.37 * max(0.0, rayo.y)) + 0.13 * n;
  }
  if (c.a >= 0.01) {
    vec2 px = 1.0 / tam;
    if (efectos > 0.5) {
      vec3 a = texture2D(escena, vUv + vec2(-0.56, -0.56) * px).rgb;
      vec3 b = texture2D(escena, vUv + vec2(0.56, -0.56) * px).rgb;
      vec3 cc = texture2D(escena, vUv + vec2(-0.56, 0.56) * px).rgb;
      vec3 d = texture2D(escena, vUv + vec2(0.56, 0.56) * px).rgb;
      float borde = max(abs(dot(a - d, LUMA)), abs(dot(b - cc, LUMA)));
      color = mix(color, (a + b + cc + d) * 0.25, smoothstep(0.06, 0.38, borde) * 0.56);
    } else {
      // without the post effects the picture is small and its edges stair-step: two taps
      // (each the mean of a 2 × 2 block) find an edge, and only there four more blend along it
      float la = dot(texture2D(escena, vUv - 0.5 * px).rgb, LUMA);
      float ld = dot(texture2D(escena, vUv + 0.5 * px).rgb, LUMA);
      float lm = dot(color, LUMA);
      if (max(abs(la - ld), max(abs(lm - la), abs(lm - ld))) > 0.12) {
        float lb = dot(texture2D(escena, vUv + vec2(0.5, -0.5) * px).rgb, LUMA);
        float lc = dot(texture2D(escena, vUv + vec2(-0.5, 0.5) * px).rgb, LUMA);
        vec2 rumbo = vec2(lc + ld - la - lb, la + lc - lb - ld);
        float freno = max((la + lb + lc + ld) * 0.03125, 0.0078125);
        rumbo = clamp(rumbo / (min(abs(rumbo.x), abs(rumbo.y)) + freno), -4.0, 4.0) * px;
        vec3 cerca = 0.5 * (texture2D(escena, vUv - rumbo / 6.0).rgb + texture2D(escena, vUv + rumbo / 6.0).rgb);
        vec3 lejos = 0.5 * cerca + 0.25 * (texture2D(escena, vUv - rumbo * 0.5).rgb + texture2D(escena, vUv + rumbo * 0.5).rgb);
        float l = dot(lejos, LUMA);
        bool fuera = l < min(lm, min(min(la, lb), min(lc, ld))) || l > max(lm, max(max(la, lb), max(lc, ld)));
        color = fuera ? cerca : lejos;
      }
    }
  }
  if (efectos > 0.5) {
    vec2 pa = 2.8 / tam;
    vec4 ai = (texture2D(aire, vUv) + texture2D(aire, vUv + vec2(pa.x, pa.y)) + texture2D(aire, vUv + vec2(-pa.x, pa.y)) +
               texture2D(aire, vUv + vec2(pa.x, -pa.y)) + texture2D(aire, vUv - pa)) * 0.2;
    float sombraAire = mix(ai.a, 1.0, smoothstep(0.59, 0.91, max(color.r, color.b)));
    color = sqrt(color * color * sombraAire * sombraAire + ai.rgb * ai.rgb);
  }
  color = mix(vec3(dot(color, LUMA)), color, 0.87);
  color = color * vec3(1.086, 1.092, 1.066) - vec3(0.042, 0.034, 0.018) + vec3(0.009, 0.011, 0.016);
  vec2 q = vUv - 0.5;
  color *= 1.0 - 0.86 * dot(q, q);
  color += 0.023 * (azar(gl_FragCoord.xy + fract(reloj * 7.0) * 97.0) - 0.5);
  gl_FragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
`;

// A camera-facing quad standing on its foot, `alto` tall, 0.76·alto wide.
export const verticeLlama = /* glsl */ `
uniform float alto;
varying vec2 vUv;
void main() {
  vUv = uv;
  vec4 c = modelViewMatrix * vec4(0.0, 0.0, 0.0, 1.0);
  c.xy += vec2(position.x * 0.76 * alto, position.y * alto);
  gl_Position = projectionMatrix * c;
}
`;

export const fragmentoLlama = /* glsl */ `
uniform float reloj;
uniform float fase;
uniform float azulada;
varying vec2 vUv;
${ruidoGLSL}
float fractal(vec2 p) {
#ifdef LIGERO
  return 0.55 * ruido(p) + 0.25 * ruido(p * 2.14) + 0.1;
#else
  return 0.55 * ruido(p) + 0.25 * ruido(p * 2.14) + 0.135 * ruido(p * 4.31) + 0.065 * ruido(p * 10.6);
#endif
}
void main() {
  float t = 1.98 * reloj + fase;
  float y = vUv.y;
  float x = (vUv.x - 0.5) * 2.0;
  float humo = fractal(vec2(x * 1.3 + 3.7, y * 2.0 - t * 0.6));
  x += (humo - 0.5) * 0.42 * y + 0.146 * y * y * sin(2.0 * t);
  float n = fractal(vec2(x * 2.2, y * 3.1 - t * 1.4));
  float campo = 0.64 - 0.64 * y - abs(x) * (1.28 + 0.5 * y) + (n - 0.55) * 0.89;
  float a = smoothstep(0.015, 0.216, campo) * smoothstep(0.0, 0.069, y) * (1.0 - smoothstep(0.74, 0.99, y));
  vec3 c = mix(vec3(1.0, 0.104, 0.006), vec3(1.0, 0.63, 0.044), smoothstep(0.02, 0.22, campo));
  c = mix(c, vec3(1.0, 1.0, 0.745), smoothstep(0.22, 0.5, campo));
  if (azulada > 0.5) c = c.bgr * vec3(0.78, 1.4, 1.7);
  gl_FragColor = vec4(min(c, vec3(1.0)), a);
}
`;

export const verticePolvo = /* glsl */ `
uniform float reloj;
uniform vec2 tam;
uniform vec3 foco;
varying vec3 vColor;
void main() {
  float t = reloj + 12.0 * position.z;
  vec3 caja = vec3(14.0, 6.0, 14.0);
  vec3 p = (position * 0.5 + 0.5) * caja + vec3(0.18 * sin(0.63 * t), -0.059 * reloj, 0.15 * cos(0.54 * t));
  vec3 esquina = vec3(cameraPosition.x, 3.0, cameraPosition.z) - caja * 0.5;
  p = esquina + mod(p - esquina, caja);
  vec4 mv = viewMatrix * vec4(p, 1.0);
  float lejos = length(mv.xyz);
  gl_PointSize = clamp(0.006 * tam.y / (lejos + 0.29), 1.0, 6.0);
  vColor = mix(vec3(1.0, 0.63, 0.236), vec3(0.524, 0.791, 1.0), smoothstep(0.96, 4.0, distance(p, foco))) * (0.09 + 0.28 * abs(sin(2.0 * t)));
  vColor *= smoothstep(0.27, 1.0, lejos) * (1.0 - smoothstep(3.7, 6.8, lejos));
  gl_Position = projectionMatrix * mv;
}
`;

export const fragmentoPolvo = /* glsl */ `
varying vec3 vColor;
void main() {
  float r = length(gl_PointCoord - 0.5) * 2.0;
  gl_FragColor = vec4(vColor * (1.0 - smoothstep(0.2, 1.0, r)), 1.0);
}
`;

/** Dust coordinate n (0 … 3,599): the fraction of sin(7.78n + 3.2)·377.93, its sign kept. */
export function coordenadaPolvo(n: number): number {
  return (Math.sin(7.78 * n + 3.2) * 377.93) % 1;
}
