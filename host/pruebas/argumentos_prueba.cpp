#include <gtest/gtest.h>

#include "argumentos.hpp"

namespace varnoth {
namespace {

struct Caso {
  std::vector<std::string> argumentos;
  bool verificar;
  std::optional<std::string> sala;
};

TEST(Argumentos, VerificarYSala) {
  const Caso casos[] = {
      {{"varnoth"}, false, std::nullopt},
      {{"varnoth", "--sala=ABCD1234"}, false, std::nullopt},  // no effect without --verificar
      {{"varnoth", "--verificar"}, true, std::nullopt},
      {{"varnoth", "--verificar", "--sala=ABCD1234"}, true, "ABCD1234"},
      {{"varnoth", "--sala=Z9Z9Z9Z9", "--verificar"}, true, "Z9Z9Z9Z9"},  // order does not matter
      {{"varnoth", "--verificar", "--sala=abcd1234"}, true, std::nullopt},
      {{"varnoth", "--verificar", "--sala=ABCD123"}, true, std::nullopt},
      {{"varnoth", "--verificar", "--sala=ABCD12345"}, true, std::nullopt},
      {{"varnoth", "--verificar", "--sala=ABCD-234"}, true, std::nullopt},
      {{"varnoth", "--verificar", "--sala=ÁBCD1234"}, true, std::nullopt},
      {{"varnoth", "--verificar", "--sala="}, true, std::nullopt},
      {{"varnoth", "--verificar", "--sala=abc", "--sala=ABCD1234"}, true, std::nullopt},  // the first decides
      {{"varnoth", "--verificar", "--sala=ABCD1234", "--sala=WXYZ9876"}, true, "ABCD1234"},
      {{"varnoth", "--verificar=1"}, false, std::nullopt},
      {{"varnoth", "--VERIFICAR"}, false, std::nullopt},
      {{"varnoth", " --verificar"}, false, std::nullopt},
      {{"--verificar"}, true, std::nullopt},  // the program path counts too
      {{"varnoth", "otra", "--verificar", "--sala"}, true, std::nullopt},
  };
  for (const Caso& c : casos) {
    const Interruptores r = leerArgumentos(c.argumentos);
    std::string nombre;
    for (const auto& a : c.argumentos) nombre += "[" + a + "]";
    EXPECT_EQ(r.verificar, c.verificar) << nombre;
    EXPECT_EQ(r.sala, c.sala) << nombre;
  }
}

TEST(Argumentos, GuionesInyectadosEnOrden) {
  EXPECT_TRUE(guionesInyectados(leerArgumentos({"varnoth", "--sala=ABCD1234"}), "prueba();").empty());
  EXPECT_EQ(guionesInyectados(leerArgumentos({"varnoth", "--verificar"}), "prueba();"),
            (std::vector<std::string>{"prueba();"}));
  EXPECT_EQ(guionesInyectados(leerArgumentos({"varnoth", "--verificar", "--sala=ABCD1234"}), "prueba();"),
            (std::vector<std::string>{"window.salaPrueba='ABCD1234';", "prueba();"}));
}

}  // namespace
}  // namespace varnoth
