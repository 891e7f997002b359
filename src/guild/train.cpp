// TRAIN: the adventurers' guild, its menu and the creation of a character.
#include <cmath>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "guild/guild.h"
#include "guild/guild_internal.h"
#include "party/party.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace tv {
namespace guild {

// Runs the guild as a loop over Points: a screen draws itself, waits for keys and returns the
// Point that TRAIN calls next. The chosen row is shared by the list and the actions through one
// Guild value, which lives as long as the TRAIN call. Creation works directly in a roster row
// obtained at its start. The name, alignment, race and attributes are written there step by step,
// and the row is either declined or completed with a class before the menu returns.
Point guild_menu() {
  scr().cls();
  put(32, 2, 6, J("冒険者ギルド"));
  put(30, 6, 7, J("どれにしますか ?"));
  // Colour 2 dims an entry that cannot be used: creation when the last row is taken, the roster
  // when the first is empty. Key 1 is accepted all the same, since create_character gives its own
  // message, while key 2 is ignored.
  put(23, 10, C(19, C_STATUS) != STATUS_EMPTY ? 2 : 6, J("１　キャラクターを新規に作成する"));
  put(23, 12, C(0, C_STATUS) == STATUS_EMPTY ? 2 : 6, J("２　既成のキャラクターを操作する"));
  put(23, 14, 6, J("３  レベルアップに必要な経験値を見る"));
  put(23, 16, 6, J("４  クラス選択の条件を見る"));
  put(23, 18, 6, J("０  街に戻る"));
  put(32, 21, 6, "Hit 0 - 4 Key");
  for (;;) {
    switch (key_value(get_key())) {
      case 0: return Point::LEAVE;
      case 1: return Point::CREATE;
      case 2:
        if (C(0, C_STATUS) != STATUS_EMPTY) return Point::ROSTERLIST;
        break;
      case 3: return Point::LEVELTABLE;
      case 4: return Point::CLASSREQS;
      default: break;
    }
  }
}

namespace {

void set_attr(int row, int k, int v) {
  float& cell = C(row, C_ATTR + k);
  // The value takes the last two digits and whatever stands above them is kept: 108 set to 9
  // becomes 109. So v must stay below 100.
  cell = static_cast<float>(std::floor(cell / 100) * 100 + v);
}

// The class list of the attribute screen, coloured by the class-open test.
void recolour_classes(int i) {
  for (int n = 0; n < 8; ++n) {
    const std::string num = num_print(static_cast<float>(n + 1));
    if (class_open_row(n, i)) {
      put(43, 7 + n, 7, num);
      scr().colour(6);
      scr().print(" " + LXs(n));
    } else {
      put(43, 7 + n, 2, num + " " + LXs(n));
    }
  }
}

bool any_class_open(int i) {
  for (int n = 0; n < 8; ++n)
    if (class_open_row(n, i)) return true;
  return false;
}

// The row has been initialised; an empty answer changes nothing in it.
std::string ask_name(int i) {
  for (Question q;; q.refuse()) {
    put(23, 1, 6, J("キャラクター　") + num_print(static_cast<float>(i + 1)));
    put(29, 12, J("１２字（全角６字）以内"));
    std::string name = clean_name(ask_line(q, 19, 9, J("名前は何にしますか ?  ")));
    // An answer that clean_name reduces to nothing is asked for again, so the caller gets a name
    // that is not empty.
    if (!name.empty()) return name;
  }
}

int ask_alignment() {
  put(23, 9, 7, J("性格は何にしますか ?"));
  scr().colour(6);
  put(29, 12, J("１　善"));
  put(29, 14, J("２　中立"));
  put(29, 16, J("３　悪"));
  put(27, 20, "Hit 1 - 3 Key");
  for (;;) {
    const int v = key_value(get_key());
    // Alignments keep their numbers from 1 to 3, unlike races, which are returned counting from 0.
    if (v >= 1 && v <= 3) return v;
  }
}

int ask_race() {
  for (int row = 9; row <= 21; ++row) blank(3, row, 76);
  scr().colour(6);
  for (int k = 0; k < 8; ++k) put(25 + 5 * k, 11, NXs(k));
  for (int g = 0; g < 5; ++g) {
    put(3, 13 + 2 * g, 7, num_print(static_cast<float>(g + 1)) + " ");
    scr().colour(6);
    scr().print(GXs(g));
    for (int k = 0; k < 8; ++k) put(26 + 5 * k, 13 + 2 * g, field(G(g, k), 2));
  }
  put(19, 7, 7, J("種族は何にしますか ?      Hit 1 - 5 Key"));
  for (;;) {
    const int v = key_value(get_key());
    if (v >= 1 && v <= 5) return v - 1;
  }
}

void draw_attribute_screen(int i, int g) {
  for (int k = 0; k < 8; ++k) {
    // This screen also stores the race's base values in the row. It must therefore run before any
    // attribute is changed or any class is tested.
    set_attr(i, k, cint(G(g, k)));
    put(14, 7 + k, 7, num_print(static_cast<float>(k + 1)));
    put(19, 7 + k, 6, NXs(k) + J("度   ") + field(G(g, k), 2));
  }
  for (int n = 0; n < 8; ++n) {
    // The classes start in colour 2, and recolour_classes paints the open ones after a change.
    put(43, 7 + n, 2, num_print(static_cast<float>(n + 1)) + " " + LXs(n));
    scr().colour(6);
    for (int k = 0; k < 8; ++k) put(57 + 3 * k, 7 + n, field(L(n, L_MINATTR + k), 2));
  }
}

// Raising and lowering attribute k until the player presses 0.
void change_attribute(int i, int g, int k, int& b) {
  auto prompt = [&] {
    put(35, 18, 6, num_print(static_cast<float>(b)));
    put(15, 21, J("増やしますか (1) 減らしますか (2) ?"));
    blank(9, 23, 70);
    put(19, 23, J("Hit 0 - 2 Key   他の能力値の変更は 0  "));
  };
  prompt();
  const int base = cint(G(g, k));
  for (;;) {
    const int v = key_value(get_key());
    const int value = attr_value(i, k);
    if (v == 0) return;
    // An attribute moves between its race's base and base + 10, and each step is paid from or
    // returned to b. With a base of 8 and b = 10, raising to 11 leaves 7, and going back to 10
    // gives 8. Since the base is the floor, no points can be gained by lowering it further.
    if (v == 1 && b > 0 && value < base + 10) {
      set_attr(i, k, value + 1);
      --b;
    } else if (v == 2 && value > base) {
      set_attr(i, k, value - 1);
      ++b;
    } else {
      // A refused key changes nothing, so the redrawing below is skipped.
      continue;
    }
    put(28, 7 + k, 6, field(attr_value(i, k), 2));
    recolour_classes(i);
    put(35, 18, 6, num_print(static_cast<float>(b)));
    prompt();
  }
}

}  // namespace

Point create_character() {
  scr().cls();
  // The row number is needed at once, because the name prompt shows it and everything after writes
  // to that row.
  const int i = new_character();
  if (i < 0) {
    put(19, 9, 6, J("これ以上つくれません"));
    TMWAIT();
    return Point::MENU;
  }

  const std::string name = ask_name(i);
  CXs(i) = name;
  put(14, 3, "Name");
  put(19, 4, name);
  // to the end of the row: a long answer runs past the fifty cells after the prompt
  blank(19, 9, TEXT_COLS - 19);
  blank(29, 12, 24);

  const int a = ask_alignment();
  float& code = C(i, C_CLASSCODE);
  // Alignment goes into digit 2 and race into digit 3 of the class code. The class itself is added
  // to the last two digits by starting_values, which keeps these.
  code = static_cast<float>(set_digit(code, 2, a));
  put(39, 3, J("性格"));
  put(44, 4, AXs(a));
  for (int s = 2; s <= 9; ++s) TT(s) = 0;

  const int g = ask_race();
  scr().colour(6);
  put(49, 3, J("種族"));
  put(54, 4, GXs(g));
  code = static_cast<float>(set_digit(code, 3, g));
  for (int row = 6; row <= 22; ++row) blank(0, row, 80);
  blank(0, 23, 79);

  draw_attribute_screen(i, g);
  int b = bonus_roll();

  // The dialogue moves from ATTRS to REGISTER and from there on to CLASSES or back. Key 0 in
  // CLASSES returns to REGISTER, so the player can still change their mind until a class is
  // chosen.
  enum { ATTRS, REGISTER, CLASSES } state = ATTRS;
  for (;;) {
    if (state == ATTRS) {
      scr().colour(6);
      put(17, 18, J("ボーナスポイント  ") + num_print(static_cast<float>(b)));
      put(15, 21, J("どの能力値を変えますか ?") + std::string(19, ' '));
      put(10, 23, J("Hit 0 - 8 Key   クラス選択 あるいは 登録取り止め をするには 0"));
      int v;
      do v = key_value(get_key());
      while (v == 9);
      if (v == 0) state = REGISTER;
      else change_attribute(i, g, v - 1, b);
    } else if (state == REGISTER) {
      for (int row = 18; row <= 22; ++row) blank(0, row, 80);
      blank(0, 23, 79);
      put(31, 23, 6, "Hit Y or N Key");
      put(19, 21, J("このキャラクターを登録しますか ?"));
      for (;;) {
        const int k = get_key();
        if (k == 'N' || k == 'n') {
          // By now the row holds a name and attributes, so leaving without registering has to go
          // through this call.
          decline_character(i);
          return Point::MENU;
        }
        if (k == 'Y' || k == 'y') {
          // Yes leads to the classes only when the points are all spent and at least one class is
          // open. With b = 3, for example, it returns to the attributes.
          state = (b > 0 || !any_class_open(i)) ? ATTRS : CLASSES;
          break;
        }
      }
    } else {
      blank(0, 21, 80);
      blank(0, 22, 80);
      blank(0, 23, 79);
      put(19, 21, 6, J("どのクラスにしますか ?"));
      put(23, 23, "Hit 0 - 8 Key");
      for (;;) {
        const int k = get_key();
        if (k == '0') {
          state = REGISTER;
          break;
        }
        const int v = key_value(k);
        // The test is made again here because the list's colours do not stop a key for a closed
        // class.
        if (v >= 1 && v <= 8 && class_open_row(v - 1, i)) {
          starting_values(i, v - 1);
          return Point::MENU;
        }
      }
    }
  }
}

}  // namespace guild

void TRAIN() {
  using guild::Point;
  guild::Guild g;
  Point p = Point::MENU;
  for (;;) {
    switch (p) {
      case Point::MENU: p = guild::guild_menu(); break;
      case Point::CREATE: p = guild::create_character(); break;
      case Point::ROSTERLIST: p = guild::roster_list(g); break;
      case Point::ROSTERACTIONS: p = guild::roster_actions(g); break;
      case Point::LEVELTABLE:
        // This screen and the class requirements wait for their own key, so the menu can be
        // redrawn straight after them.
        guild::level_table();
        p = Point::MENU;
        break;
      case Point::CLASSREQS:
        SETUMEI();
        p = Point::MENU;
        break;
      case Point::LEAVE: return;
    }
  }
}

}  // namespace tv
