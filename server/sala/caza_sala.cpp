/*
 * Runs one room's hunt by handing hero steps, clock ticks and duel input to caceria_, which works
 * on the shared record caza_. empezar must come first: it prepares the board, plan and record, and
 * while activa_ is false the game calls refuse with false, nullopt or an empty result. pisar,
 * reloj, lote and plazo leave the hero a minotaur met in encuentro_, where encuentro picks him up.
 * A duel waits in listo until empezarDuelo opens it; lote then replays the rival's keys, and plazo
 * settles one that nobody opens.
 */
#include "caza_sala.hpp"

#include <cmath>

namespace varnoth::sala {

using reglas::FaseCaza;

void CazaSala::empezar(const laberinto::Laberinto& lab, std::uint32_t semilla, const laberinto::Opciones& o,
                       bool conZeus) {
  activa_ = conZeus || o.minotauros > 0 || o.espadas > 0;
  // Cleared before the early return, so a new game without a hunt doesn't inherit the last one's
  // step count or encounter.
  siguientePaso_ = 0;
  encuentro_.reset();
  if (!activa_) {
    caza_ = reglas::Caza{};
    return;
  }
  // Board and plan are kept as members because moverEscudo and reloj pass them to the rules again
  // later.
  const auto& t = lab.tablero();
  tablero_ = reglas::TableroCaza{static_cast<double>(t.ancho),
                                 static_cast<double>(t.alto),
                                 static_cast<double>(t.centro),
                                 static_cast<double>(t.salida),
                                 {}};
  for (int a : t.altares) tablero_.altares.push_back(a);
  plano_ = lab.plano();
  caza_ = caceria_.crear(tablero_, plano_, semilla, reglas::OpcionesCaza{o.minotauros, o.altares, o.espadas});
  if (conZeus) caza_.reservas = nlohmann::json::array();
}

bool CazaSala::moverEscudo(int de, int a, const std::vector<double>& ocupados) {
  return activa_ && caceria_.moverEscudo(caza_, tablero_, plano_, de, a, ocupados);
}

std::optional<reglas::GolpeRayo> CazaSala::rayo(int id, int otrosVivos) {
  if (!activa_) return std::nullopt;
  return caceria_.rayo(caza_, id, otrosVivos);
}

void CazaSala::anotar(const char* clave, nlohmann::json valor) {
  if (activa_) caza_.otros[clave] = std::move(valor);
}

// Without a hunt this is JSON null, not a blank record.
nlohmann::json CazaSala::json() const { return activa_ ? reglas::escribirCaza(caza_) : nlohmann::json(); }

void CazaSala::notar(double bloqueosAntes, FaseCaza faseAntes, int id) {
  // a minotaur met him: a shield spent in the maze, or the end
  if (caza_.bloqueos != bloqueosAntes || (faseAntes == FaseCaza::laberinto && caza_.fase == FaseCaza::fin))
    encuentro_ = id;
}

bool CazaSala::pisar(int id, int pos, bool pelea, int anterior) {
  if (!activa_) return false;
  // Copied before contacto, which changes caza_ in place; notar needs the old values to tell a
  // meeting from other changes.
  const double bloqueos = caza_.bloqueos;
  const FaseCaza fase = caza_.fase;
  // A hero who hasn't moved is passed without a previous cell.
  const bool cambio =
      caceria_.contacto(caza_, reglas::HeroeCaza{static_cast<double>(id), static_cast<double>(pos), pelea},
                        anterior == pos ? std::nullopt : std::optional<double>(anterior));
  if (cambio) notar(bloqueos, fase, id);
  return cambio;
}

std::optional<std::string> CazaSala::reloj(std::int64_t dtMs, const std::vector<reglas::HeroeCaza>& activos,
                                           unsigned encendidos, bool& cambio) {
  cambio = false;
  if (!activa_ || caza_.fase != FaseCaza::laberinto || !caza_.iniciada || caza_.resta <= 0 || activos.empty() ||
      caza_.bestias.empty())
    return std::nullopt;
  // However long the tick, at most one round runs: 100 left and a tick of 250 gives −150 and a
  // single ronda. If resta stays at zero or below, the guard above keeps the clock stopped.
  caza_.resta -= static_cast<double>(dtMs);
  if (caza_.resta > 0) return std::nullopt;
  const double bloqueos = caza_.bloqueos;
  const FaseCaza fase = caza_.fase;
  const double armado = caza_.armado;
  const auto planes = caceria_.ronda(caza_, tablero_, plano_, activos, static_cast<double>(encendidos));
  if (!planes) return std::nullopt;
  cambio = caza_.fase != fase || caza_.bloqueos != bloqueos || caza_.armado != armado;
  // When several heroes stand on a minotaur's cell, the last of them in activos is the one kept in
  // encuentro_.
  if (cambio) {
    // the round ended in a contact: find the hero standing where a minotaur is
    for (const auto& h : activos)
      for (double b : caza_.bestias)
        if (b == h.pos) notar(bloqueos, fase, static_cast<int>(h.id));
  }
  // One byte for cerca, two zero bytes, then each minotaur's cell in two bytes, low byte first:
  // cell 300 is sent as 44, 1.
  std::string m;
  m.push_back(static_cast<char>(caza_.cerca ? 1 : 0));
  m.push_back(0);
  m.push_back(0);
  for (double b : caza_.bestias) {
    const int id = static_cast<int>(b);
    m.push_back(static_cast<char>(id & 255));
    m.push_back(static_cast<char>((id >> 8) & 255));
  }
  return m;
}

bool CazaSala::ganar() { return activa_ && caceria_.ganar(caza_); }

const reglas::DueloCnosos* CazaSala::duelo() const { return std::get_if<reglas::DueloCnosos>(&caza_.duelo); }

bool CazaSala::enDueloFijo() const {
  const auto* d = duelo();
  return activa_ && caza_.fase == FaseCaza::duelo && d && d->modo == reglas::ModoDuelo::lucha;
}

bool CazaSala::empezarDuelo(int id) {
  auto* d = std::get_if<reglas::DueloCnosos>(&caza_.duelo);
  if (!activa_ || caza_.fase != FaseCaza::duelo || !d || d->modo != reglas::ModoDuelo::listo || !esRival(id))
    return false;
  d->modo = reglas::ModoDuelo::lucha;
  // The first batch of the fight must therefore carry primerPaso 0.
  siguientePaso_ = 0;
  return true;
}

bool CazaSala::continuar(int id) {
  if (!activa_ || !esRival(id)) return false;
  return caceria_.continuar(caza_);
}

// datos must hold 8 + 2 × cabecera.pasos bytes, as leerLote ensures when the header was read from
// the same bytes; the length isn't tested again here.
CazaSala::Lote CazaSala::lote(int id, const LoteDuelo& cabecera, std::span<const std::uint8_t> datos) {
  Lote r;
  auto* d = std::get_if<reglas::DueloCnosos>(&caza_.duelo);
  if (!enDueloFijo() || !esRival(id) || !d) return r;
  // batches of another duel, or out of sequence, are dropped
  const double numero = caza_.numero.value_or(0);
  // The batch carries the duel's number in 16 bits, so the record's is reduced to match: duel
  // 65537 is compared as 1. A repeated batch fails on primerPaso, since siguientePaso_ has already
  // moved past it.
  if (static_cast<double>(cabecera.duelo) != std::fmod(numero, 65536.0) || cabecera.primerPaso != siguientePaso_)
    return r;
  r.relevar = true;
  for (std::size_t k = 0; k < cabecera.pasos; ++k) {
    const std::uint32_t teclas = datos[8 + 2 * k] | (datos[9 + 2 * k] << 8);
    reglas::paso(*d, teclas);
    ++siguientePaso_;
    // Keys after the deciding step are ignored, though the whole batch is still marked for relay.
    if (d->modo != reglas::ModoDuelo::lucha) break;
  }
  if (d->modo == reglas::ModoDuelo::victoria || d->modo == reglas::ModoDuelo::derrota) {
    // Saved before resolverDuelo so that a spent shield shows as a difference. A duel that neither
    // changes bloqueos nor ends the hunt records no encounter.
    const double bloqueos = caza_.bloqueos;
    r.termino = caceria_.resolverDuelo(caza_);
    if (caza_.bloqueos != bloqueos || caza_.fase == FaseCaza::fin) encuentro_ = id;
  }
  return r;
}

bool CazaSala::plazo(std::int64_t ahoraMs) {
  auto* d = std::get_if<reglas::DueloCnosos>(&caza_.duelo);
  if (!activa_ || caza_.fase != FaseCaza::duelo || !d || d->modo != reglas::ModoDuelo::listo) {
    // Forgetting the start here gives the next waiting duel its full time.
    listoDesde_ = -1;
    return false;
  }
  // The wait counts from the first call that sees listo: first seen at 10,000, the duel is lost at
  // the first call from 70,000 on.
  if (listoDesde_ < 0) listoDesde_ = ahoraMs;
  if (ahoraMs - listoDesde_ < kPlazoDueloMs) return false;
  listoDesde_ = -1;
  // Set before resolverDuelo, which lote too calls only once the mode is victoria or derrota.
  d->modo = reglas::ModoDuelo::derrota;
  const bool resuelto = caceria_.resolverDuelo(caza_);
  if (resuelto && caza_.rival) encuentro_ = static_cast<int>(*caza_.rival);
  return resuelto;
}

// Reading empties it, so a meeting is reported once; one that comes before the last was read
// replaces it.
std::optional<int> CazaSala::encuentro() {
  auto r = encuentro_;
  encuentro_.reset();
  return r;
}

}  // namespace varnoth::sala
