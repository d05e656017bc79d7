// The fixed tables of the duel and the names records spell.
#include <array>

#include "calculo.hpp"

namespace varnoth::reglas {

namespace {

// Indexed by AccionHeroe; the empty action and the charge have no row.
constexpr std::array<FilaAtaque, 13> filasAtaque{{
    {1, 0, 0, 0, 0},
    {1, 0, 0, 0, 0},
    {22, 7, 15, 1.98, 14},
    {24, 8, 18, 2.12, 20},
    {36, 14, 32, 2.45, 29},
    {38, 15, 38, 2.55, 35},
    {49, 19, 67, 2.84, 60},
    {32, 12, 39, 2.51, 37},
    {35, 9, 48, 2.9, 44},
    {65, 27, 87, 10, 80},
    {25, 9, 0, 0, 0},
    {23, 0, 0, 0, 0},
    {45, 0, 0, 0, 0},
}};

// Anticipación, contacto, recuperación, radio, daño, coste de cubrirse; indexed from hacha.
constexpr std::array<FilaArte, 6> filasArte{{
    {40, 10, 27, 2.47, 15, 27},
    {48, 15, 31, 2.96, 20, 42},
    {57, 28, 51, 1.28, 24, 57},
    {65, 9, 46, 3.34, 26, 100},
    {61, 11, 49, 1.92, 28, 100},
    {29, 9, 18, 2.34, 13, 23},
}};

constexpr std::array<std::string_view, 4> nombresModo{"listo", "lucha", "victoria", "derrota"};
constexpr std::array<std::string_view, 13> nombresHeroe{"",        "tensar",  "tajo",   "reves",  "remate",
                                                        "estocada", "ciclón", "picado", "contra", "trueno",
                                                        "paso",    "herida",  "rota"};
constexpr std::array<std::string_view, 10> nombresMinotauro{"acecho", "aturdido", "abierto", "furia", "hacha",
                                                            "vuelta", "cuernos",  "sismo",   "salto", "barrido"};
constexpr std::array<std::string_view, 25> nombresEvento{
    "evadir", "brinco", "cargar", "filo",    "fatiga",  "llamada", "fallo",   "acierto", "critico",
    "relampago", "fractura", "ira", "rugido", "alerta", "temblor", "aire",   "muro",    "salto",
    "justo",  "desvio",  "bloqueo", "quiebre", "impacto", "triunfo", "derrota"};

template <class E, std::size_t N>
std::optional<E> buscarNombre(const std::array<std::string_view, N>& nombres, std::string_view texto) {
  for (std::size_t k = 0; k < N; ++k)
    if (nombres[k] == texto) return static_cast<E>(k);
  return std::nullopt;
}

}  // namespace

const FilaAtaque& ataque(AccionHeroe m) { return filasAtaque[static_cast<std::size_t>(m)]; }

const FilaArte& arte(AccionMinotauro x) {
  return filasArte[static_cast<std::size_t>(x) - static_cast<std::size_t>(AccionMinotauro::hacha)];
}

bool esArte(AccionMinotauro x) { return x >= AccionMinotauro::hacha; }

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

void EventosCnosos::agregar(const EventoCnosos& e) {
  if (cuantos_ == maximo) {
    for (std::size_t k = 1; k < maximo; ++k) lista_[k - 1] = lista_[k];
    --cuantos_;
  }
  lista_[cuantos_++] = e;
}

bool EventosCnosos::operator==(const EventosCnosos& o) const {
  if (cuantos_ != o.cuantos_) return false;
  for (std::size_t k = 0; k < cuantos_; ++k) {
    const auto &a = lista_[k], &b = o.lista_[k];
    if (a.id != b.id || a.t != b.t || a.tipo != b.tipo || a.x != b.x || a.z != b.z || a.n != b.n) return false;
  }
  return true;
}

}  // namespace varnoth::reglas
