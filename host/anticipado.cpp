/*
 * Decodes one entry on a second thread and gives the result to the first request with the same
 * key; other requests decode on the spot.
 */
#include "anticipado.hpp"

namespace varnoth {

DocumentoAnticipado::DocumentoAnticipado(const TablaRecursos& tabla, std::string_view ruta)
    : tabla_(tabla), clave_(tabla.claveDe(ruta)) {
  if (!clave_) return;
  futuro_ = std::async(std::launch::async, [&tabla, clave = *clave_] { return varnoth::servir(tabla, clave); });
}

DocumentoAnticipado::~DocumentoAnticipado() {
  if (futuro_.valid()) futuro_.wait();
}

std::optional<Respuesta> DocumentoAnticipado::servir(std::string_view ruta) {
  // get() empties the future, so a repeated request falls through to a normal decode.
  if (futuro_.valid() && tabla_.claveDe(ruta) == clave_) return futuro_.get();
  return varnoth::servir(tabla_, ruta);
}

}  // namespace varnoth
