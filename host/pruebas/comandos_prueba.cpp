#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "comandos.hpp"
#include "ventana_falsa.hpp"

namespace varnoth {
namespace {

using prueba::AplicacionFalsa;
using prueba::VentanaFalsa;

Vista vista(VentanaFalsa& v, EstadoVentana& e, std::string_view modo) {
  const ResultadoVista r = cambiarVista(v, e, modo);
  EXPECT_TRUE(r.vista.has_value()) << "error: " << r.error;
  return r.vista.value_or(Vista{});
}

// Work area 1920 × 1050 at the origin, frame 2 × 30: the floating window's
// outer size is 522 × 323, so it sits at (1920-522-14, 1050-323-14).
constexpr Posicion lugarMini{1384, 713};
const Geometria normal{100, 80, 1240, 698, false};

enum class Inicio { normal, mini, completa };

struct Fila {
  Inicio antes;
  const char* modo;
  Vista esperada;
  bool completa;  // the window ends in full screen
  bool enMini;    // the window ends small, placed and on top
};

std::string nombreDeFila(const ::testing::TestParamInfo<Fila>& i) {
  static const char* const antes[] = {"normal", "mini", "completa"};
  return std::string(antes[static_cast<int>(i.param.antes)]) + "_" + i.param.modo;
}

class TablaDeVistas : public ::testing::TestWithParam<Fila> {};

TEST_P(TablaDeVistas, DejaLaVentanaComoDiceLaTabla) {
  const Fila f = GetParam();
  VentanaFalsa v;
  EstadoVentana e;
  if (f.antes == Inicio::mini) vista(v, e, "mini");
  if (f.antes == Inicio::completa) vista(v, e, "grande");

  EXPECT_EQ(vista(v, e, f.modo), f.esperada);

  EXPECT_EQ(v.completa, f.completa);
  EXPECT_EQ(e.grande, f.completa);
  EXPECT_EQ(e.guardada.has_value(), f.enMini);
  EXPECT_EQ(v.encima, f.enMini);
  if (f.enMini) {
    EXPECT_EQ(v.interior, (Tamano{520, 293}));
    EXPECT_EQ(v.posicion, lugarMini);
    EXPECT_EQ(*e.guardada, normal);
  } else {
    EXPECT_EQ(v.interior, (Tamano{normal.ancho, normal.alto}));
    EXPECT_EQ(v.posicion, (Posicion{normal.x, normal.y}));
  }
}

INSTANTIATE_TEST_SUITE_P(Comandos, TablaDeVistas,
                         ::testing::Values(Fila{Inicio::normal, "mini", {true, false}, false, true},
                                           Fila{Inicio::normal, "grande", {false, true}, true, false},
                                           Fila{Inicio::mini, "mini", {false, false}, false, false},
                                           Fila{Inicio::mini, "grande", {false, true}, true, false},
                                           Fila{Inicio::completa, "mini", {true, false}, false, true},
                                           Fila{Inicio::completa, "grande", {false, false}, false, false}),
                         nombreDeFila);

TEST(CambiarVista, UnModoDesconocidoNoTocaNada) {
  for (const char* modo : {"MINI", "Grande", "", "mini "}) {
    VentanaFalsa v;
    EstadoVentana e;
    vista(v, e, "mini");
    v.registro.clear();
    const ResultadoVista r = cambiarVista(v, e, modo);
    EXPECT_FALSE(r.vista);
    EXPECT_EQ(r.error, "Vista desconocida");
    EXPECT_TRUE(v.registro.empty()) << modo;
    EXPECT_TRUE(e.guardada.has_value());
  }
}

TEST(CambiarVista, MiniSobreUnaVentanaMaximizadaVuelveMaximizada) {
  VentanaFalsa v;
  v.maximizada = true;
  EstadoVentana e;
  EXPECT_EQ(vista(v, e, "mini"), (Vista{true, false}));
  EXPECT_FALSE(v.maximizada);
  ASSERT_TRUE(e.guardada);
  EXPECT_TRUE(e.guardada->maximizada);
  v.registro.clear();
  EXPECT_EQ(vista(v, e, "mini"), (Vista{false, false}));
  EXPECT_TRUE(v.maximizada);
  EXPECT_EQ(v.registro, (std::vector<std::string>{"fijarSiempreEncima", "fijarTamanoInterior", "fijarPosicionExterior",
                                                  "maximizar"}));
}

TEST(CambiarVista, SinMonitorAchicaYPoneEncimaSinMover) {
  VentanaFalsa v;
  v.monitor.reset();
  EstadoVentana e;
  EXPECT_EQ(vista(v, e, "mini"), (Vista{true, false}));
  EXPECT_EQ(v.interior, (Tamano{520, 293}));
  EXPECT_EQ(v.posicion, (Posicion{100, 80}));
  EXPECT_TRUE(v.encima);
  EXPECT_EQ(std::count(v.registro.begin(), v.registro.end(), "fijarPosicionExterior"), 0);
}

TEST(CambiarVista, NuncaQuedaALaIzquierdaNiArribaDelArea) {
  VentanaFalsa v;
  v.monitor = Monitor{-300, 40, 400, 200, 1.0};  // narrower and lower than the window
  EstadoVentana e;
  vista(v, e, "mini");
  EXPECT_EQ(v.posicion, (Posicion{-300, 40}));
}

TEST(CambiarVista, ConEscalaElTamanoEsLogicoYElMargenFisico) {
  VentanaFalsa v;
  v.escala = 1.5;
  v.monitor = Monitor{1920, 0, 2880, 1600, 1.5};
  EstadoVentana e;
  vista(v, e, "mini");
  EXPECT_EQ(v.interior, (Tamano{780, 440}));
  // outer 782 × 470, margin 21
  EXPECT_EQ(v.posicion, (Posicion{1920 + 2880 - 782 - 21, 1600 - 470 - 21}));
}

TEST(MargenFisico, TruncaSaturaYLeeNaNComoCero) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double escala;
    int32_t margen;
  } casos[] = {{1.0, 14},
               {1.25, 17},
               {1.5, 21},
               {-1.25, -17},
               {std::nan(""), 0},
               {1e12, std::numeric_limits<int32_t>::max()},
               {-1e12, std::numeric_limits<int32_t>::min()},
               {inf, std::numeric_limits<int32_t>::max()}};
  for (const auto& c : casos) EXPECT_EQ(margenFisico(c.escala), c.margen) << c.escala;
}

