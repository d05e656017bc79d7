// varnoth-sala: the room server.
#include <sys/resource.h>

#include <cstdlib>
#include <iostream>
#include <map>

#include "red/ajustes.hpp"
#include "red/servidor.hpp"

extern char** environ;

int main(int argc, char** argv) {
  std::vector<std::string> argumentos(argv + 1, argv + argc);
  std::map<std::string, std::string> entorno;
  for (char** e = environ; *e; ++e) {
    const std::string par = *e;
    const auto igual = par.find('=');
    if (igual != std::string::npos && par.rfind("VARNOTH_SALA_", 0) == 0)
      entorno.emplace(par.substr(0, igual), par.substr(igual + 1));
  }
  auto lectura = varnoth::red::leerAjustes(argumentos, entorno);
  if (auto* s = std::get_if<varnoth::red::Salida>(&lectura)) {
    (s->codigo == 0 ? std::cout : std::cerr) << s->texto;
    return s->codigo;
  }
  // every player is one open socket: take all the descriptors the system allows
  rlimit limite{};
  if (getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur < limite.rlim_max) {
    limite.rlim_cur = limite.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limite);
  }
  try {
    varnoth::red::Servidor servidor(std::get<varnoth::red::Ajustes>(std::move(lectura)), std::cerr);
    // one line for whoever started us (tests, scripts): the port actually bound
    std::cout << "varnoth-sala escucha en el puerto " << servidor.puerto() << std::endl;
    servidor.correr();
    std::cerr << "varnoth-sala: cerrado\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "varnoth-sala: " << e.what() << "\n";
    return 1;
  }
}
