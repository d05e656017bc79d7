// The application icon: a gold eight-pointed star in a ring on a dark blue
// rounded square, as PNG images and as a small vector emblem.
#pragma once
#include <memory>
#include <string>

#include "lienzo.hpp"

namespace pintor {

std::unique_ptr<Lienzo> pintarIcono(int lado);
std::string emblemaSvg();

}  // namespace pintor
