/*
 * Drives the script bridge with an in-memory window and application in place of real ones. Most
 * tests send whole JSON messages through atender and compare the parsed reply, while the argument
 * checks call despachar directly. A fresh Banco per case keeps the operation log, exit code and
 * error output of one case out of the next, and an empty log is the proof that a refused command
 * never touched the window.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "puente.hpp"
#include "ventana_falsa.hpp"

namespace varnoth {
namespace {

using nlohmann::json;

// Everything a command needs, wired together. contexto holds references to its sibling members, so
// what a command does can be read back from ventana, app and errores.
struct Banco {
  prueba::VentanaFalsa ventana;
  EstadoVentana estado;
  prueba::AplicacionFalsa app;
  std::ostringstream errores;
  Contexto contexto{ventana, estado, app, errores};
};

TEST(Puente, ArgumentosQueFaltanOSonDeOtroTipoNombranArgumentoYComando) {
  const struct {
    const char* comando;
    json argumentos;
    const char* argumento;
  } casos[] = {
      {"cambiar_vista", json::object(), "modo"},
      {"cambiar_vista", {{"modo", 1}}, "modo"},
      {"cambiar_vista", {{"modo", nullptr}}, "modo"},
      {"resultado", {{"detalle", "x"}}, "correcto"},
      {"resultado", {{"correcto", "true"}}, "correcto"},
      {"resultado", {{"correcto", false}, {"detalle", 3}}, "detalle"},
  };
  for (const auto& c : casos) {
    Banco b;
    // With verificacion on, a resultado that runs sets codigo, as the null-detail test shows; an
    // empty codigo below therefore means it did not run.
    b.app.verificacion = true;
    const RespuestaComando r = despachar(c.comando, c.argumentos, b.contexto);
    EXPECT_FALSE(r.correcta);
    // The backquotes are part of the search, so the name must appear quoted as a whole and not
    // merely inside another word.
    EXPECT_NE(r.error.find(std::string("`") + c.argumento + "`"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(std::string("`") + c.comando + "`"), std::string::npos) << r.error;
    // The command body did not run.
    EXPECT_TRUE(b.ventana.registro.empty());
    EXPECT_FALSE(b.app.codigo);
  }
}

TEST(Puente, CambiarVistaDevuelveLosDosBooleanosOElError) {
  Banco b;
  EXPECT_EQ(json::parse(atender(R"({"comando":"cambiar_vista","argumentos":{"modo":"mini"}})", b.contexto)),
            json::parse(R"({"ok":true,"valor":[true,false]})"));
  // Mode names are case sensitive: "Mini" is a valid text argument, so the refusal comes from the
  // command and not from the argument check.
  EXPECT_EQ(json::parse(atender(R"({"comando":"cambiar_vista","argumentos":{"modo":"Mini"}})", b.contexto)),
            json::parse(R"({"ok":false,"error":"Vista desconocida"})"));
}

// A null detalle and a missing one must act alike: exit code 0 and nothing written to errores.
TEST(Puente, ResultadoConDetalleNuloOAusente) {
  for (const char* mensaje : {R"({"comando":"resultado","argumentos":{"correcto":true,"detalle":null}})",
                              R"({"comando":"resultado","argumentos":{"correcto":true}})"}) {
    Banco b;
    b.app.verificacion = true;
    EXPECT_EQ(json::parse(atender(mensaje, b.contexto)), json::parse(R"({"ok":true,"valor":null})"));
    EXPECT_EQ(b.app.codigo, 0);
    EXPECT_EQ(b.errores.str(), "");
  }
}

TEST(Puente, MensajesMalFormadosYComandosDesconocidosSeRechazan) {
  Banco b;
  // The cases stop at successive stages: the parser, the search for comando (twice), the list of
  // known commands, and the demand that argumentos be an object.
  for (const char* mensaje : {"no es json", "[]", R"({"argumentos":{}})", R"({"comando":"borrar_todo"})",
                              R"({"comando":"cambiar_vista","argumentos":[1]})"}) {
    const json r = json::parse(atender(mensaje, b.contexto));
    EXPECT_EQ(r["ok"], false) << mensaje;
    EXPECT_TRUE(r["error"].is_string() && !r["error"].get<std::string>().empty()) << mensaje;
  }
}

// What a page script can send through the raw handler: each is refused with
// an error reply before the command runs, the host still standing.
TEST(Puente, MensajesEnormesProfundosOFueraDeRangoSeRechazanSinCorrer) {
  // Some 300000 characters, over the 65536 limit, so length is reported although the nesting is
  // excessive too: the length check runs first.
  const std::string profundo =
      R"({"comando":"cambiar_vista","argumentos":{"x":)" + std::string(150000, '[') + std::string(150000, ']') + "}}";
  std::string objetos = R"({"comando":"cambiar_vista","argumentos":{"modo":"mini","x":)";
  // 3000 levels at six characters each, about 18000 in all, pass the length check and so reach the
  // depth check.
  for (int i = 0; i < 3000; ++i) objetos += R"({"a":)";
  objetos += "1" + std::string(3000, '}') + "}}";
  const std::string largo =
      R"({"comando":"cambiar_vista","argumentos":{"modo":"mini","x":")" + std::string(70000, 'a') + R"("}})";
  const struct {
    std::string mensaje;
    const char* error;
  } casos[] = {
      {profundo, "mensaje del puente demasiado largo"},
      {objetos, "mensaje del puente demasiado anidado"},
      {largo, "mensaje del puente demasiado largo"},
      {R"({"comando":"cambiar_vista","argumentos":{"modo":"mini","x":1e999999}})", "mensaje del puente ilegible"},
  };
  for (const auto& c : casos) {
    Banco b;
    const json r = json::parse(atender(c.mensaje, b.contexto));
    EXPECT_EQ(r["ok"], false);
    EXPECT_EQ(r["error"], c.error);
    EXPECT_TRUE(b.ventana.registro.empty());
  }
}

TEST(Puente, LaProfundidadCuentaSoloFueraDeLosTextos) {
  const struct {
    const char* mensaje;
    int profundidad;
  } casos[] = {
      {R"({"a":[1,{"b":2}]})", 3},
      {R"({"a":"[[[[{{{{"})", 1},
      {R"({"a":"\"[[[["})", 1},
      {R"({"a":"\\"}[[)", 2},
      {"[]", 1},
      {"7", 0},
  };
  for (const auto& c : casos) EXPECT_EQ(profundidadDe(c.mensaje), c.profundidad) << c.mensaje;
  // Nesting at the limit still reaches the command.
  Banco b;
  std::string justo = R"({"comando":"cambiar_vista","argumentos":{"modo":"mini","x":)";
  // The message object and argumentos already take two levels, so 14 arrays bring the total to
  // exactly 16, which is still accepted.
  justo += std::string(profundidadMaxima - 2, '[') + std::string(profundidadMaxima - 2, ']') + "}}";
  EXPECT_EQ(json::parse(atender(justo, b.contexto))["ok"], true) << justo;
}

TEST(Puente, UnaParadaAnormalSeResponde) {
  Banco b;
  b.ventana.anormalEn = "posicionExterior";
  const json r = json::parse(atender(R"({"comando":"cambiar_vista","argumentos":{"modo":"mini"}})", b.contexto));
  EXPECT_EQ(r["ok"], false);
  b.ventana.anormalEn.clear();
  // The same Banco with the fault cleared: the change that stopped halfway still makes the next
  // one answer "Ventana ocupada".
  EXPECT_EQ(json::parse(atender(R"({"comando":"cambiar_vista","argumentos":{"modo":"mini"}})", b.contexto))["error"],
            "Ventana ocupada");
}

}  // namespace
}  // namespace varnoth
