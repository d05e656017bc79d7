#include "perfil.hpp"

#include <glib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace varnoth::gtk {

namespace {

std::string carpeta(const char* base) {
  gchar* ruta = g_build_filename(base, "varnoth", nullptr);
  std::string r = ruta;
  g_free(ruta);
  if (g_mkdir_with_parents(r.c_str(), 0700) != 0) {
    throw std::runtime_error("no se pudo crear la carpeta " + r + ": " + std::strerror(errno));
  }
  return r;
}

}  // namespace

Perfil perfilDeUsuario() {
  Perfil p{carpeta(g_get_user_data_dir()), std::nullopt};
  try {
    p.cache = carpeta(g_get_user_cache_dir());
  } catch (const std::runtime_error&) {}
  return p;
}

}  // namespace varnoth::gtk
