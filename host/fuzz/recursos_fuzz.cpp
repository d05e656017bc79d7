// The asset lookup with any requested path, and the Brotli decoder with any
// stream: the table answers or refuses, the decoder decodes or throws.
#include <brotli/encode.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "recursos.hpp"

namespace {

struct Tabla {
  std::vector<uint8_t> comprimido;
  varnoth::TablaRecursos tabla;
  Tabla() {
    const std::string texto = "<!doctype html><title>Varnoth</title>";
    comprimido.resize(BrotliEncoderMaxCompressedSize(texto.size()));
    size_t largo = comprimido.size();
    BrotliEncoderCompress(5, 22, BROTLI_MODE_TEXT, texto.size(), reinterpret_cast<const uint8_t*>(texto.data()), &largo,
                          comprimido.data());
    comprimido.resize(largo);
    tabla.agregar("/index.html", {comprimido, texto.size()});
    tabla.agregar("/a/index.html", {comprimido, texto.size()});
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  static const Tabla t;
  const std::string_view ruta(reinterpret_cast<const char*>(datos), largo);
  const auto clave = t.tabla.claveDe(ruta);
  // "index.html" is always there, so every path has an answer.
  if (!clave || !t.tabla.buscar(ruta) || !varnoth::servir(t.tabla, ruta)) __builtin_trap();
  // The same bytes as a stream claimed to decode to a small size.
  if (largo > 0) {
    try {
      const std::string salida = varnoth::decodificarBrotli({datos + 1, largo - 1}, datos[0] * 16u);
      if (salida.size() != datos[0] * 16u) __builtin_trap();
    } catch (const std::runtime_error&) {}
  }
  return 0;
}
