/*
 * Runs one maze room of up to four seats, from joining to closing. Joins fill a seat and give it a
 * secret token; later messages are matched to that seat by their connection, checked against the
 * round and the hunt, and applied to the shared maze state. Changes then go out through the
 * mailbox: steps and duel batches as small binary relays, the rest as JSON. latido supplies the
 * passing of time: it walks the bots, frees abandoned seats, advances the hunt and closes an idle
 * room. turno_ ties messages to one round, and once cerrada_ is set the room stops acting on
 * requests.
 */
#include "sala.hpp"

#include <openssl/crypto.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace varnoth::sala {

using nlohmann::json;

namespace {
// Added to the clock when a player reports ready. Until it runs out, a new round and Zeus's powers
// on that hero are refused.
constexpr Instante kCuentaMs = 4000;
// A minimum gap, checked on the room's beats: with beats 100 ms apart the bots step every 500 ms,
// not 450.
constexpr Instante kPasoBotMs = 450;

}  // namespace

std::string textoError(std::string_view motivo) { return json{{"tipo", "error"}, {"motivo", motivo}}.dump(); }

std::string tokenEnTexto(const Token& t) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  for (std::uint8_t b : t) {
    s.push_back(kHex[b >> 4]);
    s.push_back(kHex[b & 15]);
  }
  return s;
}

// Accepts just what tokenEnTexto writes: 32 lower-case hex digits. Upper case or another length
// gives no token.
std::optional<Token> tokenDeTexto(std::string_view texto) {
  if (texto.size() != 32) return std::nullopt;
  Token t{};
  for (std::size_t k = 0; k < 32; ++k) {
    const char c = texto[k];
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else return std::nullopt;
    // Even positions fill the high half of a byte and odd ones the low half, which works because t
    // starts zeroed: "3f" gives 3 << 4 = 48, then 48 | 15 = 63.
    t[k / 2] = static_cast<std::uint8_t>(t[k / 2] | (k % 2 ? v : v << 4));
  }
  return t;
}

// CRYPTO_memcmp takes the same time wherever the first difference lies, which == does not promise.
bool mismoToken(const Token& a, const Token& b) { return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0; }

Sala::Sala(std::string codigo, const Forma& forma, Limites limites, Fuente fuente, Buzon& buzon)
    : codigo_(std::move(codigo)), limites_(limites), fuente_(std::move(fuente)), buzon_(buzon) {
  std::uint8_t b[2];
  fuente_(b);
  turno_ = b[0];
  // The maze must exist before anyone sits down, since nuevoJugador reads its start cell. This
  // call also adds one to the number: a drawn 200 becomes 201 and is then put back.
  empezarRonda(forma);
  turno_ = b[0];  // the first round keeps its drawn number
}

// Resets what belongs to a round but keeps seats, tokens, organiser and Zeus. It sends nothing, so
// callers must follow it with enviarInicio for those connected. rol passes forma_ itself, so
// `forma` may be the member being assigned.
void Sala::empezarRonda(const Forma& forma) {
  forma_ = forma;
  laberinto_ =
      std::make_shared<const laberinto::Laberinto>(forma.filas, forma.columnas, forma.semilla, forma.opciones.altares);
  // Wraps from 255 to 0, because the number travels as the single first byte of binary messages.
  turno_ = (turno_ + 1) & 255;
  encendidos_.clear();
  potente_ = false;
  huellas_.clear();
  indiceHuellas_.clear();
  const auto& t = laberinto_->tablero();
  // Must come after forma_ and laberinto_ are set, since the hunt is built from both.
  empezarCaza();
  // Nobody steps onto the start cell when a round opens, so an altar there has to be lit here.
  if (laberinto_->altar(t.salida) >= 0) encendidos_.push_back(t.salida);
  alumbrar(t.salida);
  for (auto& j : jugadores_) {
    if (!j) continue;
    j->pos = t.salida;
    j->luz = true;
    j->flashes = 3;
    j->cuentaHasta = -1;
    j->llego = false;
    j->puedeEscribir = false;
    j->muerto = false;
    j->hieloHasta = 0;
    j->otroHieloHasta = 0;
  }
  rayoHasta_ = 0;
  rolesFijos_ = false;
}

