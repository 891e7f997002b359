// Identifying an item: one roll decides between knowing, failing and a curse.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "charmenu/charmenu_internal.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "items/items.h"
#include "party/party.h"
#include "platform/textkit.h"
#include "screens/screens.h"

namespace tv::chara {

namespace {

// An identified item fails the flag test. An empty slot or a broken one, whose code is 0, fails
// the code test.
bool identifiable(int row, int k) {
  return C(row, C_ITEM + k) >= 1 && slot_flag(row, k, C_ITEM_IDENT) == 0;
}

// Returns slot indexes because the list skips slots: with slots 1 and 4 listed, key 2 means
// slots[1], which is slot 4.
std::vector<int> identify_list(int row) {
  clear_work_area();
  scr().colour(6);
  std::vector<int> slots;
  for (int k = 0; k < INVENTORY_SLOTS; ++k) {
    if (!identifiable(row, k)) continue;
    slots.push_back(k);
    TT(TT_ITEM) = C(row, C_ITEM + k) + IDENT_OFFSET;
    INAME();
    put(24, 11 + static_cast<int>(slots.size()),
        std::to_string(slots.size()) + "  " + SNs(SN_ITEMNAME));
  }
  return slots;
}

// The curse binds slot k; other unstuck items of its slot type t come off.
void bind(int row, int k, int t) {
  put(29, 22, J("アイテムの呪いにかかった"));
  TMWAIT();
  for (int j = 0; j < INVENTORY_SLOTS; ++j) {
    if (C(row, C_ITEM + j) < 1) continue;
    TT(TT_ITEM) = C(row, C_ITEM + j);
    ICAL();
    float& cell = C(row, C_ATTR + j);
    // A cell up to 9999 is not stuck, so dropping its thousands digit takes the item off: 1105
    // becomes 105. Stuck items stay on.
    if (imod(I(I_TYPE), 10) == t && cell <= 9999) cell = static_cast<float>(imod(cell, 1000));
  }
  float& cell = C(row, C_ATTR + k);
  // 10000 marks the item stuck and 1000 equipped, while the identified digit and those below stay:
  // 5 becomes 11005.
  cell = static_cast<float>(11000 + imod(cell, 1000));
}

// The curse test; false when it ends in the failure message.
bool curse_strikes(int row, int k) {
  TT(TT_ITEM) = C(row, C_ITEM + k);
  ICAL();
  // Kept in a local because bind calls ICAL for other items, which replaces the record I.
  const int t = imod(I(I_TYPE), 10);
  if (!I_TYPE_CURSE() || t == 6) return false;
  bind(row, k, t);
  return true;
}

// With knowledge 15 and level 42 the chance is 50 + 10 + 4 = 64. A roll below 64 identifies, 64 up
// to 82 fails, and 82 or more goes to the curse test, as does a roll above 95 whatever the chance.
void attempt(int row, int k) {
  const float r = rnd() * 100.0f;
  bool curse_test = r > 95;
  if (!curse_test) {
    const double level = ZCd(row, ZC_LEVEL);
    const int chance = 50 + 2 * (attr_value(row, ATTR_KNOWLEDGE) - 10) +
                       static_cast<int>(std::min(25.0, std::floor(level / 10)));
    if (r < chance) {
      float& cell = C(row, C_ATTR + k);
      // Sets the hundreds digit, the identified flag, and keeps the rest: 1005 becomes 1105.
      cell = static_cast<float>(ffloor(cell / 1000) * 1000 + 100 + imod(cell, 100));
      return;
    }
    curse_test = r >= chance + std::floor((101.0 - chance) / 2);
  }
  if (curse_test && curse_strikes(row, k)) return;
  put(29, 22, J("鑑別の試みは失敗した"));
  TMWAIT();
}

}  // namespace

After CHARAIDENTIFY() {
  const int row = cint(TT(TT_CHAR));
  const std::vector<int> slots = identify_list(row);
  const int count = static_cast<int>(slots.size());
  // With nothing to identify, the question is skipped.
  if (count == 0) return sheet_and_menu();
  put(25, 23, "Hit 0 -" + num_print(static_cast<float>(count)) + J("Key     0 で戻る"));
  put(23, 22, J("どのアイテムを鑑別しますか ?  "));
  int n = 0;
  do {
    n = key_value(get_key());
  } while (n > count);
  if (n == 0) return sheet_and_menu();
  blank(23, 22, 50);
  blank(25, 23, 50);
  attempt(row, slots[n - 1]);
  return sheet_and_menu();
}

}  // namespace tv::chara
