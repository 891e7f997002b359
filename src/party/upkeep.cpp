// Hit-point upkeep of every step and battle round: regeneration and drain of
// carried rings, poison, the cap and death.
#include <cmath>

#include "common/numeric.h"
#include "common/rng.h"
#include "common/tables.h"
#include "items/items.h"
#include "party/party.h"
#include "party/rows.h"
#include "platform/platform.h"

namespace tv {

void CCHEC() {
  scr().colour(6);
  const int n = party_size();
  for (int k = 1; k <= n; ++k) {
    const int r = member_row(k);
    double gain = 0, loss = 0, poison = 0;

    // Every carried item counts, equipped or not; a broken one is code 0.
    for (int s = 0; s < 8; ++s) {
      TT(TT_ITEM) = C(r, C_ITEM + s);
      if (TT(TT_ITEM) == 0 && slot_flag(r, s, C_ITEM_IDENT) == 0) continue;
      ICAL();
      double v = std::floor(I(I_DICE) / 100);
      if (v == 0) continue;
      if (I_TYPE_CURSE()) v = -v;
      if (v > 0) gain += v;
      else loss += v;
    }

    double& hp = ZCd(r, ZC_HP);
    const double maxhp = ZCd(r, ZC_MAXHP);
    const double low_mark = std::floor(maxhp / 5 + 1);
    const bool spared = gain > 0 && hp < low_mark;  // regeneration shields a low member
    if (!spared && digit(C(r, C_STATUS), STATUS_DIGIT_POISON) == 1) {
      poison = std::floor(maxhp / 10);
      const double x = rnd();
      if (2 * attr_value(r, ATTR_HEALTH) + attr_value(r, ATTR_LUCK) > x * 110) poison = std::floor(poison * 2 / 3);
      if (poison < 1) poison = 1;
      hp -= poison;
    }

    const double net = gain + loss;
    if (net < 1 || poison == 0 || hp >= low_mark) hp += net;
    if (hp > maxhp) hp = maxhp;
    if (hp < 0) {
      hp = 0;
      C(r, C_STATUS) = STATUS_DEAD;
    }

    if (TT(TT_DISPLAY) < 2) draw_hit_points(k + 17, k);
  }
}

}  // namespace tv
