// A minotaur round: plan every minotaur's role and target, move them one step
// each, and set the hunt clock from how near the nearest hero is. No random
// numbers: the same record, plan, heroes and planning state give the same moves.
#include <algorithm>
#include <limits>

#include "rondas_estado.hpp"

namespace varnoth::reglas {

// Each round works on a planning state that hangs off the hunt record and outlives the round, so
// minotaurs remember their targets, their last step and cached walking distances. ronda checks the
// record, refreshes that state, then hands out plans in three passes: chasers, guards of unlit
// altars, and patrols for whoever is left. Planning reads only starting places. The moves then run
// one by one in plan order, each seeing where the earlier ones went. Marks for special, forbidden
// and reserved points hold the round number, so they lapse by themselves when the next round
// starts. Reaching a hero ends the round at once through contacto.
PlanesRondas::PlanesRondas() = default;
PlanesRondas::~PlanesRondas() = default;
// A copy of a record plans from scratch: two records never share plans.
PlanesRondas::PlanesRondas(const PlanesRondas&) {}
// The target drops its old plans too, since they describe the record being overwritten. Assigning
// a record to itself must keep them, hence the test.
PlanesRondas& PlanesRondas::operator=(const PlanesRondas& otro) {
  if (this != &otro) estado_.reset();
  return *this;
}
// Unlike copies, moves carry the plans along, so a record that merely changes place keeps its
// memory.
PlanesRondas::PlanesRondas(PlanesRondas&&) noexcept = default;
PlanesRondas& PlanesRondas::operator=(PlanesRondas&&) noexcept = default;
// Round counter, memory and distance fields all go together; estadoPara builds a new state on the
// next round.
void PlanesRondas::olvidar() { estado_.reset(); }
// Takes ownership and destroys the previous state, so no reference to the old one may be used
// afterwards.
void PlanesRondas::poner(std::unique_ptr<EstadoRondas> e) { estado_ = std::move(e); }

namespace detalle {
namespace {

// Large but finite, so costs can multiply it without overflow: 14 × 32767 = 458738 still fits an
// int.
constexpr int lejos = 32767;
// The document keeps 10 distance fields; the room keeps more. A field's
// distances depend only on its source, so how many are kept changes the speed
// of a round, never a move, and heroes walking to and fro keep finding theirs.
constexpr std::size_t camposGuardados = 48;
constexpr double infinito = std::numeric_limits<double>::infinity();

// Precomputes each point's exits so that searches need no edge or wall tests. All stamps start at
// 0, which no round or search uses, because both counters are raised before use.
std::unique_ptr<EstadoRondas> crearEstado(const Rejilla& r, const PlanoCaza& plano) {
  auto e = std::make_unique<EstadoRondas>();
  e->ancho = r.ancho;
  e->alto = r.alto;
  e->plano = plano;
  e->suelo = r.suelo;
  const int ancho = r.ancho, alto = r.alto;
  const std::size_t total = r.suelo.size();
  e->grado.assign(total, 0);
  // Empty slots point at an extra cell past the plan, which every field marks as reached.
  e->salidas.assign(total * 4, static_cast<std::uint16_t>(total));
  // The outer rows and columns are skipped so that p ± 1 and p ± ancho always stay inside the
  // plan. A floor point on the border therefore keeps grade 0 and no exits, though an inner
  // neighbour can still list it as one of its own.
  for (int j = 1; j < alto - 1; ++j) {
    for (int i = 1; i < ancho - 1; ++i) {
      int p = j * ancho + i;
      if (r.suelo[p] != 1) continue;
      int n = 0;
      // Exits are packed into the first grado[p] slots. Their order decides ties later, so
      // changing it changes the moves.
      for (int v : {p + 1, p - 1, p + ancho, p - ancho})
        if (r.suelo[v] == 1) e->salidas[static_cast<std::size_t>(p) * 4 + n++] = static_cast<std::uint16_t>(v);
      e->grado[p] = static_cast<std::uint8_t>(n);
    }
  }
  e->marca.assign(total, 0);
  e->nivel.assign(total, 0);
  e->cola.assign(total + 1, 0);
  e->especial.assign(total + 1, 0);
  e->prohibido.assign(total + 1, 0);
  e->reservado.assign(total + 1, 0);
  return e;
}

/** The record's planning state for this plan, made on its first round. */
EstadoRondas& estadoPara(Caza& c, const Rejilla& r, const PlanoCaza& plano) {
  // The state is reused when width and floor match, even if the plan's text differs elsewhere;
  // then only the stored text is replaced, and memory and distance fields survive. A different
  // floor makes both meaningless, so everything is rebuilt.
  EstadoRondas* e = c.planes.estado();
  if (e && e->ancho == r.ancho && e->suelo == r.suelo) {
    if (e->plano != plano) e->plano = plano;
    e->alto = r.alto;
    return *e;
  }
  c.planes.poner(crearEstado(r, plano));
  return *c.planes.estado();
}

// A fresh stamp makes all older visit marks stale without clearing the array for each search. Near
// the 32-bit limit the marks are wiped and counting restarts at 1, or an old mark could match a
// new search.
std::uint32_t sellar(EstadoRondas& e) {
  if (e.sello >= 0xfffffffeu) {
    std::fill(e.marca.begin(), e.marca.end(), 0);
    e.sello = 0;
  }
  return ++e.sello;
}

// Also used on recycled fields, so it must reset everything. A source outside the plan leaves the
// queue empty, and every real point then counts as unreachable.
void empezarCampo(int origen, CampoRondas& c) {
  std::fill(c.d.begin(), c.d.end(), -1);
  const int tope = static_cast<int>(c.d.size()) - 1;
  c.d[tope] = 0;
  c.cabeza = 0;
  c.fin = 0;
  if (origen < 0 || origen >= tope) return;
  c.d[origen] = 0;
  c.cola[0] = static_cast<std::uint16_t>(origen);
  c.fin = 1;
}

// Breadth-first steps without branches: a slot is queued and written only
// when its distance is still −1, chosen by the sign bit; empty slots lead to
// the extra cell, which stays at 0.
void extender(const std::vector<std::uint16_t>& salidas, CampoRondas& c, int buscado) {
  std::int16_t* d = c.d.data();
  std::uint16_t* cola = c.cola.data();
  int cabeza = c.cabeza, fin = c.fin;
  // Stops once the wanted point has a distance, but only between points, so all four slots of p
  // are finished. Saving cabeza and fin lets a later call go on from here.
  while (cabeza < fin && d[buscado] < 0) {
    int p = cola[cabeza++];
    // The 2 makes up for the −1 of an unreached point: with d[p] = 3, salto is 5 and −1 + 5 = 4,
    // one step beyond p. A point already reached adds 0 × 5 and keeps its distance.
    int salto = d[p] + 2;
    const std::uint16_t* base = salidas.data() + static_cast<std::size_t>(p) * 4;
    for (int k = 0; k < 4; ++k) {
      int v = base[k];
      int previa = d[v];
      int nueva = (previa >> 15) & 1;
      d[v] = static_cast<std::int16_t>(previa + nueva * salto);
      // Written even when v is not new; fin then stays put and the next write covers it. This is
      // why the queue needs room beyond its last real entry.
      cola[fin] = static_cast<std::uint16_t>(v);
      fin += nueva;
    }
  }
  c.cabeza = cabeza;
  c.fin = fin;
}

/** The distance field from `origen`, cached; `refrescar` moves it to the newest place. */
CampoRondas* campo(EstadoRondas& e, int origen, std::size_t capacidad, bool refrescar = false) {
  auto& lista = e.distancias;
  for (std::size_t k = 0; k < lista.size(); ++k) {
    if (lista[k].first != origen) continue;
    CampoRondas* c = lista[k].second.get();
    // Each round refreshes the heroes' fields first, which puts them at the end of the list, away
    // from eviction at the front.
    if (refrescar)
      std::rotate(lista.begin() + static_cast<long>(k), lista.begin() + static_cast<long>(k) + 1, lista.end());
    return c;
  }
  std::unique_ptr<CampoRondas> c;
  // The limit is never below heroes plus minotaurs, the most fields one round can ask for. With 2
  // heroes and 60 minotaurs it is 62, not 48. A lower limit could recycle a hero's field while
  // HeroeRonda still points to it.
  if (lista.size() >= std::max(camposGuardados, capacidad)) {
    c = std::move(lista.front().second);
    lista.erase(lista.begin());
  } else {
    c = std::make_unique<CampoRondas>();
    std::size_t celdas = e.grado.size() + 1;
    c->d.assign(celdas, -1);
    c->cola.assign(celdas + 1, 0);
  }
  empezarCampo(origen, *c);
  // The address is taken before the owner moves into the list. The field itself stays where it is,
  // even when the list reallocates or rotates.
  CampoRondas* puntero = c.get();
  lista.emplace_back(origen, std::move(c));
  return puntero;
}

/** Walking distance from the field's source to p; `lejos` when p cannot be reached. */
int lejania(const EstadoRondas& e, CampoRondas& c, int p) {
  if (p < 0 || p >= static_cast<int>(c.d.size())) return lejos;
  int v = c.d[p];
  // A negative distance is only provisional while the queue still has points. Once it is
  // exhausted, the point cannot be reached and no search is repeated.
  if (v < 0 && c.cabeza < c.fin) {
    extender(e.salidas, c, p);
    v = c.d[p];
  }
  return v < 0 ? lejos : v;
}

// One hero for the length of a round. d belongs to the state's cache and descriptor points into
// the caller's list, so neither may outlive the round. movio is false for a hero with no point
// from an earlier round.
struct HeroeRonda {
  double id;
  int pos;
  CampoRondas* d;
  bool movio;
  const HeroeCaza* descriptor;
};

// Shared by all planning and moving steps. bestias refers to the record's own list, so bestia(i)
// gives the starting place while planning and the new place once that minotaur has moved.
struct Ronda {
  EstadoRondas& e;
  Caza& c;
  std::vector<double>& bestias;
  int turno;
  std::vector<HeroeRonda> heroes;
  double centro;
  std::size_t capacidad;
  std::vector<int> planes;  // index into `orden` of each minotaur's plan this round, −1 while free
  std::vector<PlanBestia> orden;

