// pintor_texturas <folder>: paints the nine first-person textures into <folder>.
#include <cstdio>
#include <exception>
#include <string>

#include "lienzo.hpp"
#include "texturas.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: pintor_texturas <carpeta>\n");
    // Exit status 2 means a wrong call; 1 means that painting, coding or writing threw.
    return 2;
  }
  try {
    // All the textures are painted before the first is coded, then each is written in turn, so a
    // late failure leaves the earlier files in place.
    for (const auto& t : pintor::pintarTexturas()) {
      const auto bytes = pintor::webpDe(t.imagen, t.calidad);
      pintor::escribirArchivo(std::string(argv[1]) + "/" + t.clave + ".webp", bytes);
      std::printf("%s.webp: %d × %d, %zu bytes\n", t.clave.c_str(), t.imagen.lado, t.imagen.lado, bytes.size());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pintor_texturas: %s\n", e.what());
    return 1;
  }
  return 0;
}
