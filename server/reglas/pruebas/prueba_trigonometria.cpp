// The duel's own sin, cos and atan2 stay within one unit in the last place of
// the C library's, and answer zeros, infinities and NaN as it does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "trigonometria.hpp"

namespace varnoth::reglas::pruebas {
namespace {

// Reads both doubles as 64-bit integers. For finite values of the same sign, neighbouring doubles
// have neighbouring bit patterns, so the difference counts the representable steps between them:
// 1.0 and the next double above it give 1.
std::int64_t unidades(double a, double b) {
  std::int64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x > y ? x - y : y - x;
}

// Plain equality is not enough here: NaN differs from itself, and 0 equals −0, so the sign is
// compared separately.
bool mismo(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

TEST(Trigonometria, CercaDeLaBibliotecaDeC) {
  // The fixed seed draws the same points on each run, so a failure can be repeated.
  std::mt19937_64 azar(3);
  std::uniform_real_distribution<double> u(-20, 20);
  for (int k = 0; k < 50000; ++k) {
    double x = u(azar), y = u(azar);
    ASSERT_LE(unidades(trig::seno(x), std::sin(x)), 1) << x;
    ASSERT_LE(unidades(trig::coseno(x), std::cos(x)), 1) << x;
    ASSERT_LE(unidades(trig::arcoTangente2(y, x), std::atan2(y, x)), 1) << y << " " << x;
  }
}

TEST(Trigonometria, CasosEspecialesDeAtan2) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // Pairs are in atan2's order, y first. The signs of the zeros matter: {0, -0.0} answers +π and
  // {-0.0, -0.0} answers −π.
  const double casos[][2] = {{0, -0.0},   {-0.0, -0.0}, {0, 0},     {-0.0, 1},        {1, 0},         {-1, -0.0},
                             {inf, -inf}, {-inf, inf},  {inf, inf}, {1, -inf},        {-1, -inf},     {5, inf},
                             {inf, 3},    {nan, 1},     {1, nan},   {1e-300, -1e300}, {1e300, 1e-300}};
  for (const auto& c : casos)
    EXPECT_TRUE(mismo(trig::arcoTangente2(c[0], c[1]), std::atan2(c[0], c[1]))) << c[0] << " " << c[1];
  EXPECT_TRUE(std::isnan(trig::seno(inf)));
  EXPECT_TRUE(std::isnan(trig::coseno(-inf)));
  EXPECT_TRUE(mismo(trig::seno(-0.0), -0.0));
  // Arguments this large are checked for range alone; a NaN would fail as well, since it compares
  // false.
  for (double x : {1e6, -1e12, 1e300}) EXPECT_LE(std::fabs(trig::seno(x)), 1.0);
}

}  // namespace
}  // namespace varnoth::reglas::pruebas
