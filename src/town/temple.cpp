// The temple: raising and cures for anyone in town, and the removal of items.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "party/party.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "town/town.h"
#include "town/town_internal.h"

namespace tv {

void town::place_title(const std::string& name) {
  scr().cls();
  put(town::centred_col(38, name), 4, 6, name);
}

namespace {

using town::put;

enum class At { MENU, LIST, UNCURSE, TOWN };

constexpr double CURE_FEE_CAP = 10000000;

At menu() {
  town::place_title(SNs(4));
  put(29, 9, J("目的はどちらですか ?"));
  put(33, 12, J("１　蘇生･回復"));
  put(33, 14, J("２　解呪"));
  put(33, 16, J("０　外に出る"));
  put(31, 19, "Hit 0 - 2 Key");
  for (;;) {
    MV.KEY = town::get_key();
    TW.CHOICE = town::key_value(MV.KEY);
    switch (TW.CHOICE) {
      case 0: return At::TOWN;
      case 1: return At::LIST;
      case 2: return At::UNCURSE;
      default: break;
    }
  }
}

// ---- Raising and cures ---------------------------------------------------------------

double status_of(int r) { return C(r, C_STATUS); }

// Ailing, dead or a soul, and not left in the maze.
bool in_need(int r) {
  const double s = status_of(r);
  return s > STATUS_OK && s <= STATUS_SOUL && C(r, C_FLOOR) <= 0;
}

std::string ailment_word(double s) {
  if (s == STATUS_SOUL) return Ss(7);
  if (s == STATUS_DEAD) return Ss(6);
  if (s >= C_STATUS_STONE) return Ss(5);
  std::string w;
  if (digit(s, STATUS_DIGIT_POISON) == 1) w += Ss(4);
  if (digit(s, STATUS_DIGIT_PARALYSIS) == 1) w += Ss(3);
  return w;
}

int nth_in_need(int k) {
  for (int r = 0; r < ROSTER_ROWS; ++r)
    if (in_need(r) && --k == 0) return r;
  raise_error(ERR_SUBSCRIPT);
}

double fee_of(int r) {
  const double s = status_of(r);
  const double v = ZCd(r, ZC_LEVEL);
  if (s == STATUS_SOUL) return 500 * v;
  if (s == STATUS_DEAD) return 250 * v;
  double fee = 0;
  if (s >= C_STATUS_STONE) fee += 200 * v;
  if (digit(s, STATUS_DIGIT_POISON) == 1) fee += 1;
  if (digit(s, STATUS_DIGIT_PARALYSIS) == 1) fee += 100 * v;
  return std::min(fee, CURE_FEE_CAP);
}

bool living(double s) { return s < STATUS_LIVING_LIMIT; }

// The number of characters listed.
int draw_list() {
  scr().cls();
  int n = 0;
  for (int r = 0; r < ROSTER_ROWS; ++r) {
    if (!in_need(r)) continue;
    put(9, n + 1, 7, num_print(static_cast<float>(n + 1)));
    scr().colour(6);
    ++n;
    put(19, n, CXs(r));
    const std::string level = "Level " + num_print_d(ZCd(r, ZC_LEVEL));
    put(45, n, level);
    // The word covers the level's trailing blank at column 59; a level of
    // eight digits or more would lose its last digit, so the word follows it.
    const int after = 45 + static_cast<int>(level.size());
    put(after > 60 ? after : 59, n, ailment_word(status_of(r)));
  }
  return n;
}

// 0 to leave, else the choice 1..n.
int read_patient(int n) {
  put(31, 22, 6, "Input  0  - " + num_print(static_cast<float>(n)));
  for (Question q;; q.refuse()) {
    town::blank(19, 20, 50);
    put(19, 20, J("だれを助けますか ?  "));
    const Floored pick = floor_within(text_num(town::read_line(q)), 0, n);
    if (pick.judged == Floored::WITHIN) return pick.value;
  }
}

void draw_payment(int patient, double fee) {
  scr().cls();
  put(47, 16, 6, J("所持金"));
  TT(TT_PANELROW) = 18;
  HYOJI();
  HYOJI3();
  const int size = town::party_size();
  for (int k = 1; k <= size; ++k) {
    town::blank(37, 17 + k, 42);
    put(41, 17 + k, town::field(ZCd(town::member_row(k), ZC_GOLD), 13));
  }
  put(23, 5, CXs(patient));
  put(19, 8, living(status_of(patient)) ? J("回復") : J("蘇生"));
  put(23, 8, J("のための祈祷料は ") + num_print_d(fee) + J(" です"));
  put(23, 10, J("だれが料金を支払いますか ?"));
  put(31, 12, "Hit 0 -" + num_print(P(P_PARTYSIZE)) + "Key");
}

// Takes the fee from the member chosen; false when the player answers 0.
bool take_fee(double fee) {
  const int size = town::party_size();
  for (;;) {
    const int v = town::key_value(town::get_key());
    if (v > size) continue;
    if (v == 0) return false;
    double& gold = ZCd(town::member_row(v), ZC_GOLD);
    if (fee > gold) continue;
    gold -= fee;
    return true;
  }
}

// True when the patient is well again.
bool treat(int r) {
  const double s = status_of(r);
  if (!living(s)) {
    const double chance = 2.0 * attr_value(r, ATTR_HEALTH) + 50;
    const double roll = 100.0 * static_cast<double>(rnd());
    if (s == STATUS_SOUL ? chance < roll : !(chance > roll)) {
      C(r, C_STATUS) = s == STATUS_SOUL ? STATUS_LOST : STATUS_SOUL;
      return false;
    }
    ZCd(r, ZC_HP) = ZCd(r, ZC_MAXHP);
  }
  C(r, C_STATUS) = STATUS_OK;
  return true;
}

At temple_list() {
  for (;;) {
    const int n = draw_list();
    if (n == 0) return At::MENU;
    const int choice = read_patient(n);
    TW.CHOICE = choice;
    if (choice == 0) return At::MENU;
    const int patient = nth_in_need(choice);
    const double fee = fee_of(patient);
    draw_payment(patient, fee);
    if (!take_fee(fee)) return At::MENU;
    for (int row = 5; row <= 14; ++row) town::blank(19, row, 50);
    if (treat(patient))
      put(23, 8, 5, CXs(patient) + J(" は回復した"));
    else
      put(23, 8, 3, CXs(patient) + J(" は復活に失敗した !"));
    scr().colour(6);
    TMWAIT();
  }
}

// ---- Removing items ------------------------------------------------------------------

// A key 0..max; keys above max are ignored.
int pick_up_to(int max) {
  for (;;) {
    const int v = town::key_value(town::get_key());
    if (v <= max) return v;
  }
}

// The item choice; true after a removal, false when the player answers 0.
bool remove_paid(int r) {
  double& gold = ZCd(r, ZC_GOLD);
  for (;;) {
    const int n = pick_up_to(MV.ITEMCOUNT);
    if (n == 0) return false;
    TT(TT_ITEM) = C(r, C_ITEM + n - 1);
    // a broken item (code 0) has no price and goes for nothing
    ITEMPRICE();
    MV.PRICE = std::floor(MV.PRICE / 2);
    if (MV.PRICE > gold) continue;
    remove_item(r, n - 1);
    gold -= MV.PRICE;
    return true;
  }
}

At uncurse() {
  for (;;) {
    scr().cls();
    TT(TT_PANELROW) = 14;
    HYOJI();
    HYOJI3();
    const int size = town::party_size();
    int p = 1;
    if (size != 1) {
      WHOENTERS();
      p = pick_up_to(size);
      if (p == 0) return At::MENU;
    }
    const int r = town::member_row(p);
    TT(TT_CHAR) = static_cast<float>(r);
    INVENTORYLIST();
    // with one member, leaving the list leaves the service
    if (MV.ITEMCOUNT == 0) {
      if (size == 1) return At::MENU;
      continue;
    }
    put(49, 2, 7, J("祈祷料"));
    put(29, 17, 6, J("所持金    ") + num_print_d(ZCd(r, ZC_GOLD)));
    put(27, 21, "Hit 0 -" + num_print(static_cast<float>(MV.ITEMCOUNT)) + "Key");
    put(23, 19, J("どのアイテムを解呪しますか ?"));
    if (!remove_paid(r) && size == 1) return At::MENU;
  }
}

}  // namespace

Next TEMPLE() {
  At at = At::MENU;
  for (;;) {
    switch (at) {
      case At::MENU: at = menu(); break;
      case At::LIST: at = temple_list(); break;
      case At::UNCURSE: at = uncurse(); break;
      case At::TOWN: return Next::TOWNMENU;
    }
  }
}

}  // namespace tv
