#include <gtest/gtest.h>

#include <stdexcept>

#include "certificado.hpp"

namespace varnoth {
namespace {

TEST(Certificado, ElHostSaleDeLaDireccionDeLaSala) {
  const struct {
    const char* direccion;
    std::optional<std::string> host;
  } casos[] = {
      {"wss://localhost:8443/sala-2", "localhost"},
      {"WSS://Salas.Varnoth.AR/sala-2", "salas.varnoth.ar"},
      {"wss://127.0.0.1:9000", "127.0.0.1"},
      {"wss://[::1]:8443/sala-2", "::1"},
      {"wss://usuario:clave@salas.example:1/x", "salas.example"},
      {"https://salas.example?x=1", "salas.example"},
      {"wss://", std::nullopt},
      {"wss://:8443/", std::nullopt},
      {"salas.example", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"wss://sal as/", std::nullopt},
      {"wss://[::1/", std::nullopt},
  };
  for (const auto& c : casos) EXPECT_EQ(hostDeDireccion(c.direccion), c.host) << c.direccion;
}

TEST(Certificado, SinCertificadoNoHayNadaQueConfiar) {
  EXPECT_EQ(confianzaDesde(nullptr, "wss://x/"), std::nullopt);
  EXPECT_EQ(confianzaDesde("", "wss://x/"), std::nullopt);
  EXPECT_EQ(confianzaDesde("/c.pem", nullptr), (ConfianzaCertificado{"/c.pem", "localhost"}));
  EXPECT_EQ(confianzaDesde("/c.pem", "wss://salas.example:8443/sala-2"),
            (ConfianzaCertificado{"/c.pem", "salas.example"}));
  EXPECT_THROW(confianzaDesde("/c.pem", "no es una dirección"), std::invalid_argument);
}

}  // namespace
}  // namespace varnoth
