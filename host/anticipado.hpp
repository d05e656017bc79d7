// The start page decoded ahead, on a thread of its own, while the toolkit
// and the web view start: its Brotli decoding (tens of milliseconds) is then
// off the path to the first request.
#pragma once

#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "recursos.hpp"

namespace varnoth {

class DocumentoAnticipado {
 public:
  // Starts decoding what `ruta` answers in `tabla`, which must outlive this.
  DocumentoAnticipado(const TablaRecursos& tabla, std::string_view ruta);
  // Waits for the decoding thread, taken or not.
  ~DocumentoAnticipado();
  DocumentoAnticipado(const DocumentoAnticipado&) = delete;
  DocumentoAnticipado& operator=(const DocumentoAnticipado&) = delete;

  // As servir(tabla, ruta): the first request for the decoded entry takes
  // the early result (or its error); any other decodes as usual.
  std::optional<Respuesta> servir(std::string_view ruta);

 private:
  const TablaRecursos& tabla_;
  std::optional<std::string> clave_;
  std::future<std::optional<Respuesta>> futuro_;
};

}  // namespace varnoth
