// The command-line reading with any argument list (NUL-separated input):
// only a valid room code ever reaches the injected line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "argumentos.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  std::vector<std::string> argumentos(1);
  for (size_t i = 0; i < largo; ++i) {
    if (datos[i] == 0) argumentos.emplace_back();
    else argumentos.back() += static_cast<char>(datos[i]);
  }
  const varnoth::Interruptores r = varnoth::leerArgumentos(argumentos);
  if (r.sala && (!r.verificar || !varnoth::codigoDeSalaValido(*r.sala))) __builtin_trap();
  const auto guiones = varnoth::guionesInyectados(r, "prueba");
  if (guiones.size() != (r.verificar ? 1u : 0u) + (r.sala ? 1u : 0u)) __builtin_trap();
  return 0;
}
