#pragma once
// The game's numeric rules, kept in one place.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

// Integer conversion for indices, coordinates, colours, choices: halves away
// from zero; error 6 when the value does not fit.
int cint(double v);
// Integer part used in formulas; inline, as it is taken once per die.
inline double ffloor(double v) { return std::floor(v); }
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

// A typed number at a prompt that rounds down: the floor of `v` is compared
// with low..high first and becomes an int only inside them, so that a huge
// value (even an infinite one) is merely out of range.
struct Floored {
  enum Judged { BELOW, WITHIN, ABOVE } judged;
  int value;  // the floor; 0 unless WITHIN
};
Floored floor_within(double v, double low, double high);

// Number to text, without the trailing blank that printing adds.
// The first character is the sign position: a blank for zero (also -0) and
// positive values, "-" for negative ones. The value is rounded to its
// significant digits on its exact binary value, halves up (away from zero);
// trailing zeros and the zero before the point are dropped (" .5", "-.25").
// Fixed form when it needs at most that many digit places (whole numbers up to
// 999999, " .000123"); otherwise exponent form: first digit, point and the
// further digits when there are any, the letter, the exponent's sign and its
// digits (" 1E+06", " 1.5E+06", " 1.23457E+06", " 1E-07").
// Infinity and NaN have no text: error 6 (overflow).
// Single precision: 6 significant digits, E with two exponent digits (three
// from 100 on, which a float never reaches).
std::string num_text(float v);
// Double precision: 15 significant digits, D with always three exponent
// digits (" 1D+015", " 1.5D-007").
std::string num_text_d(double v);
// The general form behind both: `sig` significant digits (1..17), exponent
// letter, at least `exp_digits` exponent digits.
std::string num_text_digits(double v, int sig, char letter, int exp_digits);
// The printed form: num_text plus one trailing blank.
inline std::string num_print(float v) { return num_text(v) + " "; }
inline std::string num_print_d(double v) { return num_text_d(v) + " "; }
// The formatted numeric field of n positions: the value rounded to a whole
// number (halves away from zero), right-aligned with blanks, a "-" directly
// before the digits. A value too wide for the field is "%" and the value in
// the general form above (sign position included), whole.
std::string field(double v, int n);

// Text to number: leading half-width blanks skipped, then an optional sign,
// digits with an optional point (at least one digit), and an optional
// exponent: E or D in either case, an optional sign, digits (an exponent
// letter without digits after it is not part of the number). What follows
// the number is ignored ("12AB" is 12).
// Text that does not start a number gives 0 with *ok false and *consumed 0.
// Otherwise *ok is true and *consumed counts the bytes from the start of s
// (blanks included) to the end of the number.
// Out of range, never undefined: a magnitude too large for a double gives
// +-infinity (HUGE_VAL) with *ok true, so a caller that stores the value
// checks the range itself; one too small gives 0. The result is the correctly
// rounded double of the decimal text.
double text_num(std::string_view s, bool* ok = nullptr, std::size_t* consumed = nullptr);
// A typed answer in the camp's prompts: text_num, and also "&H" or "&O"
// (either case) followed by hexadecimal or octal digits.
double typed_num(std::string_view s, bool* ok = nullptr);
// The same read straight into single precision (correctly rounded to float,
// no double rounding): +-infinity when the magnitude exceeds the float range,
// 0 below it.
float text_num_f(std::string_view s, bool* ok = nullptr, std::size_t* consumed = nullptr);

}  // namespace tv
