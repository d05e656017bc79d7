// The plan's floor by point id, and the breadth-first walk over it.
#include "caza_interna.hpp"

namespace varnoth::reglas::detalle {

namespace {
// Ids must fit in 16 bits; the largest plan is 61 × 101 characters.
constexpr double maximoCeldas = 0xffff;

double medida(double v) { return js::esEntero(v) && v > 0 ? v : 0; }
}  // namespace

Rejilla rejillaDe(const TableroCaza& t, const PlanoCaza& plano) {
  Rejilla r;
  double ancho = medida(t.ancho);
  double alto = medida(t.alto);
  // No plan at all (not a list of rows) gives the empty grid.
  if (plano.empty() || ancho == 0 || alto == 0 || ancho * alto > maximoCeldas) return r;
  r.ancho = static_cast<int>(ancho);
  r.alto = static_cast<int>(alto);
  r.suelo.assign(static_cast<std::size_t>(r.ancho) * r.alto, 0);
  for (int j = 0; j < r.alto && j < static_cast<int>(plano.size()); ++j) {
    const std::string& fila = plano[j];
    // Columns count as the document counts characters, in UTF-16 units: a
    // plan is ASCII, but a damaged row must not shift the floor that follows.
    int i = 0;
    for (std::size_t k = 0; k < fila.size() && i < r.ancho;) {
      unsigned char c = static_cast<unsigned char>(fila[k]);
      if (c == '.') r.suelo[static_cast<std::size_t>(j) * r.ancho + i] = 1;
      std::size_t largo = c < 0x80 ? 1 : c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
      k += largo;
      i += largo == 4 ? 2 : 1;
    }
  }
  return r;
}

template <class Parar>
Busqueda recorrer(const Rejilla& r, double inicio, Parar parar, bool conParadas) {
  Busqueda b;
  const int ancho = r.ancho;
  const int total = static_cast<int>(r.suelo.size());
  b.d.assign(total, -1);
  if (conParadas) b.previo.assign(total, -1);
  if (!esPunto(r, inicio)) return b;
  int origen = static_cast<int>(inicio);
  b.d[origen] = 0;
  b.ids.push_back(origen);
  auto visitar = [&](int desde, int v) {
    if (r.suelo[v] != 1 || b.d[v] >= 0) return;
    b.d[v] = static_cast<std::int16_t>(b.d[desde] + 1);
    if (conParadas) b.previo[v] = desde;
    b.ids.push_back(v);
  };
  for (std::size_t cabeza = 0; cabeza < b.ids.size(); ++cabeza) {
    int p = b.ids[cabeza];
    if (conParadas && parar(p)) {
      b.final = p;
      return b;
    }
    // West, east, north, south; never across the edge of the plan.
    int i = p % ancho;
    if (i > 0) visitar(p, p - 1);
    if (i < ancho - 1) visitar(p, p + 1);
    if (p >= ancho) visitar(p, p - ancho);
    if (p + ancho < total) visitar(p, p + ancho);
  }
  return b;
}

Busqueda recorrer(const Rejilla& r, double inicio) {
  return recorrer(
      r, inicio, [](int) { return false; }, false);
}

}  // namespace varnoth::reglas::detalle

namespace varnoth::reglas {

using namespace detalle;

Recorrido Caceria::buscar(const TableroCaza& t, const PlanoCaza& plano, double inicio) {
  Busqueda b = recorrer(rejillaDe(t, plano), inicio);
  return Recorrido{std::move(b.d), std::move(b.ids)};
}

std::optional<Hallazgo> Caceria::buscar(const TableroCaza& t, const PlanoCaza& plano, double inicio,
                                        const std::vector<double>& paradas) {
  Rejilla r = rejillaDe(t, plano);
  auto esParada = [&](int p) {
    for (double q : paradas)
      if (q == p) return true;
    return false;
  };
  Busqueda b = recorrer(r, inicio, esParada, true);
  if (b.final < 0) return std::nullopt;
  int paso = b.final;
  while (b.previo[paso] >= 0 && b.previo[paso] != inicio) paso = b.previo[paso];
  return Hallazgo{paso, b.d[b.final], b.final};
}

}  // namespace varnoth::reglas
