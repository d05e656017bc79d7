// The frame hands its operations to the folders below it that call back into
// it (the rooms, the walk view), so that they never import the frame. Runs once, when the
// frame's index loads.
import { conectarMarco } from "../../rooms/marco";
import { conectarPasos } from "../../ruinas";
import { guardar } from "../almacen/guardado";
import { aventura } from "../caza";
import { detener, presionar, soltarTecla } from "../entrada/desplazamiento";
import { alCambiarPanel, panel } from "../paneles/dialogo";
import { aviso, foco } from "../vista/aviso";
import { actualizar } from "../vista/barra";
import { restante } from "../vista/cuenta";
import { ocultarFlash } from "../vista/flash";
import { deidad } from "../zeus/deidad";
import { hayPartida, marco, partida, ponerPartida } from "./estado";
import { pintarFondo } from "./presentar";

conectarMarco({
  aviso,
  foco,
  panel,
  actualizar,
  marco,
  partida,
  hayPartida,
  ponerPartida,
  guardar,
  pintarFondo,
  restante,
  detener,
  ocultarFlash,
  aventura,
  deidad,
});

conectarPasos({ presionar, soltarTecla });
alCambiarPanel(() => deidad.cancelar());
