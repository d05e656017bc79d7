// pintor <folder>: paints the three landscapes and the icon into <folder>.
#include <cstdio>
#include <exception>
#include <string>

#include "icono.hpp"
#include "paisaje.hpp"
#include "salida.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: pintor <carpeta>\n");
    return 2;
  }
  // A std::exception from a landscape, an icon or a file write ends the run with code 1, and files
  // already written stay in the folder. Code 2 is kept for wrong usage.
  try {
    const std::string carpeta = argv[1];
    for (const pintor::Tema* tema : {&pintor::temaOlimpo(), &pintor::temaBosque(), &pintor::temaHades()}) {
      // The whole encoded image is held in memory, and the theme's nombre gives the file name, as
      // in bosqueArtemisa.webp for the forest.
      const auto bytes = pintor::paisajeWebp(*tema);
      pintor::escribirArchivo(carpeta + "/" + tema->nombre + ".webp", bytes);
      std::printf("%s.webp: %zu bytes\n", tema->nombre.c_str(), bytes.size());
    }
    for (int lado : pintor::ladosDelIcono) {
      const std::string ruta = carpeta + "/icono-" + std::to_string(lado) + ".png";
      pintor::pintarIcono(lado)->guardarPng(ruta);
    }
    pintor::escribirArchivo(carpeta + "/emblema.svg", pintor::bytesDe(pintor::emblemaSvg()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pintor: %s\n", e.what());
    return 1;
  }
  return 0;
}
