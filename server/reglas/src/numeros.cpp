/*
 * Reads text as a double in the script engine's manner. numeroDeTexto trims blanks from both ends,
 * takes empty text as 0, sends the 0x, 0o and 0b forms to enBase and matches the Infinity words,
 * in that order. The rest must pass esDecimal before from_chars sees it, because from_chars alone
 * would stop quietly at trailing junk and accept words such as inf. Text that fits no form gives
 * NaN.
 */
#include "varnoth/reglas/numeros.hpp"

#include <cmath>
#include <charconv>
#include <system_error>
#include <limits>
#include <string>

namespace varnoth::reglas::js {

namespace {
constexpr double dosALa32 = 4294967296.0;
constexpr double noNumero = std::numeric_limits<double>::quiet_NaN();
}  // namespace

namespace {

// Puts the blank's length in bytes in largo, which is untouched when the answer is no. k must lie
// inside s, since s[k] is read unchecked.
bool esBlanco(std::string_view s, std::size_t k, std::size_t& largo) {
  unsigned char c = static_cast<unsigned char>(s[k]);
  if (c == ' ' || (c >= 0x09 && c <= 0x0d)) {
    largo = 1;
    return true;
  }
  // U+00A0, U+FEFF, U+2028 and U+2029 in UTF-8.
  auto empieza = [&](std::string_view p) { return s.substr(k, p.size()) == p; };
  for (std::string_view p : {"\xc2\xa0", "\xef\xbb\xbf", "\xe2\x80\xa8", "\xe2\x80\xa9", "\xe3\x80\x80"}) {
    if (empieza(p)) {
      largo = p.size();
      return true;
    }
  }
  return false;
}

std::string_view recortar(std::string_view s) {
  std::size_t largo = 0;
  while (!s.empty() && esBlanco(s, 0, largo)) s.remove_prefix(largo);
  while (!s.empty()) {
    bool quitado = false;
    for (std::size_t n = 1; n <= 3 && n <= s.size(); ++n) {
      // A blank may take 1 to 3 bytes, so each length is tried from the end, and largo == n makes
      // sure it reaches the last byte. In "5 x" the space at n = 2 has largo 1, so x stays.
      if (esBlanco(s, s.size() - n, largo) && largo == n) {
        s.remove_suffix(n);
        quitado = true;
        break;
      }
    }
    if (!quitado) break;
  }
  return s;
}

double enBase(std::string_view cifras, int base) {
  if (cifras.empty()) return noNumero;
  double v = 0;
  for (char c : cifras) {
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'z' ? c - 'a' + 10
            : c >= 'A' && c <= 'Z' ? c - 'A' + 10
                                   : 99;
    // The 99 is over every base used here, so a sign or dot also gives NaN. "1F" in base 16 goes
    // 1, then 1 * 16 + 15 = 31.
    if (d >= base) return noNumero;
    v = v * base + d;
  }
  return v;
}

bool esDecimal(std::string_view s) {
  std::size_t k = 0;
  if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
  std::size_t enteras = 0, fraccion = 0;
  while (k < s.size() && s[k] >= '0' && s[k] <= '9') ++k, ++enteras;
  if (k < s.size() && s[k] == '.') {
    ++k;
    while (k < s.size() && s[k] >= '0' && s[k] <= '9') ++k, ++fraccion;
  }
  if (enteras + fraccion == 0) return false;
  if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
    ++k;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    std::size_t exponente = 0;
    while (k < s.size() && s[k] >= '0' && s[k] <= '9') ++k, ++exponente;
    if (exponente == 0) return false;
  }
  return k == s.size();
}

}  // namespace

double numeroDeTexto(std::string_view texto) {
  std::string_view s = recortar(texto);
  if (s.empty()) return 0;
  if (s.size() > 2 && s[0] == '0') {
    char b = s[1];
    if (b == 'x' || b == 'X') return enBase(s.substr(2), 16);
    if (b == 'o' || b == 'O') return enBase(s.substr(2), 8);
    if (b == 'b' || b == 'B') return enBase(s.substr(2), 2);
  }
  if (s == "Infinity" || s == "+Infinity") return std::numeric_limits<double>::infinity();
  if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
  if (!esDecimal(s)) return noNumero;
  // from_chars reads the C locale's form whatever the process's locale is.
  if (s[0] == '+') s.remove_prefix(1);
  double v = 0;
  auto [fin, error] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars leaves v alone when the value is out of range, so sign and size come from the text:
  // -1e999 gives minus infinity and -1e-999 gives -0.0.
  if (error == std::errc::result_out_of_range) {
    // Too small rounds to zero, too large to infinity, as the script engine reads it.
    bool negativo = s[0] == '-';
    bool grande = false;
    for (char c : s) {
      if (c == 'e' || c == 'E') break;
      if (c >= '1' && c <= '9') {
        grande = true;
        break;
      }
    }
    auto e = s.find_first_of("eE");
    if (e != std::string_view::npos && s[e + 1] == '-') grande = false;
    double inf = std::numeric_limits<double>::infinity();
    return grande ? (negativo ? -inf : inf) : (negativo ? -0.0 : 0.0);
  }
  (void)fin;
  return v;
}

}  // namespace varnoth::reglas::js
