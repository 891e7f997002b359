// The character menu: choosing a member, the menu of actions and its keys.
#include <string>

#include "charmenu/charmenu.h"
#include "charmenu/charmenu_internal.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "guild/guild.h"
#include "party/party.h"
#include "platform/textkit.h"

namespace tv {

namespace {

using namespace chara;

// Slot 0 decides: the items stay packed from it, a broken item counts.
bool holds_item(int row) { return C(row, C_ITEM) > 0 || C(row, C_ATTR) > 99; }

bool has_spell_points(int row) {
  return C(row, C_SPMAX_PRIEST) != 0 || C(row, C_SPMAX_MAGE) != 0;
}

// Identifying needs both the priest and the mage digit of the class.
bool may_identify(int cls) {
  const float skills = L(cls, L_SKILLS);
  return digit(skills, SKILL_PRIEST) != 0 && digit(skills, SKILL_MAGE) != 0;
}

void blank_menu_rows() {
  blank(0, 21, 80);
  blank(0, 22, 80);
  blank(0, 23, 79);
}

// The member choice; false when the player leaves the character menu.
bool select_member() {
  const int size = party_size();
  int n = 1;
  for (;;) {
    blank_menu_rows();
    if (size == 1) break;
    put(20, 23, 6, "Hit 0 -" + num_print(P(P_PARTYSIZE)) + J("Key     0 で MENU に戻る"));
    put(27, 22, J("誰を見ますか ?　"));
    CV.CHARAKEY = get_key();
    n = key_value(CV.CHARAKEY);
    CV.CHARAACTION = n;
    if (n == 0) return false;
    if (n <= size) break;
  }
  CV.CHARASLOT = n - 1;
  TT(TT_CHAR) = P(P_MEMBER + n) - 1;
  LOOK();
  return true;
}

// The menu rows; a colour set only under a condition carries over to the
// next entry otherwise.
void draw_menu(int row) {
  Screen& s = scr();
  const bool fit = can_act(row), items = holds_item(row), alone = party_size() == 1;
  blank_menu_rows();
  s.colour(has_spell_points(row) ? 6 : 2);
  if (!fit) s.colour(2);
  put(1, 21, J("1 呪文を唱える (S)"));
  s.colour(ZCd(row, ZC_GOLD) == 0 || alone ? 2 : 6);
  put(24, 21, J("2 金を渡す (G)"));
  s.colour(!items || alone ? 2 : 6);
  put(46, 21, J("3 アイテムを渡す (T)"));
  if (items) s.colour(6);
  put(1, 22, J("4 アイテムの装備 (E)"));
  if (!fit || !items) s.colour(2);
  put(24, 22, J("5 アイテムを使う (U)  6 アイテムの特殊能力を使う (W)"));
  if (items) s.colour(6);
  put(1, 23, J("7 アイテムを捨てる (D)"));
  CV.MEMBERCLASS = class_of(row);
  s.colour(may_identify(CV.MEMBERCLASS) ? 6 : 2);
  if (!fit) s.colour(2);
  if (!items) s.colour(2);
  put(24, 23, J("8 アイテムの鑑別 (I)"));
  put(46, 23, 6, J("0 キャラクター選択に戻る (B)"));
  put(67, 21, 4, "Hit 0 - 8 Key");
}

// The action of a menu key, or -1 for a key that is ignored (the digit 9).
int action_of(int key) {
  static constexpr const char* letters = "SGTEUWDIB";
  for (int a = 0; a < 9; ++a) {
    const char c = letters[a];
    if (key == c || key == c - 'A' + 'a') return a == 8 ? 0 : a + 1;
  }
  const int n = key_value(key);
  return n > 8 ? -1 : n;
}

bool refused(int action, int row) {
  const bool fit = can_act(row), items = holds_item(row);
  if (action == 8 && !may_identify(CV.MEMBERCLASS)) return true;
  if (action == 1 && !has_spell_points(row)) return true;
  if ((action == 1 || action == 5 || action == 6 || action == 8) && !fit) return true;
  if (action == 2 && ZCd(row, ZC_GOLD) == 0) return true;
  if ((action == 2 || action == 3) && party_size() == 1) return true;
  if (action >= 3 && action <= 7 && !items) return true;
  return false;
}

After dispatch(int action) {
  switch (action) {
    case 1: return CHARACAST();
    case 2: return CHARAGIVEGOLD();
    case 3: return CHARAGIVEITEM();
    case 4: return CHARAEQUIP();
    case 5:
    case 6: return CHARAUSE();
    case 7: return CHARADISCARD();
    default: return CHARAIDENTIFY();
  }
}

}  // namespace

void CHARA() {
  CV = CharaVars{};
  if (!select_member()) return;
  for (;;) {
    const int row = cint(TT(TT_CHAR));
    draw_menu(row);
    int action = -1;
    while (action < 0) {
      CV.CHARAKEY = get_key();
      action = action_of(CV.CHARAKEY);
      if (action >= 0 && refused(action, row)) action = -1;
    }
    CV.CHARAACTION = action;
    if (action != 0) {
      if (dispatch(action) == After::END) return;
      continue;
    }
    scr().cls();
    TT(TT_PANELROW) = 4;
    HYOJI();
    HYOJI3();
    if (party_size() == 1 || !select_member()) return;
  }
}

}  // namespace tv
