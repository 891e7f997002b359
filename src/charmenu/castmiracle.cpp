// A miracle spell cast from the character menu.
#include "charmenu/charmenu_internal.h"
#include "common/numeric.h"
#include "common/square.h"
#include "common/tables.h"
#include "magic/magic.h"
#include "platform/textkit.h"

namespace tv::chara {

// Has MRCH offer the miracles and SPU take the payment, then runs MIRACLE. Selections 1, 2 and 6,
// 9 below floor 1, and anti-magic return only after SPU, so they are paid without effect.
void CASTMIRACLE() {
  for (int r = 14; r <= 22; ++r) blank(0, r, 80);
  TT(TT_MIRACLESRC) = static_cast<float>(CV.CASTSPELL);
  MRCH();
  TT(TT_MULT) = 1;
  TT(TT_DRAINSLOT) = static_cast<float>(CV.CHARASLOT);
  TT(TT_SPELL) = static_cast<float>(CV.CASTSPELL);
  SPU();
  const int e = cint(TT(TT_SELECT));
  if (e == 1 || e == 2 || e == 6 || (e == 9 && P(P_FLOOR) < 1)) return;
  if (party_antimagic()) return;
  TT(TT_BATTLETYPE) = 0;
  MIRACLE();
}

}  // namespace tv::chara
