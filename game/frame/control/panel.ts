// The duel's on-screen panel: meters, values, streak, accent line, hint and
// the lit buttons. Values are written only when they change.
import { Cnosos, type DueloCnosos } from "../../rules";
import { sonidos } from "../../map";
import { elemento, ponerTexto } from "../vista/elementos";
import { botonesDuelo, bitDeAtaque } from "./mapa";
import { acentoDe, amenazaDe, ecoDe, faseDe, type Amenaza } from "./textos";

interface Medidor {
  nodo: HTMLMeterElement;
  maximo: number;
  valor: number;
}

let medidores: Record<"saludHeroe" | "saludBestia" | "resistencia" | "fractura", Medidor> | null = null;
const amenaza: Amenaza = { texto: "", nivel: 0, ventaja: false };
const ultimos = { nivelAmenaza: -1, ira: -1 };

function medidor(id: string, maximo: number): Medidor {
  return { nodo: elemento<HTMLMeterElement>(id), maximo, valor: Number.NaN };
}

function medidoresListos() {
  if (!medidores) {
    medidores = {
      saludHeroe: medidor("saludHeroe", 100),
      saludBestia: medidor("saludBestia", Cnosos.tope),
      resistencia: medidor("resistencia", 100),
      fractura: medidor("fractura", 100),
    };
  }
  return medidores;
}

function medir(m: Medidor, bruto: number): void {
  const v = Number.isFinite(bruto) ? Math.min(m.maximo, Math.max(0, bruto)) : 0;
  if (v === m.valor) return;
  m.valor = v;
  m.nodo.value = v;
  m.nodo.dataset.valor = String(v);
  m.nodo.style.setProperty("--nivel", (100 * v) / m.maximo + "%");
}

function mostrarSi(nodo: HTMLElement, visible: boolean): void {
  if (nodo.hidden === visible) nodo.hidden = !visible;
}

/** Plays every event newer than `ultimo` once; returns the newest id voiced. */
export function voces(d: DueloCnosos, ultimo: number): number {
  let mayor = ultimo;
  for (const e of d.eventos) {
    if (!e || e.id <= ultimo) continue;
    const eco = ecoDe(e.tipo);
    if (eco) sonidos.emitir(eco);
    if (e.id > mayor) mayor = e.id;
  }
  return mayor;
}

/** Refreshes the panel from the record and the word used in the last step. */
export function refrescar(d: DueloCnosos, pulsado: number): void {
  const m = medidoresListos();
  medir(m.saludHeroe, d.vida);
  medir(m.saludBestia, d.vigor);
  medir(m.resistencia, Math.floor(d.energia));
  medir(m.fractura, d.romper);
  ponerTexto(elemento("pvh"), d.vida + " / 100");
  ponerTexto(elemento("pvb"), d.vigor + " / " + Cnosos.tope);
  ponerTexto(elemento("faseDuelo"), faseDe(d));

  const rachas = elemento("rachas");
  const conRacha = d.racha >= 2 && d.fin === 0;
  mostrarSi(rachas, conRacha);
  if (conRacha) {
    let negrita = rachas.querySelector("b");
    if (!negrita) {
      rachas.textContent = "";
      negrita = document.createElement("b");
      rachas.append(negrita, " golpes");
    }
    ponerTexto(negrita, "×" + d.racha);
  }
  ponerTexto(elemento("avisosDuelo"), acentoDe(d));

  const pista = elemento("amenaza");
  const a = amenazaDe(d, amenaza);
  mostrarSi(pista, a !== null);
  if (a) {
    ponerTexto(pista, a.texto);
    pista.classList.toggle("ventaja", a.ventaja);
    const nivel = Math.round(a.nivel * 1000) / 10;
    if (nivel !== ultimos.nivelAmenaza) {
      ultimos.nivelAmenaza = nivel;
      pista.style.setProperty("--nivel", nivel + "%");
    }
  }

  for (const boton of botonesDuelo) {
    const nodo = elemento(boton.id);
    nodo.classList.toggle("activa", (pulsado & bitDeAtaque(boton.ataque)) !== 0);
  }
  const ira = elemento("iraDuelo");
  ira.classList.toggle("listo", d.furia >= 100);
  const furia = Math.round(Math.min(100, Math.max(0, d.furia)));
  if (furia !== ultimos.ira) {
    ultimos.ira = furia;
    ira.style.setProperty("--ira", furia + "%");
  }
}
