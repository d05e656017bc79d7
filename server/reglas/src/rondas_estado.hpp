// The planning state of the minotaur rounds, one per hunt record, never saved
// or sent, so a reloaded record starts afresh.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "caza_interna.hpp"

namespace varnoth::reglas {

/**
 * A distance field that is searched only as far as it has been asked: every
 * distance it holds is final, and asking for a point not yet reached carries
 * the breadth-first search on from where it stopped.
 */
struct CampoRondas {
  std::vector<std::int16_t> d;  // per plan character (−1 not reached yet), plus one always-reached extra cell
  std::vector<std::uint16_t> cola;
  int cabeza = 0, fin = 0;
};

struct EstadoRondas {
  int ancho = 0, alto = 0;
  PlanoCaza plano;  // what the floor was read from: the same plan again skips reading it
  std::vector<std::uint8_t> suelo;
  std::vector<std::uint8_t> grado;     // walkable neighbours per point
  std::vector<std::uint16_t> salidas;  // four slots per point (east, west, south, north)
  /** Distance fields by source point, oldest first. */
  std::vector<std::pair<int, std::unique_ptr<CampoRondas>>> distancias;
  int tick = 0;
  std::vector<std::optional<PlanBestia>> memoria;
  std::vector<std::pair<double, int>> pasado;  // each hero's point at the last round, by player id
  // Scratch: visit stamps, levels and a queue for the target choice, and the
  // round's marks of special, forbidden and reserved points.
  std::vector<std::uint32_t> marca;
  std::vector<std::int16_t> nivel;
  std::vector<std::uint16_t> cola;
  std::uint32_t sello = 0;
  std::vector<int> especial, prohibido, reservado;
};

}  // namespace varnoth::reglas
