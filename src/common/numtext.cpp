// Number to text and text to number (numeric.h).
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "common/error.h"
#include "common/numeric.h"

namespace tv {
namespace {

// The decimal digits of a > 0 (finite) rounded to `sig` significant digits,
// halves up on the exact binary value: digits[0..n) without trailing zeros,
// the first digit standing for 10^exp.
struct Rounded {
  char digits[24];
  int n;
  int exp;
};

// Digits and exponent of the scientific text "d.ddddde+XX" (or "de+XX").
int split_sci(const char* first, const char* last, char* out) {
  int n = 0;
  const char* p = first;
  for (; p < last && *p != 'e'; ++p)
    if (*p != '.') out[n++] = *p;
  int e = 0;
  std::from_chars(p + 1 + (p[1] == '+'), last, e);
  out[n] = 0;
  return e;
}

Rounded round_sig(double a, int sig) {
  // Fast path: sig + 2 digits, correctly rounded. They decide the rounding at
  // digit sig + 1 unless they read exactly "5" "0" there (the exact value may
  // then lie just below the half); only that case needs the exact expansion.
  char buf[832];
  char dig[832];
  auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, sig + 1);
  int exp = split_sci(buf, r.ptr, dig);
  if (dig[sig] == '5' && dig[sig + 1] == '0') {
    // Every double's exact decimal expansion has fewer than 770 significant digits.
    r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 800);
    exp = split_sci(buf, r.ptr, dig);
  }
  Rounded out;
  std::memcpy(out.digits, dig, sig);
  if (dig[sig] >= '5') {
    int i = sig - 1;
    while (i >= 0 && out.digits[i] == '9') out.digits[i--] = '0';
    if (i >= 0) {
      ++out.digits[i];
    } else {  // 9.99..95 became 10.0
      out.digits[0] = '1';
      ++exp;
    }
  }
  int n = sig;
  while (n > 1 && out.digits[n - 1] == '0') --n;
  out.n = n;
  out.exp = exp;
  return out;
}

// The parsed leading number of a text.
struct Scan {
  bool ok = false;
  bool neg = false;
  std::size_t consumed = 0;
  std::string_view mant;  // significant digits (no leading zeros); may hold a '.'
  long long pow10 = 0;    // value = mant (read as an integer, '.' skipped) * 10^pow10
  int mant_digits = 0;
};

constexpr long long kExpCap = 1000000;  // exponents saturate here, far beyond any range

bool is_digit(char c) { return c >= '0' && c <= '9'; }

Scan scan(std::string_view s) {
  Scan sc;
  std::size_t i = 0, n = s.size();
  while (i < n && s[i] == ' ') ++i;
  if (i < n && (s[i] == '+' || s[i] == '-')) sc.neg = s[i++] == '-';
  bool any = false;
  std::size_t mstart = std::string_view::npos, mend = 0;
  long long frac = 0;
  while (i < n && is_digit(s[i])) {
    any = true;
    if (mstart == std::string_view::npos && s[i] != '0') mstart = i;
    if (mstart != std::string_view::npos) ++sc.mant_digits;
    mend = ++i;
  }
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && is_digit(s[i])) {
      any = true;
      ++frac;
      if (mstart == std::string_view::npos && s[i] != '0') mstart = i;
      if (mstart != std::string_view::npos) ++sc.mant_digits;
      mend = ++i;
    }
  }
  if (!any) return Scan{};
  long long e = 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    bool eneg = false;
    if (j < n && (s[j] == '+' || s[j] == '-')) eneg = s[j++] == '-';
    if (j < n && is_digit(s[j])) {
      while (j < n && is_digit(s[j])) {
        if (e < kExpCap) e = e * 10 + (s[j] - '0');
        ++j;
      }
      if (eneg) e = -e;
      i = j;
    }
  }
  sc.ok = true;
  sc.consumed = i;
  if (mstart != std::string_view::npos) {
    sc.mant = s.substr(mstart, mend - mstart);
    sc.pow10 = e - frac;
  }
  return sc;
}

