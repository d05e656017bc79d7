varying vec3 vDir;
void main() {
  vDir = position;
  vec4 p = projectionMatrix * modelViewMatrix * vec4(position, 1.0);
  // on the far plane, behind everything
  gl_Position = p.xyww;
}
