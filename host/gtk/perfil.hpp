// Where the web view keeps its per-user profile (local storage survives
// restarts there).
#pragma once

#include <string>

namespace varnoth::gtk {

struct Perfil {
  std::string datos;  // $XDG_DATA_HOME/varnoth (default ~/.local/share/varnoth)
  std::string cache;  // $XDG_CACHE_HOME/varnoth
};

// Creates the folders when missing; throws when that fails.
Perfil perfilDeUsuario();

}  // namespace varnoth::gtk
