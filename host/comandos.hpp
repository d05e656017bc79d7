// The two commands the document may send: cambiar_vista and resultado.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "estado_ventana.hpp"
#include "ventana.hpp"

namespace varnoth {

struct Vista {
  bool mini = false;
  bool grande = false;
  bool operator==(const Vista&) const = default;
};

struct ResultadoVista {
  std::optional<Vista> vista;
  std::string error;  // when there is no vista
};

// The floating window's inner size, logical pixels, and its distance from the
// work area's right and bottom edges.
inline constexpr double anchoMini = 520;
inline constexpr double altoMini = 293;
inline constexpr double margenMini = 14;

// 14 × scale, truncated toward zero, saturating at the 32-bit limits; NaN is 0.
int32_t margenFisico(double escala);

// Switches between the normal window, the floating one ("mini") and full
// screen ("grande"). Window errors end it with their text; any other
// exception escapes and leaves the record's lock unusable.
ResultadoVista cambiarVista(Ventana& ventana, EstadoVentana& estado, std::string_view modo);

// The self-test's outcome: ignored outside a self-test run.
void resultado(Aplicacion& app, bool correcto, const std::optional<std::string>& detalle, std::ostream& errores);

}  // namespace varnoth
