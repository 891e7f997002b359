// Giving items and gold to another member of the party.
#include <cmath>
#include <string>

#include "charmenu/charmenu_internal.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "guild/guild.h"
#include "items/items.h"
#include "party/party.h"
#include "platform/textkit.h"
#include "screens/screens.h"

namespace tv::chara {

namespace {

int giver() { return cint(TT(TT_CHAR)); }

// Rows 10 to 23 go; the sheet's head and items above stay.
void blank_lower_rows() {
  for (int r = 10; r <= 22; ++r) blank(0, r, 80);
  blank(0, 23, 79);
}

std::string key_line(int n) { return "Hit 0 -" + num_print(static_cast<float>(n)) + J("Key    0 で戻る"); }

// The colour of a member row: grey for the giver.
void member_colour(int n) { scr().colour(member_row(n) == giver() ? 2 : 6); }

// The receiver question's key: a member other than the giver, or 0 to leave.
int receiver_key() {
  put(25, 23, 6, key_line(party_size()));
  put(21, 22, J("誰に渡しますか ?  "));
  for (;;) {
    CV.CHARAKEY = get_key();
    const int n = key_value(CV.CHARAKEY);
    if (n == 0) return 0;
    if (n <= party_size() && member_row(n) != giver()) return n;
  }
}

bool occupied(int row, int k) { return !slot_free(row, k); }
bool full(int row) { return occupied(row, INVENTORY_SLOTS - 1); }

int occupied_count(int row) {
  int n = 0;
  for (int k = 0; k < INVENTORY_SLOTS; ++k) n += occupied(row, k) ? 1 : 0;
  return n;
}

// The receiver; 0 when the player leaves.
int choose_receiver() {
  for (;;) {
    blank_lower_rows();
    for (int i = 1; i <= party_size(); ++i) {
      member_colour(i);
      const int r = member_row(i);
      put(25, 11 + i, num_print(static_cast<float>(i)) + "  " + CXs(r));
      put(49, 11 + i, num_print(static_cast<float>(occupied_count(r))) + " / 8");
    }
    const int n = receiver_key();
    if (n == 0 || !full(member_row(n))) return n;
    put(21, 22, 6, J("そのキャラクターはこれ以上持てません"));
    plat().present();
    plat().sleep_cs(30);
  }
}

// The giver's items at rows 12 on; their number.
int list_items(int row) {
  blank_lower_rows();
  scr().colour(6);
  int count = 0;
  for (int k = 0; k < INVENTORY_SLOTS; ++k) {
    const float code = C(row, C_ITEM + k);
    const int ident = slot_flag(row, k, C_ITEM_IDENT);
    if (code == 0 && ident == 0) continue;
    std::string name = "BROKEN ITEM";
    if (code != 0) {
      TT(TT_ITEM) = slot_name_value(row, k);
      INAME();
      name = SNs(0);
    }
    ++count;
    put(25, 11 + count, num_print(static_cast<float>(count)) + name);
  }
  return count;
}

// The list number of the item to hand over; 0 to leave.
int choose_item(int row, int count) {
  for (;;) {
    put(27, 23, key_line(count));
    blank(19, 22, 50);
    put(21, 22, J("どれを渡しますか ?  "));
    int m = 0;
    for (;;) {
      CV.CHARAKEY = get_key();
      m = key_value(CV.CHARAKEY);
      if (m <= count) break;
    }
    if (m == 0 || slot_flag(row, m - 1, C_ITEM_EQUIP) == 0) return m;
    put(21, 22, 3, J("装備しているアイテムは渡せません"));
    scr().colour(6);
    plat().present();
    plat().sleep_cs(30);
  }
}

// The item of the giver's slot k, flags and all, into the receiver's first
// free slot; the attribute digits of both stay.
void hand_over(int from, int k, int to) {
  const float cell = C(from, C_ATTR + k);
  add_item(to, cint(C(from, C_ITEM + k)), cint(cell - static_cast<float>(imod(cell, 100))));
  remove_item(from, k);
}

After back_to_menu() {
  LOOK();
  return After::MENU;
}

}  // namespace

After CHARAGIVEITEM() {
  const int from = giver();
  const int n = choose_receiver();
  if (n == 0) return back_to_menu();
  const int to = member_row(n);
  for (;;) {
    const int count = list_items(from);
    if (count == 0) return back_to_menu();
    const int m = choose_item(from, count);
    if (m == 0) return back_to_menu();
    hand_over(from, m - 1, to);
    IHYJ();
    scr().colour(6);
    if (full(to)) return back_to_menu();
  }
}

After CHARAGIVEGOLD() {
  blank_lower_rows();
  for (int k = 1; k <= party_size(); ++k) {
    member_colour(k);
    put(27, 11 + k, num_print(static_cast<float>(k)) + "  " + CXs(member_row(k)));
  }
  const int n = receiver_key();
  if (n == 0) return back_to_menu();
  const int from = giver(), to = member_row(n);
  const double g = ZCd(from, ZC_GOLD), r = ZCd(to, ZC_GOLD);
  double amount = 0;
  for (Question q;; q.refuse()) {
    blank(19, 22, 58);
    blank(19, 23, 58);
    scr().locate(21, 22);
    amount = text_num(q.typed(J("いくら渡しますか ?  "), LineRule::FIRST_VALUE));
    // Only whole amounts keep both purses whole; a huge number is simply too
    // much.
    if (amount != std::floor(amount) || amount < 0 || amount > g) continue;
    if (r + amount > GOLD_CEILING) continue;
    break;
  }
  ZCd(to, ZC_GOLD) = r + amount;
  ZCd(from, ZC_GOLD) = g - amount;
  return back_to_menu();
}

}  // namespace tv::chara
