// The C++ half of the rules benchmark (bench/reglas.sh): the same workload as
// bench/reglas.ts, read from the file it writes, measured the same way.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <vector>

#include "varnoth/reglas.hpp"

using namespace varnoth::reglas;
using Reloj = std::chrono::steady_clock;

namespace {

// Makes a repeatable input sequence from the seed, relying on unsigned 32-bit wrap-around. A word
// changes only when the top byte is under 40, about 40 steps in 256, so an input is held for some
// six steps on average, as a held key would be; it stays 0 until the first change. Each word keeps
// 10 bits, 0 to 1023.
std::vector<std::uint16_t> entradas(std::size_t n, std::uint32_t s) {
  std::vector<std::uint16_t> salida(n);
  std::uint32_t actual = 0;
  for (std::size_t i = 0; i < n; ++i) {
    s = s * 1103515245u + 12345u;
    if ((s >> 24) < 40) actual = (s >> 8) & 1023;
    salida[i] = static_cast<std::uint16_t>(actual);
  }
  return salida;
}

// Sets the mode by hand, so the steps start in the fight itself.
DueloCnosos enLucha(double semilla) {
  DueloCnosos d = nueva(semilla);
  d.modo = ModoDuelo::lucha;
  return d;
}

// Advances d through the words from desde up to, not including, hasta. A duel that leaves the
// fight is replaced at once, seeded with the step's index, so the load stays a fighting one and is
// the same in every run.
void pelear(const std::vector<std::uint16_t>& palabras, std::size_t desde, std::size_t hasta, DueloCnosos& d) {
  for (std::size_t i = desde; i < hasta; ++i) {
    paso(d, palabras[i]);
    if (d.modo != ModoDuelo::lucha) d = enLucha(static_cast<double>(i));
  }
}

double segundos(Reloj::time_point desde) { return std::chrono::duration<double>(Reloj::now() - desde).count(); }

// Takes its own copy because sorting reorders it; the list must not be empty. With the five
// batches used here it picks index 2.
double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "uso: bench_reglas <carga.json>\n";
    return 2;
  }
  std::ifstream archivo(argv[1]);
  json carga = json::parse(archivo);
  const auto pasos = carga["pasos"].get<std::size_t>();

  auto palabras = entradas(pasos, 7);
  DueloCnosos d = enLucha(1);
  // An untimed warm-up; the duel is then made anew so that the measured steps start from a known
  // state.
  pelear(palabras, 0, std::min<std::size_t>(200000, pasos), d);
  d = enLucha(1);
  // Whole division: 1000003 steps give batches of 200000 and the last 3 are not run.
  const std::size_t porLote = pasos / 5;
  std::vector<double> pasosPorSegundo;
  for (std::size_t lote = 0; lote < 5; ++lote) {
    auto inicio = Reloj::now();
    pelear(palabras, lote * porLote, (lote + 1) * porLote, d);
    pasosPorSegundo.push_back(porLote / segundos(inicio));
  }

  const TableroCaza t = leerTablero(carga["tablero"]);
  const PlanoCaza plano = leerPlano(carga["plano"]);
  const Caceria reglas;
  Caza c = *leerCaza(carga["caza"]);
  const std::vector<double> inicial = c.bestias;
  const auto paseo = carga["paseo"].get<std::vector<double>>();
  // The walk is a flat list with four positions per round: hero 3 in round 2 reads element 2 × 4 +
  // 3 = 11.
  const std::size_t rondas = paseo.size() / 4;
  std::vector<HeroeCaza> heroes{{0, 0, false}, {1, 0, false}, {2, 0, false}, {3, 0, false}};
  auto correr = [&](std::size_t desde, std::size_t hasta) {
    for (std::size_t k = desde; k < hasta; ++k) {
      for (std::size_t id = 0; id < 4; ++id) heroes[id].pos = paseo[k * 4 + id];
      // A catch is undone so that every measured round is a full one.
      if (c.fase != FaseCaza::laberinto || c.bestias.size() < 6) {
        c.fase = FaseCaza::laberinto;
        c.bestias = inicial;
        c.armado = 0;
        c.rival.reset();
      }
      reglas.ronda(c, t, plano, heroes, 0);
    }
  };
  // Also a warm-up, but the hunt carries on from where it ends.
  correr(0, std::min<std::size_t>(500, rondas));
  const std::size_t porLoteRondas = rondas / 5;
  std::vector<double> microsegundos;
  for (std::size_t lote = 0; lote < 5; ++lote) {
    auto inicio = Reloj::now();
    correr(lote * porLoteRondas, (lote + 1) * porLoteRondas);
    // Time per round, where lower is better; the duel's figure is steps per second, where higher
    // is better.
    microsegundos.push_back(segundos(inicio) * 1e6 / porLoteRondas);
  }
  std::cout << json{{"pasosPorSegundo", mediana(pasosPorSegundo)}, {"ronda", mediana(microsegundos)}}.dump() << "\n";
  return 0;
}
