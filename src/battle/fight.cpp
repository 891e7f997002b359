// The battle's driver, its beginning and its exit.
#include <algorithm>
#include <cmath>

#include "battle/battle.h"
#include "battle/encounter.h"
#include "battle/fight_state.h"
#include "common/battle_shared.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "party/party.h"
#include "platform/platform.h"
#include "platform/textkit.h"

namespace tv::battle {

// Out of line, so that the sum stays in a register all through the loop (in
// the caller it waits on the stack between its calls). The count is taken
// once: the whole numbers below n.
double add_dice(double total, double n, double d) {
  // A fractional n rounds up as the plain loop would: 2.5 gives three rolls, and zero or less
  // gives none.
  const long long count = n > 0 ? static_cast<long long>(std::ceil(n)) : 0;
  if (d >= 0 && d <= 0x1p62) {
    // Every roll r * d + 1 lies in [1, 2^62], where the floor is the
    // truncation: one conversion there and one back.
    for (long long k = 0; k < count; ++k) total += static_cast<double>(static_cast<long long>(draw() * d + 1));
  } else {
    // A negative d can bring the roll below zero, where truncation and floor differ: -3.5 floors
    // to -4 but truncates to -3.
    for (long long k = 0; k < count; ++k) total += die(d);
  }
  return total;
}
std::string name_of(int row) { return CXs(row); }

void message_rows_blank() {
  for (int y = 7; y <= 14; ++y) blank(12, y, 66);
}

bool member_can_act(int pos) {
  const int r = member_row(pos);
  return ZCd(r, ZC_HP) >= 1 && can_act(r);
}

double monster_range(int f, double partylevel) {
  // Floor 7 starts at 13, which allows monster numbers 0 to 12 before any of the rare rises.
  double m = ffloor(f / 2.0) + 10;
  bool capped_top = false;
  for (;;) {
    if (draw() * 5000 > 4999 && m < 20000) m += 10000;
    if (draw() * 300 > 299) {
      m += 2000;
      if (m > 29998) {
        m = 29999;
        capped_top = true;
        break;
      }
      continue;
    }
    break;
  }
  if (!capped_top) {
    while (draw() * 10 > 9) {
      m += ffloor(draw() * 10) + 1;
      if (f < 6001) {
        // On floor 3 a range that has grown from 11 to 17 falls back to 15, five times the floor.
        if (m / 5 > f) m = 5.0 * f;
        if (m >= 29990) break;
      }
    }
    // The range ends at 29999 at most, so the highest number drawn from it is 29998, the last that
    // MONSTERGEN takes.
    if (m > 29998) m = 29999;
  }
  if (f < 100 && m > 8 * partylevel) m = 8 * partylevel;
  return m;
}

int encounter_class(int type, int f, double partylevel) {
  if (type == 4) return 3;
  // Later tests override earlier ones, so their order counts. On floor 10 a party below level 12
  // gets 1, levels 12 and 13 get 2, 14 and 15 keep the type, and anything higher gets 3.
  int c = type;
  if (partylevel < f + 4) c = 2;
  if (partylevel < f + 2) c = 1;
  if (partylevel > f + 5) c = 3;
  return c;
}

namespace {

// The dividing line of the party table: dashes of four pixels.
void dashed_line(int x1, int x2, int y, int c) {
  for (int x = x1; x <= x2; ++x)
    if ((x - x1) % 8 < 4) scr().pset(x, y, c);
}

void groups(int f) {
  double m = BT.MONSTERRANGE;
  MONSTERGEN(0, static_cast<int>(ffloor(m * draw())));
  for (int g = 1; g <= 3; ++g) {
    // Floors 1, 2 and 3 hold at most that many groups; otherwise each further group is missing
    // with chance 2 in 10.
    const bool absent = (f == g) | (draw() * 10 > 8);
    if (absent) {
      // The first absent group empties all later ones, so the groups present stay in front without
      // gaps.
      for (int k = g; k <= 3; ++k) {
        MS(k) = -1;
        MK(k) = 0;
      }
      return;
    }
    if (g == 1) m = std::max(m - ffloor(m / 10), 10.0);
    MONSTERGEN(g, static_cast<int>(ffloor(m * draw())));
  }
}

}  // namespace

At BEGIN() {
  Screen& s = scr();
  s.cls_gfx();
  blank(0, 0, 79);
  blank(0, 1, 78);
  s.box(200, 140, 440, 260, 13);
  put(29, 10, 7, J("モンスターと遭遇した"));
  s.colour(6);
  ZTd(ZT_EXPPOOL) = 0;
  TMWAIT();

  const int size = party_size();
  const int f = cint(P(P_FLOOR));
  // monster_range needs the highest level, so this loop comes first; it counts on run having reset
  // PARTYLEVEL to 0.
  for (int p = 1; p <= size; ++p)
    BT.PARTYLEVEL = std::max(BT.PARTYLEVEL, ZCd(member_row(p), ZC_LEVEL));
  BT.MONSTERRANGE = monster_range(f, BT.PARTYLEVEL);
  groups(f);
  for (int g = 0; g < 4; ++g) BT.STARTGROUPS[g] = cint(MS(g));

  for (int k = 0; k < 5; ++k)
    for (int i = 0; i < 9; ++i) AT(k, i) = 0;
  for (int g = 0; g < 4; ++g) {
    for (int i = 0; i < 9; ++i) {
      MA(g, i) = 0;
      for (int c = 0; c < 12; ++c) H(g, i, c) = 0;
    }
    MK(g) = 0;
    // The flag has to be set before GROUPSIZE, which can only lower it to 0.
    ML(g) = P(P_IDENTIFY) > 0 ? 0.0f : 1.0f;
  }
  for (int k = 0; k < 6; ++k) {
    TR(TR_ORDER + k) = P(P_MEMBER + k + 1);
    for (int c : {A_LEVELLOSS, A_DMGBONUS, A_HITBONUS, A_SWEEP}) A(k, c) = 0;
  }
  for (int p = 1; p <= size; ++p) {
    BT.BESTKNOWLEDGE = std::max(BT.BESTKNOWLEDGE, static_cast<double>(A(p - 1, A_ATTR + ATTR_KNOWLEDGE)));
    BT.BESTLUCK = std::max(BT.BESTLUCK, static_cast<double>(A(p - 1, A_ATTR + ATTR_LUCK)));
  }
  BT.ENCOUNTERCLASS = encounter_class(cint(TT(TT_BATTLETYPE)), f, BT.PARTYLEVEL);

  GROUPSIZE(0, static_cast<float>(BT.BESTKNOWLEDGE));
  // A weak party faces about half the first group: 5 become 3 and 9 become 5. This has to precede
  // GROUPROLL, which rolls as many members as MK says.
  if (BT.PARTYLEVEL < f + 1 && MK(0) > 2) MK(0) = static_cast<float>(ffloor((MK(0) + 1) / 2));

  s.box(200, 140, 440, 260, 0);
  blank(29, 10, 20);
  s.box(50, 14, 600, 93, 15);
  s.box(0, 320, 639, 431, 15);
  dashed_line(1, 638, 376, 14);
  if (TT(TT_DISPLAY) == 2) {
    TT(TT_DISPLAY) = 5;
    CCHEC2();
  }
  GROUPROLL(0);
  return At::SURPRISE;
}

At BATTLEEND() {
  CCHEC3();
  return At::EXIT;
}

void BATTLEEXIT() {
  const int size = party_size();
  for (int p = 1; p <= size; ++p)
    for (int c = A_BOOST; c <= A_SWEEP; ++c) A(p - 1, c) = 0;
  scr().cls();
}

void run() {
  // Flags and maxima left from an earlier battle would otherwise carry over, since BEGIN only
  // raises the maxima.
  BT = Locals{};
  At at = At::BEGIN;
  // Only EXIT leaves the loop; every other handler names the next stretch.
  for (;;) {
    switch (at) {
      case At::BEGIN: at = BEGIN(); break;
      case At::SURPRISE: at = SURPRISE(); break;
      case At::SETUP: at = SETUP(); break;
      case At::ROUNDHEAD: at = ROUNDHEAD(); break;
      case At::ROUND: at = ROUND(); break;
      case At::COMMANDS: at = COMMANDS(); break;
      case At::ESCAPE: at = ESCAPE(); break;
      case At::CHOICE: at = CHOICE(); break;
      case At::ACTIONS: at = ACTIONS(); break;
      case At::ROUNDEND: at = ROUNDEND(); break;
      case At::VICTORY: at = VICTORY(); break;
      case At::LOSSCHECK: at = LOSSCHECK(); break;
      case At::CELLUPDATE: at = CELLUPDATE(); break;
      case At::BATTLEEND: at = BATTLEEND(); break;
      case At::EXIT: BATTLEEXIT(); return;
    }
  }
}

void FIGHT() { run(); }

}  // namespace tv::battle
