// Start-up: pictures, the saved game, the scene, every control, the frame
// loop and the room, in this order; `listo` = "si" is the very last act.
import { Escena, dibujosDeCaza, efectos, sonidos, usarPartida } from "../map";
import { grupo } from "../rooms";
import { leer } from "./almacen";
import { navegadorSolo, servidoPorLaWeb } from "./anfitrion";
import { aventura } from "./aventura";
import { aviso, foco } from "./aviso";
import { restante } from "./cuenta";
import { deidad } from "./deidad";
import { prepararDescargas } from "./descargas";
import { prepararDialogo } from "./dialogo";
import { prepararOpciones } from "./opciones";
import { elemento } from "./elementos";
import { escucharPad, escuchar, ir } from "./entrada";
import { hayPartida, marco, partida, ponerEscena, ponerPartida } from "./estado";
import { flash } from "./flash";
import { fotograma } from "./fotograma";
import { guardar, restaurar } from "./guardado";
import { cambiarLuz } from "./linterna";
import { imagenActual, imagenes, pintarFondo } from "./presentar";
import { claveRapido, modoRapido } from "./rapido";
import { botones, conectarVentana, escucharVentana, modoFlotante, modoGrande, modoMini, prepararRecuadro } from "./ventana";

export const claveCielo = "varnoth.cielo";

async function esperarImagenes(): Promise<void> {
  await Promise.all(Object.values(imagenes()).map((img) => img.decode()));
}

function alClic(id: string, accion: () => void): void {
  elemento(id).addEventListener("click", accion);
}

function cablear(): void {
  elemento("mapa").addEventListener("pointerdown", ir);
  alClic("linterna", cambiarLuz);
  alClic("flash", flash);
  alClic("mini", modoMini);
  alClic("flotante", modoFlotante);
  alClic("llena", modoGrande);
  if (navegadorSolo && servidoPorLaWeb()) prepararDescargas();
  prepararDialogo();
  escucharPad();
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) guardar();
  });
  addEventListener("pagehide", guardar);
}

async function arrancar(): Promise<void> {
  await esperarImagenes();
  const m = marco();
  const p = restaurar();
  ponerPartida(p);
  usarPartida(() => (hayPartida() ? partida() : null));
  m.jugando = p.pos !== p.tablero.salida || p.huellas.size > 1;
  const cielo = leer(claveCielo) === "nubes" ? "nubes" : "estrellas";
  ponerEscena(new Escena(imagenActual(), elemento<HTMLCanvasElement>("terreno"), elemento<HTMLCanvasElement>("vida"), cielo));
  modoRapido(leer(claveRapido) === "si", false);
  alClic("rapido", () => modoRapido(!marco().rapido));
  aventura.iniciar();
  deidad.iniciar({ grupo, sonidos, efectos, dibujos: dibujosDeCaza });
  pintarFondo(restante(partida()));
  prepararOpciones();
  conectarVentana({ aviso, foco });
  prepararRecuadro();
  sonidos.iniciar();
  escuchar();
  botones();
  escucharVentana();
  cablear();
  foco();
  fotograma();
  grupo.iniciar();
  elemento("juego").dataset.listo = "si";
}

/** Runs start-up once; a failure leaves the message on screen and the game unstarted. */
export async function iniciar(): Promise<void> {
  try {
    await arrancar();
  } catch (error) {
    console.error(error);
    const linea = document.getElementById("aviso");
    if (linea) {
      linea.textContent = "No se pudo abrir el laberinto.";
      linea.classList.add("visible");
    }
    marco().avisoHasta = Infinity;
  }
}
