// The server's settings: command line first, then the environment, then defaults.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "../sala/limites.hpp"

namespace varnoth::red {

struct Ajustes {
  std::string direccion = "127.0.0.1";
  unsigned short puerto = 8443;
  std::string datos = "varnoth-sala-datos";
  std::string certificado;  // empty: <datos>/certificado.pem, made on first start
  std::string clave;        // empty: <datos>/clave.pem
  std::string documento = "build/documento/index.html";
  std::string descargas;              // empty: no downloads
  std::vector<std::string> origenes;  // empty: the defaults below
  std::string salaDePrueba;
  int hilos = 0;  // 0: one per core
  sala::Limites limites;
};

// What the command line asked: run with settings, or print a text and exit.
struct Salida {
  std::string texto;
  int codigo;
};
using Lectura = std::variant<Ajustes, Salida>;

// `entorno` maps VARNOTH_SALA_* names to values (the process environment in main).
Lectura leerAjustes(const std::vector<std::string>& argumentos, const std::map<std::string, std::string>& entorno);
std::string ayuda();
// The Origins a browser page may open the room from when none were given.
std::vector<std::string> origenesPorOmision(const Ajustes& a);

}  // namespace varnoth::red
