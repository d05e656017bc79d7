// Arithmetic shared by both fighters, kept in the exact order the document uses.
#pragma once

#include <cmath>
#include <limits>
#include <optional>

#include "varnoth/reglas/cnosos.hpp"
#include "trigonometria.hpp"
#include "varnoth/reglas/numeros.hpp"

namespace varnoth::reglas::detalle {

inline constexpr double pi = 3.141592653589793;  // Math.PI
inline constexpr double noNumero = std::numeric_limits<double>::quiet_NaN();

/** A field the document may not have set yet reads as undefined there, which arithmetic turns into NaN. */
inline double valor(const std::optional<double>& v) { return v ? *v : noNumero; }

/** A JS truth test of a number: 0 and NaN are false. */
inline bool cierto(double v) { return v != 0 && !std::isnan(v); }

/** Bitwise operand: the double taken as int32. */
inline std::int32_t bits(double v) { return js::aInt32(v); }

/** hypot as the browsers compute it: scale by the larger side, then sqrt(r² + 1) × larger. */
inline double hipotenusa(double a, double b) {
  double u = std::fabs(a);
  double v = std::fabs(b);
  double mayor = u > v ? u : v;
  double menor = u > v ? v : u;
  constexpr double infinito = std::numeric_limits<double>::infinity();
  if (!(mayor > 0 && mayor < infinito && menor == menor)) {
    // Zeros, infinities and NaN, as the document's hypot answers them.
    return u == infinito || v == infinito ? infinito : u != u || v != v ? noNumero : 0;
  }
  double r = menor / mayor;
  return std::sqrt(r * r + 1) * mayor;
}

template <class P, class Q>
double distancia(const P& p, const Q& q) {
  return hipotenusa(q.x - p.x, q.z - p.z);
}

/** Heading from p to q; 0 points toward +z. */
template <class P, class Q>
double rumboHacia(const P& p, const Q& q) {
  return trig::arcoTangente2(q.x - p.x, q.z - p.z);
}

template <class P, class Q>
void apuntar(P& p, const Q& q) {
  p.a = rumboHacia(p, q);
}

template <class P>
void mover(P& p, double a, double v) {
  double s, c;
  trig::senoYCoseno(a, s, c);
  p.x = p.x + s * v;
  p.z = p.z + c * v;
}

/** Pulls a point back inside the elliptical arena; true when it had crossed the edge. */
template <class P>
bool limitar(P& p) {
  double u = p.x / 3.65, v = p.z / 2.45;
  // Well inside the edge the exact test cannot say otherwise: skip its square root.
  if (u * u + v * v < 0.999) return false;
  double s = hipotenusa(u, v);
  if (s > 1) {
    p.x = p.x / s;
    p.z = p.z / s;
    return true;
  }
  return false;
}

/** Snaps to a multiple of 1e-6 so last-bit differences between maths libraries do not pile up; −0 becomes 0. */
inline double alMillonesimo(double v) { return js::sinMenosCero(js::redondear(v * 1e6) / 1e6); }

template <class P>
void ajustar(P& p) {
  p.x = alMillonesimo(p.x);
  p.z = alMillonesimo(p.z);
  p.a = alMillonesimo(p.a);
}

/** Advances the duel's generator; the draw in [0, 1). */
inline double sortear(DueloCnosos& d) {
  std::uint32_t s = js::aUint32(d.semilla) * 1664525u + 1013904223u;
  d.semilla = s;
  return s / 4294967296.0;
}

inline void emitir(DueloCnosos& d, TipoEvento tipo, double x, double z, double n) {
  d.sec = d.sec + 1;
  d.eventos.agregar(EventoCnosos{d.sec, d.t, tipo, x, z, n});
}
inline void emitir(DueloCnosos& d, TipoEvento tipo, const HeroeCnosos& h, double n) { emitir(d, tipo, h.x, h.z, n); }
inline void emitir(DueloCnosos& d, TipoEvento tipo, const MinotauroCnosos& b, double n) {
  emitir(d, tipo, b.x, b.z, n);
}
/** Starts a hero action; the idle action and the charge count as length 1. */
inline void iniciar(HeroeCnosos& h, AccionHeroe accion) {
  h.accion = accion;
  h.f = 0;
  h.largo = accion == AccionHeroe::ninguna || accion == AccionHeroe::tensar ? 1 : ataque(accion).largo;
  h.cubre = 0;
  h.parada = 0;
  h.carga = 0;
}

inline void postura(MinotauroCnosos& b, AccionMinotauro accion, double largo) {
  b.accion = accion;
  b.largo = largo;
  b.f = 0;
  b.golpe = false;
  b.vel = 0;
}

/** The minotaur's guard breaks: it stands open for n steps. */
inline void exponer(DueloCnosos& d, double n) {
  postura(d.b, AccionMinotauro::abierto, n);
  d.romper = 0;
  emitir(d, TipoEvento::fractura, d.b, 0);
}

void heroe(DueloCnosos& d, std::int32_t e);
void enemigo(DueloCnosos& d);
void golpear(DueloCnosos& d, AccionHeroe m);
void herir(DueloCnosos& d, AccionMinotauro x);

}  // namespace varnoth::reglas::detalle
