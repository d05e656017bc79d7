// The hunt's rules: minotaurs, shields, meetings and the minotaur rounds, shared
// by the single-player game and the room. Every operation changes the hunt
// record it is given in place.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "varnoth/reglas/cnosos.hpp"

namespace varnoth::reglas {

/** What the hunt reads of a board record. Numbers stay doubles: a peer may send anything. */
struct TableroCaza {
  double ancho = 0, alto = 0, centro = -1, salida = -1;
  std::vector<double> altares;
};

/** Rows of '#' (wall) and '.' (floor). */
using PlanoCaza = std::vector<std::string>;

/** A hero as the caller hands him over: player id (0 for the single player), point, duels switch. */
struct HeroeCaza {
  double id = 0;
  double pos = -1;
  bool pelea = false;
};

/** Minotaurs (0–6, default 1) and shields (0–8, default 1) wanted; out-of-range values take the default. */
struct OpcionesCaza {
  int minotauros = 1;
  int altares = 4;
  int espadas = 1;
};

/** `desconocida`: a record read with a phase that is none of these (see `Caza::faseLeida`); no operation applies. */
enum class FaseCaza : std::uint8_t { laberinto, duelo, victoria, salvado, fin, ganada, desconocida };

enum class ModoTurnos : std::uint8_t { listo, carga, impacto, ventaja, corte, repliegue, caida };

/** The earlier turn-based duel, only played when the rule set has `combates` on. */
struct DueloPorTurnos {
  double vida = 3, vigor = 5, turno = 0;
  ModoTurnos modo = ModoTurnos::listo;
  double duracion = 0;
  bool esquivo = false;
};

/** Mode lengths of the turn-based duel in milliseconds. */
double duracion(ModoTurnos m);

enum class RolBestia : std::uint8_t { perseguir, rondar, vigilar };

/** What one minotaur does in one round. */
struct PlanBestia {
  int i = 0;
  RolBestia rol = RolBestia::perseguir;
  double heroe = 0;
  int ancla = -1;
  int meta = -1;
  std::optional<int> anterior;  // null before it ever moved
  int hasta = 0;
  bool operator==(const PlanBestia&) const = default;
};

struct EstadoRondas;

/**
 * The planning state of the minotaur rounds, kept beside its hunt record and
 * never saved or sent. A copy of the record starts with none, so two records
 * never share plans.
 */
class PlanesRondas {
 public:
  PlanesRondas();
  ~PlanesRondas();
  PlanesRondas(const PlanesRondas&);
  PlanesRondas& operator=(const PlanesRondas&);
  PlanesRondas(PlanesRondas&&) noexcept;
  PlanesRondas& operator=(PlanesRondas&&) noexcept;
  void olvidar();
  bool vacio() const { return !estado_; }
  EstadoRondas* estado() const { return estado_.get(); }
  void poner(std::unique_ptr<EstadoRondas> e);

 private:
  std::unique_ptr<EstadoRondas> estado_;
};

/**
 * Hunt record. `duelo` holds a fixed-step duel, the earlier turn-based one, or
 * (`nlohmann::json`) a value that is neither, kept as it came. `reservas`
 * (per-hero shields, an object or an array) is null when absent; `otros` keeps
 * every other key of the record as it came, so nothing a peer sent is lost.
 */
struct Caza {
  std::vector<double> espadas;  // shields lying on the floor (old key name kept)
  std::vector<double> bestias;
  double armado = 0;  // shields carried (old key name kept)
  double bloqueos = 0;
  FaseCaza fase = FaseCaza::laberinto;
  nlohmann::json faseLeida;  // with `desconocida`: the `fase` as read (null when it was missing)
  bool iniciada = false, cerca = false, ganada = false;
  double resta = 0;
  std::optional<double> rival;
  std::variant<std::monostate, DueloCnosos, DueloPorTurnos, nlohmann::json> duelo;
  std::optional<double> enfrentado, retirada, numero, portador, protegido;
  nlohmann::json reservas;
  nlohmann::json otros = nlohmann::json::object();
  PlanesRondas planes;
};

struct Recorrido {
  std::vector<std::int16_t> d;  // steps per plan character, −1 unreached
  std::vector<int> ids;         // points in the order reached, the start first
};

struct Hallazgo {
  int paso = -1, distancia = 0, destino = -1;
};

enum class Orden : std::uint8_t { empezar, esquivar, atacar };

/** What a bolt of Zeus did: spent a shield, made a hero fall, or made the last living hero fall (the game is lost). */
enum class GolpeRayo : std::uint8_t { escudo, caida, fin };

/** Milliseconds: how long a freeze holds, when the same hero may be frozen again, when the next bolt may fall. */
struct TiemposZeus {
  static constexpr double hielo = 4000, recargaHielo = 6000, recargaRayo = 1200;
};

/** The rule set; `combates` switches on the earlier turn-based duel. */
class Caceria {
 public:
  explicit Caceria(bool combates = false) : combates_(combates) {}
  bool combates() const { return combates_; }

  Caza crear(const TableroCaza& t, const PlanoCaza& plano, double semilla, const OpcionesCaza& opciones = {}) const;
  bool contacto(Caza& c, const HeroeCaza& heroe, std::optional<double> anterior = std::nullopt) const;
  /** Plans in execution order, or nothing when no round runs. `encendidos`: lit-altar bit mask. */
  std::optional<std::vector<PlanBestia>> ronda(Caza& c, const TableroCaza& t, const PlanoCaza& plano,
                                               const std::vector<HeroeCaza>& activos,
                                               std::optional<double> encendidos = std::nullopt) const;
  bool resolverDuelo(Caza& c) const;
  bool actuar(Caza& c, Orden orden) const;
  void avanzar(Caza& c) const;
  static Recorrido buscar(const TableroCaza& t, const PlanoCaza& plano, double inicio);
  static std::optional<Hallazgo> buscar(const TableroCaza& t, const PlanoCaza& plano, double inicio,
                                        const std::vector<double>& paradas);
  bool ganar(Caza& c) const;
  bool continuar(Caza& c) const;
  /** Repairs a record restored from storage; with board and plan, ids off the plan are dropped too. */
  void reanudar(Caza& c, double pos, const TableroCaza* t = nullptr, const PlanoCaza* plano = nullptr) const;
  double escudos(const Caza& c, double id) const;
  bool descontar(Caza& c, double id) const;
  /** A point a moved shield may lie on: floor, not the centre, start, an altar, a shield, a minotaur or `ocupados`. */
  static bool puntoLibre(const Caza& c, const TableroCaza& t, const PlanoCaza& plano, double a,
                         const std::vector<double>& ocupados);
  /** Moves the shield lying on `de` to `a`, keeping its place in the list; false when refused. */
  bool moverEscudo(Caza& c, const TableroCaza& t, const PlanoCaza& plano, double de, double a,
                   const std::vector<double>& ocupados) const;
  /** A bolt on hero `id` while `otrosVivos` other heroes live; nothing outside the maze phase or after the win. */
  std::optional<GolpeRayo> rayo(Caza& c, double id, double otrosVivos) const;

 private:
  bool combates_;
};

inline Caceria crearCaceria(bool combates = false) { return Caceria(combates); }

/** A fresh hunt record with these shields and minotaurs. */
Caza cazaNueva(std::vector<double> espadas, std::vector<double> bestias);

std::string_view nombre(FaseCaza f);
std::string_view nombre(ModoTurnos m);
std::string_view nombre(RolBestia r);
std::string_view nombre(GolpeRayo g);

}  // namespace varnoth::reglas
