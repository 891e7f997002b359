// The monsters' choice of action for the round.
#include "battle/fight_state.h"
#include "battle/monster_spell.h"
#include "common/battle_shared.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/square.h"
#include "common/tables.h"

namespace tv::battle {
namespace {

// Decides what each able monster does this round and stores it in H_ACTION, with the kind of
// action in the units and any target in the tens. monster_choice walks the groups and calls
// choose, which may settle on a special action at once or go on to weigh breath, melee and spells
// against each other. CHOICE runs that first, then applies the swamp penalty, records the group
// counts and passes control to ACTIONS.
bool no_casts(int g, int i) {
  return H(g, i, H_PRIEST14) == 0 && H(g, i, H_PRIEST58) == 0 && H(g, i, H_MAGE14) == 0 &&
         H(g, i, H_MAGE58) == 0;
}

// The choice of member i of group g; `rotation` is the group's melee rotation.
void choose(int g, int i, int& rotation) {
  float& action = H(g, i, H_ACTION);
  const float hp = H(g, i, H_HP), maxhp = H(g, i, H_MAXHP);
  // Targets rotate through 1 to 3, cut to the number of standing members: with two standing,
  // successive attackers get 1, 2, 1.
  auto melee = [&] {
    action = static_cast<float>(rotation * 10 + ACT_MELEE);
    rotation += 1;
    if (rotation > 3 || rotation > BT.STANDINGCOUNT) rotation = 1;
  };
  auto aimed = [&](int kind) { action = static_cast<float>(target_draw() * 10 + kind); };

  double b = 0;
  bool to_search = false;
  if (ability_breath(g) > 0) {
    b = hp;
    // The single | draws even when the first test already decides, so the number of random draws
    // here does not depend on hit points.
    to_search = (hp >= maxhp) | (draw() * 10 > 8);
  }
  if (!to_search) {
    if (has_flag(g, M_GAZE) & (draw() * 10 > 6)) return aimed(ACT_GAZE);
    // With the flag set, a lone monster calls with chance 6 in 10, a group of five with 2 in 10.
    if ((MK(g) < 6) & has_flag(g, M_CALLHELP) & (draw() * 10 > MK(g) + 3)) {
      action = ACT_CALL;
      return;
    }
    if (has_flag(g, M_FLEE) &&
        (static_cast<double>(hp) * 5 <= maxhp || BT.PARTYLEVEL / M(g, M_LEVEL) > 4)) {
      action = ACT_FLEE;
      return;
    }
    if ((draw() * 10 > 8) | no_casts(g, i)) return melee();
  }
  int v = 0, best = 0;
  if (BT.SURPRISE != 2 && !antimagic_square()) best = monster_spell_search(g, i, &v);
  const double m = melee_value(g);
  const bool dropped = (b < 1) | ((2 * m > 3 * b) & (draw() * 10 > 4));
  if (!dropped) {
    // With 20 hit points, breath beats a spell worth under 40 outright; from 40 to 99 it needs
    // full health or a 3 in 10 draw.
    if ((2 * b > v) | ((5 * b > v) & ((draw() * 10 > 7) | (hp == maxhp)))) {
      action = ACT_BREATH;
      return;
    }
  }
  if (best == 0) return melee();
  action = ACT_SPELL;
  H(g, i, H_SPELL) = static_cast<float>(best);
  if (W(best, W_SCOPE) > 1) return;
  aimed(ACT_SPELL);
}

}  // namespace

double melee_value(int g) {
  const double dice = attack_value(g, M_ATTACK), die = attack_value(g, M_ATTACK + 1),
               base = attack_value(g, M_ATTACK + 2);
  double m = store_whole(die / 2) * dice + base;
  m = ffloor(m * ability_attacks(g) / 2);
  int f = 1;
  if (has_flag(g, M_STONE)) f += 1;
  if (has_flag(g, M_CRITICAL)) f += 1;
  if (M(g, M_DRAIN) > 0) f += 2;
  return m * f;
}

int target_draw() {
  const int size = party_size();
  int p = rnd_below(size) + 1;
  for (;;) {
    const bool gone = C(member_row(p), C_STATUS) > STATUS_LIVING_LIMIT;
    // Even a dead position is kept once in a hundred draws, so the loop can end when nobody is
    // alive.
    const bool again = draw() * 100 > 1;
    if (!(gone && again)) return p;
    p = rnd_below(size) + 1;
  }
}

void monster_choice() {
  if (BT.SURPRISE == 1) {
    BT.SURPRISE = 0;
    for (int g = 0; g < 4; ++g)
      for (int i = 0; i < 9; ++i) H(g, i, H_ACTION) = ACT_NOTHING;
    return;
  }
  for (int g = 0; g < 4; ++g) {
    if (MS(g) < 0) continue;
    int rotation = 1;
    for (int i = 0; i < 9; ++i)
      if (H(g, i, H_HP) >= 1 && H(g, i, H_STATE) == 0) choose(g, i, rotation);
  }
  // Cleared only now, because choose reads the 2 to withhold spells for this round.
  if (BT.SURPRISE == 2) BT.SURPRISE = 0;
}

At CHOICE() {
  monster_choice();
  const int size = party_size();
  if (BT.INSWAMP == 1) {
    for (int s = 0; s < size; ++s) {
      const int kind = imod(A(s, A_COMMAND), 10);
      if (kind == CMD_FIGHT || kind == CMD_ITEM)
        AT(AT_PARTY, s) -= static_cast<float>(3 + rnd_below(3));
    }
  }
  for (int g = 0; g < 4; ++g) {
    MKO(g, MKO_START) = MK(g);
    MKO(g, MKO_CALLED) = 0;
  }
  return At::ACTIONS;
}

}  // namespace tv::battle
