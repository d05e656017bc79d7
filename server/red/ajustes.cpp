/*
 * Builds the server's settings from environment values and command-line arguments, or a text and
 * exit code when it should not run. One table drives the work: each row names an option and its
 * variable, carries its help text, and holds the function that checks and stores the value. The
 * reader applies the environment rows first and the arguments after them, so an argument
 * overwrites what the environment set, and the first bad value ends the reading. The default
 * origins are worked out separately, because they depend on the final address and port.
 */
#include "ajustes.hpp"

#include <charconv>
#include <sstream>

namespace varnoth::red {
namespace {

// Accepts s only if the whole of it is a decimal integer within the two limits, both included.
// from_chars skips no spaces and takes no plus sign: "80" passes, "80x" stops before the end, ""
// is an error, and a number too big for long long is an error rather than a wrapped value.
std::optional<long long> numero(const std::string& s, long long minimo, long long maximo) {
  long long v = 0;
  const auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || fin != s.data() + s.size() || v < minimo || v > maximo) return std::nullopt;
  return v;
}

// Empty pieces are dropped but spaces are kept: "a,,b" gives "a" and "b", while "a, b" gives "a"
// and " b".
std::vector<std::string> partir(const std::string& s) {
  std::vector<std::string> r;
  std::stringstream ss(s);
  std::string parte;
  while (std::getline(ss, parte, ','))
    if (!parte.empty()) r.push_back(parte);
  return r;
}

// One setting: its option, its environment name, and how it lands in the settings.
struct Opcion {
  const char* nombre;
  const char* entorno;
  const char* descripcion;
  // A plain function pointer, so the lambdas in the table must capture nothing. False means the
  // value was refused.
  bool (*aplicar)(Ajustes&, const std::string&);
};

// Leaves destino alone when the value is refused. The cast keeps the number only if the limits fit
// T, as 0 to 65535 fits the unsigned short port; check this when widening a range.
template <typename T>
bool entero(T& destino, const std::string& v, long long minimo, long long maximo) {
  const auto n = numero(v, minimo, maximo);
  if (!n) return false;
  destino = static_cast<T>(*n);
  return true;
}

// The order here is the order of the help text and of the environment checks. A new row is enough
// to get an option, its variable and its help. The defaults in parentheses are only text, so a
// changed default must be changed here too.
const Opcion kOpciones[] = {
    {"direccion", "VARNOTH_SALA_DIRECCION", "dirección donde escucha (127.0.0.1)",
     [](Ajustes& a, const std::string& v) {
       // Stored before it is checked; on false, leerAjustes discards the whole Ajustes, so the
       // empty address never gets out.
       a.direccion = v;
       return !v.empty();
     }},
    {"puerto", "VARNOTH_SALA_PUERTO", "puerto TLS (8443; 0 elige uno libre y lo anuncia)",
     [](Ajustes& a, const std::string& v) { return entero(a.puerto, v, 0, 65535); }},
    {"datos", "VARNOTH_SALA_DATOS", "carpeta de datos, donde vive el certificado propio (varnoth-sala-datos)",
     [](Ajustes& a, const std::string& v) {
       a.datos = v;
       return !v.empty();
     }},
    {"certificado", "VARNOTH_SALA_CERTIFICADO", "certificado PEM (cadena completa)",
     [](Ajustes& a, const std::string& v) {
       a.certificado = v;
       return true;
     }},
    {"clave", "VARNOTH_SALA_CLAVE", "clave privada PEM del certificado",
     [](Ajustes& a, const std::string& v) {
       a.clave = v;
       return true;
     }},
    {"documento", "VARNOTH_SALA_DOCUMENTO", "página del juego servida en / (build/documento/index.html)",
     [](Ajustes& a, const std::string& v) {
       a.documento = v;
       return true;
     }},
    {"descargas", "VARNOTH_SALA_DESCARGAS", "carpeta servida bajo /descargas/",
     [](Ajustes& a, const std::string& v) {
       a.descargas = v;
       return true;
     }},
    {"origenes", "VARNOTH_SALA_ORIGENES", "valores de Origin admitidos, separados por comas",
     [](Ajustes& a, const std::string& v) {
       // A value with no pieces, such as "" or ",", leaves the list empty, which Servidor takes as
       // a request for the default origins.
       a.origenes = partir(v);
       return true;
     }},
    {"sala-de-prueba", "VARNOTH_SALA_DE_PRUEBA", "abre esa sala con dos héroes que caminan solos",
     [](Ajustes& a, const std::string& v) {
       a.salaDePrueba = v;
       return true;
     }},
    {"hilos", "VARNOTH_SALA_HILOS", "hilos de trabajo (0: uno por núcleo)",
     [](Ajustes& a, const std::string& v) { return entero(a.hilos, v, 0, 1024); }},
    {"jugadores-por-sala", "VARNOTH_SALA_JUGADORES", "personas por sala, 1 a 4 (4)",
     [](Ajustes& a, const std::string& v) { return entero(a.limites.jugadoresPorSala, v, 1, 4); }},
    {"salas", "VARNOTH_SALA_SALAS", "salas abiertas a la vez (5000)",
     [](Ajustes& a, const std::string& v) { return entero(a.limites.salas, v, 1, 10'000'000); }},
    {"tamano-mensaje", "VARNOTH_SALA_TAMANO_MENSAJE", "bytes por mensaje (16384)",
     [](Ajustes& a, const std::string& v) { return entero(a.limites.tamanoMensaje, v, 256, 1 << 24); }},
    {"mensajes-por-segundo", "VARNOTH_SALA_MENSAJES_POR_SEGUNDO", "mensajes por segundo y conexión (60)",
     [](Ajustes& a, const std::string& v) { return entero(a.limites.mensajesPorSegundo, v, 1, 100000); }},
    {"reinicios-por-minuto", "VARNOTH_SALA_REINICIOS", "laberintos nuevos por minuto y sala (4)",
     [](Ajustes& a, const std::string& v) { return entero(a.limites.reiniciosPorMinuto, v, 1, 1000); }},
    {"inactividad", "VARNOTH_SALA_INACTIVIDAD", "segundos sin mensajes antes de cerrar una sala (1800)",
     [](Ajustes& a, const std::string& v) {
       // Read into a local first because the limit is kept in milliseconds: 1800 is stored as
       // 1800000.
       int s = 0;
       if (!entero(s, v, 1, 7 * 86400)) return false;
       a.limites.inactividadMs = s * 1000LL;
       return true;
     }},
    {"lugar", "VARNOTH_SALA_LUGAR", "segundos que se guarda el lugar de quien se desconectó (600)",
     [](Ajustes& a, const std::string& v) {
       int s = 0;
       if (!entero(s, v, 1, 7 * 86400)) return false;
       a.limites.lugarMs = s * 1000LL;
       return true;
     }},
};

// The match is exact, case included. The pointer leads into the static table, so it stays valid;
// null means no such option.
const Opcion* buscar(std::string_view nombre) {
  for (const Opcion& o : kOpciones)
    if (nombre == o.nombre) return &o;
  return nullptr;
}

}  // namespace