  int bestia(std::size_t i) const { return static_cast<int>(bestias[i]); }
  bool especial(int p) const { return e.especial[p] == turno; }
  bool prohibido(int p) const { return e.prohibido[p] == turno; }
  void prohibir(int p) {
    if (p >= 0 && p < static_cast<int>(e.prohibido.size())) e.prohibido[p] = turno;
  }
  bool reservado(int p) const { return e.reservado[p] == turno; }
  void reservar(int p) { e.reservado[p] = turno; }
  bool libre(std::size_t i) const { return planes[i] < 0; }
};

/** Smallest walking distance from x to any hero. */
int cercania(Ronda& r, int x) {
  int menor = lejos;
  for (HeroeRonda& h : r.heroes) {
    int v = lejania(r.e, *h.d, x);
    if (v < menor) menor = v;
  }
  return menor;
}

// Columns plus rows apart, ignoring walls. With ancho 10, points 23 and 41 give |3 − 1| + |2 − 4|
// = 4.
int distanciaRejilla(int ancho, int a, int b) {
  return std::abs(a % ancho - b % ancho) + std::abs(a / ancho - b / ancho);
}

/** Searches around the anchor for a well-connected point at the preferred depth. */
int destino(Ronda& r, int i, int desde, RolBestia rol, HeroeRonda& h, int ancla) {
  EstadoRondas& e = r.e;
  const int turno = r.turno;
  if (ancla < 0 || ancla >= static_cast<int>(e.grado.size())) return desde;
  const bool vigilar = rol == RolBestia::vigilar;
  const int radio = vigilar ? 5 : 11;
  // The preferred depth is 3 for guards and 6 to 9 for the rest, varying by minotaur and round: i
  // = 2 in round 3 gives 6 + 5 % 4 = 7.
  const int peso = vigilar ? 3 : 6 + (i + turno) % 4;
  const int alAncla = lejania(e, *h.d, ancla);
  const std::uint32_t sello = sellar(e);
  e.marca[ancla] = sello;
  e.nivel[ancla] = 0;
  e.cola[0] = static_cast<std::uint16_t>(ancla);
  int fin = 1;
  double mejor = -infinito;
  int elegido = desde;
  for (int cabeza = 0; cabeza < fin; ++cabeza) {
    int p = e.cola[cabeza];
    int n = e.nivel[p];
    // Dead ends, the present place, the centre and points already taken are no targets. If nothing
    // within the radius qualifies, desde is returned and the minotaur's target is where it stands.
    if (n >= 2 && e.grado[p] != 1 && p != desde && p != r.centro && !r.prohibido(p)) {
      if (cercania(r, p) >= 5) {
        // Summed in the written order so every machine rounds alike.
        double puntaje = e.grado[p] * 2 - std::abs(n - peso) * 1.5;
        // Guards favour points closer to the hero than the altar is. The gain is capped at 5,
        // while a point farther away loses without limit.
        if (vigilar) puntaje += std::min(5, alAncla - lejania(e, *h.d, p));
        // Adds 0 to 1.76, less than the 2 points an extra exit is worth, so it mainly separates
        // similar points. For p = 100, i = 1, round 2: 1317 % 17 = 8, giving 0.88.
        puntaje += ((p * 13 + i * 3 + turno * 7) % 17) * 0.11;
        if (puntaje > mejor) {
          mejor = puntaje;
          elegido = p;
        }
      }
    }
    if (n >= radio) continue;
    // Reads only the filled slots. The empty ones hold an index past the end of marca and nivel,
    // which have no extra cell.
    for (int k = p * 4, tope = k + e.grado[p]; k < tope; ++k) {
      int v = e.salidas[k];
      if (e.marca[v] == sello) continue;
      e.marca[v] = sello;
      e.nivel[v] = static_cast<std::int16_t>(n + 1);
      e.cola[fin++] = static_cast<std::uint16_t>(v);
    }
  }
  return elegido;
}

// A target is kept until it is reached, expires or has a hero closer than 4. New targets need a
// distance of 5, so the looser 4 avoids dropping one at the first small change. A patrol also
// gives it up beyond 12 from its hero.
bool conservaMeta(Ronda& r, const PlanBestia& previo, int pos, RolBestia rol, HeroeRonda& h) {
  return previo.meta != pos && previo.hasta > r.turno && cercania(r, previo.meta) >= 4 &&
         (rol != RolBestia::rondar || lejania(r.e, *h.d, previo.meta) <= 12);
}

void asignar(Ronda& r, int i, RolBestia rol, HeroeRonda& h, int ancla) {
  int pos = r.bestia(i);
  const std::optional<PlanBestia> previo = i < static_cast<int>(r.e.memoria.size()) ? r.e.memoria[i] : std::nullopt;
  bool repetir =
      previo && previo->rol == rol && previo->heroe == h.id && (rol != RolBestia::vigilar || previo->ancla == ancla);
  int meta;
  if (rol == RolBestia::perseguir) meta = h.pos;
  else if (repetir && conservaMeta(r, *previo, pos, rol, h)) meta = previo->meta;
  else meta = destino(r, i, pos, rol, h, ancla);
  // Keeps later searches in this round from choosing the same point. A chaser's target is the
  // hero's own point and is left unmarked.
  if (rol != RolBestia::perseguir) r.prohibir(meta);
  PlanBestia plan;
  plan.i = i;
  plan.rol = rol;
  plan.heroe = h.id;
  plan.ancla = ancla;
  plan.meta = meta;
  plan.anterior = previo ? previo->anterior : std::nullopt;
  // A new target lasts 7 to 10 rounds depending on i, so the minotaurs do not all change at once.
  // Number 5 planning in round 20 gets 28 and can keep the target through round 27.
  plan.hasta = repetir && meta == previo->meta ? previo->hasta : r.turno + 7 + i % 4;
  r.planes[i] = static_cast<int>(r.orden.size());
  r.orden.push_back(plan);
}

// Memory can be shorter than the minotaur list, as on the first round, when it is still empty. The
// static empty value gives such minotaurs something to refer to.
const std::optional<PlanBestia>& recuerdo(const Ronda& r, std::size_t i) {
  static const std::optional<PlanBestia> ninguno;
  return i < r.e.memoria.size() ? r.e.memoria[i] : ninguno;
}

// Takes minotaur and hero pairs from cheapest to dearest. A hero gets at most one chaser, since
// once served he is at distance 0 from himself and counts as covered, as does any hero fewer than
// 7 steps from him.
void perseguidores(Ronda& r) {
  struct Propuesta {
    int i;
    HeroeRonda* h;
    int d;
    int costo;
  };
  std::vector<Propuesta> propuestas;
  propuestas.reserve(r.bestias.size() * r.heroes.size());
  for (std::size_t i = 0; i < r.bestias.size(); ++i) {
    int p = r.bestia(i);
    const auto& previo = recuerdo(r, i);
    for (HeroeRonda& h : r.heroes) {
      int d = lejania(r.e, *h.d, p);
      // The current chaser gets 2 steps of credit, so roles do not flip over small differences: at
      // distance 9 it costs 7 and beats a newcomer at 8. Within 5 steps the true distance decides.
      bool insiste = previo && previo->rol == RolBestia::perseguir && previo->heroe == h.id && d > 5;
      propuestas.push_back({static_cast<int>(i), &h, d, insiste ? d - 2 : d});
    }
  }
  // A stable sort: equal pairs keep the heroes' order.
  std::stable_sort(propuestas.begin(), propuestas.end(), [](const Propuesta& a, const Propuesta& b) {
    return a.costo != b.costo ? a.costo < b.costo : a.i < b.i;
  });
  std::vector<HeroeRonda*> atendidos;
  for (const Propuesta& q : propuestas) {
    if (!r.libre(q.i)) continue;
    bool cubierto = false;
    for (HeroeRonda* a : atendidos)
      if (lejania(r.e, *a->d, q.h->pos) < 7) {
        cubierto = true;
        break;
      }
    if (cubierto) continue;
    // A hero on the move now and then sees his chaser circle instead of closing in.
    bool rodea = q.h->movio && q.d >= 7 && q.d <= 15 && (r.turno + 5 * q.i) % 17 >= 13;
    asignar(r, q.i, rodea ? RolBestia::rondar : RolBestia::perseguir, *q.h, q.h->pos);
    atendidos.push_back(q.h);
  }
}

void guardias(Ronda& r, const std::vector<int>& pendientes) {
  const int ancho = r.e.ancho;
  auto libres = [&] {
    std::vector<int> l;
    for (std::size_t i = 0; i < r.bestias.size(); ++i)
      if (r.libre(i)) l.push_back(static_cast<int>(i));
    return l;
  };
  // At most half of the free minotaurs, rounded up, become guards: with 3 free and 4 altars
  // pending, 2 guard and 1 patrols.
  std::size_t veces = std::min(pendientes.size(), (libres().size() + 1) / 2);
  std::vector<int> guardados;
  for (std::size_t k = 0; k < veces; ++k) {
    double mejor = infinito;
    int elegidoI = -1, elegidoA = -1;
    HeroeRonda* elegidoH = nullptr;
    std::vector<int> disponibles = libres();
    for (int a : pendientes) {
      if (std::find(guardados.begin(), guardados.end(), a) != guardados.end()) continue;
      HeroeRonda* h = &r.heroes[0];
      for (HeroeRonda& otro : r.heroes)
        if (lejania(r.e, *otro.d, a) < lejania(r.e, *h->d, a)) h = &otro;
      int alAltar = lejania(r.e, *h->d, a);
      for (int i : disponibles) {
        const auto& previo = recuerdo(r, i);
        // Altars near a hero come first, then minotaurs near the altar. A hero 10 steps away and a
        // minotaur 8 away cost 10 + 5.2 = 15.2; had it guarded this altar last round, 9.2.
        double costo = alAltar + 0.65 * distanciaRejilla(ancho, a, r.bestia(i));
        if (previo && previo->rol == RolBestia::vigilar && previo->ancla == a) costo -= 6;
        if (costo < mejor) {
          mejor = costo;
          elegidoI = i;
          elegidoA = a;
          elegidoH = h;
        }
      }
    }
    // Reached when the altar list repeats a point, so that fewer distinct altars are left than
    // passes.
    if (!elegidoH) break;
    guardados.push_back(elegidoA);
    asignar(r, elegidoI, RolBestia::vigilar, *elegidoH, elegidoA);
  }
}

void patrullas(Ronda& r) {
  std::vector<HeroeRonda*> disponibles;
  for (std::size_t i = 0; i < r.bestias.size(); ++i) {
    if (!r.libre(i)) continue;
    int p = r.bestia(i);
    // Each hero is handed out once before any is reused. With 2 heroes and 3 patrols, the third
    // again chooses between both.
    if (disponibles.empty())
      for (HeroeRonda& h : r.heroes) disponibles.push_back(&h);
    const auto& previo = recuerdo(r, i);
    std::size_t mejor = 0;
    double menor = infinito;
    for (std::size_t k = 0; k < disponibles.size(); ++k) {
      HeroeRonda* h = disponibles[k];
      // The hero followed last round counts 5 steps nearer, which keeps patrols from swapping
      // heroes.
      double costo = lejania(r.e, *h->d, p) - (previo && previo->heroe == h->id ? 5 : 0);
      if (costo < menor) {
        menor = costo;
        mejor = k;
      }
    }
    HeroeRonda* elegido = disponibles[mejor];
    disponibles.erase(disponibles.begin() + static_cast<long>(mejor));
    asignar(r, static_cast<int>(i), RolBestia::rondar, *elegido, elegido->pos);
  }
}

/** Whether the corridor that starts at v, seen from p, runs into a reserved point within 7 points. */
bool ocupadoDelante(const Ronda& r, int p, int v) {
  const EstadoRondas& e = r.e;
  int atras = p;
  int punto = v;
  for (int k = 0; k < 7; ++k) {
    if (r.reservado(punto)) return true;
    // A junction or a dead end ends the corridor, so whatever lies beyond it does not count. The
    // reserved test comes first, so v itself is checked even when it is a junction.
    if (e.grado[punto] != 2) return false;
    int siguiente = e.salidas[static_cast<std::size_t>(punto) * 4];
    if (siguiente == atras) siguiente = e.salidas[static_cast<std::size_t>(punto) * 4 + 1];
    atras = punto;
    punto = siguiente;
  }
  return false;
}

/** A chaser does not cut in front of another hero on its way to its own. */
bool estorbaOtroHeroe(Ronda& r, const PlanBestia& plan, int p, int v, CampoRondas& d) {
  for (HeroeRonda& o : r.heroes) {
    if (o.id == plan.heroe) continue;
    int av = lejania(r.e, *o.d, v);
    // Refuses v only if it is within 3 steps of the other hero, brings the minotaur nearer to him
    // and is closer to him than to the chaser's own target. Staying put never brings it nearer, so
    // that choice always remains.
    if (av < 4 && av < lejania(r.e, *o.d, p) && av < lejania(r.e, d, v)) return true;
  }
  return false;
}

int agolpamiento(const Ronda& r, const PlanBestia& plan, int v, bool persigue) {
  int costo = 0;
  const int ancho = r.e.ancho;
  for (std::size_t j = 0; j < r.bestias.size(); ++j) {
    if (static_cast<int>(j) == plan.i) continue;
    int g = distanciaRejilla(ancho, v, r.bestia(j));
    // Chasers tolerate company, others spread out. A neighbour at grid distance 2 costs a chaser
    // 3, but a guard or patrol 9 + 18 = 27.
    if (g <= 4) costo += (5 - g) * (persigue ? 1 : 3);
    if (!persigue) {
      if (g <= 2) costo += 18;
      int k = r.planes[j];
      // Discourages following in another's footsteps: anterior is the point that minotaur last
      // left, already updated if it has moved this round.
      if (k >= 0 && r.orden[k].anterior && v == *r.orden[k].anterior) costo += 8;
    }
  }
  return costo;
}

// Cost of v for guards and patrols, on top of crowding. Closeness to a hero dominates: at distance
// 3 it adds 2 × 28 = 56, against 4 per step towards the target. Turning back, waiting, dead ends
// and special points add smaller amounts, and waiting on a special point costs far more than
// crossing it.
int costoAcecho(Ronda& r, const PlanBestia& plan, int p, int v, int previo, CampoRondas& d) {
  const EstadoRondas& e = r.e;
  int cerca = cercania(r, v);
  int costo = 4 * lejania(r.e, d, v);
  if (plan.anterior && v == *plan.anterior) costo += 6;
  if (v == p) costo += 3;
  if (cerca < 5) costo += (5 - cerca) * 28;
  // paso has already refused blocked corridors that do not lead away from the heroes. One that
  // does lead away stays possible, at a price.
  if (cerca <= 6 && e.grado[p] >= 3 && e.grado[v] == 2 && v != p && cerca > previo && ocupadoDelante(r, p, v))
    costo += 8;
  if (r.especial(v)) costo += v == p ? 21 : 3;
  if (e.grado[v] == 1) costo += 6;
  return costo;
}

/** The point the plan's minotaur goes to from p. */
int paso(Ronda& r, const PlanBestia& plan, int p) {
  const bool persigue = plan.rol == RolBestia::perseguir;
  CampoRondas& d = *campo(r.e, plan.meta, r.capacidad);
  const int previo = cercania(r, p);
  const EstadoRondas& e = r.e;
  int elegido = p;
  double menor = infinito;
  const int total = p >= 0 && p < static_cast<int>(e.grado.size()) ? e.grado[p] : 0;
  // Staying, k = −1, is weighed first, and only a strictly lower cost replaces it, so ties leave
  // the minotaur in place. Staying also skips the reserved test, because its own starting point is
  // reserved.
  for (int k = -1; k < total; ++k) {
    int v = k < 0 ? p : e.salidas[static_cast<std::size_t>(p) * 4 + k];
    if (k >= 0 && r.reservado(v)) continue;
    if (persigue) {
      if (estorbaOtroHeroe(r, plan, p, v, d)) continue;
    } else {
      int cerca = cercania(r, v);
      // Guards and patrols may not step closer to a hero once that puts them within 4 steps. If
      // already that close, they may stay or back off.
      if (cerca < 5 && cerca < previo) continue;
      if (k >= 0 && cerca <= previo && ocupadoDelante(r, p, v)) continue;
    }
    int costo = agolpamiento(r, plan, v, persigue);
    if (persigue) {
      // A hero's point wins outright, whatever the crowding or the exits not yet weighed.
      if (cercania(r, v) == 0) return v;
      costo += 14 * lejania(r.e, d, v);
    } else {
      costo += costoAcecho(r, plan, p, v, previo, d);
    }
    if (costo < menor) {
      menor = costo;
      elegido = v;
    }
  }
  return elegido;
}

// Ids are doubles from the board or record, so fractions and values off the plan are dropped
// before they become an index.
void marcar(std::vector<int>& marcas, double v, int sello) {
  if (js::esEntero(v) && v >= 0 && v < static_cast<double>(marcas.size())) marcas[static_cast<std::size_t>(v)] = sello;
}

}  // namespace

std::optional<std::vector<PlanBestia>> ronda(Caza& c, const TableroCaza& t, const PlanoCaza& plano,
                                             const std::vector<HeroeCaza>& activos, std::optional<double> encendidos,
                                             bool combates) {
  if (c.bestias.empty() || c.fase != FaseCaza::laberinto || !c.iniciada) return std::nullopt;
  if (activos.empty()) return std::nullopt;
  // The floor is read from the plan only when the planning state cannot vouch for it.
  Rejilla rejilla;
  const EstadoRondas* previo = c.planes.estado();
  if (previo && static_cast<double>(previo->ancho) == t.ancho && static_cast<double>(previo->alto) == t.alto &&
      previo->plano == plano) {
    rejilla.ancho = previo->ancho;
    rejilla.alto = previo->alto;
    rejilla.suelo = previo->suelo;
  } else {
    rejilla = rejillaDe(t, plano);
  }
  // A board or plan that cannot be read must not wipe the minotaurs and shields as off the plan.
  if (rejilla.suelo.empty()) return std::nullopt;
  // Must come before estadoPara: dropping a minotaur shifts the indexes that memory relies on, so
  // the plans are forgotten. previo may no longer be valid after this call.
  repararIds(c, rejilla);
  std::vector<const HeroeCaza*> validos;
  for (const HeroeCaza& h : activos)
    if (esPunto(rejilla, h.pos)) validos.push_back(&h);
  if (c.bestias.empty() || validos.empty()) return std::nullopt;
  EstadoRondas& e = estadoPara(c, rejilla, plano);

  const int turno = ++e.tick;
  const std::size_t capacidad = validos.size() + c.bestias.size();
  Ronda ronda{e, c, c.bestias, turno, {}, t.centro, capacidad, std::vector<int>(c.bestias.size(), -1), {}};
  ronda.heroes.reserve(validos.size());
  for (const HeroeCaza* h : validos) {
    int pos = static_cast<int>(h->pos);
    auto antes = std::find_if(e.pasado.begin(), e.pasado.end(), [&](const auto& q) { return q.first == h->id; });
    ronda.heroes.push_back(
        {h->id, pos, campo(e, pos, capacidad, true), antes != e.pasado.end() && antes->second != pos, h});
  }
  // A second loop, so that every movio above was compared with last round's points before any are
  // overwritten.
  for (const HeroeRonda& h : ronda.heroes) {
    auto antes = std::find_if(e.pasado.begin(), e.pasado.end(), [&](const auto& q) { return q.first == h.id; });
    if (antes != e.pasado.end()) antes->second = h.pos;
    else e.pasado.emplace_back(h.id, h.pos);
  }

  std::vector<int> pendientes;
  const std::vector<double>& todos = t.altares;
  // One bit per altar, in list order, set when lit: 5 is binary 101, so altars 0 and 2 are lit and
  // 1 is pending. Without a whole number, the first altar counts as lit if the exit is among the
  // altars, and otherwise none does.
  double mascara;
  if (encendidos && js::esEntero(*encendidos)) mascara = *encendidos;
  else mascara = std::find(todos.begin(), todos.end(), t.salida) != todos.end() ? 1 : 0;
  const std::uint32_t bitsEncendidos = js::aUint32(mascara);
  for (double a : todos) {
    if (!esPunto(rejilla, a)) continue;
    // A repeated altar uses the bit of its first appearance. The mask by 31 below keeps the shift
    // valid in long lists, where altar 32 shares bit 0.
    auto indice = static_cast<std::uint32_t>(std::find(todos.begin(), todos.end(), a) - todos.begin());
    if (((bitsEncendidos >> (indice & 31)) & 1) == 0) pendientes.push_back(static_cast<int>(a));
  }
  marcar(e.especial, t.centro, turno);
  for (double a : todos) {
    marcar(e.especial, a, turno);
    marcar(e.prohibido, a, turno);
  }
  for (double s : c.espadas) {
    marcar(e.especial, s, turno);
    marcar(e.prohibido, s, turno);
  }
  for (double b : c.bestias) marcar(e.prohibido, b, turno);

  // The order matters: each pass takes only minotaurs still free, and patrullas takes all the
  // rest, so every minotaur ends up with exactly one plan.
  perseguidores(ronda);
  guardias(ronda, pendientes);
  patrullas(ronda);

  // Moving, in the round's order: chasers, then guards, then patrols.
  const std::vector<double> inicio = c.bestias;
  // All starting places stay reserved for the whole round, even after being left, so two minotaurs
  // cannot swap places or step into a spot just vacated.
  for (double b : inicio) ronda.reservar(static_cast<int>(b));
  if (e.memoria.size() < c.bestias.size()) e.memoria.resize(c.bestias.size());
  int menor = lejos;
  for (PlanBestia& plan : ronda.orden) {
    int p = static_cast<int>(inicio[plan.i]);
    int v = paso(ronda, plan, p);
    // A minotaur that stays put has its target expire now, so the next round searches for a new
    // one instead of waiting on a blocked path.
    if (v != p) plan.anterior = p;
    else plan.hasta = turno;
    e.memoria[plan.i] = plan;
    ronda.reservar(v);
    c.bestias[plan.i] = v;
    menor = std::min(menor, cercania(ronda, v));
    for (const HeroeRonda& h : ronda.heroes) {
      if (h.pos != v) continue;
      // Hero and plans are copied before contacto receives the record, so the result does not
      // depend on what it does to them. The remaining minotaurs do not move, and cerca and resta
      // are not set below.
      HeroeCaza atrapado = *h.descriptor;
      std::vector<PlanBestia> orden = ronda.orden;
      contacto(c, combates, atrapado, p);
      return orden;
    }
  }
  c.cerca = menor <= 7;
  // The farther the nearest hero, the shorter the wait: distance 39 or more gives 330, 15 to 38
  // gives 480, and 14 or less gives 625.
  c.resta = menor > 38 ? 330 : menor > 14 ? 480 : 625;
  return std::move(ronda.orden);
}

}  // namespace detalle

// The namespace must be spelled out in the call, since a plain ronda here would name this method
// itself.
std::optional<std::vector<PlanBestia>> Caceria::ronda(Caza& c, const TableroCaza& t, const PlanoCaza& plano,
                                                      const std::vector<HeroeCaza>& activos,
                                                      std::optional<double> encendidos) const {
  return detalle::ronda(c, t, plano, activos, encendidos, combates_);
}

}  // namespace varnoth::reglas
