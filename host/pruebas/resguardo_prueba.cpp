/*
 * Tests how the web view's stored items survive damage to their database and a full disk. Each
 * test writes a SQLite file with escribirBase, runs protegerPerfil with a chosen amount of free
 * space, and reads the database or its copy back with leerAlmacen. With enough room the copy is
 * refreshed or put back; without it the disk stays as it was and the items travel in Proteccion,
 * from which guionSinDisco builds a script. The fixture gives each test its own folder.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "resguardo.hpp"

namespace varnoth {
namespace {

namespace fs = std::filesystem;

// The values cover quotes and braces, plain ASCII, and characters of two, three and four UTF-8
// bytes, the last needing a surrogate pair in UTF-16.
const Elementos guardado = {{"quelmar.bosque.1", R"({"version":1,"pos":470,"tema":"hades"})"},
                            {"varnoth.cielo", "nubes"},
                            {"heroes.nombre", "Ñandú ✓ 𝄞"}};

// A database laid out as the web view writes it: keys as text, values as
// UTF-16 blobs.
void escribirBase(const fs::path& ruta, const Elementos& elementos) {
  fs::create_directories(ruta.parent_path());
  sqlite3* b = nullptr;
  // An ASSERT in a helper leaves only the helper; the calling test is marked as failed but goes
  // on.
  ASSERT_EQ(sqlite3_open(ruta.c_str(), &b), SQLITE_OK);
  sqlite3_exec(b,
               "PRAGMA journal_mode=WAL; CREATE TABLE ItemTable (key TEXT UNIQUE ON CONFLICT REPLACE, value BLOB NOT "
               "NULL ON CONFLICT FAIL)",
               nullptr, nullptr, nullptr);
  for (const auto& [clave, valor] : elementos) {
    std::u16string u;
    for (std::size_t i = 0; i < valor.size();) {
      // Unsigned, because where char is signed a byte of 0x80 or more would be negative and pass
      // for ASCII.
      const unsigned char c = valor[i];
      char32_t p;
      int n;
      if (c < 0x80) p = c, n = 1;
      else if (c < 0xE0) p = c & 0x1F, n = 2;
      else if (c < 0xF0) p = c & 0x0F, n = 3;
      else p = c & 0x07, n = 4;
      // Each following byte adds six bits. Ñ is C3 91: 0x03 shifted left by six, with 0x11 added,
      // gives 0xD1. The input must be valid UTF-8, since following bytes are neither checked nor
      // counted.
      for (int k = 1; k < n; ++k) p = (p << 6) | (valor[i + k] & 0x3F);
      i += n;
      // Code points beyond 16 bits become two units. For 𝄞, 0x1D11E less 0x10000 is 0xD11E; its
      // upper bits 0x34 give 0xD834 and its lower ten 0x11E give 0xDD1E.
      if (p >= 0x10000) {
        u += static_cast<char16_t>(0xD800 + ((p - 0x10000) >> 10));
        u += static_cast<char16_t>(0xDC00 + ((p - 0x10000) & 0x3FF));
      } else {
        u += static_cast<char16_t>(p);
      }
    }
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(b, "INSERT INTO ItemTable VALUES (?, ?)", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, clave.c_str(), -1, SQLITE_TRANSIENT);
    // The length is in bytes, two per unit, and the units keep the machine's byte order.
    // SQLITE_TRANSIENT makes SQLite copy the data at once.
    sqlite3_bind_blob(s, 2, u.data(), static_cast<int>(u.size() * 2), SQLITE_TRANSIENT);
    // Also catches a failed prepare: s is then null, and stepping it does not return SQLITE_DONE.
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
  }
  sqlite3_close(b);
}

std::string bytes(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class Resguardo : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name in the path keeps tests apart when they run at the same time with the same
    // seed.
    carpeta =
        fs::temp_directory_path() / ("resguardo-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    rutas = rutasDe(carpeta);
  }
  void TearDown() override { fs::remove_all(carpeta); }
  fs::path carpeta;
  RutasPerfil rutas;
};

TEST_F(Resguardo, UnaBaseSanaSeLeeYSeCopiaAparte) {
  escribirBase(rutas.base, guardado);
  const LecturaAlmacen l = leerAlmacen(rutas.base);
  EXPECT_EQ(l.estado, Almacen::sano);
  EXPECT_EQ(l.elementos, guardado);
  // Exactly lugarMinimo counts as enough room; the test without room uses one byte less.
  const Proteccion p = protegerPerfil(rutas, lugarMinimo);
  EXPECT_TRUE(p.persistente);
  EXPECT_TRUE(p.motivo.empty());
  EXPECT_FALSE(p.repuesto);
  EXPECT_EQ(leerAlmacen(rutas.copia).elementos, guardado);
}

// Whatever is found where the database was, the last good copy comes back
// and what was there is set aside, not deleted.
TEST_F(Resguardo, LoQueReemplazoALaBaseSeApartaYVuelveLaCopia) {
  const struct {
    const char* caso;
    void (*danar)(const fs::path&);
  } casos[] = {
      {"borrada", [](const fs::path& b) { fs::remove(b); }},
      {"basura", [](const fs::path& b) { std::ofstream(b, std::ios::trunc) << "esto no es una base"; }},
      {"truncada", [](const fs::path& b) { fs::resize_file(b, 100); }},
      {"vacía",
       [](const fs::path& b) {
         fs::remove(b);
         escribirBase(b, {});
       }},
      {"carpeta",
       [](const fs::path& b) {
         fs::remove(b);
         fs::create_directories(b / "x");
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Clears the copy and the set-aside file of the previous case, which would otherwise satisfy
    // this one's checks. escribirBase creates the folders again.
    fs::remove_all(carpeta);
    escribirBase(rutas.base, guardado);
    // This first run, on a healthy database, makes the copy that the second one restores from.
    ASSERT_TRUE(protegerPerfil(rutas, lugarMinimo).persistente);
    c.danar(rutas.base);
    const Proteccion p = protegerPerfil(rutas, lugarMinimo);
    EXPECT_TRUE(p.persistente);
    EXPECT_TRUE(p.repuesto);
    EXPECT_EQ(leerAlmacen(rutas.base).elementos, guardado);
    // A deleted database leaves nothing to set aside.
    if (std::string(c.caso) != "borrada") EXPECT_TRUE(fs::exists(rutas.base.string() + ".danada"));
    // And the copy is still the good one.
    EXPECT_EQ(leerAlmacen(rutas.copia).elementos, guardado);
  }
}

TEST_F(Resguardo, SinLugarNoSeTocaElDiscoYLaPaginaRecibeLoGuardado) {
  escribirBase(rutas.base, guardado);
  const std::string antes = bytes(rutas.base);
  for (std::uintmax_t lugar : {std::uintmax_t{0}, lugarMinimo - 1}) {
    const Proteccion p = protegerPerfil(rutas, lugar);
    EXPECT_FALSE(p.persistente);
    EXPECT_EQ(p.motivo, "no queda lugar en el disco");
    EXPECT_EQ(p.elementos, guardado);
  }
  // Byte equality shows that the file was not rewritten, which comparing the items alone would
  // miss.
  EXPECT_EQ(bytes(rutas.base), antes);
  EXPECT_FALSE(fs::exists(rutas.copia));
}

TEST_F(Resguardo, SinLugarYConLaBaseDanadaLaPaginaRecibeLaCopia) {
  escribirBase(rutas.base, guardado);
  // A run with room comes first so that a copy exists; once the database is overwritten, the items
  // can only come from it.
  ASSERT_TRUE(protegerPerfil(rutas, lugarMinimo).persistente);
  std::ofstream(rutas.base, std::ios::trunc) << "dañada";
  const Proteccion p = protegerPerfil(rutas, 0);
  EXPECT_FALSE(p.persistente);
  EXPECT_EQ(p.elementos, guardado);
  EXPECT_EQ(bytes(rutas.base), "dañada");  // left for a start with room
}

TEST_F(Resguardo, ElGuionDejaLosTextosIntactosAunqueParezcanCodigo) {
  Proteccion p;
  p.persistente = false;
  p.motivo = "no queda lugar en el disco";
  p.elementos = {{"a\"); alert(1); (\"", "</script><b>\\u0041'`${x}`"}};
  const std::string g = guionSinDisco(p);
  // Quotes in the key must come out escaped, so that the text stays inside its string literal.
  EXPECT_NE(g.find(R"("a\"); alert(1); (\"")"), std::string::npos) << g;
  EXPECT_NE(g.find(R"("</script><b>\\u0041'`${x}`")"), std::string::npos) << g;
  EXPECT_NE(g.find("perfilSinGuardar"), std::string::npos);
}

}  // namespace
}  // namespace varnoth
