// The fixed-step duel simulation: a pure function of the record and the input
// word, 60 steps a second, the same on the player's machine and on the room.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace varnoth::reglas {

/** One bit of the 16-bit input word per key of the fight. */
namespace teclas {
inline constexpr std::uint32_t izq = 1;
inline constexpr std::uint32_t der = 2;
inline constexpr std::uint32_t arriba = 4;
inline constexpr std::uint32_t abajo = 8;
inline constexpr std::uint32_t corte = 16;
inline constexpr std::uint32_t fuerte = 32;
inline constexpr std::uint32_t guardia = 64;
inline constexpr std::uint32_t rodar = 128;
inline constexpr std::uint32_t salto = 256;
inline constexpr std::uint32_t rayo = 512;
}  // namespace teclas

/** The minotaur's full strength. */
inline constexpr int tope = 500;

enum class ModoDuelo : std::uint8_t { listo, lucha, victoria, derrota };

/** Hero actions: the empty action, the charge and every move of `ataques`. */
enum class AccionHeroe : std::uint8_t {
  ninguna,
  tensar,
  tajo,
  reves,
  remate,
  estocada,
  ciclon,
  picado,
  contra,
  trueno,
  paso,
  herida,
  rota
};

/** Minotaur actions: its postures and every attack of `artes`. */
enum class AccionMinotauro : std::uint8_t {
  acecho,
  aturdido,
  abierto,
  furia,
  hacha,
  vuelta,
  cuernos,
  sismo,
  salto,
  barrido
};

enum class TipoEvento : std::uint8_t {
  evadir,
  brinco,
  cargar,
  filo,
  fatiga,
  llamada,
  fallo,
  acierto,
  critico,
  relampago,
  fractura,
  ira,
  rugido,
  alerta,
  temblor,
  aire,
  muro,
  salto,
  justo,
  desvio,
  bloqueo,
  quiebre,
  impacto,
  triunfo,
  derrota
};

/** A hero move: length, contact step, damage, reach, guard-break value. */
struct FilaAtaque {
  double largo, contacto, dano, alcance, quiebre;
};
/** A minotaur attack: wind-up, active, recovery steps, reach, damage, block cost. */
struct FilaArte {
  double anticipacion, contacto, recuperacion, radio, dano, coste;
};

/** Hero moves, indexed by AccionHeroe; the empty action and the charge count as length 1. */
inline constexpr std::array<FilaAtaque, 13> ataques{{
    {1, 0, 0, 0, 0},
    {1, 0, 0, 0, 0},
    {22, 7, 15, 1.98, 14},
    {24, 8, 18, 2.12, 20},
    {36, 14, 32, 2.45, 29},
    {38, 15, 38, 2.55, 35},
    {49, 19, 67, 2.84, 60},
    {32, 12, 39, 2.51, 37},
    {35, 9, 48, 2.9, 44},
    {65, 27, 87, 10, 80},
    {25, 9, 0, 0, 0},
    {23, 0, 0, 0, 0},
    {45, 0, 0, 0, 0},
}};

/** Minotaur attacks, from AccionMinotauro::hacha on. */
inline constexpr std::array<FilaArte, 6> artes{{
    {40, 10, 27, 2.47, 15, 27},
    {48, 15, 31, 2.96, 20, 42},
    {57, 28, 51, 1.28, 24, 57},
    {65, 9, 46, 3.34, 26, 100},
    {61, 11, 49, 1.92, 28, 100},
    {29, 9, 18, 2.34, 13, 23},
}};

/** The row of a move (AccionHeroe::tajo … rota); the empty action and the charge have none. */
inline const FilaAtaque& ataque(AccionHeroe m) { return ataques[static_cast<std::size_t>(m)]; }
inline bool esArte(AccionMinotauro x) { return x >= AccionMinotauro::hacha; }
/** The row of an attack (AccionMinotauro::hacha … barrido). */
inline const FilaArte& arte(AccionMinotauro x) {
  return artes[static_cast<std::size_t>(x) - static_cast<std::size_t>(AccionMinotauro::hacha)];
}

