// Seeded placement of the shields and minotaurs of a new hunt.
#include <algorithm>
#include <limits>

#include "caza_interna.hpp"

namespace varnoth::reglas {

namespace {

using detalle::Rejilla;

// A point not yet near any minotaur.
constexpr std::int16_t sinVecino = 32767;

/** The shared 32-bit generator: each draw advances first and returns state / 2^32. */
class Azar {
 public:
  explicit Azar(double semilla) : estado_(js::aUint32(semilla)) {}
  double operator()() {
    // Unsigned arithmetic wraps at 2^32 by definition, which is the modulus the generator needs.
    // The quotient stays below 1, so scaling it by a list's size and flooring gives a valid index.
    estado_ = estado_ * 1664525u + 1013904223u;
    return estado_ / 4294967296.0;
  }

 private:
  std::uint32_t estado_;
};

/** Takes a point of `libres` that passes the filter (one draw), or the last one (no draw). */
template <class Filtro>
std::optional<int> elegir(std::vector<int>& libres, Azar& azar, Filtro filtro) {
  if (libres.empty()) return std::nullopt;
  std::vector<int> validos;
  for (int p : libres)
    if (filtro(p)) validos.push_back(p);
  // Erasing keeps `libres` in the order of the walk's ids, so the fallback is the last point of
  // that walk still free.
  int elegido =
      !validos.empty() ? validos[static_cast<std::size_t>(std::floor(azar() * validos.size()))] : libres.back();
  libres.erase(std::find(libres.begin(), libres.end(), elegido));
  return elegido;
}

// An out-of-range value takes the default and is not clamped: asking for 7 minotaurs gives 1, not
// 6.
int dentro(int v, int minimo, int maximo, int omision) { return v >= minimo && v <= maximo ? v : omision; }

}  // namespace

Caza Caceria::crear(const TableroCaza& t, const PlanoCaza& plano, double semilla, const OpcionesCaza& opciones) const {
  Rejilla r = detalle::rejillaDe(t, plano);
  const int minotauros = dentro(opciones.minotauros, 0, 6, 1);
  const int espadasQueridas = dentro(opciones.espadas, 0, 8, 1);
  Azar azar(std::isfinite(semilla) ? semilla : 0);
  detalle::Busqueda desdeSalida = detalle::recorrer(r, t.salida);
  const auto& d = desdeSalida.d;
  auto apartado = [&](int p) {
    if (p == t.centro || p == t.salida) return true;
    return std::find(t.altares.begin(), t.altares.end(), p) != t.altares.end();
  };
  std::vector<int> libres;
  for (int p : desdeSalida.ids)
    if (!apartado(p)) libres.push_back(p);
  const double largo = libres.empty() ? 0 : d[libres.back()];
  // About a quarter of the way to the last free point, held between 4 and 13 steps: a `largo` of
  // 30 gives 7, 10 gives 4 and 60 gives 13.
  const double objetivo = js::minimo(13, js::maximo(4, js::redondear(largo * 0.24)));

  std::vector<double> espadas;
  std::vector<double> bestias;
  if (espadasQueridas > 0) {
    auto primera = elegir(libres, azar, [&](int p) { return std::fabs(d[p] - objetivo) <= 1; });
    if (primera) espadas.push_back(*primera);
  }
  // Minotaurs start beyond the first shield so the hero can arm before a meeting.
  const double umbral = !espadas.empty() ? d[static_cast<std::size_t>(espadas[0])] : 2;
  // Steps from each point to its nearest placed minotaur. The initial value exceeds the cap of 80
  // used in the score, so the first minotaur sees the same spread everywhere.
  std::vector<std::int16_t> dispersion(r.suelo.size(), sinVecino);
  for (int k = 0; k < minotauros && !libres.empty(); ++k) {
    // With `largo` 30 and `objetivo` 7, the first minotaur prefers points from 19.2 steps on and
    // later ones from 12. This is a preference worth 5 points in the score, not a filter.
    const double lejos = js::maximo(largo * (k == 0 ? 0.64 : 0.4), objetivo + 3);
    double mejor = -std::numeric_limits<double>::infinity();
    int ganador = -1;
    for (int p : libres) {
      if (d[p] <= umbral) continue;
      // One draw is spent per candidate past the threshold, so changing the order of `libres` or
      // the skip above changes the whole placement for a seed. The noise stays under 2 and mostly
      // separates near ties.
      double puntaje = js::minimo(80, dispersion[p]) + azar() * 2 + (d[p] >= lejos ? 5 : 0);
      if (puntaje > mejor) {
        mejor = puntaje;
        ganador = p;
      }
    }
    // Taking the winner costs one more draw. If no point passed the threshold, `ganador` is −1,
    // the filter rejects everything and the last free point is taken without a draw.
    auto bestia = elegir(libres, azar, [&](int p) { return p == ganador; });
    if (!bestia) break;
    bestias.push_back(*bestia);
    if (k + 1 < minotauros) {
      detalle::Busqueda desdeBestia = detalle::recorrer(r, *bestia);
      for (int p : libres) {
        // Negative distances are skipped; otherwise they would pass for the closest minotaur of
        // all.
        std::int16_t paso = desdeBestia.d[p];
        if (paso >= 0 && paso < dispersion[p]) dispersion[p] = paso;
      }
    }
  }
  // Starts at 1 because the first shield was placed before the minotaurs, whose threshold depends
  // on it.
  for (int k = 1; k < espadasQueridas; ++k) {
    auto espada = elegir(libres, azar, [&](int p) { return d[p] > 3; });
    if (!espada) break;
    espadas.push_back(*espada);
  }
  return cazaNueva(std::move(espadas), std::move(bestias));
}

}  // namespace varnoth::reglas
