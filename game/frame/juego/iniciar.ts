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
import { pintarPaisajes, prepararOpciones } from "../paneles/opciones/opciones";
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
import { cerrarMarcas, marcar, medir, medirEspera } from "../../marcas";
import { botones, conectarVentana, escucharVentana, modoFlotante, modoGrande, modoMini, prepararRecuadro } from "../anfitrion/ventana";

// Only the pictures the first frame paints are waited for; the others are
// decoded once the game runs, before a change of landscape needs them.
function imagenesDelPrimerCuadro(): HTMLImageElement[] {
  const todas = imagenes();
  const propia = imagenActual();
  return partida().tema === "bosque" ? [propia, todas.olimpo] : [propia];
}

/**
 * Resolves once the picture can be painted; rejects when it cannot be
 * decoded. A loaded picture is not decoded ahead: the first drawing decodes
 * it on the spot in a few ms, where waiting for decode() costs WebKitGTK a
 * quarter of a second. A picture with no source yet is waited for.
 */
function pintable(img: HTMLImageElement): Promise<void> {
  if (img.complete && img.naturalWidth > 0) return Promise.resolve();
  if (img.complete && img.getAttribute("src")) return img.decode();
  return new Promise((bien, mal) => {
    img.addEventListener("load", () => bien(), { once: true });
    img.addEventListener("error", () => img.decode().then(bien, mal), { once: true });
  });
}

function decodificarLasDemas(primeras: readonly HTMLImageElement[]): void {
  const demas = Object.values(imagenes()).filter((img) => !primeras.includes(img));
  Promise.all(demas.map((img) => medirEspera(`imagen ${img.id}`, img.decode()))).then(pintarPaisajes, () => {});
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
  marcar("iniciar");
  const p = medir("partida guardada", restaurar);
  ponerPartida(p);
  const primeras = imagenesDelPrimerCuadro();
  const decodificadas = Promise.all(primeras.map((img) => medirEspera(`imagen ${img.id}`, pintable(img))));
  // The scene needs no picture yet: built while they load.
  const cielo = leer(claveCielo) === "nubes" ? "nubes" : "estrellas";
  const nueva = medir("escena", () => new Escena(imagenActual(), elemento<HTMLCanvasElement>("terreno"), elemento<HTMLCanvasElement>("vida"), cielo));
  await decodificadas;
  usarPartida(() => (hayPartida() ? partida() : null));
  pantalla().jugando = p.pos !== p.tablero.salida || p.huellas.size > 1;
  ponerEscena(nueva);
  modoRapido(leer(claveRapido) === "si", false);
  alClic("rapido", () => modoRapido(!marcha().rapido));
  aventura.iniciar();
  deidad.iniciar({ grupo, sonidos, efectos, dibujos: dibujosDeCaza });
  medir("presentar", () => pintarFondo(restante(partida())));
  medir("opciones", prepararOpciones);
  conectarVentana({ aviso, foco });
  prepararRecuadro();
  sonidos.iniciar();
  escuchar();
  botones();
  escucharVentana();
  cablear();
  // the controls answer from here on (inert until now, so no press is lost on a half-built page)
  elemento("juego").inert = false;
  medir("foco", foco);
  medir("primer cuadro", fotograma);
  grupo.iniciar();
  elemento("juego").dataset.listo = "si";
  marcar("listo");
  // on screen two frames later; the idle work after it is still recorded for a while
  requestAnimationFrame(() =>
    requestAnimationFrame(() => {
      marcar("pintado");
      setTimeout(cerrarMarcas, 5000);
    }),
  );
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