// Joins four random bytes into a seed, lowest first: 1, 2, 3, 4 give 0x04030201. The last byte is
// widened before its shift because 128 or more would overflow a signed int. Whoever changes zeus_
// must do so before this call.
void Sala::empezarCaza() {
  std::uint8_t s[4];
  fuente_(s);
  caza_.empezar(
      *laberinto_,
      static_cast<std::uint32_t>(s[0] | (s[1] << 8) | (s[2] << 16)) | (static_cast<std::uint32_t>(s[3]) << 24),
      forma_.opciones, zeus_.has_value());
  // Makes the next beat count zero elapsed time, so a new hunt is not charged for time before it
  // began.
  relojCaza_ = -1;
}

// The type check keeps a null record null; indexing it by key would turn it into an object.
json Sala::registroCaza() const {
  json c = caza_.json();
  if (c.is_object() && rolesFijos_) c["rolesFijos"] = true;
  return c;
}

// Counts taken seats, including bots and players who are away, against the smaller of four and the
// configured limit.
bool Sala::llena() const {
  int n = 0;
  for (const auto& j : jugadores_) n += j.has_value();
  return n >= std::min(4, limites_.jugadoresPorSala);
}

int Sala::conectados() const {
  int n = 0;
  for (const auto& j : jugadores_) n += j && (j->conexion != 0 || j->bot);
  return n;
}

int Sala::asiento(Conexion c) const {
  // Bots and absent players all hold connection 0, so without this check 0 would match one of
  // their seats.
  if (c == 0) return -1;
  for (int k = 0; k < 4; ++k)
    if (jugadores_[k] && jugadores_[k]->conexion == c) return k;
  return -1;
}

int Sala::libre() const {
  // An empty slot is not enough: with a limit of 2, slots 2 and 3 stay empty in a full room.
  if (llena()) return -1;
  for (int k = 0; k < 4; ++k)
    if (!jugadores_[k]) return k;
  return -1;
}

Jugador Sala::nuevoJugador(int slot, std::string nombre, std::string heroe, const Capacidades& cap, Instante ahora) {
  Jugador j;
  j.id = slot;
  std::uint8_t m[4];
  // The top bit is masked off, so the mark also fits a positive signed 32-bit number. Zero is
  // drawn again because it stands for a missing mark in requests.
  do {
    fuente_(m);
    j.marca = (static_cast<std::uint32_t>(m[0]) | (m[1] << 8) | (m[2] << 16) | ((m[3] & 0x7f) << 24));
  } while (j.marca == 0);
  j.nombre = nombre.empty() ? "Héroe " + std::to_string(slot + 1) : std::move(nombre);
  j.heroe = std::move(heroe);
  j.capacidades = cap;
  j.pos = laberinto_->tablero().salida;
  fuente_(j.token);
  j.desconectadoDesde = ahora;
  return j;
}

// Has to be the room's first join: it takes seat 0 without asking libre and would overwrite anyone
// there.
void Sala::crear(Conexion c, const PedidoCrear& p, Instante ahora) {
  actividad_ = ahora;
  dueno_ = 0;
  if (p.zeus) {
    // the creator plays Zeus: the first round's hunt is made again with per-hero shields
    zeus_ = 0;
    empezarCaza();
  }
  sentar(c, nuevoJugador(0, p.nombre, p.heroe, p.capacidades, ahora), "crear", ahora);
}

void Sala::entrar(Conexion c, const PedidoEntrar& p, Instante ahora) {
  if (cerrada_) return enviarError(c, "inexistente");
  const int slot = libre();
  if (slot < 0) return enviarError(c, "llena");
  actividad_ = ahora;
  sentar(c, nuevoJugador(slot, p.nombre, p.heroe, p.capacidades, ahora), "entrar", ahora);
}

