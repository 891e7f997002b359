// Mage kinds of the battle: fire, cold and blast damage, annihilation, death,
// change of state, seals, raised armour, protection from spells and the
// battle teleport.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/battle_shared.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "magic/battle_kinds.h"
#include "magic/battle_terms.h"
#include "magic/spl.h"
#include "party/party.h"
#include "platform/textkit.h"

namespace tv::spl {
namespace {

float member_resistance(int p) { return static_cast<float>(party_resist(p)); }

// The positions a monster's spell reaches when the walk's own test of the
// status is replaced: those whose status is at most `worst`.
template <class Visit>
void positions_up_to(float worst, Visit visit) {
  const int n = party_size();
  for (int p = 1; p <= n; ++p) {
    // The status bound replaces the walk's own test, so the caller decides whether the dead are
    // reached. With scope 1 only the target position passes, and only if its status passes too.
    if (C(member_row(p), C_STATUS) > worst) continue;
    if (SV.SCOPE == 1 && p != SV.TARGET) continue;
    visit(p);
  }
}

void damage_monsters() {
  monster_walk(
      [](int g, int i) {
        SPLMSGLINE();
        // A monster that resists takes no damage at all, whereas a resisting member still takes
        // two thirds.
        if (H(g, i, H_SPELLRES) > rnd() * 100)
          MONRESISTMSG(g);
        else
          hit_monster(g, i, ward_damage(SV.KIND, roll_dice(SV.ARG2, SV.ARG1) * TT(TT_MULT), g));
        TMWAIT();
        SPLMSGCLEAR();
        return true;
      },
      [](int) { blank(24, 12, 45); });
}

void damage_members() {
  const int c = SV.CGROUP;
  member_walk([c](int p) {
    SPLMSGLINE();
    scr().colour(3);
    const int row = member_row(p);
    double d = static_cast<double>(roll_dice(SV.ARG2, SV.ARG1)) * level_scale(c);
    // A resisted hit skips the equipped items' protections, so the two reductions do not add up:
    // 100 becomes 66 whatever is worn. The dice are rolled and scaled by the casting group's level
    // before the test.
    if (member_resistance(p) > rnd() * 100)
      d = std::floor(d * 2 / 3);
    else
      d = protected_damage(SV.KIND, d, row);
    hit_member(p, d);
    return true;
  });
}

}  // namespace

SplAt MAGE_DAMAGE() {
  if (SV.MONSTER)
    damage_members();
  else
    damage_monsters();
  return SplAt::SPLEXIT;
}

// The mode picks the test. Mode 1 takes only the family in ARG2, mode 3 tests nothing and is
// limited by the multiplier, and the other modes spare groups whose level is above ARG2.
SplAt MAGE_ANNIHILATE() {
  if (SV.MONSTER) return SplAt::SPLEXIT;
  const int mode = SV.ARG1;
  int cost = 1;
  monster_walk(
      [&](int g, int i) {
        bool resisted = false;
        if (mode != 3) {
          SPLMSGLINE();
          if (mode == 1) {
            // Both terms are tested: the draw is taken for every monster.
            const bool res = H(g, i, H_SPELLRES) > rnd() * 200;
            resisted = res || family_id(g) != SV.ARG2;
          } else {
            resisted = M(g, M_LEVEL) > SV.ARG2;
          }
        }
        if (resisted) {
          MONRESISTMSG(g);
        } else {
          H(g, i, H_HP) = 0;
          put(26, 10, group_name(g) + J(" は消滅した"));
          if (mode == 3) {
            // Successive kills cost 1, 3, 5 and so on. A multiplier of 9 pays for three kills (9,
            // 8, 5, 0) and the walk then stops because 7 cannot be paid. The first kill is made
            // without a check.
            TT(TT_MULT) -= static_cast<float>(cost);
            cost += 2;
          }
          KILLCREDIT(g);
        }
        TMWAIT();
        // The multiplier pays for the kills; the spell ends when it cannot pay the next.
        return !(mode == 3 && TT(TT_MULT) - cost < 0);
      },
      [&](int) { cost = 1; },
      // mode 3 takes the target's whole group, whatever the one-monster scope
      mode == 3 && SV.SCOPE == 1 ? 2 : SV.SCOPE);
  return SplAt::SPLEXIT;
}

SplAt MAGE_DEATH() {
  if (SV.MONSTER) return SplAt::SPLEXIT;
  monster_walk([](int g, int i) {
    SPLMSGLINE();
    // The capped gap sets the chance of failure, from 30 percent at gap 0 to 90 percent at gap 20;
    // a gap of 5 gives 45.
    const int v = std::min(MONLEVELGAP(g), 20);
    const bool undying = family_id(g) == SV.ARG1;
    // Both draws are stored before the test, so each monster uses the same number of draws even
    // when its family alone makes it immune.
    const bool res = H(g, i, H_SPELLRES) > rnd() * 100;
    const bool gap = static_cast<float>(3 * v + 30) > rnd() * 100;
    if (undying || res || gap) {
      MONRESISTMSG(g);
    } else {
      scr().print(group_name(g) + J(" は倒れた"));
      // The hit points go to 0 here because the kill credit does not do it.
      H(g, i, H_HP) = 0;
      KILLCREDIT(g);
    }
    TMWAIT();
    return true;
  });
  return SplAt::SPLEXIT;
}

namespace {

// The monster column that makes a group proof against sleep; no monster the
// generator makes has it.
constexpr int M_NOSLEEP = 11;

const char* const kStateText[] = {"", " は眠ってしまった", " は麻痺してしまった", " は石化してしまった"};

}  // namespace

SplAt MAGE_STATE() {
  const int s = SV.ARG1;
  // This guard also keeps s inside kStateText, whose entry 0 is only a filler.
  if (s < 1 || s > 3) return SplAt::SPLEXIT;
  if (!SV.MONSTER) {
    monster_walk([s](int g, int i) {
      SPLMSGLINE();
      const int v = std::min(MONLEVELGAP(g), 18);
      const bool immune = s == 1 && M(g, M_NOSLEEP) > 9999;
      const bool res = H(g, i, H_SPELLRES) > rnd() * 100;
      // Here the comparison is reversed: the spell holds when (20 - v) * ARG2 reaches the draw out
      // of 1000. With ARG2 at 50 it holds every time at gap 0 and one time in ten at gap 18, and
      // the cap of 18 keeps the factor at 2 or more.
      const bool gap = static_cast<float>((20 - v) * SV.ARG2) < rnd() * 1000;
      if (immune || res || gap) {
        MONRESISTMSG(g);
      } else {
        // Paralysis and stone share state 2 on a monster, so only the message tells them apart.
        H(g, i, H_STATE) = s == 1 ? 1 : 2;
        scr().print(group_name(g) + J(kStateText[s]));
      }
      TMWAIT();
      return true;
    });
    return SplAt::SPLEXIT;
  }
  positions_up_to(STATUS_LIVING_LIMIT, [s](int p) {
    SPLMSGLINE();
    scr().colour(3);
    const int row = member_row(p);
    // The cap of 55 holds the member's chance to escape through the gap between 40 and 95 percent,
    // before item resistance is tested.
    const int v = std::min(PARTYLEVELGAP(p), 55);
    const bool res = member_resistance(p) > rnd() * 100;
    const bool gap = static_cast<float>(v + 40) > rnd() * 100;
    if (res || gap) {
      PARTYRESISTMSG(p);
      // This leaves only the visit to this member; the walk goes on with the next position.
      return;
    }
    // The status is changed in the roster table C, not in the battle table A, and each helper
    // builds the new value from the old one.
    float& status = C(row, C_STATUS);
    if (s == 1)
      status = with_sleep(status);
    else if (s == 2)
      status = with_paralysis(status);
    else
      status = with_stone(status);
    scr().print(CXs(row) + J(kStateText[s]));
    TMWAIT();
  });
  return SplAt::SPLEXIT;
}

SplAt MAGE_SEAL() {
  if (SV.MONSTER) return SplAt::SPLEXIT;
  monster_walk([](int g, int i) {
    SPLMSGLINE();
    // The gap alone makes the seal fail 30 percent of the time at 0 and 70 percent at the cap of
    // 20.
    const int v = std::min(MONLEVELGAP(g), 20);
    const bool res = H(g, i, H_SPELLRES) > rnd() * 100;
    const bool gap = static_cast<float>(2 * v + 30) > rnd() * 100;
    if (res || gap) {
      MONRESISTMSG(g);
    } else {
      // Seals add up: the old record is passed in, so digits set by an earlier cast remain.
      H(g, i, H_SEAL) = seal_with(H(g, i, H_SEAL), SV.ARG1);
      scr().print(group_name(g) + J(" は特殊能力を封じられた"));
    }
    TMWAIT();
    return true;
  });
  return SplAt::SPLEXIT;
}

SplAt MAGE_ENEMYAC() {
  if (!SV.MONSTER) {
    const int m = cint(TT(TT_MULT));
    monster_walk([m](int g, int i) {
      SPLMSGLINE();
      // Resistance is weak against this spell: the draw runs to 500, so a value of 50 stops it one
      // time in ten. For members the draw runs to 400.
      if (H(g, i, H_SPELLRES) > rnd() * 500) {
        MONRESISTMSG(g);
      } else {
        scr().print(group_name(g) + J(" はＡＣを上昇させられた"));
        float& ac = H(g, i, H_AC);
        ac = std::min(ac + enemy_ac_gain(SV.ARG1, m), 32000.0f);
      }
      TMWAIT();
      return true;
    });
    return SplAt::SPLEXIT;
  }
  // The dead are reached too.
  const int c = SV.CGROUP;
  // The huge bound lets every status pass.
  positions_up_to(1e9f, [c](int p) {
    SPLMSGLINE();
    scr().colour(3);
    if (member_resistance(p) > rnd() * 400) {
      PARTYRESISTMSG(p);
      return;
    }
    scr().print(CXs(member_row(p)) + J(" はＡＣを上昇させられた"));
    TMWAIT();
    float& ac = A(p - 1, A_AC);
    const double a = static_cast<double>(SV.ARG1) * level_scale(c);
    // The sum is reckoned in double, held at 10000 and cut to a whole number before it goes back.
    // The monster side stops at 32000 instead.
    ac = static_cast<float>(std::trunc(std::min(static_cast<double>(ac) + a, 10000.0)));
  });
  return SplAt::SPLEXIT;
}

SplAt MAGE_SPELLGUARD() {
  party_walk([](int p) {
    SPLMSGLINE();
    scr().print(CXs(member_row(p)) + J(" は呪文への抵抗力が増した"));
    TMWAIT();
    float& res = A(p - 1, A_SPELLRES);
    // The test comes before the raise, so 79 can still become 99, but party_resist caps the total
    // at 95. Starting from 0, four casts reach 80 and a fifth adds nothing.
    if (res < 80) res += 20;
    return true;
  });
  return SplAt::SPLEXIT;
}

SplAt MAGE_BATTLETELEPORT() {
  // Cast by a monster, the spell has no effect.
  if (!SV.MONSTER) battle_teleport();
  return SplAt::SPLEXIT;
}

}  // namespace tv::spl
