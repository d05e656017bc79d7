/*
 * Checks how the room server's settings are read from arguments and environment. leerAjustes
 * returns either the settings or a Salida with a text and an exit code, and the tests cover both
 * results. Arguments and environment are passed in as plain values, so the process's own
 * environment plays no part.
 */
#include <gtest/gtest.h>

#include "red/ajustes.hpp"

using namespace varnoth::red;

namespace {
// A rejected input is recorded as a failure with its text, and defaults are returned so that the
// test continues instead of throwing.
Ajustes leer(std::vector<std::string> args, std::map<std::string, std::string> entorno = {}) {
  auto l = leerAjustes(args, entorno);
  if (auto* s = std::get_if<Salida>(&l)) ADD_FAILURE() << s->texto;
  return std::get_if<Ajustes>(&l) ? std::get<Ajustes>(l) : Ajustes{};
}
}  // namespace

TEST(Ajustes, PorOmisionSirveUnJuegoLocal) {
  const Ajustes a = leer({});
  EXPECT_EQ(a.direccion, "127.0.0.1");
  EXPECT_EQ(a.puerto, 8443);
  EXPECT_EQ(a.limites.jugadoresPorSala, 4);
  const auto o = origenesPorOmision(a);
  EXPECT_NE(std::find(o.begin(), o.end(), "varnoth://localhost"), o.end());
  EXPECT_NE(std::find(o.begin(), o.end(), "https://localhost:8443"), o.end());
}

TEST(Ajustes, LaLineaDeOrdenesGanaAlEntornoEnAmbasFormas) {
  // Port 0 must beat the 9000 of the environment, so zero counts as a given value. The 5 seconds
  // of inactivity become 5000 ms, and the origins, absent from the arguments, still come from the
  // environment.
  const Ajustes a = leer({"--puerto", "0", "--datos=/tmp/x", "--sala-de-prueba=ABCD2345", "--inactividad", "5"},
                         {{"VARNOTH_SALA_PUERTO", "9000"}, {"VARNOTH_SALA_ORIGENES", "https://a.example,https://b"}});
  EXPECT_EQ(a.puerto, 0);
  EXPECT_EQ(a.datos, "/tmp/x");
  EXPECT_EQ(a.salaDePrueba, "ABCD2345");
  EXPECT_EQ(a.limites.inactividadMs, 5000);
  EXPECT_EQ(a.origenes, (std::vector<std::string>{"https://a.example", "https://b"}));
}

TEST(Ajustes, ValoresMalosSeRechazanConSuNombre) {
  // In order: out of range, trailing letters, too many players, an unknown option, a loose word
  // and a missing value.
  const std::vector<std::vector<std::string>> malos = {
      {"--puerto", "70000"}, {"--puerto", "8x"}, {"--jugadores-por-sala", "5"}, {"--nada"}, {"suelto"}, {"--puerto"}};
  for (const auto& args : malos) {
    const auto l = leerAjustes(args, {});
    ASSERT_TRUE(std::holds_alternative<Salida>(l)) << args[0];
    EXPECT_EQ(std::get<Salida>(l).codigo, 2);
  }
  // The message must name the variable, since no option was typed.
  const auto e = leerAjustes({}, {{"VARNOTH_SALA_PUERTO", "-1"}});
  ASSERT_TRUE(std::holds_alternative<Salida>(e));
  EXPECT_NE(std::get<Salida>(e).texto.find("VARNOTH_SALA_PUERTO"), std::string::npos);
}

TEST(Ajustes, LaAyudaNombraCadaOpcionYSuVariable) {
  const auto l = leerAjustes({"--help"}, {});
  ASSERT_TRUE(std::holds_alternative<Salida>(l));
  const std::string& t = std::get<Salida>(l).texto;
  EXPECT_EQ(std::get<Salida>(l).codigo, 0);
  for (const char* s : {"--direccion", "--puerto", "--datos", "--sala-de-prueba", "VARNOTH_SALA_SALAS"})
    EXPECT_NE(t.find(s), std::string::npos) << s;
}
