/*
 * Classifies SQLite key/value databases as absent, sound, empty or damaged, and uses that verdict
 * to decide between copying, restoring and running without the disk. protegerPerfil drives the
 * start: it checks room and write access, reads both the live database and its copy, then calls
 * resguardar or reponer, or returns the entries that guionSinDisco turns into a script.
 * leerAlmacen is the single judge of soundness, also for a copy just written. New files are
 * completed under a temporary sibling name and renamed into place, so the final name does not hold
 * a half-written file.
 */
#include "resguardo.hpp"

#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

namespace varnoth {

namespace fs = std::filesystem;

namespace {

struct CerrarBase {
  void operator()(sqlite3* b) const { sqlite3_close_v2(b); }
};
using Base = std::unique_ptr<sqlite3, CerrarBase>;

struct TerminarSentencia {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Sentencia = std::unique_ptr<sqlite3_stmt, TerminarSentencia>;

Base abrir(const std::string& uri, int modo) {
  sqlite3* b = nullptr;
  const int r = sqlite3_open_v2(uri.c_str(), &b, modo | SQLITE_OPEN_URI, nullptr);
  // SQLite usually hands back a handle even when opening fails, so it is owned before the result
  // is checked; otherwise the early return would leak it.
  Base base(b);
  if (r != SQLITE_OK) return nullptr;
  sqlite3_busy_timeout(b, 2000);
  return base;
}

std::string texto(sqlite3_stmt* s, int columna) {
  // The web view stores values as UTF-16 blobs; keys as text.
  if (sqlite3_column_type(s, columna) == SQLITE_BLOB) {
    const auto* b = static_cast<const unsigned char*>(sqlite3_column_blob(s, columna));
    // Integer division drops an odd trailing byte, and an empty blob gives n = 0, so its pointer
    // is not read.
    const int n = sqlite3_column_bytes(s, columna) / 2;
    const auto unidad = [b](int i) { return static_cast<char32_t>(b[2 * i] | (b[2 * i + 1] << 8)); };
    std::string r;
    for (int i = 0; i < n; ++i) {
      char32_t c = unidad(i);
      // A surrogate without its partner skips this step and is encoded as three bytes, which is
      // not valid UTF-8; the replace handler in guionSinDisco keeps such a value from throwing.
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && unidad(i + 1) >= 0xDC00 && unidad(i + 1) < 0xE000) {
        // Bytes 3D D8 00 DE give the units D83D and DE00: 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600, written below as F0 9F 98 80. The ++i consumes the second unit.
        c = 0x10000 + ((c - 0xD800) << 10) + (unidad(++i) - 0xDC00);
      }
      if (c < 0x80) {
        r += static_cast<char>(c);
      } else if (c < 0x800) {
        r += static_cast<char>(0xC0 | (c >> 6));
        r += static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        r += static_cast<char>(0xE0 | (c >> 12));
        r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        r += static_cast<char>(0xF0 | (c >> 18));
        r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    return r;
  }
  const auto* t = sqlite3_column_text(s, columna);
  return t ? reinterpret_cast<const char*>(t) : "";
}

LecturaAlmacen leerAbierta(sqlite3* b) {
  // Starts as damaged, so each early return below reports damage with no entries.
  LecturaAlmacen r{Almacen::danado, {}};
  sqlite3_stmt* crudo = nullptr;
  if (sqlite3_prepare_v2(b, "PRAGMA quick_check", -1, &crudo, nullptr) != SQLITE_OK) return r;
  Sentencia chequeo(crudo);
  // Opening is lazy in SQLite, so a file that is no database at all is first noticed by this
  // check, which answers a single "ok" row when nothing is wrong.
  if (sqlite3_step(chequeo.get()) != SQLITE_ROW || texto(chequeo.get(), 0) != "ok") return r;
  if (sqlite3_prepare_v2(b, "SELECT key, value FROM ItemTable", -1, &crudo, nullptr) != SQLITE_OK) return r;
  Sentencia filas(crudo);
  int paso;
  while ((paso = sqlite3_step(filas.get())) == SQLITE_ROW) {
    r.elementos.emplace_back(texto(filas.get(), 0), texto(filas.get(), 1));
  }
  // A read that stops midway drops the rows gathered so far, so a partial list is not taken for
  // the whole progress.
  if (paso != SQLITE_DONE) return {Almacen::danado, {}};
  r.estado = r.elementos.empty() ? Almacen::vacio : Almacen::sano;
  return r;
}

// Writable when a small file can be made, written through and removed.
bool escribible(const fs::path& carpeta) {
  const fs::path prueba = carpeta / ".prueba-escritura";
  {
    std::ofstream f(prueba, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f << std::string(4096, '\0');
    // Pushes the buffered bytes out now, so that a refused write shows in the stream's state
    // instead of passing unnoticed when the stream closes.
    f.flush();
    if (!f) {
      std::error_code e;
      fs::remove(prueba, e);
      return false;
    }
  }
  std::error_code e;
  return fs::remove(prueba, e) && !e;
}

// Errors are ignored because these files are often not there.
void quitarDiario(const fs::path& base) {
  std::error_code e;
  fs::remove(fs::path(base.string() + "-wal"), e);
  fs::remove(fs::path(base.string() + "-shm"), e);
}

// A consistent copy (journal included) written aside and then renamed over
// the old copy, so that a crash or a full disk leaves the old one whole.
bool copiar(const fs::path& base, const fs::path& copia) {
  Base b = abrir("file:" + base.string(), SQLITE_OPEN_READWRITE);
  if (!b) return false;
  const fs::path temporal = copia.string() + ".nueva";
  std::error_code e;
  // VACUUM INTO refuses a target that already has content, so a leftover from an interrupted run
  // must go first.
  fs::remove(temporal, e);
  char* sql = sqlite3_mprintf("VACUUM INTO %Q", temporal.c_str());
  const bool hecho = sqlite3_exec(b.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_free(sql);
  // The new file has to pass the same reading as the live one before it may replace the previous
  // copy; an empty result is rejected too.
  if (!hecho || leerAlmacen(temporal).estado != Almacen::sano) {
    fs::remove(temporal, e);
    return false;
  }
  fs::rename(temporal, copia, e);
  return !e;
}

// Sets the damaged database (a file, a folder, whatever is there) aside
// under one name and puts the copy in its place.
bool reponer(const fs::path& base, const fs::path& copia) {
  std::error_code e;
  const fs::path apartada = base.string() + ".danada";
  fs::remove_all(apartada, e);
  // symlink_status does not follow links, so even a dangling link counts as present and is moved
  // away.
  if (fs::exists(fs::symlink_status(base, e))) {
    fs::rename(base, apartada, e);
    if (e) return false;
  }
  // Must come before the copy takes the base name: SQLite finds a journal by file name and could
  // apply the old one to the restored database.
  quitarDiario(base);
  fs::create_directories(base.parent_path(), e);
  const fs::path temporal = base.string() + ".repuesta";
  fs::copy_file(copia, temporal, fs::copy_options::overwrite_existing, e);
  if (e) return false;
  fs::rename(temporal, base, e);
  return !e;
}

}  // namespace

LecturaAlmacen leerAlmacen(const fs::path& base) {
  std::error_code e;
  const fs::file_status s = fs::symlink_status(base, e);
  if (!fs::exists(s)) return {Almacen::ausente, {}};
  if (!fs::is_regular_file(s)) return {Almacen::danado, {}};
  // Read-write when possible, so that a journal left by the web view is
  // read too; read-only (without its journal) on a read-only profile.
  Base b = abrir("file:" + base.string(), SQLITE_OPEN_READWRITE);
  if (!b) b = abrir("file:" + base.string() + "?immutable=1", SQLITE_OPEN_READONLY);
  if (!b) return {Almacen::danado, {}};
  return leerAbierta(b.get());
}

RutasPerfil rutasDe(const fs::path& carpeta) {
  return {carpeta, carpeta / "localstorage" / "varnoth_localhost_0.localstorage",
          carpeta / "respaldo" / "almacen.sqlite"};
}

Proteccion protegerPerfil(const RutasPerfil& rutas, std::optional<std::uintmax_t> lugarLibre) {
  Proteccion r;
  std::error_code e;
  if (!lugarLibre) {
    const fs::space_info espacio = fs::space(rutas.carpeta, e);
    // Room that can't be measured counts as zero and so leads to the run without disk.
    lugarLibre = e ? 0 : espacio.available;
  }
  // The limit itself passes: 8388608 free bytes are enough, 8388607 are not.
  const bool conLugar = *lugarLibre >= lugarMinimo;
  const bool sePuede = conLugar && escribible(rutas.carpeta);
  LecturaAlmacen actual = leerAlmacen(rutas.base);
  const LecturaAlmacen copia = leerAlmacen(rutas.copia);

  if (sePuede) {
    // When neither database is sound, as on a first run, nothing is touched and the web view still
    // gets the disk.
    if (actual.estado == Almacen::sano) {
      resguardar(rutas);  // a failed copy keeps the previous one
    } else if (copia.estado == Almacen::sano) {
      r.repuesto = reponer(rutas.base, rutas.copia);
      if (!r.repuesto) {
        // The web view would start over the damage: keep it off the disk.
        r.persistente = false;
        r.elementos = copia.elementos;
        r.motivo = "no se pudo reparar el almacenamiento";
      }
    }
    return r;
  }
  r.persistente = false;
  r.motivo = conLugar ? "la carpeta del perfil no admite escritura" : "no queda lugar en el disco";
  // Entries are filled only for a sound database, so this is empty when the copy is not sound
  // either.
  r.elementos = actual.estado == Almacen::sano ? actual.elementos : copia.elementos;
  return r;
}

void resguardar(const RutasPerfil& rutas) {
  // Keeps an empty or damaged database from replacing the last good copy.
  if (leerAlmacen(rutas.base).estado != Almacen::sano) return;
  std::error_code e;
  fs::create_directories(rutas.copia.parent_path(), e);
  copiar(rutas.base, rutas.copia);
}

std::string guionSinDisco(const Proteccion& p) {
  nlohmann::json elementos = nlohmann::json::array();
  // The target is already an array, so each pair goes in as a two-element array such as ["a","1"],
  // the shape the script's [c, v] takes apart.
  for (const auto& [clave, valor] : p.elementos) elementos.push_back({clave, valor});
  // The true escapes non-ASCII characters, so the text can stand as a JavaScript literal whatever
  // encoding the script is read in.
  const std::string datos = elementos.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  const std::string motivo = nlohmann::json(p.motivo).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  // The try covers only the filling: if localStorage throws, the remaining entries are skipped but
  // perfilSinGuardar is still defined.
  return "(() => { try { for (const [c, v] of " + datos +
         ") localStorage.setItem(c, v); } catch (e) {}\n"
         "Object.defineProperty(window, \"perfilSinGuardar\", { value: " +
         motivo + ", writable: false, configurable: false }); })();";
}

}  // namespace varnoth
