// Seeded generator shared with the document: every seeded maze must repeat
// bit for bit on both sides.
#pragma once
#include <cstdint>
#include <vector>

namespace varnoth::laberinto {

class Aleatorio {
 public:
  explicit Aleatorio(std::uint32_t semilla) : estado_(semilla) {}
  // Advances first, then returns state / 2^32 (a double in [0, 1)).
  double operator()() {
    estado_ = estado_ * 1664525u + 1013904223u;
    return static_cast<double>(estado_) / 4294967296.0;
  }

 private:
  std::uint32_t estado_;
};

// Union-find over plan ids with path halving, as both generators use it.
class Conjuntos {
 public:
  explicit Conjuntos(int cantidad);
  int raiz(int a);
  // Hangs the root of `hijo` under the root of `destino`; false when already joined.
  bool unir(int hijo, int destino);

 private:
  std::vector<int> padre_;
};

}  // namespace varnoth::laberinto
