#include "common/numeric.h"

#include <cmath>
#include <limits>

#include "common/error.h"

namespace tv {

int cint(double v) {
  if (std::isnan(v)) raise_error(ERR_OVERFLOW);
  double r = std::round(v);  // halves away from zero
  if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
    raise_error(ERR_OVERFLOW);
  return static_cast<int>(r);
}

int imod(double a, double b) {
  int ia = cint(a), ib = cint(b);
  if (ib == 0) raise_error(ERR_DIVZERO);
  if (ib == -1) return 0;  // INT_MIN % -1 would trap
  return ia % ib;          // C++ keeps the dividend's sign
}

Floored floor_within(double v, double low, double high) {
  const double f = std::floor(v);
  if (f < low) return {Floored::BELOW, 0};
  if (!(f <= high)) return {Floored::ABOVE, 0};  // NaN too: never taken
  return {Floored::WITHIN, cint(f)};
}

double store_whole(double v) { return std::nearbyint(v); }  // default mode: halves to even

int digit(double v, int k) {
  double p = std::pow(10.0, k);
  return imod(std::floor(v / p), 10);
}

double set_digit(double v, int k, int d) {
  double p = std::pow(10.0, k);
  return v + (d - digit(v, k)) * p;
}

}  // namespace tv
