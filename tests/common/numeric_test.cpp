// Numeric semantics: integer conversion, remainder, whole-number storage, digits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/error.h"
#include "support/errors.h"
#include "common/numeric.h"

namespace tv {
namespace {

// Fixes the number rules that other code builds on: two different roundings, a remainder, a range
// check on floored values, access to single decimal digits and the numeric truth value. cint sends
// halves away from zero while store_whole sends them to the even neighbour, so the two can't be
// exchanged: 2.5 becomes 3 in one and 2 in the other. Values that can't be converted raise
// numbered errors, except in floor_within, which reports them as out of range.
TEST(Cint, RoundsHalvesAwayFromZero) {
  struct Case {
    double v;
    int want;
  } cases[] = {
      {0, 0},     {0.4, 0},   {0.5, 1},    {1.5, 2},   {2.5, 3},    {2.4999, 2},
      {-0.5, -1}, {-1.5, -2}, {-2.5, -3},  {-2.4, -2}, {7.5, 8},    {-7.5, -8},
      {3.0, 3},   {-3.0, -3}, {0.49999999, 0}, {1e6, 1000000}, {-999999.5, -1000000},
  };
  for (const Case& c : cases) EXPECT_EQ(cint(c.v), c.want) << c.v;
}

TEST(Cint, OutOfIntRangeOrNanIsOverflowError6) {
  EXPECT_EQ(error_of([] { cint(3e9); }), ERR_OVERFLOW);
  EXPECT_EQ(error_of([] { cint(-3e9); }), ERR_OVERFLOW);
  EXPECT_EQ(error_of([] { cint(std::numeric_limits<double>::quiet_NaN()); }), ERR_OVERFLOW);
  EXPECT_EQ(error_of([] { cint(std::numeric_limits<double>::infinity()); }), ERR_OVERFLOW);
}

TEST(Ffloor, IsTheFloor) {
  EXPECT_EQ(ffloor(2.7), 2);
  EXPECT_EQ(ffloor(-2.2), -3);
  EXPECT_EQ(ffloor(-3), -3);
}

// Both operands are rounded as cint does before dividing: 6.5 mod 4 is 7 mod 4 = 3, where rounding
// to even would give 6 mod 4 = 2. The last case needs care in C++, since the lowest int divided by
// -1 doesn't fit an int and is undefined there.
TEST(Imod, RoundsOperandsAndKeepsTheDividendsSign) {
  struct Case {
    double a, b;
    int want;
  } cases[] = {
      {7, 3, 1},    {-7, 3, -1},  {7, -3, 1},    {-7, -3, -1}, {7.5, 2, 0},  // 8 mod 2
      {6.5, 4, 3},  // 7 mod 4
      {-6.5, 4, -3}, {10, 2.5, 1},  // 10 mod 3
      {0, 5, 0},    {5, 1, 0},    {5, -1, 0},    {-2147483648.0, -1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(imod(c.a, c.b), c.want) << c.a << " mod " << c.b;
}

TEST(Imod, ZeroDivisorIsError11) {
  EXPECT_EQ(error_of([] { imod(5, 0); }), ERR_DIVZERO);
  // The divisor has to be tested after rounding, as 0.4 isn't zero until then.
  EXPECT_EQ(error_of([] { imod(5, 0.4); }), ERR_DIVZERO);  // rounds to 0
}

TEST(StoreWhole, RoundsHalvesToEven) {
  struct Case {
    double v, want;
  } cases[] = {
      {2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2}, {-2.5, -2}, {-3.5, -4},
      {2.4, 2}, {2.6, 3}, {-0.4, 0}, {1234.5, 1234}, {1235.5, 1236},
  };
  for (const Case& c : cases) EXPECT_EQ(store_whole(c.v), c.want) << c.v;
}

// Rounded down first, compared second, whole last: infinities and NaN are
// only out of range, never a conversion.
TEST(FloorWithin, RoundsDownThenCompares) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double v, low, high;
    Floored::Judged judged;
    int value;
  } cases[] = {
      {7.5, 1, 7, Floored::WITHIN, 7},  {8, 1, 7, Floored::ABOVE, 0},
      {1, 1, 7, Floored::WITHIN, 1},    {0.9, 1, 7, Floored::BELOW, 0},
      {0.5, 0, 0, Floored::WITHIN, 0},  {-0.5, 0, 7, Floored::BELOW, 0},
      {inf, 0, 100, Floored::ABOVE, 0}, {-inf, 1, 100, Floored::BELOW, 0},
      {std::nan(""), 0, 100, Floored::ABOVE, 0},
      {29999.9, 0, 30000, Floored::WITHIN, 29999},
  };
  for (const Case& c : cases) {
    const Floored f = floor_within(c.v, c.low, c.high);
    EXPECT_EQ(f.judged, c.judged) << c.v;
    // A value out of range leaves 0 here, which can also be a valid result, so callers must look
    // at judged first.
    EXPECT_EQ(f.value, c.value) << c.v;
  }
}

// Places count from 0 at the units. A place beyond the number reads as 0, and setting one there
// makes the number longer: 7 at place 5 turns 12345 into 712345.
TEST(Digit, ReadsAndReplacesDecimalDigits) {
  EXPECT_EQ(digit(12345, 0), 5);
  EXPECT_EQ(digit(12345, 2), 3);
  EXPECT_EQ(digit(12345, 4), 1);
  EXPECT_EQ(digit(12345, 5), 0);
  EXPECT_EQ(digit(1001, 3), 1);
  EXPECT_EQ(set_digit(12345, 2, 9), 12945);
  EXPECT_EQ(set_digit(12345, 5, 7), 712345);
  EXPECT_EQ(set_digit(10, 1, 0), 0);
  // the other digits stay
  double v = 25555;
  v = set_digit(v, 0, 3);
  EXPECT_EQ(v, 25553);
  EXPECT_EQ(digit(v, 1), 5);
}

// -1 has all bits set, so a bitwise complement turns true into false and back.
TEST(Truth, IsMinusOneOrZero) {
  EXPECT_EQ(truth(true), -1);
  EXPECT_EQ(truth(false), 0);
}

}  // namespace
}  // namespace tv
