uniform float ira;
varying vec3 vDir;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float ruido(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
  vec3 v = normalize(vDir);
  float h = max(0.0, v.y);
  vec3 c = mix(vec3(1.07, 0.283, 0.108), vec3(0.084, 0.049, 0.172), smoothstep(-0.061, 0.185, h));
  c = mix(c, vec3(0.009, 0.015, 0.073), smoothstep(0.09, 0.341, h));
  // clouds in bands
  vec2 q = v.xy * vec2(7.0, 37.0);
  float n = 0.52 * ruido(q) + 0.27 * ruido(q * 2.1) + 0.135 * ruido(q * 4.5) + 0.09 * ruido(q * 9.0);
  vec3 nube = vec3(0.052, 0.022, 0.094) + vec3(0.43, 0.102, 0.036) * (1.0 - smoothstep(0.58, 0.67, n));
  c = mix(c, nube, smoothstep(0.55, 0.72, n) * 0.78);
  // the eclipsed sun; a radian past its rim its light is under a
  // thousandth of a level, so the rest of the sky skips the reckoning
  vec3 s = normalize(vec3(-0.227, 0.118, -1.0));
  float r = 0.071;
  float cs = dot(v, s);
  bool dentro = false;
  if (cs > 0.478) {
    float d = acos(clamp(cs, -1.0, 1.0));
    vec3 e1 = normalize(cross(s, vec3(0.0, 1.0, 0.0)));
    vec3 e2 = cross(e1, s);
    float th = atan(dot(v, e2), dot(v, e1));
    float w = 0.55 + 0.3 * cos(24.0 * th) + 0.15 * sin(120.0 * th);
    float rayos = (w * w) * (w * w);
    float b = abs(d - r);
    dentro = d < r;
    if (dentro) {
      float k = d / r;
      float k3 = k * k * k;
      c = vec3(0.019, 0.011, 0.048) + vec3(0.16, 0.016, 0.009) * (k3 * k3);
      float borde = r - d;
      if (borde > 0.0004 && borde < 0.0027) c = vec3(1.6, 1.2, 0.47);
    } else {
      c += vec3(1.1, 0.243, 0.052) * exp(-13.0 * b) * (0.49 + 0.6 * rayos);
      c += vec3(1.0, 0.52, 0.2) * exp(-143.0 * b) * (1.0 + rayos);
      c += vec3(0.84, 0.35, 0.07) * exp(-545.0 * abs(d - 1.32 * r)) * 0.77;
    }
  }
  if (!dentro && hash(floor(351.0 * v.xy)) > 0.995) c += vec3(smoothstep(0.12, 0.22, h));
  c = mix(c, c * vec3(1.7, 0.46, 0.62) + vec3(0.072, 0.004, 0.012), ira);
  gl_FragColor = vec4(c, 1.0);
  #include <colorspace_fragment>
}
