// The round end: sweep attacks, the packing of the battle tables, waking,
// upkeep, the end of unfit casters' effects, and how the battle goes on.
#include <cmath>

#include "battle/fight_state.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "party/party.h"
#include "platform/platform.h"
#include "platform/textkit.h"

namespace tv::battle {

// Extra attacks of a member of level l: one roll per decimal place from the
// hundreds up, the top one taking every digit above the millions.
int sweep_count(double l) {
  int n = 0;
  if (ffloor(l / 10000000) > draw() * 10) ++n;
  double limit = 10000000;
  for (int k = 6; k >= 2; --k, limit /= 10) {
    // Drawn before the test below, so a number is used up even when the level alone earns the
    // attack. Level 1500 gets one attack for certain from the hundreds place and a 1 in 10 chance
    // of another from the thousands.
    const bool roll = digit(l, k) > draw() * 10;
    if (roll || l >= limit) ++n;
  }
  return n;
}

namespace {

void move_member(int g, int to, int from) {
  // A negative source clears the row instead of copying one.
  for (int c = 0; c < 12; ++c) H(g, to, c) = from < 0 ? 0.0f : H(g, from, c);
  MA(g, to) = from < 0 ? 0.0f : MA(g, from);
}

void move_group(int to, int from) {
  for (int k = 0; k < 2; ++k) MXs(to, k) = MXs(from, k);
  for (int c = 0; c < 37; ++c) M(to, c) = M(from, c);
  MS(to) = MS(from);
  ML(to) = ML(from);
  MK(to) = MK(from);
  for (int i = 0; i < 9; ++i) {
    for (int c = 0; c < 12; ++c) H(to, i, c) = H(from, i, c);
    MA(to, i) = MA(from, i);
  }
}

}  // namespace

void sweeps() {
  const int size = party_size();
  for (int p = 1; p <= 3 && p <= size; ++p) {
    const int s = p - 1, r = member_row(p);
    const float mark = A(s, A_SWEEP);
    if (mark == 0 || C(r, C_STATUS) != STATUS_OK) continue;
    // The mark is group x 10 + monster: 12 means group 1, monster 2. That monster is left out of
    // the sweep.
    const int g = imod(ffloor(mark / 10), 10);
    if (g > 3 || MS(g) < 0) continue;
    const int first = imod(mark, 10);
    const int n = sweep_count(ZCd(r, ZC_LEVEL));
    for (int k = 0; k < n; ++k) {
      // Searched afresh for every attack, since the one before may have killed its target; the
      // first living monster in row order is taken.
      int target = -1;
      for (int i = 0; i < 9 && target < 0; ++i)
        if (H(g, i, H_HP) > 0 && i != first) target = i;
      if (target < 0) continue;
      A(s, A_TARGET) = static_cast<float>(g * 10 + target);
      scr().colour(5);
      for (int y = 8; y <= 14; ++y) blank(19, y, 55);
      PARTYMELEE(s);
    }
  }
}

void compact_members() {
  for (int g = 0; g < 4; ++g) {
    if (MS(g) < 0) continue;
    // One pass is not enough: after a shift the loop moves on without checking the row it just
    // filled. Hit points 0, 0, 5 become 0, 5 after the first pass and 5 after the second.
    for (;;) {
      for (int i = 0; i <= 8; ++i) {
        if (H(g, i, H_HP) > 0) continue;
        for (int k = i; k <= 7; ++k) move_member(g, k, k + 1);
        move_member(g, 8, -1);
      }
      bool gap = false, dead_seen = false;
      for (int i = 0; i <= 8; ++i) {
        if (H(g, i, H_HP) < 1) dead_seen = true;
        else if (H(g, i, H_HP) > 0 && dead_seen) gap = true;
      }
      if (!gap) break;
    }
  }
}

void compact_groups() {
  for (;;) {
    for (int g = 0; g <= 3; ++g) {
      if (MK(g) > 0) continue;
      for (int k = g; k <= 2; ++k) move_group(k, k + 1);
      // The shift leaves group 3 as a copy of group 2's new contents, so it must be emptied or the
      // group would appear twice.
      MS(3) = -1;
      ML(3) = 0;
      MK(3) = 0;
      for (int i = 0; i < 9; ++i) move_member(3, i, -1);
    }
    // Brings count and number into line both ways, so that an empty group has MS = -1 and MK = 0
    // before the gap test reads MS.
    for (int g = 0; g < 4; ++g)
      if (MK(g) < 1) MS(g) = -1;
    for (int g = 0; g < 4; ++g)
      if (MS(g) == -1) MK(g) = 0;
    bool gap = false, empty_seen = false;
    for (int g = 0; g < 4; ++g) {
      if (MS(g) < 0) empty_seen = true;
      else if (empty_seen) gap = true;
    }
    if (!gap) return;
  }
}

void tidy_and_redraw() {
  if (TT(TT_DISPLAY) == 2) TT(TT_DISPLAY) = 5;
  CCHEC2();
}

At ROUNDEND() {
  // Must come before the packing: the sweep marks name monsters by row, and packing moves the
  // rows.
  sweeps();
  compact_members();
  compact_groups();
  const int size = party_size();
  for (int p = 1; p <= size; ++p) {
    const int r = member_row(p);
    const bool asleep = digit(C(r, C_STATUS), STATUS_DIGIT_SLEEP) == 1;
    const double roll = 3 * A(p - 1, A_ATTR + ATTR_HEALTH) + A(p - 1, A_ATTR + ATTR_LUCK);
    // Health 12 and luck 9 give 45, a 45 in 120 chance to wake. The single & draws for members who
    // are awake too, and the subtraction is right only while the sleep digit is set.
    if (asleep & (roll > draw() * 120)) C(r, C_STATUS) -= C_STATUS_SLEEP;
  }
  CCHEC();
  CCHEC4();
  tidy_and_redraw();
  if (end_unfit_effects()) {
    for (int p = 1; p <= party_size(); ++p) C(member_row(p), C_ACBONUS) = 0;
  }

  bool standing = false;
  for (int p = 1; p <= party_size(); ++p) {
    const float st = C(member_row(p), C_STATUS);
    // Poison alone does not put a member out of the fight, so it is let through by name.
    if (st < C_STATUS_PARALYSIS || st == STATUS_POISONED) standing = true;
  }
  // Tested before victory, so if both sides are down the battle goes to BATTLEEND and not to
  // VICTORY.
  if (!standing) {
    TT(TT_SPELL) = 0;
    return At::BATTLEEND;
  }
  bool alive = false, present = false;
  for (int g = 0; g < 4; ++g) {
    for (int i = 0; i < 9; ++i)
      if (H(g, i, H_HP) > 0) alive = true;
    if (MK(g) > 0 && MS(g) > -1) present = true;
  }
  // Either sign is enough to win: no monster row with hit points left, or no group still counted
  // as present.
  if (!alive || !present) return At::VICTORY;
  return At::ROUNDHEAD;
}

}  // namespace tv::battle