/** Names as the records spell them ("ciclón", "daño" keeps its accent). */
std::string_view nombre(ModoDuelo m);
std::string_view nombre(AccionHeroe a);
std::string_view nombre(AccionMinotauro a);
std::string_view nombre(TipoEvento t);
std::optional<ModoDuelo> modoDe(std::string_view texto);
std::optional<AccionHeroe> accionHeroeDe(std::string_view texto);
std::optional<AccionMinotauro> accionMinotauroDe(std::string_view texto);
std::optional<TipoEvento> tipoEventoDe(std::string_view texto);

struct EventoCnosos {
  double id = 0, t = 0;
  TipoEvento tipo = TipoEvento::filo;
  double x = 0, z = 0, n = 0;
};

/** The last events, oldest first; never more than `maximo` (a fixed buffer: no allocation per step). */
class EventosCnosos {
 public:
  static constexpr std::size_t maximo = 9;
  void agregar(const EventoCnosos& e);
  void vaciar() { cuantos_ = 0; }
  std::size_t size() const { return cuantos_; }
  const EventoCnosos& operator[](std::size_t k) const { return lista_[k]; }
  const EventoCnosos* begin() const { return lista_.data(); }
  const EventoCnosos* end() const { return lista_.data() + cuantos_; }
  bool operator==(const EventosCnosos& o) const;

 private:
  std::array<EventoCnosos, maximo> lista_{};
  std::size_t cuantos_ = 0;
};

// Every number is a double, as in the document: the rules' arithmetic and any
// value a peer sent must behave exactly as there. Fields the document leaves
// out until first set are optional.
struct HeroeCnosos {
  double x = -1.85, z = 0.64, y = 0, a = 1.91, paso = 0, vel = 0;
  AccionHeroe accion = AccionHeroe::ninguna;
  double f = 0, largo = 1, aire = 0, cadena = 0, hilo = 0, cubre = 0, parada = 0, replica = 0, inv = 0, carga = 0,
         cola = 0, margen = 0, recarga = 0, prev = 0;
  std::optional<double> direccion, alturaPicado, enfriar;
  bool operator==(const HeroeCnosos&) const = default;
};

struct MinotauroCnosos {
  double x = 1.68, z = -0.39, a = -1.29, paso = 0, vel = 0;
  AccionMinotauro accion = AccionMinotauro::acecho;
  double f = 0, largo = 55, rumbo = -1, dano = 0;  // `dano` is the record's "daño"
  std::optional<bool> golpe;
  std::optional<AccionMinotauro> ultima;
  std::optional<double> inicio, activo, tx, tz, ox, oz;
  bool operator==(const MinotauroCnosos&) const = default;
};

struct DueloCnosos {
  ModoDuelo modo = ModoDuelo::listo;
  double t = 0;
  double semilla = 1;  // always an unsigned 32-bit value
  double vida = 100, vigor = 500, energia = 100, furia = 0, combo = 0, racha = 0, mejor = 0, romper = 0;
  bool furioso = false;
  double orden = 0, espera = 0, parar = 0, lento = 0, fin = 0;
  HeroeCnosos h;
  MinotauroCnosos b;
  double sec = 0;
  EventosCnosos eventos;
  bool operator==(const DueloCnosos&) const = default;
};

/** A new duel waiting to start; the seed is taken as unsigned 32-bit. */
DueloCnosos nueva(double semilla = 1);

/**
 * Puts sane values back into a damaged record (a number that is not finite or
 * beyond 1e12 takes its start value, the seed becomes unsigned 32-bit, fields
 * the current actions need are supplied), so that a step never spreads NaN.
 * A sound record is left untouched.
 */
void reparar(DueloCnosos& d);

/** Advances a fighting duel by one step with the 16-bit input word; nothing unless `modo` is "lucha". */
void paso(DueloCnosos& d, std::uint32_t teclas);

}  // namespace varnoth::reglas
