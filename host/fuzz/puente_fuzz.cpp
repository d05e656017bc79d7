// The bridge decoder against whatever a page script can post: any reply is
// fine, a crash, a hang or unbounded memory is not. The window is the fake
// one of the unit tests.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "../pruebas/ventana_falsa.hpp"
#include "puente.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  varnoth::prueba::VentanaFalsa ventana;
  varnoth::EstadoVentana estado;
  varnoth::prueba::AplicacionFalsa app;
  app.verificacion = largo % 2 == 0;
  std::ostringstream errores;
  varnoth::Contexto contexto{ventana, estado, app, errores};
  const std::string respuesta = varnoth::atender({reinterpret_cast<const char*>(datos), largo}, contexto);
  // Every reply is one JSON object the page can read.
  if (respuesta.empty() || respuesta.front() != '{' || respuesta.back() != '}') __builtin_trap();
  return 0;
}