template <class T>
T convert(std::string_view s, bool* ok, std::size_t* consumed) {
  Scan sc = scan(s);
  if (ok) *ok = sc.ok;
  if (consumed) *consumed = sc.consumed;
  if (!sc.ok || sc.mant.empty()) return T(0);
  // Magnitude: the value lies in [10^(mag-1), 10^mag).
  long long mag = sc.pow10 + sc.mant_digits;
  T v;
  if (mag > 400) {
    v = std::numeric_limits<T>::infinity();
  } else if (mag < -400) {
    v = T(0);
  } else {
    std::string text;
    text.reserve(sc.mant.size() + 8);
    for (char c : sc.mant)
      if (c != '.') text += c;
    text += 'e';
    text += std::to_string(sc.pow10);
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec == std::errc::result_out_of_range)
      v = mag > 0 ? std::numeric_limits<T>::infinity() : T(0);
  }
  return sc.neg ? -v : v;
}

constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                             1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};

}  // namespace

std::string num_text_digits(double v, int sig, char letter, int exp_digits) {
  if (!std::isfinite(v)) raise_error(ERR_OVERFLOW);
  if (sig < 1 || sig > 17) raise_error(ERR_ARGUMENT);
  std::string out;
  out.reserve(24);
  out += v < 0 ? '-' : ' ';
  if (v == 0) {
    out += '0';
    return out;
  }
  double a = std::fabs(v);
  if (a < kPow10[sig] && a == std::trunc(a)) {  // a whole number of at most sig digits
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(a));
    out.append(buf, res.ptr);
    return out;
  }
  Rounded r = round_sig(a, sig);
  bool fixed = r.exp >= 0 ? r.exp < sig : (-r.exp - 1) + r.n <= sig;
  if (fixed) {
    if (r.exp >= 0) {
      int whole = r.exp + 1;
      for (int i = 0; i < whole; ++i) out += i < r.n ? r.digits[i] : '0';
      if (r.n > whole) {
        out += '.';
        out.append(r.digits + whole, r.n - whole);
      }
    } else {
      out += '.';
      out.append(-r.exp - 1, '0');
      out.append(r.digits, r.n);
    }
    return out;
  }
  out += r.digits[0];
  if (r.n > 1) {
    out += '.';
    out.append(r.digits + 1, r.n - 1);
  }
  out += letter;
  out += r.exp < 0 ? '-' : '+';
  std::string e = std::to_string(r.exp < 0 ? -r.exp : r.exp);
  if (static_cast<int>(e.size()) < exp_digits) out.append(exp_digits - e.size(), '0');
  out += e;
  return out;
}

std::string num_text(float v) { return num_text_digits(v, 6, 'E', 2); }

std::string num_text_d(double v) { return num_text_digits(v, 15, 'D', 3); }

std::string field(double v, int n) {
  std::string t = num_text_d(std::round(v));
  if (t[0] == ' ') t.erase(0, 1);
  if (static_cast<int>(t.size()) > n || t.find('D') != std::string::npos) return "%" + num_text_d(v);
  return std::string(n - t.size(), ' ') + t;
}

double text_num(std::string_view s, bool* ok, std::size_t* consumed) {
  return convert<double>(s, ok, consumed);
}

float text_num_f(std::string_view s, bool* ok, std::size_t* consumed) {
  return convert<float>(s, ok, consumed);
}

}  // namespace tv

namespace tv {

double typed_num(std::string_view s, bool* ok) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i + 1 < s.size() && s[i] == '&') {
    const char base_letter = static_cast<char>(s[i + 1] & ~0x20);
    const int base = base_letter == 'H' ? 16 : base_letter == 'O' ? 8 : 0;
    if (base) {
      double v = 0;
      for (i += 2; i < s.size(); ++i) {
        const char c = s[i];
        int d = c >= '0' && c <= '9' ? c - '0'
                : (c & ~0x20) >= 'A' && (c & ~0x20) <= 'F' ? (c & ~0x20) - 'A' + 10
                                                            : 99;
        if (d >= base) break;
        v = v * base + d;
      }
      if (ok) *ok = true;
      return v;
    }
  }
  return text_num(s, ok);
}

}  // namespace tv
