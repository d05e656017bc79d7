// Trusting one certificate for the room server's host: the tests' room
// server on loopback runs with a certificate of its own. The setting comes
// from the environment: VARNOTH_CERTIFICADO (a PEM file) and the room
// address VARNOTH_SALA (its host name; "localhost" when unset).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnoth {

struct ConfianzaCertificado {
  std::string archivo;
  std::string host;
  bool operator==(const ConfianzaCertificado&) const = default;
};

// The host name of a ws/wss/http/https address, without port, user or
// brackets; none when the address has no usable host.
std::optional<std::string> hostDeDireccion(std::string_view direccion);

// None when no certificate is set. Throws std::invalid_argument with a
// diagnostic when one is set but the room address gives no host.
std::optional<ConfianzaCertificado> confianzaDesde(const char* certificado, const char* sala);

}  // namespace varnoth
