// What the tool writes: the encoded landscapes and the icon sizes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "paisaje.hpp"

namespace pintor {

constexpr std::array<int, 4> ladosDelIcono{16, 32, 128, 256};
constexpr float calidadWebp = 88;

inline std::vector<std::uint8_t> paisajeWebp(const Tema& tema) { return pintarPaisaje(tema)->webp(calidadWebp); }

inline std::vector<std::uint8_t> bytesDe(const std::string& texto) { return {texto.begin(), texto.end()}; }

}  // namespace pintor
