/*
 * Scans one folder's entry names for a prefix, without opening any device.
 */
#include "graficos.hpp"

#include <string>
#include <system_error>

namespace varnoth {

bool hayNodoDeRender(const std::filesystem::path& carpeta) {
  std::error_code error;
  std::filesystem::directory_iterator entradas(carpeta, error);
  // A missing or unreadable folder counts as having no node.
  if (error) return false;
  for (const auto& entrada : entradas) {
    const std::string nombre = entrada.path().filename().string();
    if (nombre.rfind("renderD", 0) == 0) return true;
  }
  return false;
}

}  // namespace varnoth
