// The player's stored progress, protected from the disk: before the web view
// opens its profile, the local-storage database is checked, a copy of the
// last good one is kept beside it and put back when the one found is gone,
// empty or damaged; and when the profile can't take writes (full, read-only)
// the web view is kept away from it and is handed what it held instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnoth {

using Elementos = std::vector<std::pair<std::string, std::string>>;

enum class Almacen { ausente, sano, vacio, danado };

struct LecturaAlmacen {
  Almacen estado = Almacen::ausente;
  Elementos elementos;  // when sano
};

// Reads a local-storage database (its key/value table) without changing it.
LecturaAlmacen leerAlmacen(const std::filesystem::path& base);

struct Proteccion {
  // The web view may use the profile on disk.
  bool persistente = true;
  // What it held, for a run kept off the disk (empty otherwise).
  Elementos elementos;
  // Why progress can't be kept, for the player; empty when it can.
  std::string motivo;
  // The damaged database found was set aside and the copy put back.
  bool repuesto = false;
};

// Free room below this counts as a full disk: the database and its journal
// must be able to grow while the game runs.
inline constexpr std::uintmax_t lugarMinimo = 8u * 1024 * 1024;

struct RutasPerfil {
  std::filesystem::path carpeta;  // the profile's data folder
  std::filesystem::path base;     // the web view's database for our origin
  std::filesystem::path copia;    // the last good copy
};

RutasPerfil rutasDe(const std::filesystem::path& carpeta);

// Everything above, run once at start-up. `lugarLibre` is the room
// available on the profile's file system (a parameter, so tests can fake a
// full disk); nullopt means "measure it".
Proteccion protegerPerfil(const RutasPerfil& rutas, std::optional<std::uintmax_t> lugarLibre = std::nullopt);

// At the end of a run that used the disk: the database as the run left it
// becomes the copy, when it is sound.
void resguardar(const RutasPerfil& rutas);

// A script run before the document's own that fills the page's local
// storage with these entries and tells the page why nothing will be kept.
std::string guionSinDisco(const Proteccion& proteccion);

}  // namespace varnoth
