/*
 * Checks varnoth::hayNodoDeRender against a scratch folder filled step by step: a missing folder,
 * an empty one and one holding only card0 answer false, and adding renderD128 turns the answer
 * true.
 */
#include "graficos.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(NodoDeRender, SoloUnNodoRenderCuenta) {
  const fs::path base =
      fs::temp_directory_path() / ("varnoth-dri-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // The name can repeat between runs, and a leftover renderD128 would spoil the false cases.
  fs::remove_all(base);
  fs::create_directories(base);
  EXPECT_FALSE(varnoth::hayNodoDeRender(base / "no-existe"));
  EXPECT_FALSE(varnoth::hayNodoDeRender(base));
  // a display card node alone is not enough to share frames
  std::ofstream(base / "card0").put('\n');
  EXPECT_FALSE(varnoth::hayNodoDeRender(base));
  std::ofstream(base / "renderD128").put('\n');
  EXPECT_TRUE(varnoth::hayNodoDeRender(base));
  fs::remove_all(base);
}
