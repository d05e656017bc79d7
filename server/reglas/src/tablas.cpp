// The fixed tables of the duel and the names records spell.
#include <array>

#include "calculo.hpp"

namespace varnoth::reglas {

namespace {

// A name's position is its enumerator's numeric value: nombre indexes with it and buscarNombre
// casts it back. Moving, adding or dropping an entry must go hand in hand with the enum.
constexpr std::array<std::string_view, 4> nombresModo{"listo", "lucha", "victoria", "derrota"};
constexpr std::array<std::string_view, 13> nombresHeroe{"",         "tensar", "tajo",   "reves",  "remate",
                                                        "estocada", "ciclón", "picado", "contra", "trueno",
                                                        "paso",     "herida", "rota"};
constexpr std::array<std::string_view, 10> nombresMinotauro{"acecho", "aturdido", "abierto", "furia", "hacha",
                                                            "vuelta", "cuernos",  "sismo",   "salto", "barrido"};
constexpr std::array<std::string_view, 25> nombresEvento{
    "evadir",    "brinco",   "cargar",  "filo",    "fatiga",  "llamada", "fallo",  "acierto", "critico",
    "relampago", "fractura", "ira",     "rugido",  "alerta",  "temblor", "aire",   "muro",    "salto",
    "justo",     "desvio",   "bloqueo", "quiebre", "impacto", "triunfo", "derrota"};

// Linear search for an exact, case-sensitive match; the index found becomes the enumerator.
// "lucha" sits at index 1 of nombresModo, so modoDe returns the ModoDuelo whose value is 1.
template <class E, std::size_t N>
std::optional<E> buscarNombre(const std::array<std::string_view, N>& nombres, std::string_view texto) {
  for (std::size_t k = 0; k < N; ++k)
    if (nombres[k] == texto) return static_cast<E>(k);
  // An unknown word is an empty result, so callers must test it before use.
  return std::nullopt;
}

}  // namespace

// The index is not bounds-checked here or in the three below: the value passed must have an entry
// in its table.
std::string_view nombre(ModoDuelo m) { return nombresModo[static_cast<std::size_t>(m)]; }
std::string_view nombre(AccionHeroe a) { return nombresHeroe[static_cast<std::size_t>(a)]; }
std::string_view nombre(AccionMinotauro a) { return nombresMinotauro[static_cast<std::size_t>(a)]; }
std::string_view nombre(TipoEvento t) { return nombresEvento[static_cast<std::size_t>(t)]; }

std::optional<ModoDuelo> modoDe(std::string_view texto) { return buscarNombre<ModoDuelo>(nombresModo, texto); }
std::optional<AccionHeroe> accionHeroeDe(std::string_view texto) {
  return buscarNombre<AccionHeroe>(nombresHeroe, texto);
}
std::optional<AccionMinotauro> accionMinotauroDe(std::string_view texto) {
  return buscarNombre<AccionMinotauro>(nombresMinotauro, texto);
}
std::optional<TipoEvento> tipoEventoDe(std::string_view texto) {
  return buscarNombre<TipoEvento>(nombresEvento, texto);
}

// Keeps the newest maximo events, oldest first. With room for three, adding d to a, b, c leaves b,
// c, d.
void EventosCnosos::agregar(const EventoCnosos& e) {
  if (cuantos_ == maximo) {
    // Runs upward so that each slot is read before the next pass overwrites it.
    for (std::size_t k = 1; k < maximo; ++k) lista_[k - 1] = lista_[k];
    --cuantos_;
  }
  lista_[cuantos_++] = e;
}

// Compares only the slots in use, so leftovers past cuantos_ don't count. Order matters, and a
// field added to EventoCnosos counts only once it is compared here.
bool EventosCnosos::operator==(const EventosCnosos& o) const {
  if (cuantos_ != o.cuantos_) return false;
  for (std::size_t k = 0; k < cuantos_; ++k) {
    const auto &a = lista_[k], &b = o.lista_[k];
    if (a.id != b.id || a.t != b.t || a.tipo != b.tipo || a.x != b.x || a.z != b.z || a.n != b.n) return false;
  }
  return true;
}

}  // namespace varnoth::reglas
