// What the hunt's operations share inside the library.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "varnoth/reglas/caceria.hpp"
#include "varnoth/reglas/json.hpp"
#include "varnoth/reglas/numeros.hpp"

namespace varnoth::reglas::detalle {

/** The walkable cells of a plan by point id; a bad board or plan is an empty grid. */
struct Rejilla {
  int ancho = 0, alto = 0;
  std::vector<std::uint8_t> suelo;  // 1 where the plan has floor
};

Rejilla rejillaDe(const TableroCaza& t, const PlanoCaza& plano);

inline bool esPunto(const Rejilla& r, double id) {
  return js::esEntero(id) && id >= 0 && id < static_cast<double>(r.suelo.size()) &&
         r.suelo[static_cast<std::size_t>(id)] == 1;
}

inline bool esId(const std::optional<double>& v) { return v && js::esEntero(*v) && *v >= 0 && *v <= 0xffff; }
inline bool esEnteroOpcional(const std::optional<double>& v) { return v && js::esEntero(*v); }

/** A count that is never negative; anything else counts as 0. */
inline double cuenta(double v) { return js::esEntero(v) && v > 0 ? v : 0; }
inline double cuenta(const std::optional<double>& v) { return v ? cuenta(*v) : 0; }

struct Busqueda {
  std::vector<std::int16_t> d;
  std::vector<int> ids;
  std::vector<int> previo;
  int final = -1;
};

/** Breadth-first walk from `inicio`; `parar` (when given) ends it at the first dequeued point it accepts. */
template <class Parar>
Busqueda recorrer(const Rejilla& r, double inicio, Parar parar, bool conParadas);
Busqueda recorrer(const Rejilla& r, double inicio);

bool esDueloFijo(const Caza& c);

// Per-hero shields, `reservas` being an object keyed by the id's text or an array.
bool hayReservas(const Caza& c);
double reserva(const Caza& c, const std::optional<double>& id);
void ponerReserva(Caza& c, const std::optional<double>& id, double valor);
void sumarEscudo(Caza& c, double id);
bool descontar(Caza& c, const std::optional<double>& id);

/** The rounds' planning state goes away after a win or an encounter. */
void olvidarPlanes(Caza& c);
bool repararIds(Caza& c, const Rejilla& r);

bool contacto(Caza& c, bool combates, const HeroeCaza& heroe, std::optional<double> anterior);
std::optional<std::vector<PlanBestia>> ronda(Caza& c, const TableroCaza& t, const PlanoCaza& plano,
                                             const std::vector<HeroeCaza>& activos, std::optional<double> encendidos,
                                             bool combates);

}  // namespace varnoth::reglas::detalle
