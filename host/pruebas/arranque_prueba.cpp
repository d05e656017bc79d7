#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "arranque.hpp"

namespace varnoth {
namespace {

struct Guion {
  std::vector<std::string> pasos;
  std::string fallaEn;
  std::vector<std::string> guiones;
  std::string titulo;
  int codigo = 0;
  bool otraAbierta = false;  // another run holds the profile
};

class CascaraFalsa : public Cascara {
 public:
  explicit CascaraFalsa(Guion& g) : g_(g) {}
  bool iniciar() override {
    paso("iniciar");
    return !g_.otraAbierta;
  }
  void crearVentana(const ConfigVentana& v, const std::vector<std::string>& guiones) override {
    paso("crearVentana");
    g_.titulo = v.titulo;
    g_.guiones = guiones;
  }
  int ejecutar() override {
    paso("ejecutar");
    return g_.codigo;
  }

 private:
  void paso(const std::string& nombre) {
    g_.pasos.push_back(nombre);
    if (nombre == g_.fallaEn) {
      if (nombre == "ejecutar") throw ErrorEnMarcha("el proceso de la página se detuvo");
      throw std::runtime_error("sin pantalla");
    }
  }
  Guion& g_;
};

int correr(Guion& g, std::vector<std::string> args, std::ostringstream& err) {
  return arrancar(
      args, [&](const Arranque&) { return std::make_unique<CascaraFalsa>(g); }, err);
}

TEST(Arranque, EnOrdenYConElCodigoDelBucle) {
  Guion g;
  g.codigo = 7;
  std::ostringstream err;
  EXPECT_EQ(correr(g, {"varnoth", "--sala=ABCD1234"}, err), 7);
  EXPECT_EQ(g.pasos, (std::vector<std::string>{"iniciar", "crearVentana", "ejecutar"}));
  EXPECT_EQ(g.titulo, "Varnoth");
  EXPECT_TRUE(g.guiones.empty());  // nothing injected without --verificar
  EXPECT_EQ(err.str(), "");
}

TEST(Arranque, UnFalloDeLaCascaraOLaVentanaEsElCodigo101) {
  for (const char* falla : {"iniciar", "crearVentana"}) {
    Guion g;
    g.fallaEn = falla;
    std::ostringstream err;
    EXPECT_EQ(correr(g, {"varnoth"}, err), 101);
    EXPECT_EQ(err.str(), "No se pudo iniciar Varnoth: sin pantalla\n");
    EXPECT_EQ(g.pasos.back(), falla);
  }
}

TEST(Arranque, UnFalloEnMarchaTieneSuPropioCodigoYSuLinea) {
  Guion g;
  g.fallaEn = "ejecutar";
  std::ostringstream err;
  EXPECT_EQ(correr(g, {"varnoth"}, err), codigoFalloEnMarcha);
  EXPECT_NE(codigoFalloEnMarcha, codigoFalloArranque);
  EXPECT_EQ(err.str(), "Varnoth se detuvo: el proceso de la página se detuvo\n");
}

TEST(Arranque, OtraCorridaEnElMismoPerfilTerminaSinVentanaConCodigo0) {
  Guion g;
  g.otraAbierta = true;
  std::ostringstream err;
  EXPECT_EQ(correr(g, {"varnoth", "--verificar"}, err), 0);
  EXPECT_EQ(g.pasos, (std::vector<std::string>{"iniciar"}));
  EXPECT_NE(err.str().find("ya está abierto"), std::string::npos) << err.str();
}

TEST(Arranque, ElHiloDeConfiguracionTieneOchoMegasDePila) {
  std::size_t pila = 0;
  ASSERT_TRUE(enHiloDeOchoMegas([&] {
    pthread_attr_t a;
    pthread_getattr_np(pthread_self(), &a);
    pthread_attr_getstacksize(&a, &pila);
    pthread_attr_destroy(&a);
  }));
  EXPECT_GE(pila, 8u * 1024 * 1024);
}

}  // namespace
}  // namespace varnoth
