// The end of a battle the party did not lose: the victory's experience and
// record, the reckoning of lost levels, and the cleared squares.
#include <algorithm>

#include "battle/fight_state.h"
#include "battle/spoils.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/square.h"
#include "common/tables.h"
#include "guild/guild.h"
#include "magic/battle_terms.h"
#include "party/party.h"
#include "platform/platform.h"
#include "platform/textkit.h"

namespace tv::battle {
namespace {

// Walks the end of a won battle as a chain of steps, each returning the next: VICTORY pays
// experience, flags the groups of STARTGROUPS in MM and opens the chest, LOSSCHECK turns the level
// losses gathered in A into lost experience, and CELLUPDATE marks the party's area on the floor
// map. The party is tidied before the fit members are counted and again after the losses are
// settled, not while a loop is walking the positions.
constexpr double EXP_CAP = 99999999999999.0;

int zone(int x, int y) { return imod(F(x, y, F_ZONE), 100); }
int wall(int x, int y, int layer) { return imod(F(x, y, layer), 100); }
void set_zone(int x, int y, int z) {
  // Only the last two digits change and the hundreds stay: 301 with z 2 becomes 301 - 1 + 2 = 302.
  F(x, y, F_ZONE) = static_cast<float>(F(x, y, F_ZONE) - zone(x, y) + z);
}

}  // namespace

At VICTORY() {
  Screen& s = scr();
  s.fill_box(50, 14, 600, 93, 0);
  for (int k = 0; k < 6; ++k) {
    A(k, A_AC) = 0;
    A(k, A_SILENCED) = 0;
  }
  CCHEC3();
  for (int y = 0; y <= 14; ++y) blank(0, y, 80);
  for (int p = 1; p <= party_size(); ++p) {
    const int r = member_row(p);
    const float st = C(r, C_STATUS);
    const bool just_asleep =
        st == STATUS_OK + C_STATUS_SLEEP || st == STATUS_POISONED + C_STATUS_SLEEP;
    if (just_asleep) C(r, C_STATUS) = st - C_STATUS_SLEEP;
    ZCd(r, ZC_KILLS) = std::min(ZCd(r, ZC_KILLS), KILLS_CAP);
  }
  CCHEC4();
  tidy_and_redraw();
  const int size = party_size();
  int sd = 0;
  for (int p = 1; p <= size; ++p)
    if (can_act(member_row(p))) ++sd;
  BT.FITCOUNT = sd;
  const double share = ffloor(ZTd(ZT_EXPPOOL) / sd);
  put(28, 9, 6, J("パーティーのメンバーは"));
  put(26, 11, J("それぞれ ") + num_print_d(share) + J(" の経験値を得た"));
  for (int g = 0; g < 4; ++g) {
    const int n = BT.STARTGROUPS[g];
    if (n < 0) continue;
    const int bit = 1 << (n % MM_FLAGS);
    float& word = MM(n / MM_FLAGS);
    // The flags sit in a plain number, so a bit is added only while it is clear: adding 4 again to
    // a word of 5 would give 9 and upset the neighbouring bits.
    if ((cint(word) & bit) == 0) word += static_cast<float>(bit);
  }
  for (int p = 1; p <= size; ++p) {
    const int r = member_row(p);
    if (can_act(r)) ZCd(r, ZC_EXP) += share;
    ZCd(r, ZC_EXP) = std::min(ZCd(r, ZC_EXP), EXP_CAP);
  }
  TMWAIT();
  CHEST(BT.ENCOUNTERCLASS, sd);
  TT(TT_SPELL) = 0;
  return At::LOSSCHECK;
}

At LOSSCHECK() {
  for (int y = 7; y <= 14; ++y) blank(0, y, 80);
  const int size = party_size();
  for (int p = 1; p <= size; ++p) {
    const float v = A(p - 1, A_LEVELLOSS);
    const int w = member_row(p);
    blank(24, 10, 50);
    blank(24, 12, 45);
    if (v == 0) continue;
    TT(TT_CHAR) = static_cast<float>(w);
    put(24, 10, name_of(w) + J(" は ") + num_print(static_cast<float>(imod(v, 1000))) +
                    J(" レベル分の経験値を失った"));
    TMWAIT();
    if (ZCd(w, ZC_LEVEL) < 2) {
      ZCd(w, ZC_EXP) = 0;
      if (ZCd(w, ZC_LEVEL) < 1) {
        C(w, C_STATUS) = STATUS_LOST;
        continue;
      }
    } else {
      // LVCALC is run with the level lowered by one so that ZT_NEXTEXP comes out as the threshold
      // of the present level, to which the member's experience then falls back.
      ZCd(w, ZC_LEVEL) -= 1;
      LVCALC();
      ZCd(w, ZC_LEVEL) += 1;
      ZCd(w, ZC_EXP) = ZTd(ZT_NEXTEXP);
    }
    // The low three digits count the levels reported, the thousands those taken off again here:
    // 1002 reports 2 and leaves 1.
    A(p - 1, A_LEVELLOSS) = static_cast<float>(imod(v, 1000) - ffloor(v / 1000));
  }
  CCHEC4();
  tidy_and_redraw();
  return At::CELLUPDATE;
}

void cell_update(int x, int y) {
  if (cell_event(x, y) == EV_GUARDED_ONCE) {
    F(x, y, F_EVENT) = 0;
    F(x, y, F_WESTWALL) = static_cast<float>(wall(x, y, F_WESTWALL));
    F(x, y, F_SOUTHWALL) = static_cast<float>(wall(x, y, F_SOUTHWALL));
    F(x, y, F_ZONE) = 1;
  }
  if (zone(x, y) != 1) return;
  set_zone(x, y, 2);
  // Sweeps the map until a pass changes nothing, since a cell reached late in a sweep may open one
  // already passed. A cell stores only its west and south walls, so its other two sides are read
  // from the neighbours.
  for (bool changed = true; changed;) {
    changed = false;
    for (int a = 0; a < 20; ++a) {
      for (int b = 0; b < 20; ++b) {
        if (zone(a, b) != 1) continue;
        const bool open = (a > 0 && zone(a - 1, b) == 2 && wall(a, b, F_WESTWALL) == 0) ||
                          (a < 19 && zone(a + 1, b) == 2 && wall(a + 1, b, F_WESTWALL) == 0) ||
                          (b > 0 && zone(a, b - 1) == 2 && wall(a, b, F_SOUTHWALL) == 0) ||
                          (b < 19 && zone(a, b + 1) == 2 && wall(a, b + 1, F_SOUTHWALL) == 0);
        if (!open) continue;
        set_zone(a, b, 2);
        changed = true;
      }
    }
  }
}

At CELLUPDATE() {
  const Place here = party_place();
  cell_update(here.x, here.y);
  return At::BATTLEEND;
}

}  // namespace tv::battle
