// The training hall: a party member gains one level when its experience
// suffices, with new hit points, attribute changes and spells.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "guild/guild.h"
#include "magic/magic.h"
#include "party/party.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "town/town.h"
#include "town/town_internal.h"

namespace tv {
namespace {

using town::put;

// The user-data file keeps no higher level; no raised maximum goes above the cap.
constexpr double LEVEL_LIMIT = 319999999;
constexpr double HP_CAP = 300000000;

void hall_name() {
  Screen& s = scr();
  s.cls();
  s.colour(6);
  put(town::centred_col(38, SNs(5)), 3, SNs(5));
}

// A key 0 .. party size: 0 leaves, others choose the member.
int member_key() {
  for (;;) {
    MV.KEY = town::get_key();
    TW.CHOICE = town::key_value(MV.KEY);
    if (TW.CHOICE <= town::party_size()) return TW.CHOICE;
  }
}

// The dice sum of a new maximum, rerolled while it is no better than the old
// one and the member's health wins the draw.
// The window is serviced every so many dice: a high level draws millions.
constexpr double DICE_PER_SERVICE = 1 << 18;

double roll_max_hp(int r, double level, double old) {
  const int die = imod(L(class_of(r), L_HPCODE), 10);
  double since_service = 0;
  for (;;) {
    double x = 8;
    for (double i = 1; i <= level - 1; ++i) {
      x += rnd_int(rnd(), die) + 1;
      if (++since_service >= DICE_PER_SERVICE) {
        since_service = 0;
        plat().present();
      }
    }
    const double draw = rnd();
    if (!(x <= old && attr_value(r, ATTR_HEALTH) > draw * 100.0)) return x;
  }
}

void raise_hit_points(int r, double level) {
  const double old = ZCd(r, ZC_MAXHP);
  double x = roll_max_hp(r, level, old);
  if (x <= old) x = old + 1;
  if (x > HP_CAP - 1) {
    x = HP_CAP;
    if (old > HP_CAP - 1) return;
  }
  // An increase in exponent form reaches past column 49: the maximum then
  // follows the message.
  const std::string rise = J("ＨＰが ") + num_print(static_cast<float>(x - old)) + J(" 上昇した");
  put(std::max(49, 23 + static_cast<int>(rise.size())), 6, num_print_d(x));
  put(23, 6, rise);
  ZCd(r, ZC_MAXHP) = x;
  ZCd(r, ZC_HP) = ZCd(r, ZC_HP) - old + x;
}

void move_attributes(int r) {
  const int race = race_of(r);
  for (int k = 0; k < 8; ++k) {
    float& cell = C(r, C_ATTR + k);
    const int a = attr_value(r, k);
    const int bound = cint(G(race, k)) + 10;
    if (rnd() * 10.0 < 6) {
      scr().locate(25, 8 + k);
      const int p = rnd_int(rnd(), 100) + 1;
      if (p > 95 && a >= 2) {
        scr().print(NXs(k) + J("度が減少した"));
        cell -= 1;
      } else if (p <= 40 && a < bound) {
        scr().print(NXs(k) + J("度が増加した"));
        cell += 1;
      }
    }
    put(50, 8 + k, town::field(attr_value(r, k), 2) + " / " + town::field(bound, 2));
  }
}

void level_up(int r) {
  const double level = ZCd(r, ZC_LEVEL) + 1;
  put(19, 4, CXs(r) + J(" は ") + num_print_d(level) + J(" レベルになった"));
  ZCd(r, ZC_LEVEL) = level;
  raise_hit_points(r, level);
  move_attributes(r);
  TT(TT_SPELLPICK) = 0;
  SPM();
  for (int l = 0; l < 8; ++l) {
    put(45 + 4 * l, 17, town::field(C(r, C_SPMAX_PRIEST + l), 3));
    put(45 + 4 * l, 18, town::field(C(r, C_SPMAX_MAGE + l), 3));
  }
}

void shortfall(int r, double need, double have) {
  put(29, 4, CXs(r));
  put(37, 6, LXs(class_of(r)));
  put(37, 7, "LEVEL  " + num_print_d(ZCd(r, ZC_LEVEL)));
  put(19, 9, J("次のレベルになるには 経験値が ") + num_print(static_cast<float>(need - have)) +
                 J(" 不足です"));
}

// One check after another for the chosen member; false when it is refused
// at the level limit and the member prompt waits again.
bool level_checks(int r) {
  for (;;) {
    const double have = ZCd(r, ZC_EXP);
    if (ZCd(r, ZC_LEVEL) >= LEVEL_LIMIT) return false;
    LVCALC();
    const double need = ZTd(ZT_NEXTEXP);
    scr().cls();
    if (need > have)
      shortfall(r, need, have);
    else
      level_up(r);
    if (ZCd(r, ZC_LEVEL) >= LEVEL_LIMIT) return true;
    put(23, 21, CXs(r) + J(" はさらにレベル判定を受けますか ?"));
    put(27, 23, "        Hit Y - N Key");
    YESNOKEY();
    if (MV.KEY != 'Y') return true;
  }
}

}  // namespace

Next TRAININGHALL() {
  for (;;) {
    hall_name();
    const bool alone = town::party_size() == 1;
    if (alone) {
      TW.MEMBERPICK = 1;
    } else {
      TT(TT_PANELROW) = 18;
      HYOJI();
      HYOJI3();
      WHOENTERS();
    }
    for (bool asked = !alone;; asked = true) {
      if (asked) {
        const int pick = member_key();
        if (pick == 0) return Next::TOWNMENU;
        TW.MEMBERPICK = pick;
      }
      TT(TT_CHAR) = static_cast<float>(town::member_row(TW.MEMBERPICK));
      if (level_checks(town::member_row(TW.MEMBERPICK))) break;
    }
    if (alone) return Next::TOWNMENU;
  }
}

}  // namespace tv
