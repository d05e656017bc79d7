// Entry of the game document.
import { marcar } from "./marcas";
import { iniciar } from "./frame";

marcar("guion evaluado");
void iniciar();
