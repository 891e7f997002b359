// Priest kinds of the battle: attribute boosts, damage, paralysis, death,
// silence and lowered spell resistance, on the monsters when the party casts
// and on the party when a monster does.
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

// Resisted when the target's resistance beats a fresh draw of 0..100.
bool resists(float resistance) { return resistance > rnd() * 100; }

// The dice of kind 6: ARG2 dice of ARG1 faces.
float damage_dice() { return roll_dice(SV.ARG2, SV.ARG1); }

// Kind 6 on the monsters.
void damage_monsters() {
  monster_walk([](int g, int i) {
    blank(24, 12, 40);
    SPLMSGLINE();
    const float hp = H(g, i, H_HP);
    if (resists(H(g, i, H_SPELLRES))) {
      MONRESISTMSG(g);
      TMWAIT();
      SPLMSGCLEAR();
      return true;
    }
    float d;
    if (SV.ARG1 == 99) {
      d = hp - static_cast<float>(rnd_int(rnd(), SV.ARG2) + 1);
      if (d < 0) d = hp - 1;
    } else {
      d = damage_dice() * TT(TT_MULT);
    }
    hit_monster(g, i, d);
    TMWAIT();
    SPLMSGCLEAR();
    return true;
  });
}

// Kind 6 on the party.
void damage_members() {
  const int c = SV.CGROUP;
  member_walk([c](int p) {
    SPLMSGLINE();
    scr().colour(3);
    const double hp = ZCd(member_row(p), ZC_HP);
    double d;
    if (SV.ARG1 == 99) {
      d = hp - (rnd_int(rnd(), SV.ARG2) + 1);
      if (d < 0) d = hp - 1;
    } else {
      d = static_cast<double>(damage_dice()) * level_scale(c);
      if (resists(static_cast<float>(party_resist(p)))) d = std::floor(d * 2 / 3);
      d = std::min(d, hp);
    }
    hit_member(p, d);
    return true;
  });
}

// The level test of kinds 8 to 10 on a monster: cap of the gap, its factor
// and the base of the test.
struct GapTest {
  int cap, factor, base;
};
GapTest monster_gap_test(int kind) {
  switch (kind) {
    case 8: return {25, 2, 25};
    case 9: return {13, 4, 43};
    default: return {10, 2, 20};
  }
}
GapTest member_gap_test(int kind) {
  switch (kind) {
    case 8: return {60, 1, 30};
    case 9: return {50, 1, 40};
    default: return {40, 1, 30};
  }
}

// Each test is a step of its own: the first that resists decides, and the
// later steps draw nothing for that target.
bool monster_resists(int kind, int g, int i) {
  if (resists(H(g, i, H_SPELLRES))) return true;
  if (kind == 8) {
    // The flag's test draws for every monster, flagged or not.
    const bool flagged = M(g, M_NOPARALYZE) > 9999;
    const bool drawn = rnd() * 20 > 1;
    if (flagged && drawn) return true;
  }
  const GapTest t = monster_gap_test(kind);
  const int v = std::min(MONLEVELGAP(g), t.cap);
  return static_cast<float>(t.factor * v + t.base) > rnd() * 100;
}

bool member_resists(int kind, int p) {
  if (resists(static_cast<float>(party_resist(p)))) return true;
  const GapTest t = member_gap_test(kind);
  const int v = std::min(PARTYLEVELGAP(p), t.cap);
  return static_cast<float>(v + t.base) > rnd() * 100;
}

