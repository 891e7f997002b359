// Number to text and text to number.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <limits>
#include <string>

#include "common/error.h"
#include "common/numeric.h"

namespace tv {
namespace {

// Checks printing of numbers in single and double precision and in fixed-width fields, and reading
// them back from text. Single precision shows up to six significant digits with E, double
// precision up to fifteen with D, both with halves going up and a sign position in front. Tables
// of exact strings fix the forms, and a slow reference built on printf judges random values. The
// last tests read printed text back and cover broken, huge and typed input.
struct FloatCase {
  float v;
  const char* text;
};

// Ties are decided on the exact value of the float. 1234565 is a true tie between 1.23456 and
// 1.23457 and goes up, where rounding to even would go down. Below 1, the rounded digits choose
// the form: .000123 fits in six places, while 2^-10 rounds to 9.76563E-04, which would need nine.
TEST(NumText, SinglePrecisionForms) {
  const FloatCase cases[] = {
      // whole numbers up to 999999: digits, no point, no exponent
      {1234, " 1234"},
      {-30, "-30"},
      {0, " 0"},
      {-0.0f, " 0"},
      {1, " 1"},
      {-1, "-1"},
      {999999, " 999999"},
      {-999999, "-999999"},
      {100000, " 100000"},
      // from 1000000 on: exponent form
      {1000000, " 1E+06"},
      {1500000, " 1.5E+06"},
      {1234567, " 1.23457E+06"},
      {-1234567, "-1.23457E+06"},
      {10000000, " 1E+07"},
      {999999.5f, " 1E+06"},  // rounds up into the next decade
      {1e10f, " 1E+10"},
      {3.4028235e38f, " 3.40282E+38"},
      // halves up on the seventh digit
      {1234565, " 1.23457E+06"},
      {1234575, " 1.23458E+06"},
      {1234564, " 1.23456E+06"},
      {-1234565, "-1.23457E+06"},
      // just below a half: 1.00005495548..., whose 8-digit rounding 1.0000550 looks like one
      {1.00005496f, " 1.00005"},
      {1.00006497f, " 1.00006"},
      // fractions: at most six significant digits, no zero before the point
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {0.1f, " .1"},
      {1.5f, " 1.5"},
      {123.456f, " 123.456"},
      {-3.14159265f, "-3.14159"},
      {2.0f / 3.0f, " .666667"},
      {99999.95f, " 100000"},   // the float is 99999.953125
      {99999.94f, " 99999.9"},  // the float is 99999.9375
      {0.0009765625f, " 9.76563E-04"},  // 2^-10 exactly: the half goes up
      {0.001f, " .001"},
      {0.000123f, " .000123"},
      {0.000001f, " .000001"},
      // small values that need more than six digit places: exponent form
      {0.0001234567f, " 1.23457E-04"},
      {1e-7f, " 1E-07"},
      {-2.5e-7f, "-2.5E-07"},
      {1.17549435e-38f, " 1.17549E-38"},
      {1.4e-45f, " 1.4013E-45"},
  };
  for (const FloatCase& c : cases) EXPECT_EQ(num_text(c.v), c.text) << c.v;
}

// The slow reference: the exact decimal expansion by printf, rounded to `sig`
// digits with the half going up, read back as a double.
// (Every float's exact expansion has fewer than 120 significant digits, every
// double's fewer than 800.)
double reference_rounded(double v, int sig) {
  static char buf[1000];
  // A precision of 119 prints 120 significant digits and 799 prints 800, enough to hold the value
  // exactly, so printf does no rounding that could shift a tie. fabs keeps the sign out of the
  // digits; it is put back at the end.
  std::snprintf(buf, sizeof buf, "%.*e", sig <= 6 ? 119 : 799, std::fabs(v));
  std::string digits;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  // p stands on the 'e', so atoi reads the signed exponent after it.
  int exp = std::atoi(p + 1);
  // The first dropped digit decides alone: with halves going up, whatever follows a 5 makes no
  // difference.
  bool up = digits[sig] >= '5';
  digits.resize(sig);
  if (up) {
    int i = sig - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      // Every kept digit was a 9. For 999999.5 at six digits, 999999 has become 000000; the
      // leading 1 gives 1000000, the last zero is dropped and the exponent goes from 5 to 6.
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exp;
    } else {
      ++digits[i];
    }
  }
  std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exp);
  double r = std::strtod(text.c_str(), nullptr);
  return v < 0 ? -r : r;
}

