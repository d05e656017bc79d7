// The maze's one surface program: every model and the hand torch, shaded by
// kind from `rasgos` and the nine textures, lit by the sky, the shadowed sun,
// the torch, the nearest fires and the floor mirror, then fogged, darkened
// and tone-mapped.

export const verticeSuperficie = /* glsl */ `
attribute vec3 rasgos;
varying vec3 vPos;
varying vec3 vNor;
varying vec2 vUv;
varying vec3 vRasgos;
void main() {
  vec4 p = vec4(position, 1.0);
  vec3 n = normal;
#ifdef USE_INSTANCING
  p = instanceMatrix * p;
  n = mat3(instanceMatrix) * n;
#endif
  vec4 mundo = modelMatrix * p;
  vPos = mundo.xyz;
  vNor = mat3(modelMatrix) * n;
  vUv = uv;
  vRasgos = rasgos;
  gl_Position = projectionMatrix * viewMatrix * mundo;
}
`;

export const ruidoGLSL = /* glsl */ `
float azar(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}
float ruido(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(azar(i), azar(i + vec2(1.0, 0.0)), f.x), mix(azar(i + vec2(0.0, 1.0)), azar(i + vec2(1.0, 1.0)), f.x), f.y);
}
`;

export const fragmentoSuperficie = /* glsl */ `
#define PI 3.14159265
uniform vec3 cielo;
uniform vec3 niebla;
uniform vec3 rayo;
uniform vec3 foco;
uniform mat4 solar;
uniform mat4 agua;
uniform sampler2D sombra;
uniform sampler2D espejo;
uniform vec4 fuegos[FUEGOS];
uniform float encendido;
uniform float revelar;
uniform float reloj;
uniform float reflejado;
uniform float mano;
uniform float especular;
uniform float claridad;
uniform sampler2D pared;
uniform sampler2D relieve;
uniform sampler2D altura;
uniform sampler2D piso;
uniform sampler2D losas;
uniform sampler2D hendidura;
uniform sampler2D caliza;
uniform sampler2D grano;
uniform sampler2D musgo;
varying vec3 vPos;
varying vec3 vNor;
varying vec2 vUv;
varying vec3 vRasgos;
${ruidoGLSL}
#ifndef FAMILIA
#define FAMILIA 0
#endif
#ifdef TAPADO
// the depth of the nearest wall face, and the main camera's near and far planes
uniform sampler2D tapado;
uniform vec2 profundidades;
float distanciaVista(float z) {
  float n = profundidades.x;
  float f = profundidades.y;
  return 2.0 * n * f / (f + n - (2.0 * z - 1.0) * (f - n));
}
#endif

vec3 microfacetas(vec3 n, vec3 v, vec3 l, vec3 alb, float rugoso, float metal) {
  vec3 h = normalize(l + v);
  float nl = clamp(dot(n, l), 0.0, 1.0);
  float nv = max(0.043, dot(n, v));
  float a = rugoso * rugoso;
  float a2 = a * a;
  float nh = clamp(dot(n, h), 0.0, 1.0);
  float q = nh * nh * (a2 - 1.0) + 1.0;
  float D = a2 / (PI * q * q);
  float k = (rugoso + 1.0) * (rugoso + 1.0) / 8.0;
  float V = 0.25 / ((nl * (1.0 - k) + k) * (nv * (1.0 - k) + k));
  vec3 F0 = mix(vec3(0.044), alb, metal);
  float c = 1.0 - clamp(dot(v, h), 0.0, 1.0);
  float c2 = c * c;
  vec3 F = F0 + (1.0 - F0) * (c2 * c2 * c);
  return nl * (alb * (1.0 - 0.87 * metal) + D * V * F);
}

float soleado(vec3 p) {
  vec4 s = solar * vec4(p, 1.0);
  vec3 q = s.xyz / s.w * 0.5 + 0.5;
  if (q.x < 0.0 || q.y < 0.0 || q.x > 1.0 || q.y > 1.0 || q.z > 1.0) return 0.18;
#ifdef LIGERO
  return step(q.z - 0.0019, texture2D(sombra, q.xy).r);
#else
  float suma = 0.0;
  suma += step(q.z - 0.0019, texture2D(sombra, q.xy + vec2(0.0008, 0.0008)).r);
  suma += step(q.z - 0.0019, texture2D(sombra, q.xy + vec2(-0.0008, 0.0008)).r);
  suma += step(q.z - 0.0019, texture2D(sombra, q.xy + vec2(0.0008, -0.0008)).r);
  suma += step(q.z - 0.0019, texture2D(sombra, q.xy + vec2(-0.0008, -0.0008)).r);
  return suma * 0.25;
#endif
}

void main() {
  float tipo = floor(vRasgos.x + 0.5);
  float ao = vRasgos.y;
  float brillo = vRasgos.z;
  vec3 haciaOjo = cameraPosition - vPos;
  float d = length(haciaOjo);
  vec3 v = haciaOjo / max(d, 1e-5);
  vec3 N = normalize(vNor);
  if (dot(N, v) < 0.0) N = -N;
#if defined(SOLO_SUELO)
  const bool esSuelo = true;
  const bool esMuro = false;
#elif defined(SOLO_MURO)
  const bool esSuelo = false;
  const bool esMuro = true;
#elif defined(SIN_SUELO) && defined(SIN_MURO)
  const bool esSuelo = false;
  const bool esMuro = false;
#elif defined(SIN_SUELO)
  const bool esSuelo = false;
  bool esMuro = abs(tipo - 1.0) < 0.5;
#else
  bool esSuelo = tipo < 0.5;
  bool esMuro = abs(tipo - 1.0) < 0.5;
#endif
  vec2 uv = vUv;
  if (esMuro) uv = vec2(vPos.x * N.z - vPos.z * N.x, vPos.y) * 0.167;

  // tangent frame from the screen-space derivatives
  vec3 dp1 = dFdx(vPos);
  vec3 dp2 = dFdy(vPos);
  vec2 du1 = dFdx(uv);
  vec2 du2 = dFdy(uv);
  vec3 p2 = cross(dp2, N);
  vec3 p1 = cross(N, dp1);
  vec3 T = p2 * du1.x + p1 * du2.x;
  vec3 B = p2 * du1.y + p1 * du2.y;
  float escalaTB = inversesqrt(max(max(dot(T, T), dot(B, B)), 1e-20));
  T *= escalaTB;
  B *= escalaTB;

#ifdef TAPADO
  // Behind a wall face the colour would be thrown away: a quad wholly behind
  // one leaves here. What the derivatives read is set before, for every lane.
  if (mano < 0.5 && distanciaVista(gl_FragCoord.z) > distanciaVista(texelFetch(tapado, ivec2(gl_FragCoord.xy), 0).r) + 0.03) {
    gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
    return;
  }
#endif

#ifdef RELIEVE
  if ((esSuelo || esMuro) && d < 6.0 && reflejado < 0.5) {
    vec3 vt = vec3(dot(v, T), dot(v, B), dot(v, N));
    vec2 paso = vt.xy / max(0.3, abs(vt.z)) * (esMuro ? 0.018 : 0.014);
    vec2 q = uv + paso * 0.22;
    float capa = 1.0;
    float h = esMuro ? texture2D(altura, q).r : texture2D(hendidura, q).r;
    for (int k = 0; k < 7; k++) {
      if (h >= capa) break;
      capa -= 0.1;
      q -= paso * 0.1;
      h = esMuro ? texture2D(altura, q).r : texture2D(hendidura, q).r;
    }
    q += paso * clamp((h - capa) * 0.5, -0.085, 0.085);
    uv = q;
  }
#endif

  vec3 alb;
  vec3 nt;
  float rugoso;
  float metal = 0.0;
  float mojado = 0.0;
#if !defined(SOLO_SUELO) && !defined(SIN_MURO)
  if (esMuro) {
    alb = texture2D(pared, uv).rgb;
    nt = texture2D(relieve, uv).rgb * 2.0 - 1.0;
    float h = texture2D(altura, uv).r;
    vec3 m = texture2D(musgo, uv * 1.71 + vec2(0.391, 0.19)).rgb;
    ao *= mix(0.16, 1.0, smoothstep(0.33, 0.91, h)) * mix(0.44, 1.0, smoothstep(0.0, 0.63, vPos.y));
    mojado = smoothstep(0.32, 0.64, m.g + 0.19 * max(0.0, 1.0 - vPos.y));
    nt.xy *= 0.88;
    rugoso = clamp(0.89 - 0.45 * alb.r - 0.28 * mojado, 0.31, 0.91);
    alb = mix(alb, m * vec3(0.59, 0.74, 0.47), 0.76 * mojado);
  } else
#endif
#if !defined(SIN_SUELO) && !defined(SOLO_MURO)
  if (esSuelo) {
    alb = texture2D(piso, uv).rgb;
    nt = texture2D(losas, uv).rgb * 2.0 - 1.0;
    float h = texture2D(hendidura, uv).r;
    alb = mix(alb, texture2D(musgo, uv * 0.84).rgb * 0.74, 0.25);
    float nivel = ruido(0.95 * vPos.xz) * 0.22 + ruido(2.13 * vPos.xz) * 0.146 + 0.58;
    mojado = smoothstep(-0.068, 0.07, nivel - h);
    ao *= mix(0.21, 1.0, smoothstep(0.18, 0.75, h));
    nt.xy *= mix(0.82, 0.081, mojado);
    alb *= 1.0 - 0.46 * mojado;
    rugoso = mix(0.53, 0.17, mojado);
  } else
#endif
  {
#if !defined(SOLO_SUELO) && !defined(SOLO_MURO)
    vec3 cal = texture2D(caliza, uv).rgb;
    nt = texture2D(grano, uv).rgb * 2.0 - 1.0;
    // a program of one family runs that family's block alone, with no test
#if FAMILIA == 0
    if (tipo < 2.5)
#endif
#if FAMILIA == 0 || FAMILIA == 1
    {
      alb = cal * vec3(0.81, 0.85, 0.92);
      rugoso = 0.69;
    }
#endif
#if FAMILIA == 0
    else if (tipo < 5.5)
#endif
#if FAMILIA == 0 || FAMILIA == 2
    {
      vec3 m = texture2D(musgo, uv * 1.9).rgb;
      float desgaste = smoothstep(0.17, 0.46, m.r + 0.1 * cal.r);
      alb = tipo < 3.5 ? vec3(0.54, 0.315, 0.151) : tipo < 4.5 ? vec3(0.19, 0.148, 0.11) : vec3(0.94, 0.63, 0.23);
      alb *= mix(0.33, 1.15, desgaste);
      if (tipo < 3.5 || tipo > 4.5) alb = mix(alb, vec3(0.099, 0.223, 0.204), smoothstep(0.46, 0.65, m.g) * 0.88);
      rugoso = 0.47 - 0.18 * desgaste;
      metal = tipo < 4.5 && tipo > 3.5 ? 0.52 : 0.91;
    }
#endif
#if FAMILIA == 0
    else if (tipo < 6.5)
#endif
#if FAMILIA == 0 || FAMILIA == 3
    {
      float vena = 1.0 - 0.35 * smoothstep(0.06, 0.0, abs(vUv.x - 0.5)) - 0.15 * smoothstep(0.7, 1.0, sin(vUv.y * 40.0 + vUv.x * 12.0));
      alb = vec3(0.154, 0.224, 0.096) * (0.55 + cal.r) * vena;
      rugoso = 0.55;
    }
#endif
#if FAMILIA == 0
    else if (tipo < 7.5)
#endif
#if FAMILIA == 0 || FAMILIA == 4
    {
      alb = cal * vec3(0.86, 0.145, 0.11);
      rugoso = 0.75;
    }
#endif
#if FAMILIA == 0
    else if (tipo < 8.5 || tipo > 10.5)
#endif
#if FAMILIA == 0 || FAMILIA == 5
    {
#ifdef LIGERO
      float fibra = cal.g;
#else
      vec2 f = uv * vec2(2.5, 1.0);
      float fibra = ruido(f * vec2(87.0, 17.0) + ruido(f * 6.0) * 3.0);
#endif
      alb = (tipo < 8.5 ? vec3(0.19, 0.127, 0.085) : vec3(0.31, 0.227, 0.18)) * mix(0.58, 1.15, fibra) * (0.51 + cal);
      rugoso = tipo < 8.5 ? 0.76 : 0.48;
    }
#endif
#if FAMILIA == 0
    else
#endif
#if FAMILIA == 0 || FAMILIA == 6
    {
      alb = tipo < 9.5 ? vec3(0.84, 0.36, 0.084) : vec3(0.16, 0.46, 0.72);
      rugoso = 0.29;
    }
#endif
#else
    alb = vec3(0.0);
    nt = vec3(0.0, 0.0, 1.0);
    rugoso = 1.0;
#endif
  }
#ifndef LIGERO
  float micro = texture2D(grano, uv * 5.33).r - 0.5;
  nt.x += micro * (metal > 0.0 ? 0.14 : 0.34);
  alb += micro * 0.21;
#endif
#ifdef LIGERO
  alb = max(alb, vec3(0.0));
  alb *= alb * brillo;
#else
  alb = pow(max(alb, vec3(0.0)), vec3(2.2)) * brillo;
#endif
  vec3 n = normalize(T * nt.x + B * nt.y + N * max(nt.z, 0.05));

  bool enMano = mano > 0.5;
  float aoCielo = ao;
  if (!esSuelo && !enMano) aoCielo *= 0.49 + 0.51 * smoothstep(0.0, 0.77, vPos.y);
  vec3 color = cielo * (0.094 + 0.68 * clamp(0.55 * n.y + 0.49, 0.0, 1.0)) * (0.22 + 0.78 * aoCielo) * alb * aoCielo;
  float sol = enMano ? 0.42 : soleado(vPos + N * 0.035);
  color += microfacetas(n, v, rayo, alb, rugoso, metal) * cielo * 3.74 * sol;
#if FAMILIA == 0 || FAMILIA == 2
  if (metal > 0.0) {
    float r = clamp(reflect(-v, n).y, 0.0, 1.0);
    color += cielo * alb * (0.047 + 0.94 * r * r);
  }
#endif
#if FAMILIA == 0 || FAMILIA == 6
  if (tipo > 8.5 && tipo < 9.5) color += alb * 3.5;
  if (tipo > 9.5 && tipo < 10.5) color += alb * 2.6;
#endif
  vec3 L = foco - vPos;
  float dl2 = dot(L, L);
  vec3 l = L * inversesqrt(max(dl2, 1e-6));
  color += microfacetas(n, v, l, alb, rugoso, metal) * vec3(1.0, 0.44, 0.132) * (encendido * claridad / (0.48 + dl2)) * (enMano ? 0.24 : 1.0) * ao;
  if (!enMano) {
    for (int k = 0; k < FUEGOS; k++) {
      vec4 f = fuegos[k];
      if (f.w == 0.0) continue;
      vec3 Lf = f.xyz - vPos;
      float q = dot(Lf, Lf);
      if (q > 65.0) continue;
      float caida = 1.0 - q / 65.0;
      vec3 tinte = f.w > 0.0 ? vec3(1.0, 0.315, 0.065) : vec3(0.068, 0.56, 1.0);
#ifdef LIGERO
      // the fires' highlights are not worth their cost in software: their diffuse light only
      vec3 luzFuego = max(dot(n, Lf * inversesqrt(q)), 0.0) * alb * (1.0 - 0.87 * metal);
#else
      vec3 luzFuego = microfacetas(n, v, Lf * inversesqrt(q), alb, rugoso, metal);
#endif
      color += luzFuego * tinte * (abs(f.w) * ao * caida * caida / (0.42 + q));
    }
  }
#ifndef LIGERO
  // a software renderer has no mirror, and it would run this for every floor pixel all the same
  if (especular > 0.5 && esSuelo) {
    vec4 m = agua * vec4(vPos, 1.0);
    vec2 mu = m.xy / m.w * 0.5 + 0.5 + 0.094 * n.xz;
    vec3 reflejo = pow(texture2D(espejo, mu).rgb, vec3(2.2));
    color += reflejo * (0.105 + 1.35 * pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0)) * (0.11 + 0.89 * mojado) * sqrt(ao);
  }
#endif
  float bruma = (1.0 - exp(-pow(max(0.0, d - 2.0) * 0.041, 1.72))) * 0.92;
  color = mix(color, niebla, bruma);
  color *= mix(0.003, 1.0, revelar) * mix(0.46, 1.0, 1.0 - smoothstep(4.9, 22.0, d));
#if FAMILIA == 0 || FAMILIA == 6
  if (revelar < 0.5 && tipo > 9.5 && tipo < 10.5) color += vec3(0.0, 0.045, 0.083);
#endif
  if (enMano) color += vec3(1.0, 0.28, 0.062) * pow(clamp(0.5 * dot(v, -l) + 0.5, 0.0, 1.0), 3.0) * 0.035 / (0.021 + dl2);
  color = max(color, vec3(0.0));
  color = color * (2.51 * color + 0.03) / (color * (2.43 * color + 0.59) + 0.14);
#ifdef LIGERO
  gl_FragColor = vec4(sqrt(color), 1.0);
#else
  gl_FragColor = vec4(pow(color, vec3(0.45455)), 1.0);
#endif
}
`;
