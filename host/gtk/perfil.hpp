// Where the web view keeps its per-user profile (local storage survives
// restarts there).
#pragma once

#include <optional>
#include <string>

namespace varnoth::gtk {

struct Perfil {
  std::string datos;                 // $XDG_DATA_HOME/varnoth (default ~/.local/share/varnoth)
  std::optional<std::string> cache;  // $XDG_CACHE_HOME/varnoth, when it can be made
};

// Creates the folders when missing; throws when the data folder can't be
// made. The cache is optional: without it the web view keeps none.
Perfil perfilDeUsuario();

}  // namespace varnoth::gtk
