// The shared uniform set and the maze's programs built on it. Every program
// reads the same uniform objects, so one update per frame reaches them all.
import { AdditiveBlending, DoubleSide, Matrix4, ShaderMaterial, Vector2, Vector3, Vector4, type IUniform, type Texture } from "three";
import type { ClavePOV } from "../paseo/materiales";
import { fragmentoSuperficie, verticeSuperficie } from "./superficie.glsl";
import { fragmentoAire, fragmentoComposicion, fragmentoLlama, fragmentoPolvo, verticeLlama, verticePantalla, verticePolvo } from "./pasadas.glsl";

export const MAX_FUEGOS = 6;
/** Toward the sun. */
export const RAYO = new Vector3(0.36, 0.92, -0.23).normalize();

export interface Comunes {
  cielo: IUniform<Vector3>;
  niebla: IUniform<Vector3>;
  rayo: IUniform<Vector3>;
  foco: IUniform<Vector3>;
  solar: IUniform<Matrix4>;
  agua: IUniform<Matrix4>;
  sombra: IUniform<Texture | null>;
  espejo: IUniform<Texture | null>;
  fuegos: IUniform<Vector4[]>;
  encendido: IUniform<number>;
  revelar: IUniform<number>;
  reloj: IUniform<number>;
  reflejado: IUniform<number>;
  mano: IUniform<number>;
  especular: IUniform<number>;
  claridad: IUniform<number>;
  tam: IUniform<Vector2>;
  escena: IUniform<Texture | null>;
  distancia: IUniform<Texture | null>;
  aire: IUniform<Texture | null>;
  ojo: IUniform<Matrix4>;
  amplitud: IUniform<Vector2>;
  efectos: IUniform<number>;
  /** Depth of the nearest wall face (software renderers' main pass). */
  tapado: IUniform<Texture | null>;
  /** The main camera's near and far planes. */
  profundidades: IUniform<Vector2>;
  [textura: string]: IUniform;
}

export function crearComunes(texturas: Record<ClavePOV, Texture>): Comunes {
  const c: Comunes = {
    cielo: { value: new Vector3() },
    niebla: { value: new Vector3() },
    rayo: { value: RAYO.clone() },
    foco: { value: new Vector3() },
    solar: { value: new Matrix4() },
    agua: { value: new Matrix4() },
    sombra: { value: null },
    espejo: { value: null },
    fuegos: { value: Array.from({ length: MAX_FUEGOS }, () => new Vector4()) },
    encendido: { value: 0 },
    revelar: { value: 0 },
    reloj: { value: 0 },
    reflejado: { value: 0 },
    mano: { value: 0 },
    especular: { value: 0 },
    claridad: { value: 4.15 },
    tam: { value: new Vector2(1, 1) },
    escena: { value: null },
    distancia: { value: null },
    aire: { value: null },
    ojo: { value: new Matrix4() },
    amplitud: { value: new Vector2(1, 1) },
    efectos: { value: 0 },
    tapado: { value: null },
    profundidades: { value: new Vector2(0.052, 43) },
  };
  for (const [clave, t] of Object.entries(texturas)) c[clave] = { value: t };
  return c;
}

/** What a surface program shades: only floor, only the wall face, all but floor, all but floor and wall face, or all. */
export type ClaseSuperficie = "suelo" | "muro" | "resto" | "piezas" | "todo";

/**
 * The surface program; a software renderer shades fewer fires per pixel, one
 * shadow tap and no relief or micro-detail (it cannot afford them), and
 * leaves at once what lies behind the nearest wall face. A `familia` above
 * 0 (with "piezas") shades only that family's kinds (see familiaDe).
 */
export function materialSuperficie(comunes: Comunes, software: boolean, clase: ClaseSuperficie = "todo", familia = 0): ShaderMaterial {
  const fuegos = software ? 2 : MAX_FUEGOS;
  // a program that knows what it never shades carries fewer paths: a software renderer runs them all, masked
  const propias = {
    suelo: { SOLO_SUELO: 1 },
    muro: { SOLO_MURO: 1 },
    resto: { SIN_SUELO: 1 },
    piezas: familia > 0 ? { SIN_SUELO: 1, SIN_MURO: 1, FAMILIA: familia } : { SIN_SUELO: 1, SIN_MURO: 1 },
    todo: {},
  }[clase];
  const uniforms = { ...comunes, fuegos: software ? { value: comunes.fuegos.value.slice(0, fuegos) } : comunes.fuegos };
  return new ShaderMaterial({
    name: "superficie",
    uniforms,
    vertexShader: verticeSuperficie,
    fragmentShader: fragmentoSuperficie,
    defines: { ...(software ? { FUEGOS: fuegos, LIGERO: 1, TAPADO: 1 } : { FUEGOS: fuegos, RELIEVE: 1 }), ...propias },
    side: DoubleSide,
  });
}

function pantalla(nombre: string, comunes: Comunes, fragmentShader: string): ShaderMaterial {
  return new ShaderMaterial({ name: nombre, uniforms: comunes, vertexShader: verticePantalla, fragmentShader, depthTest: false, depthWrite: false });
}

export const materialAire = (comunes: Comunes) => pantalla("aire", comunes, fragmentoAire);
export const materialComposicion = (comunes: Comunes) => pantalla("composicion", comunes, fragmentoComposicion);

/** One flame program per size and colour; the phase tells kinds apart. */
export function materialLlama(comunes: Comunes, alto: number, azul: boolean, orden: number, software: boolean): ShaderMaterial {
  return new ShaderMaterial({
    name: "llama",
    defines: software ? { LIGERO: 1 } : {},
    uniforms: { reloj: comunes.reloj, alto: { value: alto }, azulada: { value: azul ? 1 : 0 }, fase: { value: 1.378 * orden } },
    vertexShader: verticeLlama,
    fragmentShader: fragmentoLlama,
    transparent: true,
    depthWrite: false,
    side: DoubleSide,
  });
}

export function materialPolvo(comunes: Comunes): ShaderMaterial {
  return new ShaderMaterial({
    name: "polvo",
    uniforms: { reloj: comunes.reloj, tam: comunes.tam, foco: comunes.foco },
    vertexShader: verticePolvo,
    fragmentShader: fragmentoPolvo,
    transparent: true,
    depthWrite: false,
    blending: AdditiveBlending,
  });
}
