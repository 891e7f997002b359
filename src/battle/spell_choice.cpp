// The spell and item choice of the battle's command input.
#include "battle/battle_magic.h"
#include "battle/fight_state.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "items/items.h"
#include "magic/magic.h"
#include "platform/platform.h"
#include "platform/textkit.h"
#include "screens/screens.h"

namespace tv::battle {
namespace {

int school_of(int sp) { return sp / 31; }

float& points(int row, int school, int level) { return C(row, C_SP_PRIEST + 16 * school + level - 1); }
float& maximum(int row, int school, int level) {
  return C(row, C_SPMAX_PRIEST + 16 * school + level - 1);
}

// A typed line of question q at (col, row) after the prompt, with room up to
// column `end`; its value is the game's text-to-number result (0 when it is
// no number).
double ask(Question& q, int col, int row, std::string_view prompt, int end = TEXT_COLS) {
  scr().locate(col, row);
  scr().print(prompt);
  return text_num(q.line(row_room(scr().col(), row, end)));
}

void blank_lines(int from, int to, int col, int n) {
  for (int y = from; y <= to; ++y) blank(col, y, n);
}

// ---- A: the numbered list -----------------------------------------------------------
// The spell picked from the list, 0 when the player backed out.
int list_choice(int r) {
  TT(TT_CHAR) = static_cast<float>(r);
  TT(TT_SCHOOL) = 10;
  TT(TT_SPELLLIST) = 9;
  SPS();
  const int b = cint(TT(TT_SCHOOL));
  const int n = cint(TT(TT_SPELLLIST));
  scr().colour(4);
  for (int level = 1; level <= 8; ++level) put(36 + 5 * level, 6, field(points(r, b, level), 4));
  scr().colour(6);
  for (Question q;; q.refuse()) {
    put(13, 7, "Input  1 -" + num_print(static_cast<float>(n)) + J("    0 で戻る"));
    blank(9, 6, 32);
    // The answer ends before the points of the levels.
    const Floored v = floor_within(ask(q, 9, 6, J("どの呪文を唱えますか ?  "), 41), 0, n);
    if (v.judged != Floored::WITHIN) continue;
    if (v.value == 0) {
      blank_lines(6, 15, 0, 80);
      return 0;
    }
    TT(TT_CHAR) = static_cast<float>(r);
    TT(TT_SCHOOL) = static_cast<float>(b);
    TT(TT_SPELLPICK) = static_cast<float>(v.value);
    SPK();
    const int sp = cint(TT(TT_SPELLPICK));
    if (sp == 0) continue;
    // Trap identification, the position and map spells, the chest's disarm,
    // passing walls: nothing for a battle.
    if (W(sp, W_KIND) > 16) continue;
    return sp;
  }
}

// ---- B: the typed name --------------------------------------------------------------
int typed_choice(int r) {
  for (Question q;; q.refuse()) {
    blank(19, 9, 32);
    scr().locate(19, 9);
    scr().print(J("何の呪文を唱えますか ?  "));
    const std::string name = q.line(whole_row(scr().col()));
    if (name.empty()) return 0;
    int sp = 0;
    for (int s = 1; s <= 59 && sp == 0; ++s)
      if (WXs(s) == name) sp = s;
    if (sp == 0) continue;
    // Points fallen below 0 refuse as none do.
    const int level = cint(W(sp, W_LEVEL));
    if (points(r, school_of(sp), level) <= 0 || !spell_known(r, sp)) continue;
    return sp;
  }
}

// ---- C: the item list -----------------------------------------------------------------
// The inventory slot picked, -1 when the player backed out; its spell in *sp.
int item_choice(int r, int s, int* sp) {
  int slots[INVENTORY_SLOTS];
  int n = 0;
  for (int k = 0; k < INVENTORY_SLOTS; ++k) {
    const float x = slot_name_value(r, k);
    if (x == IDENT_OFFSET) continue;
    slots[n++] = k;
    std::string name = "BROKEN ITEM";
    if (x != 0) {
      TT(TT_ITEM) = x;
      INAME();
      name = SNs(SN_ITEMNAME);
    }
    put(19, 8 + n, num_print(static_cast<float>(n)) + "  " + name);
  }
  if (n == 0) return -1;
  put(15, 7, J("どのアイテムを使いますか ?      Hit 0 -") + num_print(static_cast<float>(n)) + "Key");
  for (;;) {
    const int k = key_value(get_key());
    if (k == 0) {
      blank(70, 17 + s, 8);
      return -1;
    }
    if (k > n) continue;
    const int slot = slots[k - 1];
    TT(TT_ITEM) = C(r, C_ITEM + slot);
    ICAL();
    *sp = imod(I(I_SCROLL), 100);
    if (*sp == 0) continue;  // casts nothing: the key is ignored
    return slot;
  }
}

// ---- E: the member ---------------------------------------------------------------------
int member_choice(int s) {
  const int n = party_size();
  scr().colour(7);
  for (int k = 1; k <= n; ++k) put(1, 17 + k, std::to_string(k));
  scr().colour(6);
  put(19, 9, J("呪文の対象はだれにしますか ?    "));
  put(29, 12, "Hit 1 - " + std::to_string(n) + " Key");
  int k = 0;
  while (k < 1 || k > n) k = key_value(get_key());
  put(77, 17 + s, field(k, 2));
  for (int y = 18; y <= 23; ++y) blank(1, y, 2);
  return member_row(k);
}

// ---- F: the multiplier -------------------------------------------------------------------
void multiplier(int s, int r, int sp) {
  if (!takes_multiplier(sp)) return;
  if (sp == 24) {
    const int t = cint(A(s - 1, A_TARGET));
    if (ZCd(t, ZC_MAXHP) - ZCd(t, ZC_HP) < 10001) return;
  }
  const int b = school_of(sp), level = cint(W(sp, W_LEVEL));
  const double mx = maximum(r, b, level);
  const int limit = multiplier_limit(points(r, b, level), mx);
  if (limit < 1) return;
  for (Question q;; q.refuse()) {
    blank(19, 9, TEXT_COLS - 19);  // the answer may have run to the row's end
    blank(19, 12, 52);
    put(29, 12, "Input  1 -" + num_print(static_cast<float>(limit)) + std::string(12, ' '));
    if (sp == 24) put(25, 15, J("ＨＰ回復は１ＭＰにつき１００００までです"));
    if (sp == 60) {
      put(21, 15, J("２匹倒すには４倍、３匹は９倍"));
      if (mx > 99) scr().print(J("、４匹は１６倍、５匹は２５倍"));
    }
    const Floored v = floor_within(ask(q, 19, 9, J("呪文の効果は何倍にしますか ?  ")), 1, limit);
    if (v.judged == Floored::ABOVE) continue;
    const int m = v.judged == Floored::BELOW ? 1 : v.value;
    A(s - 1, A_CASTPARAM) = static_cast<float>(r * 1000 + m);
    return;
  }
}

// ---- D: recording and routing ---------------------------------------------------------------
// True when the turn is over (always, once a spell is recorded).
bool record(int s, int r, int sp, bool item) {
  put(69, 17 + s, cut_bytes(WXs(sp), 10));
  A(s - 1, A_SPELL) = static_cast<float>(sp);
  blank(0, 6, 39);
  blank_lines(7, 15, 0, 80);
  const int w = cint(W(sp, W_KIND)), b = school_of(sp), scope = cint(W(sp, W_SCOPE));
  if (w == 15) return true;
  if ((b == 0 && w > 12) || (b == 1 && w > 13)) return true;
  if (scope == 3) {
    // All that the kind affects.
  } else if (scope == 1 && ((b == 0 && w < 6) || (b == 1 && w > 9))) {
    A(s - 1, A_TARGET) = static_cast<float>(r);
  } else if ((b == 0 && w > 5) || (b == 1 && w < 10)) {
    GROUPCHOICE(s, item ? 4 : 2);
    if (item) return true;
  } else {
    A(s - 1, A_TARGET) = static_cast<float>(member_choice(s));
  }
  if (!item) multiplier(s, r, sp);
  return true;
}

}  // namespace

bool takes_multiplier(int sp) {
  const int w = cint(W(sp, W_KIND));
  if (school_of(sp) == 0) return w == 1 || w == 3 || w == 6 || (w == 2 && sp == 24);
  return w == 1 || w == 2 || w == 3 || w == 5 || w == 9 || w == 10;
}

int multiplier_limit(double current, double maximum) {
  if (maximum < 10) return 0;
  double limit = std::min(current, 100.0);
  if (maximum < 100) limit = std::min(limit, 10.0);
  return limit < 1 ? 0 : static_cast<int>(std::floor(limit));
}

bool SPELLCHOICE(int s) {
  const int r = member_row(s);
  const int sp = MM(MM_TYPEIN) == 1 ? typed_choice(r) : list_choice(r);
  if (sp == 0) return false;
  return record(s, r, sp, false);
}

// The item's slot is kept in the command: slot + 1, which is the list number
// while the slots are packed.
bool ITEMCHOICE(int s) {
  const int r = member_row(s);
  int sp = 0;
  const int slot = item_choice(r, s, &sp);
  if (slot < 0) return false;
  A(s - 1, A_COMMAND) = static_cast<float>(10 * (slot + 1) + CMD_ITEM);
  return record(s, r, sp, true);
}

}  // namespace tv::battle
