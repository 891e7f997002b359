// The inn: one member at a time rests in the lobby or stays night by night.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "party/party.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "town/town.h"
#include "town/town_internal.h"

namespace tv {
namespace {

using town::put;

enum class At { CHOICE, ROOMS, TOWN };

struct Room {
  double price, heal;
};
// by the room menu's key 1..5; the lobby is one rest, not a night
constexpr Room ROOMS[6] = {{0, 0}, {0, 0}, {10, 1}, {50, 10}, {250, 100}, {1000, 1000}};

// The chosen position 1..P_PARTYSIZE, or 0 to leave.
int choose_member() {
  const int size = town::party_size();
  if (size == 1) return 1;
  town::place_title(SNs(3));
  TT(TT_PANELROW) = 15;
  HYOJI();
  HYOJI3();
  WHOENTERS();
  for (;;) {
    const int v = town::key_value(town::get_key());
    if (v <= size) return v;
  }
}

void draw_rooms(int r) {
  scr().cls();
  put(27, 2, 6, CXs(r) + J(" はどこで休みますか ?"));
  put(54, 4, J("所持金   ") + num_print_d(ZCd(r, ZC_GOLD)));
  put(33, 5, J("ＨＰ   ") + num_print_d(ZCd(r, ZC_HP)) + "/" + num_print_d(ZCd(r, ZC_MAXHP)));
  put(65, 6, J("宿泊料"));
  put(19, 8, J("１ 　呪文の回復のためにロビーで休息するだけ      0"));
  put(19, 10, J("２ 　大部屋        (   1 ＨＰ回復)              10"));
  put(19, 12, J("３ 　二人部屋      (  10 ＨＰ回復)              50"));
  put(19, 14, J("４ 　個室          ( 100 ＨＰ回復)             250"));
  put(19, 16, J("５ 　特別室        (1000 ＨＰ回復)            1000"));
  put(19, 18, J("０ 　外に出る"));
  put(33, 21, "Hit 0 - 5 Key");
}

// The room 1..5 chosen, or 0 to leave.
int choose_room(int r) {
  for (;;) {
    const int v = town::key_value(town::get_key());
    if (v > 5) continue;
    if (v >= 2 && ZCd(r, ZC_HP) == ZCd(r, ZC_MAXHP)) continue;
    return v;
  }
}

void restore_spell_points(int r) {
  for (int level = 0; level < 8; ++level) {
    C(r, C_SP_PRIEST + level) = C(r, C_SPMAX_PRIEST + level);
    C(r, C_SP_MAGE + level) = C(r, C_SPMAX_MAGE + level);
  }
}

// The nights of a stay in room 2..5 at once: as many as the hit points need,
// or as the gold pays for when that is fewer. Counting them one by one could
// run for billions of nights with a large purse and hit-point maximum.
// True when the stay ended at full hit points.
bool stay(int r, const Room& room) {
  double& gold = ZCd(r, ZC_GOLD);
  double& hp = ZCd(r, ZC_HP);
  const double maxhp = ZCd(r, ZC_MAXHP);
  const double paid_for = std::floor(gold / room.price);
  // hit points above the maximum are set back by the first night
  const double needed = std::max(1.0, std::ceil((maxhp - hp) / room.heal));
  const double nights = std::min(paid_for, needed);
  // no night paid: refused, whatever the hit points
  if (nights < 1) return false;
  restore_spell_points(r);
  gold -= nights * room.price;
  hp += nights * room.heal;
  if (hp >= maxhp) {
    hp = maxhp;
    return true;
  }
  return false;
}

}  // namespace

Next INN() {
  At at = At::CHOICE;
  int r = 0;
  for (;;) {
    const At leave = town::party_size() == 1 ? At::TOWN : At::CHOICE;
    switch (at) {
      case At::CHOICE: {
        const int p = choose_member();
        if (p == 0) {
          at = At::TOWN;
          break;
        }
        r = town::member_row(p);
        TT(TT_CHAR) = static_cast<float>(r);
        at = At::ROOMS;
        break;
      }
      case At::ROOMS: {
        draw_rooms(r);
        const int room = choose_room(r);
        if (room == 0) {
          at = leave;
        } else if (room == 1) {
          restore_spell_points(r);
          at = leave;
        } else if (stay(r, ROOMS[room])) {
          at = At::CHOICE;
        } else {
          put(23, 21, CXs(r) + J(" の所持金では足りません"));
          TMWAIT();
        }
        break;
      }
      case At::TOWN: return Next::TOWNMENU;
    }
  }
}

}  // namespace tv
