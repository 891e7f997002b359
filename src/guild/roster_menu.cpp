// The guild's roster management: the list, the per-character menu and its
// actions (sheet, rename, delete, class change, reorder).
#include <algorithm>
#include <cmath>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "guild/guild.h"
#include "guild/guild_internal.h"
#include "platform/platform.h"

namespace tv::guild {

// Lists the roster, lets the player choose a row and carries out one action on it. Every screen
// returns the Point to go on with, and the Guild value carries the chosen row and the state of the
// display between them. The list has to run first, because it sets g.r for the actions. The action
// menu redraws just its two bottom rows, so the list or the sheet stays visible above it, and
// g.sheet records which one that is. Actions that may move rows or leave the list outdated go back
// to the list.
const std::string& roster_status_word(int i) {
  const double s = C(i, C_STATUS);
  // The order decides which single word is shown: a floor above 0 hides any status, and paralysis
  // hides poison.
  if (C(i, C_FLOOR) > 0) return Ss(9);
  if (s == STATUS_LOST) return Ss(8);
  if (s == STATUS_SOUL) return Ss(7);
  if (s == STATUS_DEAD) return Ss(6);
  if (s >= C_STATUS_STONE) return Ss(5);
  if (digit(s, STATUS_DIGIT_PARALYSIS) == 1) return Ss(3);
  if (digit(s, STATUS_DIGIT_POISON) == 1) return Ss(4);
  return Ss(1);
}

Point roster_list(Guild& g) {
  scr().cls();
  g.sheet = 0;
  g.n = 0;
  put(3, 0, 7, J("キャラクター名　　クラス　    　      　    レベル"));
  for (int i = 0; i < 20; ++i) {
    if (C(i, C_STATUS) == STATUS_EMPTY) continue;
    ++g.n;
    // The number shown is the row plus 1, while the answer is limited by the count of characters.
    // The two agree as long as the occupied rows have no gap between them.
    put(0, i + 1, 7, field(i + 1, 2));
    scr().colour(6);
    put(3, i + 1, CXs(i));
    put(20, i + 1, AXs(align_of(i)));
    put(24, i + 1, LXs(class_of(i)));
    put(32, i + 1, GXs(race_of(i)));
    put(45, i + 1, field(ZCd(i, ZC_LEVEL), 9));
    put(70, i + 1, roster_status_word(i));
  }
  for (Question q;; q.refuse()) {
    blank(19, 22, 55);
    blank(19, 23, 55);
    int v;
    // The inner loop repeats for an answer outside 0 to g.n, the outer one for a number whose row
    // is empty. Both pass through q.refuse() before asking again.
    for (;; q.refuse()) {
      put(25, 23, "0 -" + num_print(static_cast<float>(g.n)) + J("     0  MENU に戻る"));
      v = line_number(ask_line(q, 19, 22, J("どのキャラクターですか ?  ")), g.n);
      if (v >= 0) break;
    }
    if (v == 0) return Point::MENU;
    g.r = v - 1;
    if (C(g.r, C_STATUS) != STATUS_EMPTY) return Point::ROSTERACTIONS;
  }
}

namespace {

// The sheet in the guild shows the stored attributes only.
void show_sheet(Guild& g, int action) {
  // LOOK takes its character from TT_CHAR, so this must be set before the call.
  TT(TT_CHAR) = static_cast<float>(g.r);
  g.sheet = 1;
  g.action = action;
  LOOK();
  // Row 4 is where LOOK puts a party member's bracketed attributes.
  blank(0, 4, 80);
}

Point sheet_view(Guild& g) {
  show_sheet(g, 1);
  put(29, 23, 6, "Hit Any Key");
  get_key();
  return Point::ROSTERACTIONS;
}

Point rename_action(Guild& g) {
  for (int row = 21; row <= 23; ++row) blank(0, row, 79);
  put(21, 23, J("１２字（全角６字）以内       現在  ") + CXs(g.r));
  Question once;
  const std::string name = clean_name(ask_line(once, 19, 22, J("新しい名前は何にしますか ?  ")));
  // An empty name, also one that clean_name has emptied, leaves the old name as it is.
  if (name.empty()) return Point::ROSTERACTIONS;
  CXs(g.r) = name;
  // The name is replaced in place on whichever display is above the menu. Twelve cells are blanked
  // first so that a shorter name leaves no remains of the old one. On the sheet, column 36 follows
  // the seven cells of the label at column 29.
  if (g.sheet == 0) {
    blank(3, g.r + 1, 12);
    put(3, g.r + 1, 6, name);
  } else {
    blank(36, 0, 12);
    put(36, 0, 7, name);
  }
  return Point::ROSTERACTIONS;
}

Point delete_action(Guild& g) {
  const int r = g.r;
  for (int row = 21; row <= 23; ++row) blank(0, row, 79);
  // only a member of a party suspended in the maze stays
  if (C(r, C_FLOOR) >= 1 && P(P_FLOOR) >= 1 && position_of(r) > 0) {
    put(19, 22, J("削除できるのは街にいるキャラクターだけです !"));
    put(29, 23, "Hit Any Key");
    get_key();
    return Point::ROSTERACTIONS;
  }
  for (Question q;; q.refuse()) {
    for (int row = 21; row <= 23; ++row) blank(0, row, 79);
    put(19, 22, CXs(r));
    put(25, 23, "Input Y - N");
    const std::string a = ask_line(q, 39, 22, J("本当に削除してもいいですか ?  "));
    // Anything other than one letter Y or N, in either case, asks again.
    if (a == "N" || a == "n") return Point::ROSTERLIST;
    if (a == "Y" || a == "y") break;
  }
  // the position is found before the later rows move up into r's number
  const int j = position_of(r);
  delete_character(r);
  if (j > 0) remove_member(j);
  return Point::ROSTERLIST;
}

bool offered(int k, int r) {
  return k != class_of(r) && class_open_row(k, r);
}

void apply_class_change(int r, int k) {
  float& code = C(r, C_CLASSCODE);
  // Only the last two digits change, and the alignment and race above them stay: 3204 with k = 6
  // becomes 3206.
  code = static_cast<float>(std::floor(code / 100) * 100 + k);
  ZCd(r, ZC_EXP) = 0;
  // Experience and level are held both as whole ZCd values and as split C fields, so both forms
  // are reset together.
  C(r, C_EXP_LO) = C(r, C_EXP_MID) = C(r, C_EXP_HI) = 0;
  ZCd(r, ZC_LEVEL) = 1;
  C(r, C_LEVEL_LO) = 1;
  C(r, C_LEVEL_HI) = 0;

  // columns of the level-1 points of school b
  auto cur = [](int b) { return C_SP_PRIEST + 16 * b; };
  auto max = [](int b) { return C_SPMAX_PRIEST + 16 * b; };
  auto skill = [k](int b) { return digit(L(k, L_SKILLS), b == 0 ? SKILL_PRIEST : SKILL_MAGE); };
  for (int b = 0; b < 2; ++b) {
    const double start = L(k, b == 0 ? L_PRIESTSTART : L_MAGESTART);
    // A school that starts at level 1 gets at least 2 points, whatever the number of candidates in
    // the draw below.
    if (skill(b) > 0 && start == 1 && C(r, max(b)) < 2) C(r, max(b)) = C(r, cur(b)) = 2;
  }
  for (int b = 0; b < 2; ++b) {
    if (skill(b) > 0) {
      // The draw counts candidates, learned or not, so the points do not depend on luck. The
      // maximum is raised but never lowered, and a character keeps larger points from an earlier
      // class.
      const int count = std::min(level1_spell_draw(r, b), 2);
      if (C(r, max(b)) < count) C(r, max(b)) = static_cast<float>(count);
    }
    // This runs for both schools, also one the new class has no skill in, so its remaining level-1
    // points are refilled.
    C(r, cur(b)) = C(r, max(b));
  }

  // back to the race's base values; nothing stays equipped or stuck
  const int race = race_of(r);
  for (int j = 0; j < 8; ++j) {
    float& cell = C(r, C_ATTR + j);
    // Of the digits above the value only the C_ITEM_IDENT digit is kept: with that digit 1 and a
    // base of 8 the cell becomes 108.
    cell = static_cast<float>(digit(cell, C_ITEM_IDENT) * 100 + G(race, j));
  }
}

Point class_change(Guild& g) {
  const int r = g.r;
  show_sheet(g, 4);
  // The lower part of the sheet makes room for the class list, while the name and attributes stay
  // in view.
  for (int row = 6; row <= 22; ++row) blank(0, row, 80);
  blank(0, 23, 79);
  put(15, 10, 7, "0");
  scr().colour(6);
  scr().print(J("  戻る"));
  for (int k = 0; k < 8; ++k) {
    put(14, k + 11, 7, field(k + 1, 2));
    // Colour 2 marks a class that cannot be chosen, by the same test that refuses its key below.
    scr().colour(offered(k, r) ? 6 : 2);
    scr().print(" " + LXs(k));
  }
  for (;;) {
    put(39, 14, 6, J("新しいクラスは何にしますか ?"));
    put(43, 16, "Hit 0 - 8 Key");
    int v;
    do v = key_value(get_key());
    while (v == 9);
    if (v == 0) return Point::ROSTERLIST;
    if (!offered(v - 1, r)) continue;
    apply_class_change(r, v - 1);
    // The sheet is drawn afresh because level, experience, attributes and points have changed.
    return sheet_view(g);
  }
}

Point reorder(Guild& g) {
  const int r = g.r;
  const int n = roster_count();
  g.n = n;
  // A single character has nobody to change places with.
  if (n == 1) return Point::ROSTERACTIONS;
  blank(0, 22, 79);
  blank(0, 23, 79);
  put(11, 22, CXs(r));
  put(32, 23, 6, "Input 0 -" + num_print(static_cast<float>(n)) + J("     0  MENU に戻る"));
  int v;
  for (Question q;; q.refuse()) {
    v = line_number(ask_line(q, 30, 22, J("誰と変更しますか ?  ")), n);
    if (v >= 0) break;
  }
  if (v == 0) return Point::ROSTERACTIONS;
  const int q = v - 1;
  // every marching position keeps its character, now in its new row
  exchange_characters(r, q);
  return Point::ROSTERLIST;
}

}  // namespace

Point roster_actions(Guild& g) {
  scr().colour(6);
  blank(1, 22, 78);
  blank(1, 23, 78);
  put(5, 22, "Name " + CXs(g.r) + J("    どれにしますか ?      Hit 0 - 5 Key"));
  put(3, 23, J("1 データの確認  2 名前の変更  3 削除  4 クラスの変更  5 登録順の変更  0 戻る"));
  for (;;) {
    switch (key_value(get_key())) {
      case 0: return Point::ROSTERLIST;
      case 1: return sheet_view(g);
      case 2: return rename_action(g);
      case 3: return delete_action(g);
      case 4:
        // With a floor above 0 the key is ignored and the loop waits for another one.
        if (C(g.r, C_FLOOR) <= 0) return class_change(g);
        break;
      case 5: return reorder(g);
      default: break;
    }
  }
}

}  // namespace tv::guild
