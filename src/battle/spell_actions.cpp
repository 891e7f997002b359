// The party's spell and item actions, the miracle's announcement, and the
// monsters' spells: what the action phase does with them.
#include <cmath>

#include "battle/battle_magic.h"
#include "battle/fight_state.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/square.h"
#include "common/tables.h"
#include "items/items.h"
#include "magic/magic.h"
#include "party/party.h"
#include "platform/textkit.h"
#include "screens/screens.h"

namespace tv::battle {
namespace {

// A spell or item that moved the party ends the battle at once. A member lost
// for good in this round leaves the party as on every other way out.
bool moved_away() {
  const float out = TT(TT_SPELL);
  if (out != OUTCOME_BATTLETELEPORT && out != OUTCOME_TOWN) return false;
  // As the round end keeps it: the marching order, then the tidying.
  CCHEC4();
  CCHEC2();
  return true;
}

}  // namespace

void CASTANNOUNCE(int s) {
  const int r = member_row(s + 1);
  const int sp = cint(A(s, A_SPELL));
  put(24, 8, 5, CXs(r) + J(" は ") + WXs(sp) + J(" を唱えた"));
  TMWAIT();
  scr().colour(6);
  TT(TT_MIRACLESRC) = static_cast<float>(sp);
  MRCH();
  for (int y = 7; y <= 15; ++y) blank(12, y, 56);
}

bool SPELLACTION(int s) {
  const int r = member_row(s + 1);
  const int n = cint(A(s, A_SPELL));
  const bool miracle = W(n, W_KIND) == 15;
  if (miracle) CASTANNOUNCE(s);
  TT(TT_CHAR) = static_cast<float>(r);
  TT(TT_SPELL) = static_cast<float>(n);
  TT(TT_MULT) = static_cast<float>(imod(A(s, A_CASTPARAM), 1000));
  TT(TT_DRAINSLOT) = static_cast<float>(s);
  SPU(CastPlace::Battle);
  if (!party_antimagic()) {
    TT(TT_TARGET) = static_cast<float>(r * 100) + A(s, A_TARGET);
    // In battle from here on, for the miracle as for the engine.
    TT(TT_SPELL) = static_cast<float>(100 + n);
    if (miracle) {
      TT(TT_BATTLETYPE) = 0;
      MIRACLE();
    } else {
      SPL();
    }
  }
  if (imod(std::floor(W(n, W_FLAGS) / 10000), 2) == 1) A(s, A_LEVELLOSS) += 1001;
  if (moved_away()) return true;
  A(s, A_COMMAND) = 0;
  return false;
}

bool ITEMACTION(int s) {
  const int r = member_row(s + 1);
  const int slot = static_cast<int>(std::floor(A(s, A_COMMAND) / 10)) - 1;
  TT(TT_ITEM) = C(r, C_ITEM + slot);
  ICAL();
  // The break chance is drawn before the spell acts, whatever follows.
  if (std::floor(I(I_SCROLL) / 100) > rnd() * 100) {
    C(r, C_ITEM + slot) = 0;
    C(r, C_ATTR + slot) = static_cast<float>(100 + imod(C(r, C_ATTR + slot), 100));
  }
  if (!party_antimagic()) {
    TT(TT_TARGET) = static_cast<float>(r * 100) + A(s, A_TARGET);
    TT(TT_MULT) = 1;
    TT(TT_SPELL) = 100 + A(s, A_SPELL);
    SPL();
    if (moved_away()) return true;
  }
  A(s, A_COMMAND) = 0;
  return false;
}

void MONSTERSPELL(int g, int i, int p) {
  // Only the square stops the monsters; the floor's anti-magic does not.
  if (antimagic_square()) return;
  const int n = cint(H(g, i, H_SPELL));
  const int level = cint(W(n, W_LEVEL));
  const int store = (n <= 30 ? H_PRIEST14 : H_MAGE14) + (level > 4 ? 1 : 0);
  H(g, i, store) -= static_cast<float>(std::pow(10, (level - 1) % 4));
  TT(TT_SPELL) = static_cast<float>(200 + n);
  TT(TT_TARGET) = static_cast<float>(i * 1000 + g * 100 + p);
  SPL();
  scr().colour(6);
  const int size = party_size();
  for (int q = 1; q <= size; ++q) hp_cell(q);
}

}  // namespace tv::battle
