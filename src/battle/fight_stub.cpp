// Until the battle itself is in place: every encounter ends at once as an
// escape, so the exploration goes on.
#include "battle/battle.h"

#include "common/numeric.h"
#include "common/tables.h"
#include "platform/platform.h"

namespace tv {

void FIGHT() {
  // An escape shakes every living member awake.
  const int size = cint(P(P_PARTYSIZE));
  for (int p = 1; p <= size; ++p) {
    const int r = cint(P(P_MEMBER + p)) - 1;
    const float st = C(r, C_STATUS);
    if (st < 12000) C(r, C_STATUS) = static_cast<float>(st - imod(st, 100) + 1);
  }
  TT(TT_SPELL) = OUTCOME_NONE;
  scr().cls();
}

}  // namespace tv
