// Entry of the game document.
document.getElementById("juego")!.dataset.listo = "si";
