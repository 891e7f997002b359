// Experience thresholds: LVCALC for the game's decisions and the guild's
// level table, which rounds at every step and so shows slightly other figures.
#include <cmath>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/tables.h"
#include "guild/guild.h"
#include "guild/guild_internal.h"
#include "platform/platform.h"

namespace tv {

void LVCALC() {
  const int r = cint(TT(TT_CHAR));
  const int k = imod(C(r, C_CLASSCODE), 100);
  const double g = ZL(k);  // the stored single-precision factor
  const double b = L(k, L_EXPBASE);
  const double m = ZCd(r, ZC_LEVEL) + 1;
  double result;
  if (m < 15) {
    double t = b;
    for (double j = 1; j <= m - 2; ++j) t *= g;
    result = std::floor(t);
  } else {
    double t13 = b;
    for (int j = 0; j < 11; ++j) t13 *= g;
    const double t14 = t13 * g;
    result = std::floor(t14 + (m - 14) * (t14 - t13));
  }
  ZTd(ZT_NEXTEXP) = result;
}

namespace guild {

double level_table_amount(int k, int m) {
  const double g = ZL(k);
  const double b = L(k, L_EXPBASE);
  auto steps = [&](int n) {
    double a = b;
    for (int j = 0; j < n; ++j) a = std::nearbyint(a * g);
    return a;
  };
  if (m < 15) return steps(m - 2);
  const double a14 = steps(12), a13 = steps(11);
  return a14 + (m - 14) * (a14 - a13);
}

// Guild menu 3: the amounts for levels 2 to 20 of every class.
void level_table() {
  Screen& s = scr();
  s.cls();
  put(0, 0, 7, "LEVEL");
  for (int k = 0; k < 8; ++k) {
    put(9 * k + 9, 0, 7, cut_bytes(LXs(k), 8));
    for (int m = 2; m <= 20; ++m) {
      put(0, m, 7, num_print(static_cast<float>(m)));
      put(9 * k + 6, m, 6, field(level_table_amount(k, m), 9));
    }
  }
  put(29, 22, 6, "Hit Any Key");
  get_key();
}

}  // namespace guild
}  // namespace tv
