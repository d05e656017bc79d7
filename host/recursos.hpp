// The embedded asset table, its lookup order and the Brotli decoding of a hit.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnoth {

struct Recurso {
  std::span<const unsigned char> comprimido;  // a Brotli stream
  std::size_t tamanoDecodificado = 0;
};

class TablaRecursos {
 public:
  void agregar(std::string clave, Recurso recurso);
  // The key that answers a requested path: the exact path (empty means
  // "index.html"), then with ".html", then with "/index.html", finally
  // "index.html" itself.
  std::optional<std::string> claveDe(std::string_view ruta) const;
  const Recurso* buscar(std::string_view ruta) const;
  std::size_t cantidad() const { return entradas_.size(); }

 private:
  std::map<std::string, Recurso, std::less<>> entradas_;
};

struct Respuesta {
  std::string cuerpo;
  std::string tipo;
};

// Decodes a whole Brotli stream; throws std::runtime_error when it is damaged
// or its length differs from the recorded one.
std::string decodificarBrotli(std::span<const unsigned char> datos, std::size_t tamanoEsperado);

// The document (or whatever the table answers) for a requested path; none
// only when even "index.html" is missing.
std::optional<Respuesta> servir(const TablaRecursos& tabla, std::string_view ruta);

// The table linked into the executable: the one entry "/index.html".
TablaRecursos tablaIncrustada();

}  // namespace varnoth
