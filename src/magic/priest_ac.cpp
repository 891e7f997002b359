// Priest kind 3 (and mage kind 10): a lower armour class for the battle, or
// the lasting party protection.
#include <algorithm>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "magic/spl.h"
#include "party/party.h"
#include "platform/textkit.h"
#include "screens/screens.h"

namespace tv::spl {

// W_ARG2 is the form: 0 lowers A_AC with one party report, 1 lowers A_AC with
// a report per member, 2 is the party protection, the only one out of battle.
SplAt PRIEST_AC() {
  const int form = SV.ARG2;
  if (!in_battle() && form != 2) return SplAt::SPLEXIT;
  const float a = std::min(static_cast<float>(SV.ARG1) * TT(TT_MULT), 999.0f);
  bool paused = false;
  party_walk([&](int pos) {
    const int row = member_row(pos);
    if (form == 2 && C(row, C_ACBONUS) >= a) return true;
    report_line();
    if (form == 1) {
      scr().print(CXs(row) + J(" は AC が ") + num_print(a) + J(" 低下した"));
      TMWAIT();
    } else {
      const float d = form == 0 ? a : a - C(row, C_ACBONUS);
      scr().print(J("パーティーは AC が ") + num_print(d) + J(" 低下した"));
      // The later members' reports overwrite the first on its line.
      if (!paused) TMWAIT();
      paused = true;
    }
    if (form == 2) {
      C(row, C_ACBONUS) = a;
      P(P_PROTECT) = static_cast<float>(SV.CASTER * 1000) + a;
    } else {
      A(pos - 1, A_AC) -= a;
    }
    return true;
  });
  return SplAt::SPLEXIT;
}

}  // namespace tv::spl
