// What the bridge's guards cost: the time to answer a normal command, the
// largest accepted message and the refused ones, with the share of the
// nesting pre-scan against the JSON parse of the same text; and the time the
// profile guard adds to start-up for a stored game of a given size.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "../host/pruebas/ventana_falsa.hpp"
#include "puente.hpp"
#include "resguardo.hpp"

namespace {

using Reloj = std::chrono::steady_clock;

// Gives the mean time of one call of f in microseconds. The clock is read only before and after
// the whole loop, so whatever f does to reset itself counts too; veces must be above zero.
template <class F>
double microsegundos(int veces, F&& f) {
  const auto inicio = Reloj::now();
  for (int i = 0; i < veces; ++i) f();
  return std::chrono::duration<double, std::micro>(Reloj::now() - inicio).count() / veces;
}

// Writes a database holding a single stored value of largo UTF-16 units, so the blob takes twice
// that many bytes: 4096 units make 8192 bytes.
void base(const std::filesystem::path& ruta, std::size_t largo) {
  std::filesystem::create_directories(ruta.parent_path());
  sqlite3* b = nullptr;
  sqlite3_open(ruta.c_str(), &b);
  sqlite3_exec(b, "CREATE TABLE ItemTable (key TEXT UNIQUE ON CONFLICT REPLACE, value BLOB NOT NULL ON CONFLICT FAIL)",
               nullptr, nullptr, nullptr);
  const std::u16string valor(largo, u'a');
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(b, "INSERT INTO ItemTable VALUES ('quelmar.bosque.1', ?)", -1, &s, nullptr);
  // SQLITE_STATIC makes SQLite read valor in place, without a copy, so the string has to live
  // until the statement is finalized.
  sqlite3_bind_blob(s, 1, valor.data(), static_cast<int>(valor.size() * 2), SQLITE_STATIC);
  sqlite3_step(s);
  sqlite3_finalize(s);
  sqlite3_close(b);
}

}  // namespace

int main() {
  varnoth::prueba::VentanaFalsa ventana;
  varnoth::EstadoVentana estado;
  varnoth::prueba::AplicacionFalsa app;
  std::ostringstream errores;
  varnoth::Contexto contexto{ventana, estado, app, errores};

  const std::string normal = R"({"comando":"cambiar_vista","argumentos":{"modo":"grande"}})";
  std::string mayor = R"({"comando":"cambiar_vista","argumentos":{"modo":"grande","x":")";
  // The size is taken before anything is appended. The filler leaves four characters free and the
  // closing text uses three, so the message ends one short of largoMaximoMensaje.
  mayor += std::string(varnoth::largoMaximoMensaje - mayor.size() - 4, 'a') + R"("}})";
  const std::string enorme = '"' + std::string(8 * 1024 * 1024, 'a') + '"';
  // The brackets balance, so the text is well formed and only its depth stands out.
  const std::string profundo = std::string(30000, '[') + std::string(30000, ']');

  std::printf("puente: responder un cambiar_vista       %8.2f µs\n", microsegundos(20000, [&] {
                // Cleared in each round so that the log does not grow over the 20000 calls; the
                // clearing is part of the measured time.
                ventana.registro.clear();
                varnoth::atender(normal, contexto);
              }));
  const double aceptado = microsegundos(500, [&] {
    ventana.registro.clear();
    varnoth::atender(mayor, contexto);
  });
  std::size_t tamano = 0;
  // Each parse adds 2, the two top-level members of the message, so after 500 rounds tamano is
  // 1000 and main returns 0.
  const double analisis = microsegundos(500, [&] { tamano += nlohmann::json::parse(mayor).size(); });
  const double previa = microsegundos(500, [&] { (void)varnoth::profundidadDe(mayor); });
  std::printf("puente: el mayor aceptado (%zu KiB)       %8.2f µs\n", mayor.size() / 1024, aceptado);
  std::printf("puente: rechazar 8 MiB sin leerlos        %8.2f µs\n",
              microsegundos(2000, [&] { varnoth::atender(enorme, contexto); }));
  std::printf("puente: rechazar 30000 niveles            %8.2f µs\n",
              microsegundos(500, [&] { varnoth::atender(profundo, contexto); }));
  // A ratio under 1 means the pre-scan costs less than the parse.
  std::printf("puente: revisión previa / análisis JSON   %8.3f (%.2f µs / %.2f µs)\n", previa / analisis, previa,
              analisis);

  const auto carpeta = std::filesystem::temp_directory_path() / "varnoth-bench-resguardo";
  for (std::size_t largo : {std::size_t{4} * 1024, std::size_t{256} * 1024, std::size_t{2} * 1024 * 1024}) {
    // Each size starts from an empty folder, so no round meets the database or the copies left by
    // the one before.
    std::filesystem::remove_all(carpeta);
    const auto rutas = varnoth::rutasDe(carpeta);
    base(rutas.base, largo);
    // The clock starts once the database is written, which leaves only protegerPerfil in the
    // figure.
    const auto inicio = Reloj::now();
    varnoth::protegerPerfil(rutas);
    const double ms = std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
    std::printf("perfil: revisar y copiar %5zu KiB guardados %7.2f ms al empezar\n", largo * 2 / 1024, ms);
  }
  std::filesystem::remove_all(carpeta);
  return tamano == 0;  // keeps the parse from being optimised away
}
