// Start-up: pictures, the saved game, the scene, every control, the frame
// loop and the room, in this order; `listo` = "si" is the very last act.
import { Escena, dibujosDeCaza, efectos, sonidos, usarPartida } from "../../map";
import { grupo } from "../../rooms";
import { leer } from "../almacen/local";
import { navegadorSolo, servidoPorLaWeb } from "../anfitrion/anfitrion";
import { aventura } from "../caza/acceso";
import { aviso, foco } from "../vista/aviso";
import { restante } from "../vista/cuenta";
import { deidad } from "../zeus/deidad";
import { prepararDescargas } from "../anfitrion/descargas";
import { prepararDialogo } from "../paneles/dialogo";
import { prepararOpciones } from "../paneles/opciones/opciones";
import { elemento } from "../vista/elementos";
import { escucharPad, escuchar, ir } from "../entrada/entrada";
import { hayPartida, marcha, pantalla, partida, ponerEscena, ponerPartida } from "./estado";
import { flash } from "../vista/flash";
import { fotograma } from "./fotograma";
import { guardar, restaurar } from "../almacen/guardado";
import { cambiarLuz } from "../vista/linterna";
import { imagenActual, imagenes, pintarFondo } from "./presentar";
import { modoRapido } from "../vista/rapido";
import { claveCielo, claveRapido } from "../almacen/claves";
import { botones, conectarVentana, escucharVentana, modoFlotante, modoGrande, modoMini, prepararRecuadro } from "../anfitrion/ventana";

// Only the pictures the first frame paints are waited for; the others are
// decoded once the game runs, before a change of landscape needs them.
function imagenesDelPrimerCuadro(): HTMLImageElement[] {
  const todas = imagenes();
  const propia = imagenActual();
  return partida().tema === "bosque" ? [propia, todas.olimpo] : [propia];
}

function decodificarLasDemas(primeras: readonly HTMLImageElement[]): void {
  for (const img of Object.values(imagenes())) if (!primeras.includes(img)) img.decode().catch(() => {});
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
  const p = restaurar();
  ponerPartida(p);
  const primeras = imagenesDelPrimerCuadro();
  await Promise.all(primeras.map((img) => img.decode()));
  usarPartida(() => (hayPartida() ? partida() : null));
  pantalla().jugando = p.pos !== p.tablero.salida || p.huellas.size > 1;
  const cielo = leer(claveCielo) === "nubes" ? "nubes" : "estrellas";
  ponerEscena(new Escena(imagenActual(), elemento<HTMLCanvasElement>("terreno"), elemento<HTMLCanvasElement>("vida"), cielo));
  modoRapido(leer(claveRapido) === "si", false);
  alClic("rapido", () => modoRapido(!marcha().rapido));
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
  // the controls answer from here on (inert until now, so no press is lost on a half-built page)
  elemento("juego").inert = false;
  foco();
  fotograma();
  grupo.iniciar();
  elemento("juego").dataset.listo = "si";
  decodificarLasDemas(primeras);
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
    pantalla().avisoHasta = Infinity;
  }
}
