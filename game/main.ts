// Entry of the game document.
import { iniciar } from "./frame";

void iniciar();
