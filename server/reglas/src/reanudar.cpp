// Repair of a hunt record read back from storage (or received damaged): every
// field gets a usable value, and an encounter saved halfway is settled so that
// a reload never leaves the hero stuck in a dialog.
#include <algorithm>

#include "caza_interna.hpp"

namespace varnoth::reglas::detalle {

namespace {

template <class Valido>
bool filtrar(std::vector<double>& lista, Valido valido) {
  auto antes = lista.size();
  lista.erase(std::remove_if(lista.begin(), lista.end(), [&](double v) { return !valido(v); }), lista.end());
  return lista.size() != antes;
}

template <class Valido>
void opcional(std::optional<double>& v, Valido valido) {
  if (v && !valido(*v)) v.reset();
}

template <class Valido>
void normalizar(Caza& c, Valido id) {
  filtrar(c.espadas, id);
  if (filtrar(c.bestias, id)) olvidarPlanes(c);
  c.armado = cuenta(c.armado);
  c.bloqueos = cuenta(c.bloqueos);
  if (c.fase == FaseCaza::desconocida) {
    c.fase = FaseCaza::laberinto;
    c.faseLeida = nullptr;
  }
  if (!std::isfinite(c.resta)) c.resta = c.fase == FaseCaza::laberinto && !c.bestias.empty() ? 3800 : 0;
  if (c.rival && !js::esEntero(*c.rival)) c.rival.reset();
  // Only a structured value can be a duel.
  if (const json* j = std::get_if<json>(&c.duelo); j && !j->is_structured()) c.duelo = std::monostate{};
  opcional(c.retirada, id);
  opcional(c.enfrentado, [](double v) { return js::esEntero(v); });
  opcional(c.numero, [](double v) { return js::esEntero(v) && v >= 0; });
  opcional(c.portador, [](double v) { return js::esEntero(v); });
  opcional(c.protegido, [](double v) { return js::esEntero(v); });
  if (!hayReservas(c)) c.reservas = nullptr;
}

bool dueloFijoVivo(const Caza& c) { return std::holds_alternative<DueloCnosos>(c.duelo); }

}  // namespace

bool repararIds(Caza& c, const Rejilla& r) {
  auto valido = [&](double id) { return esPunto(r, id); };
  bool cambiaronBestias = filtrar(c.bestias, valido);
  if (cambiaronBestias) olvidarPlanes(c);
  filtrar(c.espadas, valido);
  if (c.retirada && !valido(*c.retirada)) c.retirada.reset();
  return cambiaronBestias;
}

}  // namespace varnoth::reglas::detalle

namespace varnoth::reglas {

using namespace detalle;

void Caceria::reanudar(Caza& c, double pos, const TableroCaza* t, const PlanoCaza* plano) const {
  if (t && plano) {
    Rejilla r = rejillaDe(*t, *plano);
    normalizar(c, [&](double v) { return esPunto(r, v); });
  } else {
    normalizar(c, [](double v) { return esId(v); });
  }
  // A fixed-step duel simply resumes where it was saved.
  if (combates_ || dueloFijoVivo(c)) return;
  if (c.fase == FaseCaza::victoria) {
    continuar(c);
  } else if (c.fase == FaseCaza::duelo) {
    // An unfinished turn-based duel is decided by the classic shield rule.
    c.fase = FaseCaza::laberinto;
    detalle::contacto(c, false, HeroeCaza{c.rival.value_or(0), pos, false}, std::nullopt);
  }
  c.duelo = std::monostate{};
}

}  // namespace varnoth::reglas
