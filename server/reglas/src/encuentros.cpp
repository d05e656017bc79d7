// Meetings between heroes and minotaurs, and how an encounter is closed.
#include <algorithm>

#include "caza_interna.hpp"

namespace varnoth::reglas::detalle {

namespace {

constexpr double dosALa32 = 4294967296.0;

// The same meeting number, minotaur index and point give the same seed. Meeting 1 with minotaur 0
// at point 10 gives 228017 + 0 + 4770 = 232787; the remainder keeps larger sums within 32 bits.
double semillaDelDuelo(double numero, double encontrada, double punto) {
  return std::fmod(numero * 228017 + encontrada * 547 + punto * 477, dosALa32);
}

template <class V>
long indiceDe(const V& lista, double v) {
  auto it = std::find(lista.begin(), lista.end(), v);
  return it == lista.end() ? -1 : static_cast<long>(it - lista.begin());
}

bool incluye(const std::vector<double>& lista, double v) { return indiceDe(lista, v) >= 0; }

}  // namespace

// A record still held as JSON counts as fixed-step when its `cn` is 1, even though it has no
// usable duel state. Turn-based duels and an empty slot do not count.
bool esDueloFijo(const Caza& c) {
  if (std::holds_alternative<DueloCnosos>(c.duelo)) return true;
  if (const json* j = std::get_if<json>(&c.duelo)) {
    if (!j->is_object()) return false;
    auto cn = j->find("cn");
    return cn != j->end() && cn->is_number() && cn->get<double>() == 1;
  }
  return false;
}

void olvidarPlanes(Caza& c) { c.planes.olvidar(); }

// Returns true when the hunt changed, be it the start, a shield picked up or a meeting. Outside
// the maze phase, or once the hunt is won, it touches nothing.
bool contacto(Caza& c, bool combates, const HeroeCaza& heroe, std::optional<double> anterior) {
  if (c.fase != FaseCaza::laberinto || c.ganada) return false;
  double pos = heroe.pos;
  double id = heroe.id;
  bool cambio = false;
  if (!c.iniciada) {
    c.iniciada = true;
    cambio = true;
  }
  // Shields come before minotaurs, so one lying on the minotaur's own point already protects the
  // hero in this meeting.
  long escudo = indiceDe(c.espadas, pos);
  if (escudo >= 0) {
    c.espadas.erase(c.espadas.begin() + escudo);
    sumarEscudo(c, id);
    cambio = true;
  }
  long encontrada = indiceDe(c.bestias, pos);
  if (encontrada < 0) return cambio;

  if (heroe.pelea) {
    double numero = cuenta(c.numero) + 1;
    c.enfrentado = static_cast<double>(encontrada);
    // An unusable previous point clears the old retreat; a value left from an earlier meeting
    // would send the minotaur to the wrong place.
    if (esId(anterior)) c.retirada = anterior;
    else c.retirada.reset();
    c.rival = id;
    c.fase = FaseCaza::duelo;
    c.resta = 0;
    c.numero = numero;
    c.duelo = nueva(semillaDelDuelo(numero, static_cast<double>(encontrada), pos));
    return true;
  }
  // Without combats the meeting is settled at once: a shield is spent and the hunt goes on, or the
  // hunt ends.
  if (!combates) {
    c.duelo = std::monostate{};
    if (descontar(c, id)) {
      c.rival.reset();
      // The minotaur is pushed back to where the mover came from, unless another one stands there.
      if (esId(anterior) && !incluye(c.bestias, *anterior)) c.bestias[encontrada] = *anterior;
      c.resta = 2200;
      c.cerca = true;
    } else {
      c.rival = id;
      c.fase = FaseCaza::fin;
      c.resta = 0;
    }
    return true;
  }
  c.enfrentado = static_cast<double>(encontrada);
  c.rival = id;
  // The shared count decides here, not the hero's own reserve. Nothing is spent yet; `continuar`
  // charges the shield after a win.
  bool armado = cuenta(c.armado) > 0;
  c.fase = armado ? FaseCaza::duelo : FaseCaza::fin;
  c.resta = 0;
  if (armado) c.duelo = DueloPorTurnos{};
  else c.duelo = std::monostate{};
  return true;
}

}  // namespace varnoth::reglas::detalle

