// The blurred backdrop of the panel dialog as a still picture. The page's own
// blur of the whole backdrop is computed again on every frame that changes
// anything on screen, a hover or a check in the dialog included: 40–50 ms a
// frame on a software-rendered display. The still picture is blurred once,
// and again only when the map under it is drawn anew; the bars over the map
// stay live, each blurred on its own (small areas, cheap to blur). It is
// blurred at half the page's resolution and shown scaled up: a blur this wide
// keeps no detail the half resolution loses, at a quarter of the work.
import { escena } from "../juego/estado";
import { imagenActual } from "../juego/presentar";
import { dialogoAbierto, elemento } from "../vista/elementos";

/** The backdrop's blur and the landscape's own filter, as in the style sheet. */
const DESENFOQUE = 5;
const FILTRO_BOSQUE = (px: number) => `blur(${15 * px}px) brightness(0.38) saturate(0.8)`;
/** How far the landscape layer reaches past the page, CSS px. */
const EXCESO_BOSQUE = 35;
/** The still picture's pixels per CSS px. */
const RESOLUCION = 0.5;

// Without a canvas filter the still picture would be sharp: the page's live blur stays.
let conFiltro: boolean | null = null;
function filtraElLienzo(): boolean {
  const g = document.createElement("canvas").getContext("2d");
  if (!g || !("filter" in g)) return false;
  g.filter = "blur(1px)";
  return g.filter === "blur(1px)";
}

let velo: HTMLCanvasElement | null = null;
let firmaPintada: unknown[] | null = null;
const base = document.createElement("canvas");
const bosque: { img: HTMLImageElement | null; clave: string; lienzo: HTMLCanvasElement } = {
  img: null,
  clave: "",
  lienzo: document.createElement("canvas"),
};

function lienzoVelo(): HTMLCanvasElement {
  if (velo) return velo;
  velo = document.createElement("canvas");
  velo.id = "velo";
  velo.setAttribute("aria-hidden", "true");
  velo.hidden = true;
  elemento("resplandor").after(velo);
  return velo;
}

/** Everything the still picture shows: a change of any means painting it again. */
function firma(): unknown[] {
  const e = escena();
  const img = imagenActual();
  const capas = [...elemento("mapa").querySelectorAll("canvas")].map((c) => c.hidden);
  return [e, e.dibujos, e.fondo, elemento("juego").className, img, img.complete, innerWidth, innerHeight, devicePixelRatio, ...capas];
}

function igual(a: unknown[] | null, b: unknown[]): boolean {
  return a !== null && a.length === b.length && a.every((v, k) => v === b[k]);
}

/** The landscape layer as the page shows it: the picture covering its box, filtered. */
function bosqueFiltrado(img: HTMLImageElement, ancho: number, alto: number, px: number): HTMLCanvasElement {
  const clave = `${ancho}:${alto}:${px}`;
  if (bosque.img === img && bosque.clave === clave) return bosque.lienzo;
  const crudo = document.createElement("canvas");
  crudo.width = ancho;
  crudo.height = alto;
  const escala = Math.max(ancho / img.naturalWidth, alto / img.naturalHeight);
  const w = img.naturalWidth * escala;
  const h = img.naturalHeight * escala;
  crudo.getContext("2d")!.drawImage(img, (ancho - w) / 2, (alto - h) / 2, w, h);
  const l = bosque.lienzo;
  l.width = ancho;
  l.height = alto;
  const g = l.getContext("2d")!;
  g.filter = FILTRO_BOSQUE(px);
  g.drawImage(crudo, 0, 0);
  g.filter = "none";
  bosque.img = img;
  bosque.clave = clave;
  return l;
}

