// Priest kinds 1 and 2: healing, cures and raising the dead.
#include <algorithm>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "magic/spl.h"
#include "party/party.h"
#include "party/rows.h"
#include "platform/textkit.h"
#include "screens/screens.h"

namespace tv::spl {
namespace {

// The sum of `dice` rolls of a die of `faces`.
double roll(int dice, int faces) {
  double sum = 0;
  for (int k = 0; k < dice; ++k) sum += rnd_int(rnd(), faces) + 1;
  return sum;
}

double missing_hp(int row) { return ZCd(row, ZC_MAXHP) - ZCd(row, ZC_HP); }

void success(int pos) {
  scr().colour(5);
  scr().print(CXs(member_row(pos)) + J(" は回復した"));
  SPLHPSHOW(pos);
  TMWAIT();
}

// The raising test on the member at pos: the caster's stored faith f and the
// target's stored health h against one draw of RND x 70.
bool raised(int pos, int cure) {
  const int row = member_row(pos);
  const int f = attr_value(SV.CASTER, ATTR_FAITH), h = attr_value(row, ATTR_HEALTH);
  const double r = static_cast<double>(rnd()) * 70;
  if (cure == 8) return f > 1 && 2 * f + h > r;
  return !(f < 2 || 2 * f + h < r);
}

void raise(int pos, int cure) {
  const int row = member_row(pos);
  if (raised(pos, cure)) {
    C(row, C_STATUS) = STATUS_OK;
    ZCd(row, ZC_HP) = 1;
    if (attr_value(row, ATTR_HEALTH) > 1) {
      C(row, C_ATTR + ATTR_HEALTH) -= 1;
      A(pos - 1, A_ATTR + ATTR_HEALTH) -= 1;
    }
    return success(pos);
  }
  scr().colour(3);
  scr().print(CXs(row) + J(" は復活に失敗した !"));
  TMWAIT();
  // One step down only: a soul is lost, then a dead member becomes a soul.
  if (C(row, C_STATUS) == STATUS_SOUL) C(row, C_STATUS) = STATUS_LOST;
  if (C(row, C_STATUS) == STATUS_DEAD) C(row, C_STATUS) = STATUS_SOUL;
}

void cure(int pos) {
  const int row = member_row(pos);
  const float st = C(row, C_STATUS);
  const int kind = SV.ARG1;
  if (kind <= 7 && st > STATUS_LIVING_LIMIT) return;
  switch (kind) {
    case 1:
      if (digit(st, STATUS_DIGIT_POISON) != 1) return;
      C(row, C_STATUS) = static_cast<float>(set_digit(st, STATUS_DIGIT_POISON, 0));
      return success(pos);
    case 5:
      if (digit(st, STATUS_DIGIT_PARALYSIS) != 1 && digit(st, STATUS_DIGIT_SLEEP) != 1) return;
      C(row, C_STATUS) = static_cast<float>(ffloor(st / 1000) * 1000 + STATUS_OK);
      return success(pos);
    case 6:
      if (st <= STATUS_OK) return;
      C(row, C_STATUS) = STATUS_OK;
      return success(pos);
    case 7: {
      C(row, C_STATUS) = STATUS_OK;
      double a = std::min(missing_hp(row), 10000.0) * TT(TT_MULT);
      a = std::min(a, missing_hp(row));
      ZCd(row, ZC_HP) += a;
      return success(pos);
    }
    case 8:
      if (st == STATUS_DEAD) raise(pos, 8);
      return;
    case 9:
      if (st >= STATUS_DEAD && st <= STATUS_SOUL) raise(pos, 9);
      return;
    default: return;
  }
}

// Members lost for good leave the party at once, the first one first.
void remove_lost_members() {
  for (bool again = true; again;) {
    again = false;
    for (int p = 1; p <= party_size(); ++p) {
      const int row = member_row(p);
      if (C(row, C_STATUS) < STATUS_LOST) continue;
      ZCd(row, ZC_LEVEL) = 0;
      C(row, C_FLOOR) = 0;
      C(row, C_POS) = 0;
      C(row, C_LEVEL_LO) = 0;
      C(row, C_LEVEL_HI) = 0;
      leave_party(p);
      again = true;
      break;
    }
  }
}

}  // namespace

SplAt PRIEST_HEAL() {
  party_walk([](int pos) {
    const int row = member_row(pos);
    if (C(row, C_STATUS) > C_STATUS_STONE) return true;
    double a = roll(SV.ARG2, SV.ARG1) * TT(TT_MULT);
    a = std::min(a, missing_hp(row));
    ZCd(row, ZC_HP) += a;
    report_line();
    scr().print(CXs(row) + J(" は HP が ") + num_print_d(a) + J(" だけ回復した"));
    SPLHPSHOW(pos);
    TMWAIT();
    return true;
  });
  return SplAt::SPLEXIT;
}

SplAt PRIEST_CURE() {
  party_walk([](int pos) {
    SPLMSGPOS();
    scr().print(std::string(50, ' '));
    SPLMSGPOS();
    // Raising works only out of battle.
    if (in_battle() && (SV.ARG1 == 8 || SV.ARG1 == 9)) return true;
    cure(pos);
    return true;
  });
  remove_lost_members();
  return SplAt::SPLEXIT;
}

}  // namespace tv::spl