TEST(NumText, AgreesWithTheExactExpansionOnRandomFloats) {
  // The fixed seed gives the same values on every run, and raw bit patterns reach all exponents,
  // the subnormal ones included.
  std::mt19937 gen(12345);
  int checked = 0;
  for (int i = 0; i < 100000; ++i) {
    std::uint32_t bits = gen();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    // Infinities and NaN raise an error in num_text, so they have no text to compare.
    if (!std::isfinite(v) || v == 0) continue;
    ++checked;
    ASSERT_EQ(text_num(num_text(v)), reference_rounded(v, 6)) << num_text(v) << " " << v;
  }
  // and the whole numbers around the sixth digit, where ties are frequent
  for (int i = 1000000; i < 1030000; ++i) {
    // These have seven digits, so each one ending in 5 is an exact tie: 1000005 must become
    // 1.00001E+06.
    float v = static_cast<float>(i);
    ASSERT_EQ(text_num(num_text(v)), reference_rounded(v, 6)) << i;
  }
  // Guards against a loop that skips nearly everything. One bit pattern in 256 is an infinity or
  // NaN, so about 99600 of the 100000 should be checked.
  EXPECT_GT(checked, 95000);
}

TEST(NumText, AgreesWithTheExactExpansionOnRandomDoubles) {
  std::mt19937_64 gen(54321);
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t bits = gen();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v) || v == 0) continue;
    ASSERT_EQ(text_num(num_text_d(v)), reference_rounded(v, 15)) << num_text_d(v);
  }
  // Sixteen-digit whole numbers below 2^53 are exact as doubles, so each one ending in 5 is a true
  // tie at fifteen digits.
  for (long long i = 1000000000000000LL; i < 1000000000020000LL; ++i) {
    double v = static_cast<double>(i);
    ASSERT_EQ(text_num(num_text_d(v)), reference_rounded(v, 15)) << i;
  }
}

TEST(NumText, PrintingAddsOneTrailingBlank) {
  EXPECT_EQ(num_print(1234), " 1234 ");
  EXPECT_EQ(num_print(-30), "-30 ");
  EXPECT_EQ(num_print(0), " 0 ");
  EXPECT_EQ(num_print(1000000), " 1E+06 ");
  EXPECT_EQ(num_print_d(12.5), " 12.5 ");
}

// The formatted numeric field: halves away from zero, the sign inside the
// field, "%" and the general form (its sign position too) when too wide.
TEST(NumText, FormattedFieldRoundsAndMarksWhatIsTooWide) {
  // The width is judged after rounding, but the text behind "%" shows the unrounded value: 99.5
  // rounds to 100, too wide for 2, and prints as "% 99.5". A positive number may fill the whole
  // field, since it needs no blank for its sign.
  struct Case {
    double v;
    int n;
    const char* text;
  } cases[] = {
      {2.5, 9, "        3"},   {2.4, 9, "        2"},  {-2.5, 9, "       -3"},
      {0, 9, "        0"},     {-0.4, 9, "        0"}, {3.5, 2, " 4"},
      {999999999, 9, "999999999"},                    {1e9, 9, "% 1000000000"},
      {-99999999, 9, "-99999999"},                    {-1e8, 9, "%-100000000"},
      {123.4, 2, "% 123.4"},   {1e20, 9, "% 1D+020"},  {-1e20, 10, "%-1D+020"},
      {99.5, 2, "% 99.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(field(c.v, c.n), c.text) << c.v << " in " << c.n;
}

// The same rules as in single precision, with fifteen in place of six: 1.5e-7 needs eight decimal
// places and is written out, 1.5e-15 would need sixteen and takes an exponent. The exponent has at
// least three digits.
TEST(NumText, DoublePrecisionFormsWithD) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {0, " 0"},
      {1234567, " 1234567"},
      {-30, "-30"},
      {999999999999999.0, " 999999999999999"},
      {1e15, " 1D+015"},
      {1.5e15, " 1.5D+015"},
      {1234567890123456.0, " 1.23456789012346D+015"},
      {1e100, " 1D+100"},
      {-2.5e-300, "-2.5D-300"},
      {1e-7, " .0000001"},
      {1.5e-7, " .00000015"},
      {1.5e-15, " 1.5D-015"},
      {0.5, " .5"},
      {0.1, " .1"},
      {1.0 / 3.0, " .333333333333333"},
      {2.0 / 3.0, " .666666666666667"},
      {123456.789, " 123456.789"},
      {1.7976931348623157e308, " 1.79769313486232D+308"},
      {5e-324, " 4.94065645841247D-324"},
      // halves up on the sixteenth digit of the exact value
      {1234567890123445.0, " 1.23456789012345D+015"},
      {0x1p-22, " 2.38418579101563D-007"},  // 2.384185791015625E-07 exactly
  };
  for (const auto& c : cases) EXPECT_EQ(num_text_d(c.v), c.text) << c.v;
}

