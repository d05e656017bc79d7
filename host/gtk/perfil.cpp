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
  return Perfil{carpeta(g_get_user_data_dir()), carpeta(g_get_user_cache_dir())};
}

}  // namespace varnoth::gtk
