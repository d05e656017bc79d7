/*
 * Works out which host a custom certificate is meant for, cutting the room address down by hand to
 * a lower-case host name.
 */
#include "certificado.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace varnoth {

std::optional<std::string> hostDeDireccion(std::string_view d) {
  const auto esquema = d.find("://");
  if (esquema == std::string_view::npos) return std::nullopt;
  std::string nombre(d.substr(0, esquema));
  std::transform(nombre.begin(), nombre.end(), nombre.begin(), [](unsigned char c) { return std::tolower(c); });
  if (nombre != "wss" && nombre != "ws" && nombre != "https" && nombre != "http") return std::nullopt;
  d.remove_prefix(esquema + 3);
  d = d.substr(0, d.find_first_of("/?#"));
  // The last "@" ends the user part, so the port must be cut after it: "u@Sala:8443" becomes
  // "Sala:8443" and then "sala".
  if (const auto arroba = d.rfind('@'); arroba != std::string_view::npos) d.remove_prefix(arroba + 1);
  std::string_view host;
  if (d.starts_with('[')) {
    const auto cierre = d.find(']');
    if (cierre == std::string_view::npos) return std::nullopt;
    // A bracketed IPv6 host has colons of its own, so it ends at the bracket; this form is why the
    // check below accepts ":".
    host = d.substr(1, cierre - 1);
  } else {
    host = d.substr(0, d.find(':'));
  }
  if (host.empty()) return std::nullopt;
  const bool valido = std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '_';
  });
  if (!valido) return std::nullopt;
  std::string r(host);
  std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
  return r;
}

std::optional<ConfianzaCertificado> confianzaDesde(const char* certificado, const char* sala) {
  // An empty variable counts as unset, for the certificate and for the room alike.
  if (!certificado || !*certificado) return std::nullopt;
  const std::string direccion = sala && *sala ? sala : "wss://localhost/";
  const auto host = hostDeDireccion(direccion);
  if (!host) throw std::invalid_argument("la dirección de sala " + direccion + " no tiene un host válido");
  return ConfianzaCertificado{certificado, *host};
}

}  // namespace varnoth
