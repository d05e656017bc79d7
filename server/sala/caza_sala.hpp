// The room's hunt: the rules library's hunt record, driven by the room. The
// room decides every minotaur move, shield, capture and duel result; clients
// only draw what it sends.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <varnoth/reglas.hpp>

#include "../laberinto/tablero.hpp"
#include "pedidos.hpp"

namespace varnoth::sala {

class CazaSala {
 public:
  // No hunt at all when the maze has neither minotaurs nor shields, unless a
  // Zeus plays: then there is always one, and every hero keeps his own shields.
  void empezar(const laberinto::Laberinto& lab, std::uint32_t semilla, const laberinto::Opciones& o,
               bool conZeus = false);
  bool activa() const { return activa_; }
  const reglas::Caza& registro() const { return caza_; }
  nlohmann::json json() const;

  // After a hero's accepted step; true when the record changed.
  bool pisar(int id, int pos, bool pelea, int anterior);
  // Counts the hunt clock down; when a round runs, the position message's
  // tail (byte 1 onward) is returned and `cambio` tells whether the record
  // changed beyond the minotaurs' points (a capture).
  std::optional<std::string> reloj(std::int64_t dtMs, const std::vector<reglas::HeroeCaza>& activos,
                                   unsigned encendidos, bool& cambio);
  bool ganar();
  // The fighter's orders. True when the record changed.
  bool empezarDuelo(int id);
  bool continuar(int id);
  // A fighter's input batch: replayed through the duel in order. The result
  // says whether to relay it and whether the duel ended with it.
  struct Lote {
    bool relevar = false;
    bool termino = false;
  };
  Lote lote(int id, const LoteDuelo& cabecera, std::span<const std::uint8_t> datos);
  bool enDueloFijo() const;
  // A duel left waiting in "listo" for a minute is lost, as the fighter was
  // told; true when that settled it.
  bool plazo(std::int64_t ahoraMs);
  // The hero a minotaur met (capture or spent shield) since the last call, if any.
  std::optional<int> encuentro();

  // Zeus's powers, through the rules. Both apply only in the maze phase.
  bool enLaberinto() const { return activa_ && caza_.fase == reglas::FaseCaza::laberinto && !caza_.ganada; }
  int escudos(int id) const { return activa_ ? static_cast<int>(caceria_.escudos(caza_, id)) : 0; }
  // `ocupados`: where living heroes stand.
  bool moverEscudo(int de, int a, const std::vector<double>& ocupados);
  std::optional<reglas::GolpeRayo> rayo(int id, int otrosVivos);
  // Room-set fields of the record: who fell last, whether the roles are fixed.
  void anotar(const char* clave, nlohmann::json valor);

 private:
  const reglas::DueloCnosos* duelo() const;
  bool esRival(int id) const { return caza_.rival && static_cast<int>(*caza_.rival) == id; }
  void notar(double bloqueosAntes, reglas::FaseCaza faseAntes, int id);

  reglas::Caceria caceria_;
  reglas::Caza caza_;
  reglas::TableroCaza tablero_;
  reglas::PlanoCaza plano_;
  bool activa_ = false;
  std::uint32_t siguientePaso_ = 0;
  std::optional<int> encuentro_;
  std::int64_t listoDesde_ = -1;
};

inline constexpr std::int64_t kPlazoDueloMs = 60'000;

}  // namespace varnoth::sala