// The arguments after the value are the significant digits, the exponent letter and the least
// number of exponent digits. With one significant digit even 100000 needs an exponent.
TEST(NumText, ThreeExponentDigitsFromOneHundredOn) {
  EXPECT_EQ(num_text_digits(1e99, 6, 'E', 2), " 1E+99");
  EXPECT_EQ(num_text_digits(1e100, 6, 'E', 2), " 1E+100");
  EXPECT_EQ(num_text_digits(-1.5e-120, 6, 'E', 2), "-1.5E-120");
  EXPECT_EQ(num_text_digits(1e5, 1, 'E', 2), " 1E+05");
}

TEST(NumText, InfinityAndNanAreOverflowError6) {
  for (float v : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN()}) {
    try {
      num_text(v);
      // Reached only when num_text returns, so a missing error fails the test.
      ADD_FAILURE() << "no error for " << v;
    } catch (const GameError& e) {
      EXPECT_EQ(e.number(), ERR_OVERFLOW);
    }
  }
}

TEST(NumText, WholeNumbersUpTo999999RoundTripExactly) {
  // The step of 7 passes through every last digit, and as 999999 is a multiple of 7 it also lands
  // on 0 and on both ends.
  for (int i = -999999; i <= 999999; i += 7) {
    bool ok = false;
    float back = text_num_f(num_text(static_cast<float>(i)), &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(back, static_cast<float>(i)) << num_text(static_cast<float>(i));
  }
  EXPECT_EQ(text_num_f(num_text(999999)), 999999);
  EXPECT_EQ(text_num_f(num_text(-999999)), -999999);
}

TEST(NumText, LargerNumbersReadBackRoundedToSixDigits) {
  // Going through text is lossy beyond six digits, or fifteen for doubles, so a value kept as text
  // can come back changed.
  EXPECT_EQ(text_num(num_text(1234567)), 1234570);
  EXPECT_EQ(text_num(num_text(1000000)), 1000000);
  EXPECT_EQ(text_num(num_text(1500000)), 1500000);
  EXPECT_FLOAT_EQ(text_num_f(num_text(0.5f)), 0.5f);
  EXPECT_FLOAT_EQ(text_num_f(num_text(-0.25f)), -0.25f);
  EXPECT_EQ(text_num(num_text_d(1234567890123456.0)), 1234567890123460.0);
  EXPECT_EQ(text_num(num_text_d(1e100)), 1e100);
}

struct TextCase {
  const char* text;
  double value;
  bool ok;
  // Counts from the start of the text, skipped blanks included: " 1234 " gives 5 and leaves the
  // trailing blank. It is 0 when there is no number.
  std::size_t consumed;
};

// The exponent letter, E or D in either case, belongs to the number only when a digit follows it,
// with or without a sign: "1E+" reads as 1 and consumes one character.
TEST(TextNum, ReadsTheLeadingNumber) {
  const TextCase cases[] = {
      {"1234", 1234, true, 4},
      {" 1234 ", 1234, true, 5},
      {"   -30", -30, true, 6},
      {"+7", 7, true, 2},
      {"0", 0, true, 1},
      {"-0", 0, true, 2},
      {".5", 0.5, true, 2},
      {"-.25", -0.25, true, 4},
      {"5.", 5, true, 2},
      {"007", 7, true, 3},
      {"12AB", 12, true, 2},
      {"12 34", 12, true, 2},
      {"1E+06", 1e6, true, 5},
      {"1.23457E+06", 1234570, true, 11},
      {"1e6", 1e6, true, 3},
      {"2D3", 2000, true, 3},
      {"2d-3", 0.002, true, 4},
      {"1.5D+015", 1.5e15, true, 8},
      {"1E", 1, true, 1},     // a letter without digits is not part of the number
      {"1E+", 1, true, 1},
      {"1Ex", 1, true, 1},
      {"1.5.5", 1.5, true, 3},
      {"0.000123", 0.000123, true, 8},
      {"123456789012345678901234567890", 123456789012345678901234567890.0, true, 30},
      {"0.0000000000000000000000000000000000000000000000000001", 1e-52, true, 54},
      // not a number
      {"", 0, false, 0},
      {"   ", 0, false, 0},
      {"abc", 0, false, 0},
      {"-", 0, false, 0},
      {"+", 0, false, 0},
      {".", 0, false, 0},
      {"-.", 0, false, 0},
      {"E5", 0, false, 0},
      {"\t12", 0, false, 0},  // only the half-width blank is skipped
      {"\"12\"", 0, false, 0},
      {"- 5", 0, false, 0},
  };
  for (const TextCase& c : cases) {
    // Both outputs start with wrong values, so the check fails if text_num leaves either one
    // unwritten.
    bool ok = !c.ok;
    std::size_t used = 99;
    double v = text_num(c.text, &ok, &used);
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(used, c.consumed) << '"' << c.text << '"';
  }
}

// A result out of range still counts as a number, so ok stays true. The exponents of 26 digits
// don't fit any integer type, so reading them must not overflow, and 0E999999 must stay 0 although
// its exponent is huge.
TEST(TextNum, OutOfRangeIsInfinityOrZeroNeverUndefined) {
  bool ok = false;
  EXPECT_EQ(text_num("1E999", &ok), HUGE_VAL);
  EXPECT_TRUE(ok);
  EXPECT_EQ(text_num("-1E999", &ok), -HUGE_VAL);
  EXPECT_TRUE(ok);
  EXPECT_EQ(text_num("1E99999999999999999999999999"), HUGE_VAL);
  EXPECT_EQ(text_num("1E-999", &ok), 0);
  EXPECT_TRUE(ok);
  EXPECT_EQ(text_num("1E-99999999999999999999999999"), 0);
  EXPECT_EQ(text_num("0E999999"), 0);
  EXPECT_EQ(text_num("1D308"), 1e308);
  // single precision: beyond the float range is infinity
  EXPECT_EQ(text_num_f("1E39", &ok), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(ok);
  EXPECT_EQ(text_num_f("-1E39"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(text_num_f("3.40282E+38"), 3.40282e38f);
  EXPECT_EQ(text_num_f("1E-60"), 0.0f);
  EXPECT_TRUE(std::isfinite(text_num("1e308")));
}

TEST(TextNum, SinglePrecisionIsCorrectlyRounded) {
  EXPECT_EQ(text_num_f("0.1"), 0.1f);
  // 2^24 + 1 lies halfway between two floats and goes to the even one, 16777216.
  EXPECT_EQ(text_num_f("16777217"), 16777216.0f);
  EXPECT_EQ(text_num_f("1.23457E+06"), 1234570.0f);
  // Set to the opposite of what is expected, so that a call that fails to write them is noticed.
  bool ok = true;
  std::size_t used = 5;
  EXPECT_EQ(text_num_f("x", &ok, &used), 0.0f);
  EXPECT_FALSE(ok);
  EXPECT_EQ(used, 0u);
}

TEST(TextNum, ReadsBackEveryPrintedForm) {
  const float values[] = {1234, -30, 0, 0.5f, -0.25f, 1e6f, 1.5e6f, 1e-7f, 123.456f, 3.4e38f};
  for (float v : values) {
    float back = text_num_f(num_print(v));
    // Compares texts, not floats, because six digits need not bring back the same float, while
    // printing the value read must give the same text again.
    EXPECT_EQ(num_text(back), num_text(v)) << v;
  }
}

}  // namespace
}  // namespace tv

// Digits are taken up to the first one that doesn't fit the base: &HFFZ stops at Z with 15 * 16 +
// 15 = 255, and &O8 has no octal digit at all and gives 0. An ampersand without a known letter
// also gives 0, and text without one is read as decimal.
TEST(TypedNum, ReadsHexadecimalAndOctalAfterAnAmpersand) {
  struct Case {
    const char* text;
    double want;
  } cases[] = {
      {"&H3C", 60}, {"  &h3c", 60}, {"&O17", 15}, {"&o7", 7}, {"&HFFZ", 255},
      {"&O8", 0},   {"&X1", 0},     {"12", 12},   {" 2.5", 2.5}, {"&", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(tv::typed_num(c.text), c.want) << c.text;
}