namespace varnoth::reglas {

using namespace detalle;

Caza cazaNueva(std::vector<double> espadas, std::vector<double> bestias) {
  Caza c;
  c.espadas = std::move(espadas);
  c.bestias = std::move(bestias);
  // A hunt without minotaurs has nothing to wait for, so its countdown starts at 0.
  c.resta = c.bestias.empty() ? 0 : 3800;
  return c;
}

bool Caceria::contacto(Caza& c, const HeroeCaza& heroe, std::optional<double> anterior) const {
  return detalle::contacto(c, combates_, heroe, anterior);
}

bool Caceria::resolverDuelo(Caza& c) const {
  if (c.fase != FaseCaza::duelo || !esDueloFijo(c)) return false;
  const DueloCnosos* d = std::get_if<DueloCnosos>(&c.duelo);
  // A fixed-step record whose mode could not be read has no result.
  if (!d) return false;
  // A victory costs no shield. A defeat tries to spend one of the rival's: success leads to
  // `salvado`, failure to `fin`. A duel still being fought returns false and changes nothing.
  if (d->modo == ModoDuelo::victoria) c.fase = FaseCaza::victoria;
  else if (d->modo == ModoDuelo::derrota) c.fase = detalle::descontar(c, c.rival) ? FaseCaza::salvado : FaseCaza::fin;
  else return false;
  c.resta = 0;
  return true;
}

bool Caceria::continuar(Caza& c) const {
  std::vector<double>& bestias = c.bestias;
  // The stored index is checked against the current list before use; −1 means no minotaur is
  // removed or moved, though the phase still advances.
  long enfrentado =
      esEnteroOpcional(c.enfrentado) && *c.enfrentado >= 0 && *c.enfrentado < static_cast<double>(bestias.size())
          ? static_cast<long>(*c.enfrentado)
          : -1;
  if (c.fase == FaseCaza::victoria) {
    if (enfrentado >= 0) bestias.erase(bestias.begin() + enfrentado);
    // A won turn-based duel still costs the shield it was fought with; with
    // per-hero shields it comes out of the rival's reserve as well, or the
    // total would stop matching the heroes' own counts.
    if (!esDueloFijo(c)) {
      c.armado = js::maximo(0, cuenta(c.armado) - 1);
      if (hayReservas(c) && esEnteroOpcional(c.rival) && reserva(c, c.rival) > 0)
        ponerReserva(c, c.rival, reserva(c, c.rival) - 1);
    }
    olvidarPlanes(c);
    c.resta = bestias.empty() ? 0 : 3500;
    c.cerca = false;
  } else if (c.fase == FaseCaza::salvado) {
    // The minotaur goes back to the point the hero came from, unless that is unknown or already
    // holds a minotaur, which would put two on one point.
    if (enfrentado >= 0 && esId(c.retirada) && !incluye(bestias, *c.retirada)) bestias[enfrentado] = *c.retirada;
    olvidarPlanes(c);
    c.resta = 3000;
    c.cerca = true;
  } else if (c.fase != FaseCaza::ganada) {
    return false;
  }
  // These resets must stay last: the branches above still read the phase, the kind of duel and the
  // rival to settle shields.
  c.fase = FaseCaza::laberinto;
  c.duelo = std::monostate{};
  c.rival.reset();
  return true;
}

bool Caceria::ganar(Caza& c) const {
  // Winning twice is a no-op. `continuar` later returns the phase to the maze but leaves `ganada`
  // set, so further contacts are refused.
  if (c.ganada) return false;
  olvidarPlanes(c);
  c.fase = FaseCaza::ganada;
  c.ganada = true;
  c.resta = 0;
  c.cerca = false;
  c.bestias.clear();
  c.duelo = std::monostate{};
  return true;
}

}  // namespace varnoth::reglas
