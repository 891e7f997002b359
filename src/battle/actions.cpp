// The action phase: 300 ticks, the party's melee and dispel.
#include <algorithm>

#include "battle/fight_state.h"
#include "common/battle_shared.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "items/items.h"
#include "magic/battle_terms.h"
#include "party/party.h"
#include "platform/platform.h"
#include "platform/textkit.h"

namespace tv::battle {
namespace {

bool has_skill(int r, int skill) { return digit(L(class_of(r), L_SKILLS), skill) > 0; }

// The critical value and factor of the attacker's items, then the kill roll.
bool critical_kill(int r) {
  // v is the best chance among the carried items and f a factor in halves: 2 leaves v as it is, 3
  // adds half. An item of code 1000 gives 1000 / 200 + 10 = 15, so a kill in about 15 of 100 hits,
  // or 22.5 with f at 3.
  double v = 0;
  int f = 2;
  each_item(r, [&](float code) {
    const int crit = digit(I(I_BONUS), 2);
    if (crit == 0) return;
    if (ffloor(code / 200) + 10 > v) {
      v = ffloor(code / 200) + 10;
      if (crit + 3 > draw() * 10) f = 3;
    }
  });
  // A fighter who is also a thief has at least 15 even without such an item, 20 at level 1000 and
  // 65 at most. Anyone else without one leaves here before the kill roll.
  if (has_skill(r, SKILL_FIGHT) && has_skill(r, SKILL_THIEF))
    v = std::max(v, std::min(ffloor(ZCd(r, ZC_LEVEL) / 200) + 15, 65.0));
  else if (v == 0)
    return false;
  return v * f / 2 >= draw() * 100;
}

// Zero hit points are what keeps the dead monster from acting or being struck again this round;
// MK, the group's count, is lowered with it and held at 0.
void kill(int r, int g, int m) {
  put(26, 14, group_name(g) + J(" は倒れた"));
  count_kill(r);
  ZTd(ZT_EXPPOOL) += kill_exp(g);
  H(g, m, H_HP) = 0;
  MK(g) = std::max(MK(g) - 1, 0.0f);
}

}  // namespace

// ICAL works on the code in TT_ITEM, so body finds that item's record in I(). Both cells are
// overwritten, and a caller must copy what it needs of another item first.
void each_item(int r, const std::function<void(float code)>& body) {
  for (int k = 0; k < 8; ++k) {
    const float code = C(r, C_ITEM + k);
    if (code == 0) continue;
    TT(TT_ITEM) = code;
    ICAL();
    body(code);
  }
}

void PARTYMELEE(int s) {
  const int r = member_row(s + 1);
  // The target packs group and monster: 23 is monster 3 of group 2.
  const int g = cint(ffloor(A(s, A_TARGET) / 10)), m = imod(A(s, A_TARGET), 10);
  put(24, 8, name_of(r) + J(" は ") + group_name(g) + J(" を"));
  const bool fighter = has_skill(r, SKILL_FIGHT);
  const double level = ZCd(r, ZC_LEVEL);

  const float weapon = A(s, A_EQUIP);
  double swings = 1, dice = 1, sides, bonus = 0;
  if (weapon > 0) {
    TT(TT_ITEM) = weapon;
    ICAL();
    // I_SWING holds the swing limit in its thousands and the die's sides below: 3008 is up to 3
    // swings with an 8-sided die. At level 25 a fighter gets all 3, anyone else 1. The values go
    // into locals because critical_kill() loads other items into I().
    swings = std::min(ffloor(level / 10) + 1, ffloor(I(I_SWING) / 1000));
    if (!fighter) swings -= 2;
    swings = std::max(swings, 1.0);
    sides = imod(I(I_SWING), 1000);
    dice = imod(I(I_DICE), 100);
    bonus = imod(I(I_BONUS), 100);
  } else {
    sides = fighter && has_skill(r, SKILL_THIEF) ? 8 : 2;
  }

  // The chance to hit in percent. Level 8 against armour 4 with strength 14 gives 5 x 12 + 8 = 68,
  // 73 for a fighter and 93 if the target is helpless too.
  double h = 5 * (level + H(g, m, H_AC)) + 2 * (A(s, A_ATTR + ATTR_STRENGTH) - 10);
  if (BT.INSWAMP == 1) h -= 20;
  if (fighter) h += 5;
  const bool helpless = H(g, m, H_STATE) > 0;
  if (helpless) h += 20;
  h = std::min(h, 95.0);

  int hits = 0;
  float total = 0;
  bool killed = false;
  for (int n = 0; n < swings; ++n) {
    const double x = ffloor(draw() * 100 + 1);
    // x runs from 1 to 100. A roll of 1 to 5 hits even when h is negative, and one above 95
    // misses.
    if (x > 95 || (x >= 6 && x > h)) continue;
    // Only the first swing that lands can be critical; a kill ends the swings and skips the
    // damage.
    if (hits == 0 && critical_kill(r)) {
      put(24, 10, J("攻撃して致命傷を与えた"));
      killed = true;
      break;
    }
    ++hits;
    double d = bonus;
    for (int k = 0; k < dice; ++k) d += die(sides);
    total += static_cast<float>(d);
  }
  if (!killed) {
    if (helpless) total *= 2;
    put(26, 10, num_print(static_cast<float>(swings)) + J(" 回攻撃して"));
    if (hits == 0) {
      put(30, 12, J("はずれた !"));
    } else {
      put(28, 12, num_print(total) + J(" のダメージを与えた"));
      if (total >= H(g, m, H_HP)) killed = true;
      else H(g, m, H_HP) -= total;
    }
  }
  if (killed) kill(r, g, m);
  TMWAIT();
  scr().colour(6);
  // Ends the member's turn. ACTIONS takes members whose time is at or above the tick, so a command
  // left standing would be carried out again on the next one.
  A(s, A_COMMAND) = 0;
}

void DISPEL(int s) {
  const int r = member_row(s + 1);
  const int g = cint(ffloor(A(s, A_TARGET) / 10));
  put(24, 8, 5, name_of(r) + J(" は "));
  put(26, 10, group_name(g) + J(" の 解呪を行った"));
  int count = 0;
  if (family_id(g) == 9 && MK(g) >= 1 && ML(g) == 0) {
    const double faith = A(s, A_ATTR + ATTR_FAITH);
    for (int i = 0; i < 9; ++i) {
      if (H(g, i, H_HP) < 1) continue;
      if (draw() * 20 > 19) continue;
      // Level 50 against monster level 8 gives 10 + 5 - 8 = 7, and faith 15 adds 10: 17 in 100.
      // Each monster is rolled for on its own.
      double v = std::min(ffloor(ZCd(r, ZC_LEVEL) / 5), 3000.0) + 5 - M(g, M_LEVEL);
      v = std::max(v, -10.0);
      if (v + 2 * (faith - 10) >= draw() * 100) {
        // This does not go through kill(), so a dispelled monster adds nothing to the experience
        // pool.
        H(g, i, H_HP) = 0;
        MK(g) -= 1;
        ++count;
      }
    }
  }
  if (count > 0)
    put(26, 12, num_print(static_cast<float>(count)) + J(" 匹の ") + MXs(g, MX_FULL) +
                    J(" の呪いを解いた"));
  else
    put(30, 12, J("しかし　効果は無かった"));
  TMWAIT();
  scr().colour(6);
  A(s, A_COMMAND) = 0;
}

At ACTIONS() {
  const int size = party_size();
  for (int t = 300; t >= 1; --t) {
    put(60, 6, 7, num_print(static_cast<float>(t / 3)));
    // After a failed escape the party loses its actions for the round, while the monsters below
    // still take theirs.
    if (BT.ESCAPEFAILED != 1) {
      for (int s = 0; s < size; ++s) {
        const int kind = imod(A(s, A_COMMAND), 10);
        if (kind == CMD_NONE || kind == CMD_GUARD || kind == CMD_ESCAPE) continue;
        if (AT(AT_PARTY, s) < t || !can_act(member_row(s + 1))) continue;
        message_rows_blank();
        switch (kind) {
          case CMD_SPELL:
            if (SPELLACTION(s)) return At::BATTLEEND;
            break;
          case CMD_DISPEL: DISPEL(s); break;
          case CMD_ITEM:
            if (ITEMACTION(s)) return At::BATTLEEND;
            break;
          case CMD_FIGHT: {
            const int g = cint(ffloor(A(s, A_TARGET) / 10)), m = imod(A(s, A_TARGET), 10);
            // The target may have died earlier in the round; striking it again would count the
            // kill and its experience twice.
            if (H(g, m, H_HP) < 1) break;
            scr().colour(5);
            PARTYMELEE(s);
            break;
          }
          default: break;
        }
      }
    }
    for (int g = 0; g < 4; ++g) {
      if (MS(g) < 0) continue;
      for (int i = 0; i < 9; ++i) {
        // Monsters are matched with their exact tick, so each gets one turn without a command to
        // clear.
        if (AT(AT_MONSTER + g, i) != t || H(g, i, H_HP) < 1 || H(g, i, H_STATE) > 1) continue;
        message_rows_blank();
        MONSTERACTION(g, i);
      }
    }
  }
  return At::ROUNDEND;
}

}  // namespace tv::battle