void Sala::volver(Conexion c, const PedidoVolver& p, Instante ahora) {
  if (cerrada_) return enviarError(c, "inexistente");
  const auto token = tokenDeTexto(p.token);
  int hallado = -1;
  if (token) {
    // every seat is compared, so the time taken says nothing about which matched
    for (int k = 0; k < 4; ++k)
      if (jugadores_[k] && !jugadores_[k]->bot && mismoToken(jugadores_[k]->token, *token)) hallado = k;
  }
  if (hallado < 0) return enviarError(c, "caducada");
  Jugador& j = *jugadores_[hallado];
  // The older connection is told before its number is replaced. Afterwards asiento no longer finds
  // it, so its late disconnect cannot mark the returned player as absent.
  if (j.conexion != 0 && j.conexion != c) enviarError(j.conexion, "otra");
  const bool estaba = j.conexion != 0;
  j.conexion = c;
  j.capacidades = p.capacidades;
  actividad_ = ahora;
  enviarInicio(j, "volver", ahora);
  // The others already saw this player as connected if only the connection was swapped, so they
  // hear nothing.
  if (!estaba) enviarEquipo(ahora);
}

void Sala::sentar(Conexion c, Jugador j, const char* motivo, Instante ahora) {
  j.conexion = c;
  // Read before the move below, which hands the player's contents to the seat.
  const int slot = j.id;
  jugadores_[slot] = std::move(j);
  // A newcomer becomes organiser when that seat is empty or held by a bot, as after the last human
  // left a permanent room.
  if (!jugadores_[dueno_] || jugadores_[dueno_]->bot) dueno_ = slot;
  enviarInicio(*jugadores_[slot], motivo, ahora);
  enviarEquipo(ahora);
}

void Sala::agregarBot(std::string nombre, std::string heroe, Instante ahora) {
  const int slot = libre();
  if (slot < 0) return;
  Jugador j = nuevoJugador(slot, std::move(nombre), std::move(heroe), Capacidades{true, true, true, false}, ahora);
  j.bot = true;
  bots_ = true;
  // A bot cannot report ready, so its countdown counts as already finished; with -1 Zeus could not
  // aim at it.
  j.cuentaHasta = 0;
  jugadores_[slot] = std::move(j);
  enviarEquipo(ahora);
}

// Keeps each uncovered cell once, in order of discovery, with the map giving its place in the
// list. A weak mark turns strong when crossed again after potente_ is set, and a strong one never
// weakens.
void Sala::alumbrar(int id) {
  const auto it = indiceHuellas_.find(id);
  if (it == indiceHuellas_.end()) {
    indiceHuellas_.emplace(id, huellas_.size());
    huellas_.emplace_back(id, potente_);
  } else if (potente_) {
    huellas_[it->second].second = true;
  }
}

void Sala::pisar(Jugador& j, int pos) {
  j.pos = pos;
  // With the lantern off the hero still moves, but lights no altar and leaves no trail.
  if (!j.luz) return;
  const auto& t = laberinto_->tablero();
  // Set before alumbrar runs, so the centre cell itself is recorded as strong.
  if (pos == t.centro) potente_ = true;
  // Each altar enters the list once, because binario compares the list's size with the number of
  // altars.
  if (laberinto_->altar(pos) >= 0 && std::find(encendidos_.begin(), encendidos_.end(), pos) == encendidos_.end())
    encendidos_.push_back(pos);
  alumbrar(pos);
}

// Packs a step into five bytes: round, low flags, position low, position high, high flags. Flag
// bits 0-1 are the seat, 2 the lantern, 3 the strong light, 4-13 the altars and 14 a fast step. In
// round 7, seat 2 with lantern on, altars 0 and 1 lit and position 300 gives 7, 54, 44, 1, 0.
void Sala::relevar(const Jugador& j, bool rapido) {
  const unsigned banderas = static_cast<unsigned>(j.id) | (j.luz ? 4u : 0u) | (potente_ ? 8u : 0u) |
                            (rapido ? 1u << 14 : 0u) | ((mascaraAltares() & 0x3ff) << 4);
  // on the stack: the relay of a step allocates nothing
  const char m[5] = {static_cast<char>(turno_), static_cast<char>(banderas & 0xff), static_cast<char>(j.pos & 0xff),
                     static_cast<char>((j.pos >> 8) & 0xff), static_cast<char>((banderas >> 8) & 0xff)};
  aTodos(Envio{true, std::string_view(m, sizeof m)}, j.id);
}

