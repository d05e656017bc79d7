// Shields carried: one shared count, or one per hero in rooms that keep `reservas`.
#include "caza_interna.hpp"

namespace varnoth::reglas::detalle {

namespace {

// Array elements a hero's shields may grow into: player ids are small, and a
// damaged id must not make the record huge.
constexpr double mayorIndice = 0xffff;

/** The key `reservas[id]` reads in the document: the id's text ("null" without one). */
std::string clave(const std::optional<double>& id) { return id ? textoNumero(*id) : "null"; }

bool esIndice(const std::optional<double>& id) { return id && js::esEntero(*id) && *id >= 0 && *id <= mayorIndice; }

}  // namespace

bool hayReservas(const Caza& c) { return c.reservas.is_object() || c.reservas.is_array(); }

double reserva(const Caza& c, const std::optional<double>& id) {
  const json& r = c.reservas;
  const json* v = nullptr;
  if (r.is_object()) {
    auto it = r.find(clave(id));
    if (it != r.end()) v = &*it;
  } else if (r.is_array() && esIndice(id) && *id < static_cast<double>(r.size())) {
    v = &r[static_cast<std::size_t>(*id)];
  }
  return v && v->is_number() ? cuenta(v->get<double>()) : 0;
}

void ponerReserva(Caza& c, const std::optional<double>& id, double valor) {
  json& r = c.reservas;
  if (r.is_object()) {
    r[clave(id)] = numeroJson(valor);
  } else if (r.is_array() && esIndice(id)) {
    auto k = static_cast<std::size_t>(*id);
    while (r.size() <= k) r.push_back(nullptr);
    r[k] = numeroJson(valor);
  }
}

void sumarEscudo(Caza& c, double id) {
  c.armado = cuenta(c.armado) + 1;
  c.portador = id;
  if (hayReservas(c)) ponerReserva(c, id, reserva(c, id) + 1);
}

bool descontar(Caza& c, const std::optional<double>& id) {
  double tiene = hayReservas(c) ? reserva(c, id) : cuenta(c.armado);
  if (tiene == 0) return false;
  if (hayReservas(c)) ponerReserva(c, id, reserva(c, id) - 1);
  c.armado = js::maximo(0, cuenta(c.armado) - 1);
  c.bloqueos = cuenta(c.bloqueos) + 1;
  if (id) c.protegido = *id;
  else c.protegido.reset();
  return true;
}

}  // namespace varnoth::reglas::detalle

namespace varnoth::reglas {

double Caceria::escudos(const Caza& c, double id) const {
  return detalle::hayReservas(c) ? detalle::reserva(c, id) : detalle::cuenta(c.armado);
}

bool Caceria::descontar(Caza& c, double id) const { return detalle::descontar(c, id); }

}  // namespace varnoth::reglas
