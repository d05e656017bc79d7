// Reading what clients send: the fields that matter are checked, the rest defaults.
#include <gtest/gtest.h>

#include "sala/pedidos.hpp"

using namespace varnoth::sala;

TEST(Pedidos, UnCrearDelClienteSeLeeConSusCampos) {
  const auto p = leerUnion(
      R"({"tipo":"crear","nombre":"  Ana  ","heroe":"griego","filas":7,"columnas":11,"semilla":-1,"tema":"hades",)"
      R"("opciones":{"minotauros":2,"altares":6,"escudos":3},"zeus":false,"olimpico":1,"vista":1,"cn":1,"pelea":true})");
  ASSERT_TRUE(p);
  const auto& c = std::get<PedidoCrear>(*p);
  EXPECT_EQ(c.nombre, "Ana");
  EXPECT_EQ(c.heroe, "griego");
  EXPECT_EQ(c.forma.filas, 7);
  EXPECT_EQ(c.forma.columnas, 11);
  EXPECT_EQ(c.forma.semilla, 4294967295u);
  EXPECT_EQ(c.forma.tema, "hades");
  EXPECT_EQ(c.forma.opciones, (varnoth::laberinto::Opciones{2, 6, 3}));
  EXPECT_TRUE(c.capacidades.cn && c.capacidades.olimpico && c.capacidades.vista && c.capacidades.pelea);
}

TEST(Pedidos, LaFormaMalaTomaSusValoresPorOmision) {
  const auto p =
      leerUnion(R"({"tipo":"crear","nombre":"x","heroe":"dragon","filas":4,"columnas":11,"semilla":1.5,"tema":"mar",)"
                R"("opciones":{"minotauros":7,"altares":0,"espadas":"3"}})");
  ASSERT_TRUE(p);
  const auto& f = std::get<PedidoCrear>(*p).forma;
  EXPECT_EQ(std::get<PedidoCrear>(*p).heroe, "viajero");
  EXPECT_EQ(f.filas, 9);
  EXPECT_EQ(f.columnas, 15);
  EXPECT_EQ(f.semilla, 0u);
  EXPECT_EQ(f.tema, "olimpo");
  EXPECT_EQ(f.opciones, (varnoth::laberinto::Opciones{1, 4, 1}));
}

TEST(Pedidos, UnaUnionMalFormadaNoSeLee) {
  const char* malos[] = {
      "",
      "no es json",
      "[1,2]",
      R"({"tipo":1})",
      R"({"tipo":"crear"})",
      R"({"tipo":"crear","nombre":5})",
      R"({"tipo":"entrar","nombre":"a"})",
      R"({"tipo":"volver","codigo":"ABCDEFGH"})",
      R"({"tipo":"volver","codigo":"ABCDEFGH","token":7})",
      R"({"tipo":"salir"})",
      "{\"tipo\":\"crear\",\"nombre\":\"\xff\"}",
  };
  for (const char* m : malos) EXPECT_FALSE(leerUnion(m)) << m;
}

TEST(Pedidos, LosPedidosDeSalaSeComprobanCampoACampo) {
  struct Caso {
    const char* texto;
    bool valido;
  } casos[] = {
      {R"({"tipo":"salir"})", true},
      {R"({"tipo":"preparado","turno":12})", true},
      {R"({"tipo":"preparado","turno":256})", false},
      {R"({"tipo":"preparado","turno":-1})", false},
      {R"({"tipo":"preparado","turno":"3"})", false},
      {R"({"tipo":"preferencia","pelea":true})", true},
      {R"({"tipo":"preferencia","pelea":1})", false},
      {R"({"tipo":"heroe","heroe":"griego"})", true},
      {R"({"tipo":"heroe","heroe":"<b>"})", false},
      {R"({"tipo":"nuevo","filas":5,"columnas":5})", true},
      {R"({"tipo":"duelo","turno":3,"orden":"empezar"})", true},
      {R"({"tipo":"duelo","turno":3,"orden":"ganar"})", false},
      {R"({"tipo":"mensaje","turno":3,"texto":"¡Hola!"})", true},
      {R"({"tipo":"mensaje","turno":3,"texto":"   "})", false},
      {R"({"tipo":"poder","accion":"rayo","turno":3})", true},
      {R"({"tipo":"rol","turno":3,"id":1,"marca":2})", true},
      {R"({"tipo":"poder","accion":"volar","turno":3})", false},
      {R"({"tipo":"poder","turno":3,"id":1})", false},
      {R"({"tipo":"poder","accion":"mover","turno":3,"de":12,"a":13})", true},
      {R"({"tipo":"rol","turno":3,"anterior":null,"id":null,"marca":null})", true},
      {R"({"tipo":"rol","turno":3,"id":1})", false},
      {R"({"tipo":"rol","turno":3,"id":7,"marca":2})", false},
      {R"({"tipo":"volar"})", false},
      {R"({"turno":3})", false},
  };
  for (const auto& c : casos) EXPECT_EQ(leerPedido(c.texto).has_value(), c.valido) << c.texto;
}

TEST(Pedidos, LosTextosSeLimpianYSeCortanPorCaracteres) {
  EXPECT_EQ(textoLimpio("  Ana\tMaría \n", 16), "Ana María");
  // 17 two-byte letters cut to 16 letters, never inside one
  std::string largo;
  for (int k = 0; k < 17; ++k) largo += "ñ";
  EXPECT_EQ(textoLimpio(largo, 16).size(), 32u);
  EXPECT_EQ(textoLimpio("abcdefghijklmnopq r", 16), "abcdefghijklmnop");
  EXPECT_EQ(textoLimpio("<img src=x>", 16), "<img src=x>");  // plain text: the client never treats it as markup
  const auto m = leerPedido(std::string(R"({"tipo":"mensaje","turno":0,"texto":")") + std::string(300, 'a') + "\"}");
  ASSERT_TRUE(m);
  EXPECT_EQ(std::get<PedidoMensaje>(*m).texto.size(), kLargoTexto);
}

TEST(Pedidos, CodigosDeSala) {
  EXPECT_TRUE(codigoValido("ABCD2345"));
  EXPECT_TRUE(codigoValido("ZZZZ9999"));
  for (const char* m : {"ABCD234", "ABCD23456", "abcd2345", "ABCD2340", "ABCD2341", "ABCDI345", "ABCDO345", "ABCD 345"})
    EXPECT_FALSE(codigoValido(m)) << m;
}

TEST(Pedidos, MensajesBinarios) {
  const std::uint8_t paso[] = {7, 4, 0xd4, 0x01};
  const auto a = leerAccion(paso);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->turno, 7);
  EXPECT_EQ(a->operacion, 4);
  EXPECT_EQ(a->pos, 468);
  const std::uint8_t operacionMala[] = {7, 5, 0, 0};
  EXPECT_FALSE(leerAccion(operacionMala));
  const std::uint8_t corto[] = {7, 0, 0};
  EXPECT_FALSE(leerAccion(corto));

  const std::uint8_t lote[] = {7, 255, 2, 0, 0x10, 0x27, 0, 0, 1, 0, 2, 0};
  const auto l = leerLote(lote);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->duelo, 2);
  EXPECT_EQ(l->primerPaso, 10000u);
  EXPECT_EQ(l->pasos, 2u);
  const std::uint8_t impar[] = {7, 255, 2, 0, 0, 0, 0, 0, 1};
  EXPECT_FALSE(leerLote(impar));
}
