#include "recursos.hpp"

#include <brotli/decode.h>

#include <stdexcept>

#include "incrustado.hpp"

namespace varnoth {

void TablaRecursos::agregar(std::string clave, Recurso recurso) {
  entradas_.insert_or_assign(std::move(clave), recurso);
}

std::optional<std::string> TablaRecursos::claveDe(std::string_view ruta) const {
  // Keys carry one leading slash; requests may carry none or several.
  while (!ruta.empty() && ruta.front() == '/') ruta.remove_prefix(1);
  const std::string base = ruta.empty() ? std::string("index.html") : std::string(ruta);
  for (const std::string& candidata : {base, base + ".html", base + "/index.html", std::string("index.html")}) {
    std::string clave = "/" + candidata;
    if (entradas_.contains(clave)) return clave;
  }
  return std::nullopt;
}

const Recurso* TablaRecursos::buscar(std::string_view ruta) const {
  const auto clave = claveDe(ruta);
  if (!clave) return nullptr;
  return &entradas_.find(*clave)->second;
}

std::string decodificarBrotli(std::span<const unsigned char> datos, std::size_t tamanoEsperado) {
  std::string salida(tamanoEsperado, '\0');
  std::size_t largo = salida.size();
  // One extra byte of room would hide a stream longer than recorded; decode
  // into exactly the recorded size and require the stream to end there.
  const BrotliDecoderResult r =
      BrotliDecoderDecompress(datos.size(), datos.data(), &largo, reinterpret_cast<uint8_t*>(salida.data()));
  if (r != BROTLI_DECODER_RESULT_SUCCESS || largo != tamanoEsperado) {
    throw std::runtime_error("el documento incrustado está dañado");
  }
  return salida;
}

std::optional<Respuesta> servir(const TablaRecursos& tabla, std::string_view ruta) {
  const Recurso* recurso = tabla.buscar(ruta);
  if (!recurso) return std::nullopt;
  return Respuesta{decodificarBrotli(recurso->comprimido, recurso->tamanoDecodificado), "text/html"};
}

TablaRecursos tablaIncrustada() {
  TablaRecursos tabla;
  tabla.agregar("/index.html", Recurso{incrustado::documento(), incrustado::documentoDecodificado()});
  return tabla;
}

}  // namespace varnoth
