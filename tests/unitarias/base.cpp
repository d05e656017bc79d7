#include <gtest/gtest.h>

// The toolchain builds C++20 with GoogleTest.
TEST(Base, CompilaCpp20) {
  constexpr auto suma = [](int a, int b) consteval { return a + b; };
  EXPECT_EQ(suma(2, 3), 5);
}
