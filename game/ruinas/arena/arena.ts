// The duel arena drawn from the duel record: poses, camera, the picture and
// the overlay. The picture is the 3D engine where WebGL 2 can be had, and the
// 2D painter otherwise or once the 3D context is lost, so a duel can be
// fought on any machine.
import type { DueloCnosos } from "../../rules";
import { rigHeroe } from "../luchadores/heroe";
import { rigMinotauro } from "../luchadores/minotauro";
import { nuevoMundo, situar } from "../luchadores/mundo";
import { nuevaPose, posarHeroe, posarMinotauro } from "../luchadores/poses";
import { crearMotor, type Motor } from "../arena3d/motor";
import { Capa } from "./capa";
import { moverCamara, nuevaCamara } from "./camara";
import { avisosDe, nuevosAvisos } from "./avisos";
import { Respaldo } from "./respaldo";
import { suave } from "./suave";

export interface Arena {
  dibujar(d: DueloCnosos | null | undefined, tiempo: number, repeticion: boolean): void;
  destruir(): void;
}

/** The player's reduced-motion wish, asked once and read every frame. */
const preguntaReducido = (): { matches: boolean } => {
  try {
    return matchMedia("(prefers-reduced-motion: reduce)");
  } catch {
    return { matches: false };
  }
};

/** Builds an arena in `contenedor` for the hero look `figura` ("griego" or the traveller). */
export function crear(contenedor: HTMLElement, figura: string): Arena {
  const nuevoLienzo = (): HTMLCanvasElement => {
    const l = document.createElement("canvas");
    l.className = "arenaDuelo";
    Object.assign(l.style, { position: "absolute", inset: "0", display: "block", width: "100%", height: "100%" });
    return l;
  };
  const rigH = rigHeroe(figura === "griego");
  const rigB = rigMinotauro();
  let lienzo = nuevoLienzo();
  contenedor.replaceChildren(lienzo);
  let motor: Motor | null = crearMotor(lienzo, rigH, rigB);
  // a GPU gets a multisampled canvas in place of the first one
  if (motor) lienzo = motor.lienzo;
  let pintor: Respaldo | null = null;
  const capa = new Capa(contenedor);
  // the 3D context is gone (or never came): a fresh 2D canvas under the overlay
  // (a canvas that once gave a WebGL context can never give a 2D one)
  const aRespaldo = (): Respaldo => {
    if (pintor) return pintor;
    motor?.destruir();
    motor = null;
    lienzo.remove();
    lienzo = nuevoLienzo();
    contenedor.insertBefore(lienzo, capa.lienzo);
    return (pintor = new Respaldo(lienzo));
  };
  if (!motor) aRespaldo();
  const mundoH = nuevoMundo(rigH),
    mundoB = nuevoMundo(rigB);
  const poseH = nuevaPose(rigH.articulaciones.length),
    poseB = nuevaPose(rigB.articulaciones.length);
  const camara = nuevaCamara();
  const avisos = nuevosAvisos();
  const luchadores = [
    { rig: rigH, mundo: mundoH },
    { rig: rigB, mundo: mundoB },
  ];
  const sombraH = {} as DueloCnosos["h"],
    sombraB = {} as DueloCnosos["b"];
  const reducido = preguntaReducido();
  const opciones = { reducido: false, respaldo: false, repeticion: false };
  let ultimo = -1;
  let modo = "";
  let vivo = true;

  return {
    dibujar(d, tiempo, repeticion) {
      if (!vivo || !d || !d.h || !d.b) return;
      const T = repeticion ? d.t / 60 : Number.isFinite(tiempo) ? tiempo : 0;
      if (motor?.perdido) aRespaldo();
      const minimo = d.modo === "listo" ? 0.04 : motor ? 0.012 : 0.036;
      if (ultimo >= 0 && T - ultimo < minimo && T >= ultimo && d.modo === modo) return;
      const delta = ultimo < 0 ? 0 : Math.min(0.12, Math.max(0, T - ultimo));
      ultimo = T;
      modo = d.modo;
      const ancho = contenedor.clientWidth || 960,
        alto = contenedor.clientHeight || 540;
      const aspecto = ancho / alto;
      // after the last blow the winner plays its move on and the loser falls
      const m = suave(d.fin / 62);
      const D = Math.max(0, d.fin - 7) * 0.71;
      Object.assign(sombraH, d.h);
      Object.assign(sombraB, d.b);
      let caidaH = 0,
        caidaB = 0;
      if (d.fin > 0) {
        if (d.vida > 0) {
          sombraH.f = Math.min(sombraH.largo, sombraH.f + D);
          sombraH.vel = 0;
          sombraH.y = sombraH.y * (1 - m);
          caidaB = m;
        } else {
          sombraB.f = Math.min(sombraB.largo, sombraB.f + D);
          sombraB.vel = 0;
          caidaH = m;
        }
      }
      situar(rigH, posarHeroe(sombraH, T, caidaH, poseH), mundoH);
      situar(rigB, posarMinotauro(sombraB, T, caidaB, poseB), mundoB);
      const reducir = reducido.matches;
      opciones.reducido = reducir;
      opciones.respaldo = !motor;
      opciones.repeticion = repeticion;
      moverCamara(camara, d, T, delta, aspecto, opciones);
      let proyector;
      if (motor) {
        motor.pintar(camara, d, T, ancho, alto, mundoH, mundoB);
        proyector = motor.proyector;
      } else {
        const p = aRespaldo();
        p.ajustar(ancho, alto);
        const n = avisosDe(d, T, avisos);
        p.pintar(camara, avisos, n, luchadores);
        proyector = p.proyector;
      }
      capa.dibujar(ancho, alto, d, mundoH, mundoB, proyector, T, reducir, aspecto);
    },
    destruir() {
      vivo = false;
      capa.quitar();
      motor?.destruir();
      motor = null;
      lienzo.remove();
    },
  };
}