// Kinds 8 (paralysis), 9 (death) and 10 (silence).
SplAt hold_kill_or_silence() {
  const int kind = SV.KIND;
  if (!SV.MONSTER) {
    monster_walk([kind](int g, int i) {
      SPLMSGLINE();
      if (monster_resists(kind, g, i)) {
        MONRESISTMSG(g);
      } else if (kind == 8) {
        H(g, i, H_STATE) = 1;
        scr().print(group_name(g) + J(" は麻痺してしまった"));
      } else if (kind == 9) {
        H(g, i, H_HP) = 0;
        scr().print(group_name(g) + J(" は倒れた"));
        KILLCREDIT(g);
      } else {
        scr().print(group_name(g) + J(" は呪文を封じられた"));
        const float h = H(g, i, H_SEAL);
        H(g, i, H_SEAL) = static_cast<float>(std::floor(h / 10) * 10 + 1);
      }
      TMWAIT();
      if (kind == 9) SPLMSGCLEAR();
      return true;
    });
    return SplAt::SPLEXIT;
  }
  member_walk([kind](int p) {
    SPLMSGLINE();
    scr().colour(3);
    const int row = member_row(p);
    if (member_resists(kind, p)) {
      PARTYRESISTMSG(p);
      return true;
    }
    float& status = C(row, C_STATUS);
    if (kind == 8) {
      status = with_paralysis(status);
      scr().print(CXs(row) + J(" は麻痺してしまった"));
    } else if (kind == 9) {
      status = STATUS_DEAD;
      ZCd(row, ZC_HP) = 0;
      scr().print(CXs(row) + J(" は倒れた"));
    } else {
      A(p - 1, A_SILENCED) = 1;
      scr().print(CXs(row) + J(" は呪文を封じられた"));
    }
    TMWAIT();
    return true;
  });
  return SplAt::SPLEXIT;
}

}  // namespace

void hit_monster(int g, int i, float d) {
  float& hp = H(g, i, H_HP);
  scr().print(group_name(g) + J(" は ") + num_print(d) + J(" のダメージ"));
  if (d < hp) {
    hp -= d;
    return;
  }
  hp = 0;
  put(26, 12, group_name(g) + J(" は倒れた"));
  KILLCREDIT(g);
}

void hit_member(int p, double d) {
  const int row = member_row(p);
  double& hp = ZCd(row, ZC_HP);
  scr().print(CXs(row) + J(" は ") + num_print_d(d) + J(" のダメージ"));
  hp = std::max(hp - d, 0.0);
  SPLHPSHOW(p);
  TMWAIT();
  if (hp >= 1) return;
  C(row, C_STATUS) = STATUS_DEAD;
  blank(24, 12, 30);
  put(24, 12, 3, CXs(row) + J(" は死んだ"));
  TMWAIT();
}

SplAt PRIEST_BOOST() {
  const int k = SV.ARG2 - 1;
  party_walk([k](int p) {
    A(p - 1, A_BOOST + k) += static_cast<float>(SV.ARG1);
    A(p - 1, A_ATTR + k) += static_cast<float>(SV.ARG1);
    if (SV.ARG2 == 5) AT(AT_PARTY, p - 1) += static_cast<float>(2 * SV.ARG1);
    report_line();
    scr().print(CXs(member_row(p)) + J(" は ") + NXs(k) + J("度が ") +
                num_print(static_cast<float>(SV.ARG1)) + J(" だけ増加した"));
    TMWAIT();
    return true;
  });
  return SplAt::SPLEXIT;
}

SplAt PRIEST_DAMAGE() {
  if (SV.MONSTER)
    damage_members();
  else
    damage_monsters();
  return SplAt::SPLEXIT;
}

SplAt PRIEST_PARALYZE() { return hold_kill_or_silence(); }
SplAt PRIEST_DEATH() { return hold_kill_or_silence(); }
SplAt PRIEST_SILENCE() { return hold_kill_or_silence(); }

SplAt PRIEST_SPELLRES() {
  // Only a party member casts it, and only a battle has monsters to reach.
  if (SV.MONSTER || !in_battle()) return SplAt::SPLEXIT;
  monster_walk([](int g, int i) {
    SPLMSGLINE();
    scr().print(group_name(g) + J(" は呪文抵抗力を減らされた"));
    float& res = H(g, i, H_SPELLRES);
    res = std::max(res - static_cast<float>(SV.ARG1), 0.0f);
    TMWAIT();
    return true;
  });
  return SplAt::SPLEXIT;
}

}  // namespace tv::spl