std::string ayuda() {
  std::string t =
      "Uso: varnoth-sala [opciones]\n"
      "Servidor de salas de Varnoth: WebSocket seguro en /sala-2 y la página del juego por HTTPS.\n\n";
  for (const Opcion& o : kOpciones) {
    std::string linea = std::string("  --") + o.nombre + " VALOR";
    // Pads to column 32 so the descriptions line up: "  --puerto VALOR" is 16 characters and gets
    // 16 spaces. A name of 22 characters or more would touch its description.
    if (linea.size() < 32) linea.resize(32, ' ');
    t += linea + o.descripcion + "\n" + std::string(32, ' ') + "(entorno: " + o.entorno + ")\n";
  }
  t += "  --help                        esta ayuda\n";
  return t;
}

// The environment is checked in full before any argument is looked at, so a bad variable ends with
// code 2 even if an argument would have replaced it. When an option is repeated, the last one
// wins.
Lectura leerAjustes(const std::vector<std::string>& argumentos, const std::map<std::string, std::string>& entorno) {
  Ajustes a;
  for (const Opcion& o : kOpciones) {
    const auto it = entorno.find(o.entorno);
    if (it != entorno.end() && !o.aplicar(a, it->second))
      return Salida{std::string("Valor no válido en ") + o.entorno + ": " + it->second + "\n", 2};
  }
  for (std::size_t k = 0; k < argumentos.size(); ++k) {
    const std::string& arg = argumentos[k];
    if (arg == "--help" || arg == "-h") return Salida{ayuda(), 0};
    // rfind with position 0 only tests the start of the text, so this refuses whatever does not
    // begin with two dashes.
    if (arg.rfind("--", 0) != 0) return Salida{"Argumento desconocido: " + arg + "\n" + ayuda(), 2};
    std::string nombre = arg.substr(2), valor;
    const auto igual = nombre.find('=');
    // Cuts at the first equals sign, so the value may contain others: "--datos=a=b" gives "datos"
    // and "a=b".
    if (igual != std::string::npos) {
      valor = nombre.substr(igual + 1);
      nombre.resize(igual);
    }
    const Opcion* o = buscar(nombre);
    if (!o) return Salida{"Opción desconocida: " + arg + "\n" + ayuda(), 2};
    if (igual == std::string::npos) {
      if (k + 1 >= argumentos.size()) return Salida{"Falta el valor de --" + nombre + "\n", 2};
      // The increment consumes the next argument as the value, whatever it looks like: in
      // "--puerto --datos", the text "--datos" is the port and is refused.
      valor = argumentos[++k];
    }
    if (!o->aplicar(a, valor)) return Salida{"Valor no válido para --" + nombre + ": " + valor + "\n", 2};
  }
  return a;
}

std::vector<std::string> origenesPorOmision(const Ajustes& a) {
  // the desktop host's own scheme, and this server's page as a browser reaches it
  std::vector<std::string> r = {"varnoth://localhost"};
  // Browsers leave the default HTTPS port out of Origin, so 443 adds nothing and 8443 adds
  // ":8443". The port must be the one really bound; Servidor writes it back into the settings
  // before calling this.
  const std::string puerto = a.puerto == 443 ? "" : ":" + std::to_string(a.puerto);
  for (const std::string& host : {std::string("localhost"), std::string("127.0.0.1"), a.direccion})
    r.push_back("https://" + host + puerto);
  return r;
}

}  // namespace varnoth::red
