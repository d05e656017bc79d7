// The document's answers to random scenarios (written by tools/diferencial)
// are the library's, field for field: duels, hunts with their rounds, damaged
// records. The file is given as the first argument.
#include <gtest/gtest.h>

#include "apoyo.hpp"
#include "interprete.hpp"

namespace varnoth::reglas::pruebas {
namespace {

std::string archivo;

TEST(Diferencial, CadaRespuestaCoincideConLaDelDocumento) {
  ASSERT_FALSE(archivo.empty()) << "falta el archivo de escenarios";
  auto lineas = leerLineas(archivo);
  ASSERT_GT(lineas.size(), 100u);
  int distintas = 0, errores = 0;
  for (std::size_t k = 0; k < lineas.size(); ++k) {
    const json& l = lineas[k];
    json respuesta = herramienta::responder(l["entrada"]);
    if (respuesta.contains("error")) ++errores;
    auto d = diferencia(respuesta, l["salida"]);
    if (!d.empty() && ++distintas <= 5) ADD_FAILURE() << "línea " << k + 1 << d;
  }
  EXPECT_EQ(distintas, 0);
  // The scenarios are records to replay, not lines the replayer refuses.
  EXPECT_EQ(errores, 0);
}

}  // namespace
}  // namespace varnoth::reglas::pruebas

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 1) varnoth::reglas::pruebas::archivo = argv[1];
  return RUN_ALL_TESTS();
}
