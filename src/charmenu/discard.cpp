// Discarding an item: choose, refuse what is worn, confirm, close up.
#include <string>
#include <vector>

#include "charmenu/charmenu_internal.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "items/items.h"
#include "party/party.h"
#include "platform/textkit.h"
#include "screens/screens.h"

namespace tv::chara {

namespace {

void slot_name(int row, int k) {
  TT(TT_ITEM) = static_cast<float>(name_code(row, k));
  INAME();
}

// The listed slots, in list order; the list rows on screen.
std::vector<int> discard_list(int row) {
  clear_work_area();
  scr().colour(6);
  std::vector<int> slots;
  for (int k = 0; k < INVENTORY_SLOTS; ++k) {
    if (empty_slot(row, k)) continue;
    slots.push_back(k);
    const int r = static_cast<int>(slots.size());
    put(24, 11 + r, num_print(static_cast<float>(r)));
    if (broken_item(row, k)) {
      scr().print(" BROKEN ITEM");
      continue;
    }
    slot_name(row, k);
    scr().print(" " + SNs(SN_ITEMNAME));
    if (slot_flag(row, k, C_ITEM_EQUIP) != 0) put(27, 11 + r, "*");
  }
  return slots;
}

// The yes/no question over list row r: true for yes.
bool confirmed(int row, int k, int r) {
  slot_name(row, k);
  put(28, 11 + r, 3, SNs(SN_ITEMNAME));
  scr().colour(6);
  put(27, 23, "    Y - N                ");
  for (Question q;; q.refuse()) {
    blank(19, 22, 50);
    scr().locate(23, 22);
    const std::string a = q.typed(J("本当に捨ててもいいですか ?  "), LineRule::FIRST_VALUE);
    if (a == "Y" || a == "y") return true;
    if (a == "N" || a == "n") return false;
  }
}

}  // namespace

After CHARADISCARD() {
  const int row = cint(TT(TT_CHAR));
  const std::vector<int> slots = discard_list(row);
  const int count = static_cast<int>(slots.size());
  put(27, 23, "Hit 0 -" + num_print(static_cast<float>(count)) + J("Key    0 で戻る"));
  put(21, 22, J("  どのアイテムを捨てますか ?         "));
  for (;;) {
    const int n = key_value(get_key());
    if (n == 0) return sheet_and_menu();
    if (n > count) continue;
    // The row's own slot, should the inventory ever have a gap.
    const int k = slots[n - 1];
    if (slot_flag(row, k, C_ITEM_EQUIP) != 0) {
      put(21, 22, 3, J("装備しているアイテムは捨てられません"));
      TMWAIT();
      scr().colour(6);
      continue;
    }
    if (TT(TT_NOCONFIRM) != 1 && !broken_item(row, k) && !confirmed(row, k, n))
      return sheet_and_menu();
    remove_item(row, k);
    return sheet_and_menu();
  }
}

}  // namespace tv::chara
