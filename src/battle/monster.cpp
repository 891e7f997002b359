// The monsters' actions: melee with its specials, breath, calls for help,
// flight, gaze and waking; a member's death in battle.
#include <algorithm>

#include "battle/encounter.h"
#include "battle/fight_state.h"
#include "common/battle_shared.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "items/items.h"
#include "magic/magic.h"
#include "party/party.h"
#include "platform/platform.h"
#include "platform/textkit.h"

namespace tv::battle {
namespace {

// Plays out one monster's turn. MONSTERACTION splits the monster's stored action number into a
// target and a kind, then hands over to the matching routine. Those routines work on shared
// tables: damage comes off the member's hit points, and death, loss, paralysis, stone or a
// successful gaze also clears A_COMMAND, so that the member's own order is dropped. Members count
// from 1 but the rows of A count from 0, hence p - 1, while member_row(p) gives the roster row w.
bool guarding(int p) { return A(p - 1, A_COMMAND) == CMD_GUARD; }
double attr(int p, int k) { return A(p - 1, A_ATTR + k); }

void special_line(int w, const char* text) {
  MSGLINECLEAR();
  scr().print(name_of(w) + J(text));
}

}  // namespace

void MSGLINECLEAR() {
  blank(24, 14, 45);
  scr().colour(3);
  scr().locate(24, 14);
}

// Overwrites the whole status, so poison or sleep digits vanish with it, and sets the hit points
// to exactly 0 even if damage took them below. Callers clear A_COMMAND themselves.
void CHARDEATH(int w) {
  ZCd(w, ZC_HP) = 0;
  C(w, C_STATUS) = STATUS_DEAD;
  blank(24, 12, 40);
  put(24, 12, name_of(w) + J(" は死んだ"));
  TMWAIT();
  TMWAIT();
}

void MONSTERACTION(int g, int i) {
  // The waking roll uses up the turn: a monster that wakes here does nothing more until it is
  // called again.
  if (H(g, i, H_STATE) == 1) return WAKEUP(g, i);
  // The action number is target x 10 + kind, so 32 means member 3 and kind 2.
  const int p = cint(ffloor(H(g, i, H_ACTION) / 10)), kind = imod(H(g, i, H_ACTION), 10);
  const bool in_party = p >= 1 && p <= party_size();
  switch (kind) {
    case ACT_MELEE:
      if (in_party) MONSTERMELEE(g, i, p);
      break;
    case ACT_SPELL: MONSTERSPELL(g, i, p); break;
    case ACT_BREATH: BREATH(g, i); break;
    case ACT_CALL: CALLHELP(g, i); break;
    case ACT_FLEE: FLIGHT(g, i); break;
    case ACT_GAZE:
      if (in_party) GAZE(g, i, p);
      break;
    default: break;
  }
}

void MONSTERMELEE(int g, int i, int p) {
  const int w = member_row(p);
  if (ZCd(w, ZC_HP) < 1) {
    scr().colour(6);
    return;
  }
  put(24, 8, 3, group_name(g) + J(" は ") + name_of(w) + J(" を"));
  const int a = ability_attacks(g);
  const bool fit = can_act(w);
  // The chance to hit in percent: level 4 against armour class 6 with bonus 2 gives 5 x (4 + 4) =
  // 40, or 30 if the member guards. A lower armour class is harder to hit.
  double h = 5 * (M(g, M_LEVEL) + (A(p - 1, A_AC) - C(w, C_ACBONUS)));
  if (guarding(p)) h -= 10;
  if (!fit) h += 20;
  h = std::max(h, 5.0);

  int hits = 0;
  double total = 0;
  for (int k = 1; k <= a; ++k) {
    const double x = ffloor(draw() * 100 + 1);
    // Rolls above 95 miss and rolls below 6 hit whatever h is. With h = 40, a 40 hits and a 41
    // misses.
    if (x > 95 || (x >= 6 && x > h)) continue;
    ++hits;
    // Three columns per attack, for dice, sides and fixed damage: attack 1 starts at column 13,
    // attack 2 at 16.
    const int col = 3 * k + 10;
    const double dice = attack_value(g, col), sides = attack_value(g, col + 1);
    total += attack_value(g, col + 2);
    total = add_dice(total, dice, sides);
  }

  bool drain = false, poison = false, paralyse = false, stone = false, outright = false;
  if (hits > 0 && digit(H(g, i, H_SEAL), 1) != 1) {
    // A member unfit to act saves with 0. Health 15 and luck 10 give 40, so a special takes hold
    // when draw() x 110 exceeds 40.
    const double save = fit ? 2 * attr(p, ATTR_HEALTH) + attr(p, ATTR_LUCK) : 0;
    // The single & evaluates both sides, so a number is drawn even when the monster lacks the
    // special; && would shift the later random numbers.
    drain = (M(g, M_DRAIN) > 0) & (attr(p, ATTR_LUCK) < draw() * 110);
    poison = has_flag(g, M_POISON) & (save < draw() * 110);
    paralyse = has_flag(g, M_PARALYZE) & (save < draw() * 110);
    stone = has_flag(g, M_STONE) & (save < draw() * 110);
    // Both draws are taken whatever the flag, the level's first.
    const bool deep = M(g, M_LEVEL) + 100 > draw() * 1000;
    const bool tenth = draw() * 10 > 9;
    outright = has_flag(g, M_CRITICAL) && deep && tenth;
    if (outright) {
      put(24, 10, J("攻撃して致命傷を与えた"));
      ZCd(w, ZC_HP) = 0;
    } else {
      // Items can cancel drain, poison and stone, but not paralysis: a resistance of 10100 stops
      // drain and poison.
      each_item(w, [&](float) {
        const float res = I(I_RESIST);
        if (res >= 10000) drain = false;
        if (digit(res, 2) == 1) poison = false;
        if (digit(res, 3) != 0) stone = false;
      });
    }
  }
  bool paused = false;
  if (!outright) {
    put(26, 10, num_print(static_cast<float>(a)) + J(" 回攻撃して"));
    if (hits == 0) {
      put(30, 12, J("はずれた !"));
      TMWAIT();
      scr().colour(6);
      return;
    }
    put(28, 12, num_print_d(total) + J(" のダメージを与えた"));
    ZCd(w, ZC_HP) = std::max(ZCd(w, ZC_HP) - total, 0.0);
  }

  bool lost = false;
  if (drain) {
    double n = M(g, M_DRAIN);
    MSGLINECLEAR();
    scr().print(name_of(w) + J(" はレベルを ") + num_print(static_cast<float>(n)) +
                J(" 下げられた"));
    plat().sleep_cs(30);
    TMWAIT();
    // Caps the drain at the levels the member has, so the level ends at 0 and not below. The
    // message above shows the uncapped number.
    n = std::min(n, ZCd(w, ZC_LEVEL));
    ZCd(w, ZC_LEVEL) -= n;
    A(p - 1, A_LEVELLOSS) += static_cast<float>(n);
    if (ZCd(w, ZC_LEVEL) == 0) {
      A(p - 1, A_COMMAND) = 0;
      ZCd(w, ZC_HP) = ZCd(w, ZC_MAXHP) = ZCd(w, ZC_EXP) = 0;
      C(w, C_STATUS) = STATUS_LOST;
      special_line(w, " は消失した !");
      // Skips the death and status steps below, which would replace STATUS_LOST with STATUS_DEAD.
      lost = true;
    } else {
      const double d = imod(L(class_of(w), L_HPCODE), 10);
      double loss = n;
      // Each lost level costs 1 point plus a roll from 0 to d - 1: two levels with d = 8 and rolls
      // of 3 and 5 cost 10.
      for (int k = 0; k < n; ++k) loss += ffloor(draw() * d);
      // Leaves at least 1 maximum hit point: with a maximum of 9 the loss stops at 8.
      loss = std::max(std::min(loss, ZCd(w, ZC_MAXHP) - 1), 0.0);
      ZCd(w, ZC_HP) = std::max(ZCd(w, ZC_HP) - loss, 0.0);
      ZCd(w, ZC_MAXHP) -= loss;
      TT(TT_CHAR) = static_cast<float>(w);
      TT(TT_SPELLPICK) = 1;
      SPM();
    }
  }
  if (!lost) {
    scr().colour(3);
    if (ZCd(w, ZC_HP) < 1) {
      A(p - 1, A_COMMAND) = 0;
      CHARDEATH(w);
    } else {
      float& st = C(w, C_STATUS);
      if (poison) {
        special_line(w, " は毒に侵された");
        st = with_poison(st);
        TMWAIT();
        paused = true;
      }
      if (paralyse) {
        special_line(w, " は麻痺した");
        A(p - 1, A_COMMAND) = 0;
        st = with_paralysis(st);
        TMWAIT();
        paused = true;
      }
      if (stone) {
        special_line(w, " は石化した");
        A(p - 1, A_COMMAND) = 0;
        st = with_stone(st);
        // The stone message has no wait of its own, so this makes the closing wait run even if
        // poison or paralysis already paused.
        paused = false;
      }
    }
  }
  scr().colour(6);
  hp_cell(p);
  if (!paused) TMWAIT();
  scr().colour(6);
}

void BREATH(int g, int i) {
  put(24, 8, 3, group_name(g) + J(" はブレスを吐いた"));
  if (digit(H(g, i, H_SEAL), 2) == 1) {
    put(24, 11, J("しかしブレスは封じられている"));
    TMWAIT();
    return;
  }
  const int e = ability_breath(g);
  const int size = party_size();
  for (int q = 1; q <= size; ++q) {
    const int w = member_row(q);
    if (C(w, C_STATUS) > STATUS_LIVING_LIMIT) continue;
    // The damage is half the monster's present hit points, so wounding it weakens its breath.
    double d = ffloor(H(g, i, H_HP) / 2);
    if (can_act(w)) {
      const int f = guarding(q) ? 8 : 6;
      // With luck 10 the damage is halved at 60 in 200, or 80 in 200 when guarding.
      if (attr(q, ATTR_LUCK) * f > draw() * 200) d = ffloor(d / 2);
    }
    for (int k = 0; k < 8; ++k) {
      if (slot_flag(w, k, C_ITEM_EQUIP) == 0) continue;
      TT(TT_ITEM) = C(w, C_ITEM + k);
      ICAL();
      if (digit(I(I_RESIST), e - 1) == 1) {
        d = ffloor(d / 2);
        // One warding item is enough; further ones do not halve again. From 85 hit points, 42 can
        // fall to 21 by luck and to 10 by an item.
        break;
      }
    }
    blank(24, 10, 50);
    put(24, 10, 3, name_of(w) + J(" は ") + num_print_d(d) + J(" のダメージ"));
    TMWAIT();
    ZCd(w, ZC_HP) -= d;
    if (ZCd(w, ZC_HP) < 1) {
      A(q - 1, A_COMMAND) = 0;
      CHARDEATH(w);
    }
    scr().colour(6);
    hp_cell(q);
  }
}

void CALLHELP(int g, int i) {
  put(24, 8, 3, group_name(g) + J(" は仲間を呼んだ"));
  TMWAIT();
  scr().locate(24, 10);
  scr().colour(3);
  // The new row follows the starting count and the calls so far, not MK, which drops when a
  // monster flees. Starting with 4 and 1 called gives row 5; row 8 is the last.
  const int j = cint(MKO(g, MKO_START) + MKO(g, MKO_CALLED));
  if ((draw() * 10 > 6) | (j > 8)) {
    scr().print(J("しかし仲間は現れなかった"));
    TMWAIT();
    return;
  }
  scr().print(J("仲間が現れた"));
  TMWAIT();
  for (int c = 0; c < 12; ++c) H(g, j, c) = 0;
  H(g, j, H_MAXHP) = roll_hitpoints(g);
  H(g, j, H_HP) = H(g, j, H_MAXHP);
  H(g, j, H_ACTION) = ACT_NOTHING;
  // The newcomer inherits the caller's seals, so calling help does not get round a sealed breath
  // or gaze.
  H(g, j, H_SEAL) = H(g, i, H_SEAL);
  H(g, j, H_AC) = M(g, M_AC);
  H(g, j, H_SPELLRES) = static_cast<float>(family_res(g));
  MA(g, j) = roll_agility(g);
  if (ability_priest(g) > 0) SPELLSLOTS(g, j, H_PRIEST14, ability_priest(g));
  if (ability_mage(g) > 0) SPELLSLOTS(g, j, H_MAGE14, ability_mage(g));
  MK(g) += 1;
  MKO(g, MKO_CALLED) += 1;
}

void FLIGHT(int g, int i) {
  put(24, 8, 3, group_name(g) + J(" は逃げだした"));
  TMWAIT();
  // With 0 hit points the row counts as empty, and the packing at the round's end closes the gap.
  H(g, i, H_HP) = 0;
  MK(g) = std::max(MK(g) - 1, 0.0f);
}

void GAZE(int g, int i, int p) {
  const int w = member_row(p);
  put(24, 8, 3, group_name(g) + J(" は ") + name_of(w) + J(" を"));
  put(24, 10, J("睨みつけた"));
  bool effect = digit(H(g, i, H_SEAL), 3) != 1 && C(w, C_STATUS) < C_STATUS_STONE;
  if (effect) {
    const int f = guarding(p) ? 5 : 7;
    // Agility 20 and luck 10 give 50, which resists at 50 in 140, or 50 in 100 when guarding.
    if (2 * attr(p, ATTR_AGILITY) + attr(p, ATTR_LUCK) > draw() * 20 * f) effect = false;
  }
  if (effect) {
    put(24, 12, name_of(w) + J(" は動けなくなった"));
    C(w, C_STATUS) = with_sleep(C(w, C_STATUS));
    A(p - 1, A_COMMAND) = 0;
  } else {
    put(30, 12, J("しかし　効果は無かった"));
  }
  TMWAIT();
}

void WAKEUP(int g, int i) {
  // Level 250 gives 2 x 2 + 40, a 44 in 100 chance to wake; below level 100 it is 40.
  if (2 * ffloor(M(g, M_LEVEL) / 100) + 40 > draw() * 100) H(g, i, H_STATE) = 0;
}

}  // namespace tv::battle
