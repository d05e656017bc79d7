// Varnoth's desktop host: one window with the game document.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "arranque.hpp"
#include "gtk/cascara_gtk.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> argumentos(argv, argv + argc);
  return varnoth::arrancar(
      argumentos,
      [](const varnoth::Arranque& a) -> std::unique_ptr<varnoth::Cascara> {
        return std::make_unique<varnoth::gtk::CascaraGtk>(a);
      },
      std::cerr);
}
