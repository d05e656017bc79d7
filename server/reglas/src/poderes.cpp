// Zeus's powers on the hunt record: moving a shield that lies on the floor and
// the lightning bolt. Freezing touches only the player, not the record.
#include <algorithm>

#include "caza_interna.hpp"

namespace varnoth::reglas {

namespace {

// NaN equals nothing, so an unreadable entry in a list blocks no point.
bool incluye(const std::vector<double>& lista, double v) {
  return std::find(lista.begin(), lista.end(), v) != lista.end();
}

}  // namespace

bool Caceria::puntoLibre(const Caza& c, const TableroCaza& t, const PlanoCaza& plano, double a,
                         const std::vector<double>& ocupados) {
  if (!detalle::esPunto(detalle::rejillaDe(t, plano), a)) return false;
  if (a == t.centro || a == t.salida || incluye(t.altares, a)) return false;
  return !incluye(c.espadas, a) && !incluye(c.bestias, a) && !incluye(ocupados, a);
}

bool Caceria::moverEscudo(Caza& c, const TableroCaza& t, const PlanoCaza& plano, double de, double a,
                          const std::vector<double>& ocupados) const {
  if (c.fase != FaseCaza::laberinto || c.ganada) return false;
  auto it = std::find(c.espadas.begin(), c.espadas.end(), de);
  // puntoLibre also looks through espadas, so a move with de equal to a is refused, and c changes
  // only when every test has passed.
  if (it == c.espadas.end() || !puntoLibre(c, t, plano, a, ocupados)) return false;
  *it = a;
  return true;
}

// Outcomes are tried in order: a successful descontar ends it with escudo, then others alive give
// caida without touching phase or rival here, and only with nobody else left does the hunt end.
std::optional<GolpeRayo> Caceria::rayo(Caza& c, double id, double otrosVivos) const {
  if (c.fase != FaseCaza::laberinto || c.ganada) return std::nullopt;
  if (detalle::descontar(c, id)) return GolpeRayo::escudo;
  if (otrosVivos > 0) return GolpeRayo::caida;
  c.fase = FaseCaza::fin;
  c.rival = id;
  c.resta = 0;
  // causa has no field of its own, so it travels in otros, which escribirCaza writes at the top
  // level of the record.
  c.otros["causa"] = "rayo";
  return GolpeRayo::fin;
}

std::string_view nombre(GolpeRayo g) {
  switch (g) {
    case GolpeRayo::escudo:
      return "escudo";
    case GolpeRayo::caida:
      return "caida";
    case GolpeRayo::fin:
      break;
  }
  return "fin";
}

}  // namespace varnoth::reglas
