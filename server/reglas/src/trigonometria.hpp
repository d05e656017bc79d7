// sin, cos and atan2 built only from +, −, ×, ÷ (correctly rounded on every
// machine), in the same kernels and the same order as the document's, so a
// duel gives the same bits here as in every browser and web view.
#pragma once

namespace varnoth::reglas::trig {

double seno(double x);
double coseno(double x);
/** The angle of (x, y), as atan2(y, x), in (−π, π]. */
double arcoTangente2(double y, double x);

}  // namespace varnoth::reglas::trig
