// Using an item: the list, the refusals, a scroll's spell and a special power.
#include <cmath>
#include <string>

#include "charmenu/charmenu_internal.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/square.h"
#include "common/tables.h"
#include "items/items.h"
#include "magic/magic.h"
#include "party/party.h"
#include "platform/textkit.h"

namespace tv::chara {
namespace {

constexpr int CARRIED = 6;  // slot type of what is used without being worn

// The list of the member's items; returns the number of rows.
int use_list(int row) {
  // Broken items keep a numbered row, since CHARAUSE takes row v as slot v - 1. That relies on the
  // occupied slots having no gap.
  clear_work_area();
  scr().colour(6);
  int count = 0;
  for (int k = 0; k < INVENTORY_SLOTS; ++k) {
    if (empty_slot(row, k)) continue;
    ++count;
    const std::string number = num_print(static_cast<float>(count)) + "  ";
    if (broken_item(row, k)) {
      put(24, 11 + count, number + "BROKEN ITEM");
      continue;
    }
    TT(TT_ITEM) = static_cast<float>(name_code(row, k));
    INAME();
    put(24, 11 + count, number + SNs(SN_ITEMNAME));
    if (slot_flag(row, k, C_ITEM_EQUIP) > 0) put(27, 11 + count, "*");
  }
  put(25, 23, "Hit 0 - " + num_print(static_cast<float>(count)) + J("Key    0 で戻る"));
  put(21, 22, J("どのアイテムを使いますか ?  "));
  return count;
}

// Outside the town, priest kinds 1 to 3 and 13 to 16 pass, and mage kinds from 14 up. In the town
// no mage spell passes, and of priest kinds up to 17 only those below 3.
bool blocked_here(int kind, int school) {
  const bool town = P(P_FLOOR) < 1;
  if (school == SCHOOL_PRIEST && ((kind >= 4 && kind <= 12) || kind == 17)) return true;
  if (school == SCHOOL_MAGE && kind < 14) return true;
  if (town && school == SCHOOL_PRIEST && kind >= 3 && kind <= 17) return true;
  return town && school == SCHOOL_MAGE;
}

// A special power; false when the item is turned down (the key wait goes on).
bool use_power(int row) {
  const int k = CV.ITEMSLOT - 1;
  if (slot_flag(row, k, C_ITEM_EQUIP) == 0) return false;
  // I_POWER packs the effect in its last two digits and the break chance in percent above them:
  // 2503 is effect 3 with 25 percent.
  const int effect = imod(I(I_POWER), 100);
  if (effect == 0) return false;
  const double chance = std::floor(I(I_POWER) / 100);
  clear_work_area();
  TT(TT_SELECT) = static_cast<float>(effect);
  const bool battle_only = effect == 1 || effect == 2 || effect == 6;
  // Effects 1, 2 and 6, and effect 9 in the town, do nothing here, yet the item still counts as
  // used and may break.
  if (!battle_only && !(effect == 9 && P(P_FLOOR) < 1)) {
    int pos = 0;
    for (int p = 1, n = party_size(); p <= n && pos == 0; ++p)
      if (member_row(p) == row) pos = p;
    if (pos > 0) {
      TT(TT_BATTLETYPE) = static_cast<float>(pos);
      for (int r = 14; r <= 19; ++r) blank(19, r, 60);
      MIRACLE();
      find_member_slot();
    }
  }
  if (chance > 100.0 * rnd()) ITEMBREAK();
  return true;
}

// A scroll's spell; false when the target question is left with 0.
bool read_scroll(int row, int spell, int kind, int school) {
  clear_work_area();
  const double chance = std::floor(I(I_SCROLL) / 100);  // before anything decodes again
  // These spells fall on the reader without a question: mage spells, priest kinds 13 to 17, and
  // priest kinds below 4 with scope 1.
  const bool reader =
      school == SCHOOL_MAGE || (kind >= 13 && kind <= 17) || (kind < 4 && W(spell, W_SCOPE) == 1);
  if (reader) {
    TT(TT_TARGET) = static_cast<float>(row * 100 + row);
  } else {
    TT(TT_PANELROW) = 14;
    HYOJI();
    HYOJI3();
    scr().colour(6);
    put(23, 22, J("呪文の対象はだれにしますか ?    "));
    put(39, 23, "Hit 0 - " + std::to_string(party_size()) + " Key");
    for (;;) {
      const int v = key_value(get_key());
      // This overwrites the value CHARAUSE tests for 6. Only a 0 leads back into its loop, so the
      // fresh list still serves scrolls.
      CV.CHARAACTION = v;
      if (v == 0) return false;
      if (v <= party_size()) {
        // Packs both roster rows, user first: row 7 reading for row 12 gives 712.
        TT(TT_TARGET) = static_cast<float>(row * 100 + member_row(v));
        break;
      }
    }
  }
  for (int r = 14; r <= 19; ++r) blank(0, r, 80);
  A(CV.CHARASLOT, A_CASTPARAM) = static_cast<float>(row * 1000 + 1);
  TT(TT_MULT) = 1;
  // Antimagic stops the spell but not the break roll below.
  if (!party_antimagic()) {
    TT(TT_SPELL) = static_cast<float>(spell);
    SPL();
    find_member_slot();
  }
  if (chance > rnd() * 100.0) ITEMBREAK();
  return true;
}

}  // namespace

// Finds the zero-based party position of the member in TT_CHAR. CV.CHARASLOT keeps its old value
// when the member is not in the party.
void find_member_slot() {
  const int row = cint(TT(TT_CHAR));
  for (int k = 1; k <= party_size(); ++k)
    if (member_row(k) == row) CV.CHARASLOT = k - 1;
}

void ITEMBREAK() {
  const int row = cint(TT(TT_CHAR)), k = CV.ITEMSLOT - 1;
  C(row, C_ITEM + k) = 0;
  // Code 0 with the identified digit set is what broken_item looks for. The equipped and stuck
  // digits go: 11105 becomes 105.
  C(row, C_ATTR + k) = static_cast<float>(100 + imod(C(row, C_ATTR + k), 100));
}

After CHARAUSE() {
  const int row = cint(TT(TT_CHAR));
  for (;;) {
    const int count = use_list(row);
    // The inner loop waits for another key on the same list. Only a scroll left at its target
    // question, which cleared the list, ends it and draws anew.
    for (bool listed = true; listed;) {
      const int v = key_value(get_key());
      if (v == 0) return sheet_and_menu();
      if (v > count) continue;
      CV.ITEMSLOT = v;
      const int k = v - 1;
      TT(TT_ITEM) = C(row, C_ITEM + k);
      ICAL();
      if (imod(I(I_TYPE), 10) != CARRIED && slot_flag(row, k, C_ITEM_EQUIP) == 0) {
        put(21, 22, 3, J("このアイテムは装備していないと使えません"));
        plat().sleep_cs(30);
        blank(21, 22, 42);
        scr().colour(6);
        continue;
      }
      if (CV.CHARAACTION == 6) {
        if (use_power(row)) return sheet_and_menu();
        continue;
      }
      const int spell = imod(I(I_SCROLL), 100);
      if (spell == 0) continue;
      TT(TT_SPELL) = static_cast<float>(spell);
      const int kind = cint(W(spell, W_KIND));
      const int school = spell > 30 ? SCHOOL_MAGE : SCHOOL_PRIEST;
      if (blocked_here(kind, school)) continue;
      if (read_scroll(row, spell, kind, school)) return sheet_and_menu();
      listed = false;  // back to a fresh list
    }
  }
}

}  // namespace tv::chara
