// The recorded fights replay bit for bit: every record given in a trace is the
// one the library reaches from the same start and the same input words.
#include <gtest/gtest.h>

#include "apoyo.hpp"
#include "varnoth/reglas.hpp"

namespace varnoth::reglas::pruebas {
namespace {

class Trazas : public ::testing::TestWithParam<const char*> {};

TEST_P(Trazas, SeReproducenBitABit) {
  auto lineas = leerLineas(std::string(VARNOTH_RAIZ "/game/rules/trazas/") + GetParam() + ".jsonl");
  ASSERT_GT(lineas.size(), 1u);
  auto d = leerDuelo(lineas[0]["duelo"]);
  ASSERT_TRUE(d);
  ASSERT_EQ(d->modo, ModoDuelo::lucha);
  int comparados = 0;
  for (std::size_t k = 1; k < lineas.size(); ++k) {
    const json& l = lineas[k];
    paso(*d, l["teclas"].get<std::uint32_t>());
    if (l.contains("duelo")) {
      auto dif = diferencia(escribirDuelo(*d), l["duelo"]);
      ASSERT_EQ(dif, "") << "paso " << l["paso"];
      ++comparados;
    }
  }
  EXPECT_GT(comparados, 0);
}

INSTANTIATE_TEST_SUITE_P(Peleas, Trazas, ::testing::Values("acecho", "derrota", "furia", "victoria"));

}  // namespace
}  // namespace varnoth::reglas::pruebas