/** Copies the picture's edges outward, mirrored, into the margin `m` around it. */
function espejar(g: CanvasRenderingContext2D, m: number, ancho: number, alto: number): void {
  const c = g.canvas;
  // left and right over the picture's height, then above and below over the whole width
  g.save();
  g.setTransform(-1, 0, 0, 1, 2 * m, 0);
  g.drawImage(c, m, m, m, alto, m, m, m, alto);
  g.setTransform(-1, 0, 0, 1, 2 * (m + ancho), 0);
  g.drawImage(c, ancho, m, m, alto, ancho, m, m, alto);
  g.setTransform(1, 0, 0, -1, 0, 2 * m);
  g.drawImage(c, 0, m, ancho + 2 * m, m, 0, m, ancho + 2 * m, m);
  g.setTransform(1, 0, 0, -1, 0, 2 * (m + alto));
  g.drawImage(c, 0, alto, ancho + 2 * m, m, 0, alto, ancho + 2 * m, m);
  g.restore();
}

function cubre(r: DOMRect, caja: DOMRect): boolean {
  return r.left <= caja.left + 0.5 && r.top <= caja.top + 0.5 && r.right >= caja.right - 0.5 && r.bottom >= caja.bottom - 0.5;
}

function pintar(v: HTMLCanvasElement): void {
  const juego = elemento("juego");
  const caja = juego.getBoundingClientRect();
  const px = (devicePixelRatio || 1) * RESOLUCION;
  const ancho = Math.max(1, Math.round(caja.width * px));
  const alto = Math.max(1, Math.round(caja.height * px));
  // the page's blur reads past its edges as a mirror of them
  const m = Math.ceil(3 * DESENFOQUE * px);
  base.width = ancho + 2 * m;
  base.height = alto + 2 * m;
  const g = base.getContext("2d")!;
  g.fillStyle = getComputedStyle(juego).backgroundColor;
  g.fillRect(m, m, ancho, alto);
  const capa = elemento("bosque");
  const img = imagenActual();
  const mapas = [...elemento("mapa").querySelectorAll("canvas")].filter((c) => !c.hidden);
  // the landscape layer shows only where the opaque map leaves the page uncovered
  const cubierta = mapas.some((c) => c.id === "terreno" && cubre(c.getBoundingClientRect(), caja));
  if (!cubierta && getComputedStyle(capa).display !== "none" && img.complete && img.naturalWidth > 0) {
    const e = EXCESO_BOSQUE * px;
    const filtrado = bosqueFiltrado(img, ancho + 2 * Math.round(e), alto + 2 * Math.round(e), px);
    g.drawImage(filtrado, m - Math.round(e), m - Math.round(e));
  }
  for (const c of mapas) {
    const r = c.getBoundingClientRect();
    g.drawImage(c, m + (r.left - caja.left) * px, m + (r.top - caja.top) * px, r.width * px, r.height * px);
  }
  espejar(g, m, ancho, alto);
  if (v.width !== ancho || v.height !== alto) {
    v.width = ancho;
    v.height = alto;
  }
  const d = v.getContext("2d", { alpha: false })!;
  d.filter = `blur(${DESENFOQUE * px}px)`;
  d.drawImage(base, -m, -m);
  d.filter = "none";
}

function mostrar(si: boolean): void {
  const v = lienzoVelo();
  v.hidden = !si;
  if (!si) {
    // closed, the copies are not drawn: their memory goes back
    for (const c of [v, base, bosque.lienzo]) c.width = c.height = 0;
    bosque.img = null;
  }
  elemento("juego").classList.toggle("conVelo", si);
  elemento("manual").classList.toggle("sobreVelo", si);
}

// The walk view lies outside the map's box: under the dialog it needs the
// page's own blur of the whole backdrop.
function paseoALaVista(): boolean {
  return document.getElementById("primeraPersona")?.hidden === false;
}

/**
 * Once a frame: while the panel dialog is open over the map, the still
 * picture follows the map under it; closed, or over the walk view, the page
 * has its live layers.
 */
export function seguirVelo(): void {
  conFiltro ??= filtraElLienzo();
  if (!conFiltro) return;
  if (!dialogoAbierto() || paseoALaVista()) {
    if (firmaPintada) {
      firmaPintada = null;
      mostrar(false);
    }
    return;
  }
  const ahora = firma();
  if (igual(firmaPintada, ahora)) return;
  pintar(lienzoVelo());
  if (!firmaPintada) mostrar(true);
  firmaPintada = ahora;
}
