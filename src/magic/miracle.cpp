// The miracle effects: the party made whole, a member raised or changed, home.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "floors/floors.h"
#include "magic/battle_terms.h"
#include "magic/magic.h"
#include "platform/platform.h"
#include "platform/textkit.h"

namespace tv {
namespace {

// The upper bound is exclusive, so a lost member is neither counted nor selectable in raise_one.
bool dead_or_soul(int row) {
  const float s = C(row, C_STATUS);
  return s >= STATUS_DEAD && s < STATUS_LOST;
}

void raise(int row) {
  C(row, C_STATUS) = STATUS_OK;
  ZCd(row, ZC_HP) = 1;
}

// Returns without a prompt when nobody qualifies and raises the sole candidate at once, which is
// the one case where `last` is used. Only two or more candidates bring up the question.
void raise_one() {
  for (int row = 7; row <= 17; ++row) blank(1, row, 79);
  const int n = party_size();
  int dead = 0, last = -1;
  for (int k = 1; k <= n; ++k) {
    const int row = member_row(k);
    const bool d = dead_or_soul(row);
    if (d) {
      ++dead;
      last = row;
    }
    put(26, 11 + k, d ? 6 : 4, num_print(static_cast<float>(k)) + "  " + CXs(row));
  }
  scr().colour(6);
  if (dead == 0) return;
  if (dead == 1) return raise(last);
  put(24, 8, J("だれを生き返らせますか ?"));
  put(28, 10, "Hit 0 -" + num_print(static_cast<float>(n)) + "Key");
  for (;;) {
    const int key = get_key();
    if (key == '0') return;
    const int v = key_value(key);
    // The status is tested again here, so the number of a living member is ignored and the loop
    // keeps waiting for 0 or a valid choice.
    if (v >= 1 && v <= n && dead_or_soul(member_row(v))) return raise(member_row(v));
  }
}

void class_change(int e) {
  const int row = member_row(cint(TT(TT_BATTLETYPE)));
  const int k = e - 19;
  // Replaces the last two digits and keeps the hundreds and above: code 305 with e = 21 gives k =
  // 2 and becomes 302.
  C(row, C_CLASSCODE) = static_cast<float>(std::floor(C(row, C_CLASSCODE) / 100) * 100 + k);
  // When the hundreds and thousands digits of L_SKILLS are both 0, SPM is not run for the new
  // class.
  if (imod(std::floor(L(k, L_SKILLS) / 100), 100) == 0) return;
  TT(TT_CHAR) = static_cast<float>(row);
  const double n = std::min(std::floor(ZCd(row, ZC_LEVEL)), 100.0);
  TT(TT_SPELLPICK) = 0;
  // Runs SPM once per level above the first: level 5 gives four calls, level 1 none, and the cap
  // of 100 holds it to 99.
  for (int i = 1; i < n; ++i) SPM();
}

void effect(int e) {
  const int n = party_size();
  switch (e) {
    case 3:
      for (int k = 1; k <= n; ++k)
        if (C(member_row(k), C_STATUS) < STATUS_LIVING_LIMIT)
          C(member_row(k), C_STATUS) = STATUS_OK;
      break;
    case 4:
      for (int k = 1; k <= n; ++k) {
        const int row = member_row(k);
        if (C(row, C_STATUS) < STATUS_LIVING_LIMIT) ZCd(row, ZC_HP) = ZCd(row, ZC_MAXHP);
      }
      break;
    case 5:
      for (int k = 1; k <= n; ++k)
        for (int col = 0; col < 8; ++col) {
          const int row = member_row(k);
          C(row, C_SP_PRIEST + col) = C(row, C_SPMAX_PRIEST + col);
          C(row, C_SP_MAGE + col) = C(row, C_SPMAX_MAGE + col);
        }
      break;
    case 7: raise_one(); break;
    case 9:
      TT(TT_MAPFLOOR) = P(P_FLOOR);
      KIKAN();
      TT(TT_SPELL) = OUTCOME_TOWN;
      break;
    case 10: {
      const int row = member_row(cint(TT(TT_BATTLETYPE)));
      // Adds 10 to 20 to the maximum only; current HP stays as it was.
      ZCd(row, ZC_MAXHP) += 10 + rnd_int(rnd(), 11);
      break;
    }
    // 1, 2 and 6 act on a battle, the one a cast in battle (TT_SPELL 100 + n) names.
    case 1:
      // Dropping the last two digits of TT_TARGET leaves the caster's row, as in the spell
      // engine's HEAD: 1203 gives 12.
      if (TT(TT_SPELL) >= 100) miracle_annihilate(static_cast<int>(std::floor(TT(TT_TARGET) / 100)));
      break;
    case 2:
      if (TT(TT_SPELL) >= 100) miracle_armour();
      break;
    case 6:
      if (TT(TT_SPELL) >= 100) miracle_silence();
      break;
    default: break;  // 8 does nothing
  }
}

}  // namespace

// Carries out the effect number that MRCH leaves in TT_SELECT. On a floor below 1, the battle
// effects and the return home are skipped, but the rows are still blanked.
void MIRACLE() {
  const int e = cint(TT(TT_SELECT));
  const bool battle_or_home = e == 1 || e == 2 || e == 6 || e == 9;
  if (!(P(P_FLOOR) < 1 && battle_or_home)) {
    if (e >= 19 && e <= 26)
      class_change(e);
    else
      effect(e);  // 11 to 18 and above 26 have no effect
  }
  for (int row = 8; row <= 17; ++row) blank(20, row, 50);
}

}  // namespace tv