TEST(CambiarVista, UnaRestauracionFallidaDejaElRegistroSinGuardar) {
  VentanaFalsa v;
  EstadoVentana e;
  vista(v, e, "mini");
  v.fallaEn = "fijarTamanoInterior";
  const ResultadoVista r = cambiarVista(v, e, "mini");
  EXPECT_FALSE(r.vista);
  EXPECT_EQ(r.error, "falló fijarTamanoInterior");
  EXPECT_FALSE(e.guardada);
  EXPECT_FALSE(v.encima);  // the step before the failure stays done
}

TEST(CambiarVista, UnFalloAlAchicarDejaElModoMiniParaRestaurar) {
  VentanaFalsa v;
  EstadoVentana e;
  v.fallaEn = "monitorActual";
  EXPECT_EQ(cambiarVista(v, e, "mini").error, "falló monitorActual");
  ASSERT_TRUE(e.guardada);
  EXPECT_EQ(*e.guardada, normal);
  v.fallaEn.clear();
  EXPECT_EQ(vista(v, e, "mini"), (Vista{false, false}));
  EXPECT_EQ(v.interior, (Tamano{1240, 698}));
}

TEST(CambiarVista, UnaPantallaCompletaFallidaNoCambiaGrande) {
  VentanaFalsa v;
  EstadoVentana e;
  v.fallaEn = "fijarPantallaCompleta";
  EXPECT_EQ(cambiarVista(v, e, "grande").error, "falló fijarPantallaCompleta");
  EXPECT_FALSE(e.grande);
}

TEST(CambiarVista, UnaParadaAnormalInutilizaElCerrojo) {
  VentanaFalsa v;
  EstadoVentana e;
  v.anormalEn = "tamanoInterior";
  EXPECT_THROW(cambiarVista(v, e, "mini"), std::logic_error);
  EXPECT_TRUE(e.inutilizable());
  v.anormalEn.clear();
  v.registro.clear();
  for (const char* modo : {"mini", "grande"}) EXPECT_EQ(cambiarVista(v, e, modo).error, "Ventana ocupada");
  EXPECT_TRUE(v.registro.empty());
  // The mode is checked before the lock.
  EXPECT_EQ(cambiarVista(v, e, "otra").error, "Vista desconocida");
}

TEST(Resultado, FueraDeLaPruebaNoHaceNada) {
  AplicacionFalsa app;
  std::ostringstream err;
  resultado(app, false, "Falta otro equipo", err);
  EXPECT_EQ(err.str(), "");
  EXPECT_FALSE(app.codigo);
}

TEST(Resultado, EnLaPruebaEscribeElDetalleYSaleConSuCodigo) {
  AplicacionFalsa app;
  app.verificacion = true;
  std::ostringstream err;
  resultado(app, false, "Falta otro equipo", err);
  EXPECT_EQ(err.str(), "Falló la prueba de escritorio. Falta otro equipo\n");
  EXPECT_EQ(app.codigo, 2);

  AplicacionFalsa bien;
  bien.verificacion = true;
  std::ostringstream nada;
  resultado(bien, true, std::nullopt, nada);
  EXPECT_EQ(nada.str(), "");
  EXPECT_EQ(bien.codigo, 0);
}

}  // namespace
}  // namespace varnoth
