// Equipping: category by category, take off, list and put on.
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

void clear_work_area() {
  for (int r = 10; r <= 22; ++r) blank(0, r, 80);
  blank(0, 23, 79);
}

int name_code(int row, int k) { return cint(slot_name_value(row, k)); }

bool broken_item(int row, int k) {
  return C(row, C_ITEM + k) == 0 && slot_flag(row, k, C_ITEM_IDENT) != 0;
}

After sheet_and_menu() {
  LOOK();
  return After::MENU;
}

namespace {

// Item types of the seven categories, in the order they are asked.
constexpr int CATEGORY_TYPE[7] = {0, 1, 2, 3, 4, 7, 5};
constexpr int SN_CATEGORY = 6;  // SNs(6 + category) names it

int member() { return cint(TT(TT_CHAR)); }

// The equipped mark's cell of slot k in the sheet's item area.
void mark(int k, const char* text) { put(2 + 40 * (k / 4), 6 + k % 4, text); }

// The class's ban digit in the record I: 1 bars the item.
bool barred(int cls) { return digit(I(I_BAN1 + cls / 4), 3 - cls % 4) == 1; }

int type_slot() { return imod(I(I_TYPE), 10); }

// The curse message for the item in TT_ITEM; always ends a category.
int cursed() {
  scr().colour(3);
  blank(19, 21, 55);
  scr().locate(19, 21);
  INAME();
  scr().print(J("アイテム (") + SNs(SN_ITEMNAME) + J(") は呪われている !"));
  TMWAIT();
  scr().colour(6);
  blank(19, 21, 55);
  return 0;
}

// Lists the rows of item type t, taking off what may be taken off; the row
// count, 0 when a held item stopped the category.
int equip_list(int t) {
  const int row = member(), cls = class_of(row);
  clear_work_area();
  int count = 0;
  for (int k = 0; k < INVENTORY_SLOTS; ++k) {
    if (empty_slot(row, k)) continue;
    std::string name = "BROKEN ITEM";
    if (!broken_item(row, k)) {
      TT(TT_ITEM) = static_cast<float>(name_code(row, k));
      ICAL();
      if (type_slot() != t) continue;
      INAME();
      name = SNs(SN_ITEMNAME);
      const bool equipped = slot_flag(row, k, C_ITEM_EQUIP) != 0;
      if (equipped && (I_TYPE_CURSE() || C(row, C_ATTR + k) > 9999)) return cursed();
      if (barred(cls)) continue;
      mark(k, " ");
      C(row, C_ATTR + k) = static_cast<float>(imod(C(row, C_ATTR + k), 1000));
    }
    put(19, 11 + count, num_print(static_cast<float>(count + 1)) + "  " + name);
    ++count;
  }
  return count;
}

// Puts on the item of list row n (a broken row puts on nothing).
void equip_set(int t, int n) {
  const int row = member(), cls = class_of(row);
  int count = 0;
  for (int k = 0; k < INVENTORY_SLOTS; ++k) {
    if (empty_slot(row, k)) continue;
    const bool broken = broken_item(row, k);
    if (!broken) {
      TT(TT_ITEM) = C(row, C_ITEM + k);
      ICAL();
      if (type_slot() != t || barred(cls)) continue;
    }
    if (++count != n) continue;
    if (broken) return;
    float& cell = C(row, C_ATTR + k);
    cell = static_cast<float>(ffloor(cell / 10000) * 10000 + 1000 + imod(cell, 1000));
    mark(k, "*");
    if (I_TYPE_CURSE()) cursed();
    return;
  }
}

void equip_ask(int category, int count) {
  put(19, 21, SNs(SN_CATEGORY + category) + J(" はどれを使用しますか ?"));
  put(29, 23, "Hit 0 -" + num_print(static_cast<float>(count)) + J("Key    (何も使用しない時は 0)"));
  int n = 0;
  do {
    n = key_value(get_key());
  } while (n > count);
  CV.CHARAKEY = n;
  if (n > 0) equip_set(CATEGORY_TYPE[category], n);
}

}  // namespace

After CHARAEQUIP() {
  scr().colour(6);
  for (int c = 0; c < 7; ++c) {
    const int count = equip_list(CATEGORY_TYPE[c]);
    if (count > 0) equip_ask(c, count);
  }
  CCHEC3();
  return sheet_and_menu();
}

}  // namespace tv::chara