void Sala::binario(Conexion c, std::span<const std::uint8_t> datos, Instante ahora) {
  const int slot = asiento(c);
  if (slot < 0 || cerrada_) return;
  // Drops actions sent before a new round reached the client; their cells belong to the previous
  // round.
  if (datos.empty() || datos[0] != turno_) return;
  Jugador& j = *jugadores_[slot];
  // Zeus has no figure, and a fallen hero only watches
  if (slot == zeus_ || j.muerto) return;
  if (const auto lote = leerLote(datos)) {
    // only the fighter's batches, in order, while the duel runs; the room replays them too
    const auto r = caza_.lote(slot, *lote, datos);
    if (r.relevar) {
      actividad_ = ahora;
      aTodos(Envio{true, std::string_view(reinterpret_cast<const char*>(datos.data()), datos.size())}, slot);
    }
    if (r.termino) enviarCaza();
    return;
  }
  const auto accion = leerAccion(datos);
  if (!accion) return;
  actividad_ = ahora;
  const auto& lab = *laberinto_;
  // Kept because pisar overwrites the position, and the hunt needs the cell the hero came from.
  const int anterior = j.pos;
  switch (accion->operacion) {
    case 0:
    case 4:
      // A step may stay in place or go to a cell the maze joins to this one; others are dropped
      // without reply.
      if (accion->pos != j.pos && !lab.vecinos(j.pos, accion->pos)) return;
      // Ice stops steps only: lantern and flash still work.
      if (j.hieloHasta > ahora) return;
      pisar(j, accion->pos);
      rolesFijos_ = true;
      break;
    case 1:
    case 2:
    case 3:
      if (accion->pos != j.pos) return;
      if (accion->operacion == 3) j.flashes = std::max(0, j.flashes - 1);
      else {
        j.luz = accion->operacion == 2;
        // Applies the current cell again, so an altar or the centre reached in the dark counts
        // once the lantern is on.
        if (j.luz) pisar(j, j.pos);
      }
      break;
  }
  // Relayed after the state has changed, so the flags already include an altar lit by this very
  // step.
  relevar(j, accion->operacion == 4);
  const bool paso = accion->operacion == 0 || accion->operacion == 4;
  if (paso && caza_.pisar(slot, j.pos, j.capacidades.cn && j.capacidades.pelea, anterior)) enviarCaza();
  const bool completa = encendidos_.size() == lab.tablero().altares.size();
  // Tested after each accepted action, not just steps. A hero already waiting at the centre when a
  // teammate lights the last altar arrives with his own next action. llego limits this to once a
  // round.
  if (completa && j.pos == lab.tablero().centro && !j.llego) {
    j.llego = true;
    j.puedeEscribir = true;
    if (caza_.ganar()) enviarCaza();
    enviar(c, json{{"tipo", "olimpo"}, {"turno", turno_}}.dump());
  }
}

