// Paying for one cast: the spell points, and for a level-costing spell the
// caster's levels at once, recorded for the level-loss report after a battle.
#include <cmath>

#include "common/numeric.h"
#include "common/tables.h"
#include "magic/magic.h"

namespace tv {

void SPU(CastPlace where) {
  const int c = cint(TT(TT_CHAR));
  const int s = cint(TT(TT_SPELL));
  const int level = cint(W(s, W_LEVEL));
  const int school = s <= 30 ? SCHOOL_PRIEST : SCHOOL_MAGE;
  if (TT(TT_MULT) < 1) TT(TT_MULT) = 1;
  float& points = C(c, C_SP_PRIEST + 16 * school + level - 1);
  points = static_cast<float>(points - TT(TT_MULT));

  const double cost = std::floor(W(s, W_FLAGS) / 10000);
  if (std::fmod(cost, 2) == 0) return;

  const int r = cint(TT(TT_DRAINSLOT));
  const double v = ZCd(c, ZC_LEVEL);
  double d = v / 100;
  if (d < 1) d = 1;
  if (d > 10000) d = 10000;
  d = std::floor(d);
  float& record = A(r, A_LEVELLOSS);
  if (record + d > 30000) d = 30000 - record;
  // A record already past 30000 (the battle adds 1001 per cast besides)
  // must not hand levels back.
  if (d < 0) d = 0;
  // Nothing outside a battle turns level 0 into a lost character, so a cast
  // there stops at level 1.
  if (where == CastPlace::Outside && v - d < 1) d = v > 1 ? v - 1 : 0;
  record = static_cast<float>(record + d);
  ZCd(c, ZC_LEVEL) = v - d;
}

}  // namespace tv
