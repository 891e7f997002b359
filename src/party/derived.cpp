// The derived columns of A: equipment by type, armour class and effective
// attributes of every marching position.
#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "common/tables.h"
#include "items/items.h"
#include "party/party.h"
#include "party/rows.h"

namespace tv {

namespace {

// Both the part of the packed skills from the ten-thousands up and digit 1 must be nonzero.
bool fights_and_steals(int cls) {
  const float skills = L(cls, L_SKILLS);
  return std::floor(skills / 10000) != 0 && digit(skills, 1) != 0;
}

// Row r of A belongs to the marching position, m is the member's row in C. Attributes are assigned
// afresh before bonuses are added, so repeated calls do not pile them up.
void rebuild_row(int r, int m) {
  for (int c = A_EQUIP; c <= A_SILENCED; ++c) A(r, c) = 0;
  A(r, A_DMGBONUS) = A(r, A_HITBONUS) = A(r, A_EQUIPSHOES) = 0;
  for (int k = 0; k < 8; ++k) A(r, A_ATTR + k) = static_cast<float>(attr_value(m, k));

  double ac = 10;
  bool equipped = false;  // anything worn or wielded besides bags and scrolls
  for (int n = 0; n < 8; ++n) {
    const float code = C(m, C_ITEM + n);
    if (code == 0 || slot_flag(m, n, C_ITEM_EQUIP) != 1) continue;
    TT(TT_ITEM) = code;
    ICAL();
    const int t = imod(I(I_TYPE), 10);
    if (t != 6) {
      equipped = true;
      A(r, t < 6 ? A_EQUIP + t : A_EQUIPSHOES) = code;
    }
    const double a = imod(std::floor(I(I_TYPE) / 10), 1000);
    // Lower is better. With a value of 25 a sound item turns 10 into -15, a cursed one into 13.
    ac = I_TYPE_CURSE() ? ac + std::floor(a / 10) + 1 : ac - a;
  }
  if (!equipped && fights_and_steals(class_of(m)))
    ac = natural_ac(ZCd(m, ZC_LEVEL));
  A(r, A_AC) = static_cast<float>(ac);

  static constexpr int kBonusColumns[] = {A_EQUIP,     A_EQUIP + 1, A_EQUIP + 2, A_EQUIP + 3,
                                          A_EQUIP + 4, A_EQUIP + 5, A_EQUIPSHOES};
  for (int col : kBonusColumns) {
    if (A(r, col) == 0) continue;
    TT(TT_ITEM) = A(r, col);
    ICAL();
    // The thousands of I_BONUS give the amount, those of I_STATRES the attribute: 3000 and 2000
    // add 3 to attribute 2, or subtract 3 when cursed.
    double b = std::floor(I(I_BONUS) / 1000);
    if (b == 0) continue;
    const int k = cint(std::floor(I(I_STATRES) / 1000));
    if (I_TYPE_CURSE()) b = -b;
    A(r, A_ATTR + k) += static_cast<float>(b);
  }
  for (int k = 0; k < 8; ++k) A(r, A_ATTR + k) += A(r, A_BOOST + k);
}

}  // namespace

double natural_ac(double lv) {
  double ac;
  // Level 2500 gives 9 - 25 = -16.
  if (lv <= 10000) ac = 9 - std::floor(lv / 100);
  else if (lv <= 1000000) ac = -91 - std::floor((lv - 10000) / 1000);
  else ac = -991 - std::floor((lv - 1000000) / 10000);
  return std::max(ac, -5000.0);
}

// Positions count from 1, rows of A from 0. TT_ITEM and the item record are overwritten whenever a
// member has something equipped.
void CCHEC3() {
  const int n = party_size();
  for (int s = 1; s <= n; ++s) rebuild_row(s - 1, member_row(s));
}

}  // namespace tv
