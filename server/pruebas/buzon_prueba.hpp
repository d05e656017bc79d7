// A room's outbox kept in memory, and a fixed byte stream for tokens and codes.
#pragma once
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "sala/sala.hpp"

namespace varnoth::sala::prueba {

// A copy of what was sent: the room's bytes only live during the call.
struct Guardado {
  bool binario = false;
  std::shared_ptr<const std::string> datos;
};

struct Recibido {
  Conexion destino;
  Guardado envio;
};

class BuzonPrueba : public Buzon {
 public:
  void enviar(Conexion c, const Envio& e) override {
    recibidos.push_back({c, Guardado{e.binario, std::make_shared<const std::string>(e.datos)}});
  }
  void cerrar(Conexion c) override { cerradas.insert(c); }

  // JSON messages to c, in order, optionally of one tipo.
  std::vector<nlohmann::json> json(Conexion c, const char* tipo = nullptr) const {
    std::vector<nlohmann::json> r;
    for (const auto& x : recibidos) {
      if (x.destino != c || x.envio.binario) continue;
      auto j = nlohmann::json::parse(*x.envio.datos);
      if (!tipo || j["tipo"] == tipo) r.push_back(std::move(j));
    }
    return r;
  }
  std::vector<std::string> binarios(Conexion c) const {
    std::vector<std::string> r;
    for (const auto& x : recibidos)
      if (x.destino == c && x.envio.binario) r.push_back(*x.envio.datos);
    return r;
  }
  void vaciar() { recibidos.clear(); }

  std::vector<Recibido> recibidos;
  std::set<Conexion> cerradas;
};

inline Fuente fuenteFija() {
  auto estado = std::make_shared<std::uint32_t>(99);
  return [estado](std::span<std::uint8_t> d) {
    for (auto& b : d) {
      *estado = *estado * 1103515245u + 12345u;
      b = static_cast<std::uint8_t>(*estado >> 16);
    }
  };
}

}  // namespace varnoth::sala::prueba
