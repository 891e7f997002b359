#pragma once
// The game's numeric rules, kept in one place.
#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

// Integer conversion for indices, coordinates, colours, choices: halves away
// from zero; error 6 when the value does not fit.
int cint(double v);
// Integer part used in formulas.
double ffloor(double v);
// Remainder on operands rounded to integers, with the sign of the dividend;
// error 11 for a zero divisor.
int imod(double a, double b);
// Storing into a whole-number variable: nearest integer, halves to even.
double store_whole(double v);
// Digit k of v (floor(v / 10^k) mod 10) and its replacement.
int digit(double v, int k);
double set_digit(double v, int k, int d);
// A comparison as the game yields it: -1 true, 0 false.
constexpr int truth(bool b) { return b ? -1 : 0; }

// Number to text, without the trailing blank that printing adds.
// Single precision: 6 significant digits, exponent form with E.
std::string num_text(float v);
// Double precision: 15 significant digits, exponent form with D.
std::string num_text_d(double v);
// The printed form: num_text plus one trailing blank.
inline std::string num_print(float v) { return num_text(v) + " "; }
inline std::string num_print_d(double v) { return num_text_d(v) + " "; }

// Text to number: leading blanks skipped, 0 for text that does not start a
// number (E or D exponents in either case). *ok (when given) tells whether a
// number was found at all; *consumed the bytes of its leading part.
double text_num(std::string_view s, bool* ok = nullptr, std::size_t* consumed = nullptr);

}  // namespace tv
