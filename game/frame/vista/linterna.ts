// The lantern: L and its button.
import { sonidos } from "../../map";
import { grupo } from "../../rooms";
import { aventura } from "../caza/acceso";
import { aviso } from "./aviso";
import { marco, partida } from "../juego/estado";
import { pisar } from "../entrada/desplazamiento";

export function cambiarLuz(): void {
  const p = partida();
  const m = marco();
  if (p.previa || grupo.detenido() || grupo.inmovil() || aventura.ocupado()) return;
  p.luz = !p.luz;
  sonidos.emitir(p.luz ? "abrir" : "cerrar");
  if (!p.luz) {
    m.recorrido = [];
    m.celebracion = null;
    if (m.paso && !m.paso.manual) m.paso = null;
  }
  const celebrabaAntes = m.celebracion;
  pisar(p.pos);
  grupo.accion(p.luz ? 2 : 1);
  if (!p.luz) aviso("Linterna apagada. Podés seguir con las flechas.");
  else if (m.celebracion === celebrabaAntes) aviso("Linterna encendida", 1050);
}
