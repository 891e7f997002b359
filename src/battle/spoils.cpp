// The gold of a victory.
#include "battle/spoils.h"

#include <algorithm>

#include "battle/fight_state.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "party/party.h"
#include "platform/textkit.h"

namespace tv::battle {

// Builds a pot from TK(0) and the floor, doubles it by luck, caps it and divides it by sd, then
// adds the share to each member's gold up to GOLD_CAP.
void GOLDSHARE(int sd) {
  constexpr double GOLD_CAP = 3000000000000.0;
  const double f = P(P_FLOOR);
  double g = 2 * TK(0) + ffloor(f / 5) + 24;
  while (draw() * 10 > 9) g *= 2;
  // On floor 10 the pot stops at 70 however often it doubled, so sd 6 gives at most 11.
  if (g > f + 60) g = f + 60;
  double share = ffloor(g / sd);
  if (share < 6) share = ffloor(draw() * 4 + 2);
  for (int y = 0; y <= 16; ++y) blank(0, y, 70);
  put(28, 9, J("パーティーのメンバーは"));
  put(26, 11, J("それぞれ ") + num_print(static_cast<float>(share)) + J(" の金を手にいれた"));
  TMWAIT();
  const int size = party_size();
  for (int p = 1; p <= size; ++p) {
    const int r = member_row(p);
    ZCd(r, ZC_GOLD) = std::min(ZCd(r, ZC_GOLD) + share, GOLD_CAP);
  }
}

}  // namespace tv::battle
