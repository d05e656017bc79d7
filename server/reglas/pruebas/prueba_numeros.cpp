// The script engine's number semantics the rules rely on, case by case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "varnoth/reglas.hpp"

namespace varnoth::reglas::pruebas {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Plain == would take −0 for 0 and refuse NaN against NaN; here NaN matches NaN, and two zeros
// match only when their signs agree.
bool igual(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

struct Caso {
  double entrada, esperado;
};

// Halves go up, not away from zero: −2.5 has floor −3 and remainder exactly 0.5, so the result is
// −2. Adding 0.5 to 0.49999999999999994 before the floor would give 1; comparing the remainder
// with 0.5 keeps it at 0. −0.4 climbs from −1 to 0 and must keep its minus sign.
TEST(Numeros, RedondearComoMathRound) {
  const Caso casos[] = {{0.5, 1},
                        {1.5, 2},
                        {2.5, 3},
                        {-0.5, -0.0},
                        {-2.5, -2},
                        {-2.6, -3},
                        {0.49999999999999994, 0},
                        {-0.4, -0.0},
                        {4503599627370495.5, 4503599627370496},
                        {1e300, 1e300},
                        {-0.0, -0.0},
                        {inf, inf}};
  for (const Caso& c : casos) EXPECT_TRUE(igual(js::redondear(c.entrada), c.esperado)) << c.entrada;
  EXPECT_TRUE(std::isnan(js::redondear(nan)));
}

// The rows reach every branch of `aUint32`. For −4294967297, fmod leaves −1 and adding 2^32 gives
// 4294967295, which reads as −1 when signed. The lowest int is written as a subtraction because
// 2147483648 does not fit an int.
TEST(Numeros, ConversionesEnteras) {
  const struct {
    double v;
    std::uint32_t sin;
    std::int32_t con;
  } casos[] = {{-1, 4294967295u, -1},
               {4294967296.0, 0, 0},
               {4294967297.5, 1, 1},
               {2147483648.0, 2147483648u, -2147483647 - 1},
               {-0.9, 0, 0},
               {nan, 0, 0},
               {inf, 0, 0},
               {-4294967297.0, 4294967295u, -1},
               {1e20, 1661992960u, 1661992960}};
  for (const auto& c : casos) {
    EXPECT_EQ(js::aUint32(c.v), c.sin) << c.v;
    EXPECT_EQ(js::aInt32(c.v), c.con) << c.v;
  }
}

TEST(Numeros, MinimoMaximoYCero) {
  EXPECT_TRUE(igual(js::minimo(0.0, -0.0), -0.0));
  EXPECT_TRUE(igual(js::maximo(-0.0, 0.0), 0.0));
  EXPECT_TRUE(std::isnan(js::minimo(1, nan)));
  EXPECT_TRUE(std::isnan(js::maximo(nan, 1)));
  EXPECT_TRUE(igual(js::sinMenosCero(-0.0), 0.0));
  // trunc(∞) equals ∞, so only the finiteness test rejects it.
  EXPECT_FALSE(js::esEntero(inf));
  EXPECT_TRUE(js::esEntero(-0.0));
}

// The last text starts with a no-break space in UTF-8, which must be trimmed too; its literal is
// split so that the 3 is not read as another hex digit of the escape.
TEST(Numeros, TextoANumeroComoNumber) {
  const struct {
    const char* texto;
    double valor;
  } casos[] = {{"", 0},
               {"  12 ", 12},
               {"0x10", 16},
               {"1e3", 1000},
               {"-0", -0.0},
               {".5", 0.5},
               {"5.", 5},
               {"+7", 7},
               {"Infinity", inf},
               {"-Infinity", -inf},
               {"1e400", inf},
               {"1e-400", 0},
               {"\xc2\xa0"
                "3",
                3}};
  for (const auto& c : casos) EXPECT_TRUE(igual(js::numeroDeTexto(c.texto), c.valor)) << c.texto;
  // The whole text must be a number: a parser that stops at the first bad character would return
  // 12 for "12a".
  for (const char* malo : {"x", "1e", ".", "0x", "12a", "- 1", "infinity", "0x1g"})
    EXPECT_TRUE(std::isnan(js::numeroDeTexto(malo))) << malo;
}

// Exponents start at 1e21 and at 1e-7; 1e20 and 1.5e-6 lie just inside and are written out in
// full.
TEST(Numeros, TextoComoLoEscribeElDocumento) {
  const struct {
    double v;
    const char* texto;
  } casos[] = {{0.1, "0.1"},
               {-0.0, "0"},
               {1e21, "1e+21"},
               {1e20, "100000000000000000000"},
               {1e-7, "1e-7"},
               {1.5e-6, "0.0000015"},
               {123.456, "123.456"},
               {0.1 + 0.2, "0.30000000000000004"},
               {-1.25e-300, "-1.25e-300"},
               {5e-324, "5e-324"}};
  for (const auto& c : casos) EXPECT_EQ(textoNumero(c.v), c.texto);
}

// A xorshift generator with a fixed start supplies raw 64-bit patterns, so the doubles cover all
// magnitudes and each run tries the same ones.
TEST(Numeros, LosNumerosSeEscribenYSeLeenBitABit) {
  std::uint64_t s = 88172645463325252ull;
  for (int k = 0; k < 20000; ++k) {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    double v;
    std::memcpy(&v, &s, sizeof v);
    if (!std::isfinite(v)) continue;
    json j = numeroJson(v);
    double leido = json::parse(j.dump()).get<double>();
    // A −0 is expected back as +0, because it is written as 0.
    EXPECT_TRUE(igual(leido, v == 0 ? 0.0 : v)) << v;
    EXPECT_EQ(std::strtod(textoNumero(v).c_str(), nullptr), v);
  }
  EXPECT_TRUE(numeroJson(nan).is_null());
  EXPECT_TRUE(numeroJson(-inf).is_null());
}

}  // namespace
}  // namespace varnoth::reglas::pruebas