void Sala::recibir(Conexion c, const PedidoSala& p, Instante ahora) {
  const int slot = asiento(c);
  if (slot < 0 || cerrada_) return;
  Jugador& j = *jugadores_[slot];
  actividad_ = ahora;
  if (std::holds_alternative<PedidoSalir>(p)) {
    // Emptying the seat first means the later disconnect finds no seat and announces nothing.
    quitar(slot, ahora);
    buzon_.cerrar(c);
  } else if (const auto* q = std::get_if<PedidoPreparado>(&p)) {
    // The countdown starts once per round; a repeated request cannot extend it.
    if (q->turno != turno_ || j.cuentaHasta != -1) return;
    j.cuentaHasta = ahora + kCuentaMs;
    enviarEquipo(ahora);
  } else if (const auto* q = std::get_if<PedidoPreferencia>(&p)) {
    // Not broadcast, since the team list does not carry it; the hunt reads it on the next step or
    // beat.
    j.capacidades.pelea = q->pelea;
  } else if (const auto* q = std::get_if<PedidoHeroe>(&p)) {
    if (j.heroe == q->heroe) return;
    j.heroe = q->heroe;
    enviarEquipo(ahora);
  } else if (const auto* q = std::get_if<PedidoNuevo>(&p)) {
    if (slot != dueno_) return aviso(c, "permiso");
    for (const auto& o : jugadores_)
      if (o && !o->bot && o->conexion != 0 && o->cuentaHasta > ahora) return aviso(c, "preparando");
    while (!reinicios_.empty() && ahora - reinicios_.front() >= 60'000) reinicios_.pop_front();
    // A sliding minute: with a limit of 2, restarts at 0 s and 10 s block a third until 60 s.
    // Refused requests are not recorded and so do not lengthen the wait.
    if (static_cast<int>(reinicios_.size()) >= limites_.reiniciosPorMinuto) return aviso(c, "espera");
    reinicios_.push_back(ahora);
    empezarRonda(q->forma);
    // empezarRonda set every countdown to -1, so bots are made ready again before the loop below
    // describes them to the players.
    for (auto& o : jugadores_)
      if (o && o->bot) o->cuentaHasta = 0;
    for (const auto& o : jugadores_)
      if (o && o->conexion != 0) enviarInicio(*o, "nuevo", ahora);
  } else if (const auto* q = std::get_if<PedidoMensaje>(&p)) {
    if (q->turno != turno_) return;
    // Each arrival at the centre earns one message. The time of the last one survives a new round,
    // so quick rounds do not get past the wait.
    if (!j.puedeEscribir || ahora - j.ultimoMensaje < limites_.esperaMensajeMs) return aviso(c, "esperaMensaje");
    j.puedeEscribir = false;
    j.ultimoMensaje = ahora;
    aTodos(Envio{false, json{{"tipo", "mensaje"}, {"nombre", j.nombre}, {"texto", q->texto}}.dump()}, slot);
    enviar(c, R"({"tipo":"entregado"})");
  } else if (const auto* q = std::get_if<PedidoPoder>(&p)) {
    poder(slot, *q, ahora);
  } else if (const auto* q = std::get_if<PedidoRol>(&p)) {
    rol(slot, *q, ahora);
  } else if (const auto* q = std::get_if<PedidoDuelo>(&p)) {
    if (q->turno != turno_) return;
    if (q->empezar ? caza_.empezarDuelo(slot) : caza_.continuar(slot)) enviarCaza();
  }
}

// The seat and its token stay, so volver can reclaim them until latido removes the player after
// lugarMs.
void Sala::desconectar(Conexion c, Instante ahora) {
  const int slot = asiento(c);
  if (slot < 0) return;
  jugadores_[slot]->conexion = 0;
  jugadores_[slot]->desconectadoDesde = ahora;
  if (!cerrada_) enviarEquipo(ahora);
}

void Sala::quitar(int slot, Instante ahora) {
  jugadores_[slot].reset();
  // Otherwise the next player given this seat would become Zeus.
  if (slot == zeus_) zeus_.reset();
  if (slot == dueno_) {
    // The role goes to the lowest human seat, even one whose player is away. If none is left,
    // sentar hands it to the next to join.
    for (int k = 0; k < 4; ++k)
      if (jugadores_[k] && !jugadores_[k]->bot) {
        dueno_ = k;
        break;
      }
  }
  bool quedan = false;
  for (const auto& j : jugadores_) quedan |= j && !j->bot;
  // An absent human still holds the room open until the seat expires; bots alone do not.
  if (!quedan && !permanente_) {
    cerrada_ = true;
    return;
  }
  enviarEquipo(ahora);
}

void Sala::latido(Instante ahora) {
  if (cerrada_) return;
  bool humanos = false;
  for (const auto& j : jugadores_) humanos |= j && !j->bot && j->conexion != 0;
  if (!permanente_ && ahora - actividad_ >= limites_.inactividadMs) {
    for (const auto& j : jugadores_)
      if (j && j->conexion != 0) enviarError(j->conexion, "inactiva");
    cerrada_ = true;
    inactiva_ = true;
    return;
  }
  for (int k = 0; k < 4 && !cerrada_; ++k) {
    const auto& j = jugadores_[k];
    if (j && !j->bot && j->conexion == 0 && ahora - j->desconectadoDesde >= limites_.lugarMs) quitar(k, ahora);
  }
  if (!cerrada_ && humanos) pasearBots(ahora);
  // the hunt clock runs on the room's own time, while someone is there to be hunted
  const Instante dt = relojCaza_ < 0 ? 0 : ahora - relojCaza_;
  // Updated before the return below, so time without connected humans is never charged to the
  // hunt. After a long pause the first active beat counts only the time since the previous beat.
  relojCaza_ = ahora;
  if (cerrada_ || !humanos || !caza_.activa()) return;
  if (caza_.plazo(ahora)) enviarCaza();
  std::vector<reglas::HeroeCaza> activos;
  for (const auto& j : jugadores_)
    if (j && (j->bot || j->conexion != 0) && esHeroeVivo(*j))
      activos.push_back(
          {static_cast<double>(j->id), static_cast<double>(j->pos), j->capacidades.cn && j->capacidades.pelea});
  bool cambio = false;
  if (auto m = caza_.reloj(dt, activos, mascaraAltares(), cambio)) {
    // The hunt's bytes come without the round number, which goes in front as in the other binary
    // messages.
    m->insert(m->begin(), static_cast<char>(turno_));
    aTodos(Envio{true, *m}, -1);
    if (cambio) enviarCaza();
  }
}

// Bit k stands for the altar with index k: altars 0 and 2 lit give 1 + 4 = 5.
unsigned Sala::mascaraAltares() const {
  unsigned m = 0;
  for (int id : encendidos_) {
    const int k = laberinto_->altar(id);
    if (k >= 0) m |= 1u << k;
  }
  return m;
}

void Sala::enviarCaza(json efecto) {
  json m = {{"tipo", "caza"}, {"turno", turno_}, {"caza", registroCaza()}};
  // Without an effect from the caller, a current encounter supplies one. The seat is checked
  // because that hero may have left.
  if (!efecto.is_null()) {
    m["efecto"] = std::move(efecto);
  } else if (auto quien = caza_.encuentro(); quien && jugadores_[*quien]) {
    m["efecto"] = {
        {"tipo", "minotauro"}, {"id", *quien}, {"pos", jugadores_[*quien]->pos}, {"hielo", 0}, {"muerte", false}};
  }
  aTodos(Envio{false, m.dump()}, -1);
}

bool Sala::esHeroeVivo(const Jugador& j) const { return j.id != zeus_ && !j.muerto; }

Jugador* Sala::objetivo(int id, std::uint32_t marca) {
  if (id < 0 || id > 3 || !jugadores_[id]) return nullptr;
  Jugador& j = *jugadores_[id];
  // The mark ties the request to a person, not a seat: someone who sat down there after Zeus aimed
  // has another mark and is not hit.
  if (j.marca != marca || !(j.bot || j.conexion != 0) || !esHeroeVivo(j)) return nullptr;
  return &j;
}

void Sala::poder(int slot, const PedidoPoder& q, Instante ahora) {
  const Conexion c = jugadores_[slot]->conexion;
  if (slot != zeus_) return aviso(c, "soloZeus");
  if (q.turno != turno_) return;
  // Handled first because it names two cells and no hero, so the target checks below do not apply.
  if (q.accion == Poder::mover) {
    std::vector<double> ocupados;
    for (const auto& o : jugadores_)
      if (o && esHeroeVivo(*o)) ocupados.push_back(o->pos);
    if (!caza_.moverEscudo(q.de, q.a, ocupados)) return aviso(c, "casilla");
    rolesFijos_ = true;
    return enviarCaza({{"tipo", "mover"}, {"id", slot}, {"pos", q.a}, {"hielo", 0}, {"muerte", false}});
  }
  Jugador* p = objetivo(q.id, q.marca);
  if (!p || !caza_.enLaberinto()) return aviso(c, "ausente");
  // Refuses heroes who have not reported ready (-1) or are still counting down; a bot's 0 passes.
  if (p->cuentaHasta < 0 || p->cuentaHasta > ahora) return aviso(c, "preparando");
  json efecto = {{"id", p->id}, {"pos", p->pos}, {"hielo", 0}, {"muerte", false}};
  if (q.accion == Poder::congelar) {
    if (p->hieloHasta > ahora || p->otroHieloHasta > ahora) return aviso(c, "recarga");
    // Both times run from now, so the wait before the next freeze includes the time spent frozen.
    p->hieloHasta = ahora + static_cast<Instante>(reglas::TiemposZeus::hielo);
    p->otroHieloHasta = ahora + static_cast<Instante>(reglas::TiemposZeus::recargaHielo);
    efecto["tipo"] = "congelar";
    efecto["hielo"] = static_cast<Instante>(reglas::TiemposZeus::hielo);
  } else if (q.accion == Poder::liberar) {
    if (p->hieloHasta <= ahora) return aviso(c, "ausente");
    // otroHieloHasta is left alone, so freeing a hero early does not let Zeus freeze him again
    // sooner.
    p->hieloHasta = 0;
    efecto["tipo"] = "liberar";
  } else {
    // One recharge for the whole room, unlike the freeze, which is timed per hero.
    if (rayoHasta_ > ahora) return aviso(c, "recarga");
    // Zeus aims with the count he saw: a bolt he meant to spend a shield never kills
    if (q.escudos != caza_.escudos(p->id)) return aviso(c, "cambioEscudo");
    int otros = 0;
    // Living heroes besides the target, absent ones included, so the hunt can tell whether this
    // bolt ends it.
    for (const auto& o : jugadores_) otros += o && o->id != p->id && esHeroeVivo(*o);
    const auto golpe = caza_.rayo(p->id, otros);
    if (!golpe) return aviso(c, "ausente");
    rayoHasta_ = ahora + static_cast<Instante>(reglas::TiemposZeus::recargaRayo);
    efecto["tipo"] = "rayo";
    // A shield absorbs the bolt; other outcomes kill. The ice is cleared too, so the team list
    // does not show a fallen hero as frozen.
    if (*golpe != reglas::GolpeRayo::escudo) {
      p->muerto = true;
      p->hieloHasta = 0;
      efecto["muerte"] = true;
      if (*golpe == reglas::GolpeRayo::fin) caza_.anotar("caido", p->nombre);
    }
  }
  rolesFijos_ = true;
  enviarCaza(std::move(efecto));
  enviarEquipo(ahora);
}

void Sala::rol(int slot, const PedidoRol& q, Instante ahora) {
  const Conexion c = jugadores_[slot]->conexion;
  if (slot != dueno_) return aviso(c, "permiso");
  if (q.turno != turno_) return;
  // Zeus can be changed only before the first player step or power, in an unwon hunt still in its
  // maze phase.
  if (rolesFijos_ || caza_.registro().ganada || caza_.registro().fase != reglas::FaseCaza::laberinto)
    return aviso(c, "enCurso");
  std::optional<int> nuevo;
  if (q.id) {
    const auto& j = jugadores_[*q.id];
    if (!j || j->bot || j->conexion == 0 || j->marca != q.marca) return aviso(c, "ausente");
    nuevo = *q.id;
  }
  // Set before empezarRonda, which tells the new hunt whether there is a Zeus. A request without
  // an id leaves the role empty.
  zeus_ = nuevo;
  // the same maze, a fresh round: new hunt, everyone back at the start
  empezarRonda(forma_);
  for (auto& o : jugadores_)
    if (o && o->bot) o->cuentaHasta = 0;
  for (const auto& o : jugadores_)
    if (o && o->conexion != 0) enviarInicio(*o, "rol", ahora);
}

// Computer-driven heroes wander: never straight back unless cornered.
void Sala::pasearBots(Instante ahora) {
  if (ahora - pasoBots_ < kPasoBotMs) return;
  pasoBots_ = ahora;
  for (auto& j : jugadores_) {
    if (!j || !j->bot) continue;
    const auto& vecinos = laberinto_->vecinosDe(j->pos);
    if (vecinos.empty()) continue;
    std::vector<int> opciones;
    for (int v : vecinos)
      if (v != j->rumbo || vecinos.size() == 1) opciones.push_back(v);
    // Needs a draw from 0 up to but not including 1: with 3 choices, 0.7 gives 2.1 and picks index
    // 2.
    const int destino = opciones[static_cast<std::size_t>(azarBots_() * static_cast<double>(opciones.size()))];
    // Stores the cell being left, which the next turn avoids: in a corridor 4-5-6, a bot that came
    // from 4 to 5 can only go to 6. A dead end's single neighbour is allowed.
    j->rumbo = j->pos;
    pisar(*j, destino);
    relevar(*j, false);
  }
}

void Sala::clausurar() {
  for (const auto& j : jugadores_)
    if (j && j->conexion != 0) buzon_.cerrar(j->conexion);
  cerrada_ = true;
}

nlohmann::json Sala::equipoJson(Instante ahora) const {
  json lista = json::array();
  for (const auto& j : jugadores_) {
    if (!j) continue;
    // Times are sent as what remains, since clients do not share the room's clock. -1 means not
    // started and 0 finished: an end at 14000 reads 1500 at 12500 and 0 at 15000.
    const Instante cuenta = j->cuentaHasta < 0 ? -1 : std::max<Instante>(0, j->cuentaHasta - ahora);
    lista.push_back({{"id", j->id},
                     {"marca", j->marca},
                     {"nombre", j->nombre},
                     {"heroe", j->heroe},
                     {"pos", j->pos},
                     {"conectado", j->bot || j->conexion != 0},
                     {"muerto", j->muerto},
                     {"cn", j->capacidades.cn},
                     {"cuenta", cuenta},
                     {"hielo", std::max<Instante>(0, j->hieloHasta - ahora)},
                     {"otroHielo", std::max<Instante>(0, j->otroHieloHasta - ahora)}});
  }
  return lista;
}

void Sala::enviarEquipo(Instante ahora) {
  json m = {{"tipo", "equipo"},
            {"jugadores", equipoJson(ahora)},
            {"dueno", dueno_},
            {"zeus", zeusJson()},
            {"recarga", std::max<Instante>(0, rayoHasta_ - ahora)}};
  aTodos(Envio{false, m.dump()}, -1);
}

// A complete snapshot, enough for a client to join or rejoin mid-round. The token goes only to its
// owner; equipoJson leaves it out.
void Sala::enviarInicio(const Jugador& j, const char* motivo, Instante ahora) {
  const auto& t = laberinto_->tablero();
  json huellas = json::array();
  // Each cell becomes a pair such as [7,true], in order of discovery.
  for (const auto& [id, fuerte] : huellas_) huellas.push_back({id, fuerte});
  json partida = {{"version", 1},
                  {"opciones",
                   {{"minotauros", forma_.opciones.minotauros},
                    {"altares", forma_.opciones.altares},
                    {"espadas", forma_.opciones.espadas}}},
                  {"caza", registroCaza()},
                  {"pos", j.pos},
                  {"luz", j.luz},
                  {"potente", potente_},
                  {"filas", t.filas},
                  {"columnas", t.columnas},
                  {"semilla", forma_.semilla},
                  {"tema", forma_.tema},
                  {"heroe", j.heroe},
                  {"flashes", j.flashes},
                  {"huellas", std::move(huellas)},
                  {"encendidos", encendidos_}};
  json m = {{"tipo", "inicio"},
            {"codigo", codigo_},
            {"token", tokenEnTexto(j.token)},
            {"turno", turno_},
            {"yo", j.id},
            {"dueno", dueno_},
            {"zeus", zeusJson()},
            {"recarga", std::max<Instante>(0, rayoHasta_ - ahora)},
            {"jugadores", equipoJson(ahora)},
            {"partida", std::move(partida)},
            {"motivo", motivo},
            {"puedeEscribir", j.puedeEscribir}};
  enviar(j.conexion, m.dump());
}

void Sala::enviar(Conexion c, std::string texto) {
  // The envelope only points at texto, which ends with this call, so a mailbox that queues it must
  // copy the bytes.
  if (c != 0) buzon_.enviar(c, Envio{false, texto});
}

// For refusals that end the connection, with the reason sent before the close. aviso is the milder
// form and leaves it open.
void Sala::enviarError(Conexion c, std::string_view motivo) {
  if (c == 0) return;
  enviar(c, textoError(motivo));
  buzon_.cerrar(c);
}

void Sala::aviso(Conexion c, std::string_view motivo) { enviar(c, json{{"tipo", "aviso"}, {"motivo", motivo}}.dump()); }

// Seats are numbered 0 to 3, so passing -1 leaves nobody out. Bots hold no connection and are
// skipped.
void Sala::aTodos(const Envio& e, int excepto) {
  for (const auto& j : jugadores_)
    if (j && j->id != excepto && j->conexion != 0) buzon_.enviar(j->conexion, e);
}

}  // namespace varnoth::sala
