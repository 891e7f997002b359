// The spell catalogue (shared by the camp and the tavern) with its effect
// texts.
#include <iterator>
#include <string>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/tables.h"
#include "charmenu/menus.h"
#include "platform/platform.h"
#include "platform/textkit.h"
#include "screens/screens.h"

namespace tv {

namespace {

// Spells 1 to 30 are the priest school and those from 31 on the mage school.
constexpr int SPELLS_PER_SCHOOL = 30;
constexpr int NAME_CUT = 18;

int level_of(int s) { return cint(W(s, W_LEVEL)) % 10; }

// One school's entries by level, numbered on from `first`; `col0` is the
// school's left column. Returns the number of entries drawn.
int draw_school(int lowest, int col0, int first) {
  Screen& s = scr();
  int count = 0;
  // One pass per level sorts the entries by level, keeping table order within a level. A spell
  // whose level digit is 0 or 9 is not drawn.
  for (int level = 1; level <= 8; ++level) {
    for (int sp = lowest; sp < lowest + SPELLS_PER_SCHOOL; ++sp) {
      if (level_of(sp) != level) continue;
      // Twenty entries fill a column, then the next starts 20 cells to the right: the 25th stands
      // at col0 + 20, row 4. Rows 21 to 23 stay free for the question.
      s.locate(col0 + 20 * (count / 20), count % 20);
      ++count;
      s.colour(7);
      s.print(field(first + count, 2) + " ");
      s.colour(6);
      s.print(std::string(WXs(sp)).substr(0, NAME_CUT));
    }
  }
  return count;
}

enum class Mark { NONE, BATTLE, CAMP };

struct Effect {
  const char* text;  // nullptr: an empty entry
  Mark mark;
};

// Indexed by kind - 1, so order is meaning: kind 6 is the damage entry. Empty entries hold the
// places of kinds without a text and must not be removed.
constexpr Effect PRIEST_EFFECTS[] = {
    {"ＨＰの回復", Mark::NONE},
    {"状態の回復", Mark::NONE},
    {"味方のＡＣを下げる", Mark::NONE},
    {"味方の能力値を増す(一回の戦闘)", Mark::NONE},
    {nullptr, Mark::NONE},
    {"敵にダメージを与える", Mark::BATTLE},
    {nullptr, Mark::NONE},
    {"敵を麻痺させる", Mark::BATTLE},
    {"敵を死亡させる", Mark::BATTLE},
    {"敵の呪文能力を無くす", Mark::BATTLE},
    {nullptr, Mark::NONE},
    {"敵の呪文抵抗力を減す", Mark::BATTLE},
    {"敵の正体を知る", Mark::NONE},
    {"街にテレポートで戻る", Mark::NONE},
    {"奇跡を起こす", Mark::NONE},
    {"迷宮内を明るくする", Mark::NONE},
    {"罠の種類を判別する", Mark::CAMP},
    {nullptr, Mark::NONE},
};

// Same indexing as the priest table, but the same kind means a different effect here.
constexpr Effect MAGE_EFFECTS[] = {
    {"火炎でダメージを与える", Mark::BATTLE},
    {"吹雪でダメージを与える", Mark::BATTLE},
    {"爆発・電撃でダメージ", Mark::BATTLE},
    {nullptr, Mark::NONE},
    {"敵を確実に消滅させる", Mark::BATTLE},
    {"敵を死亡させる", Mark::BATTLE},
    {"敵の状態を変える", Mark::BATTLE},
    {"敵の特殊能力を無くす", Mark::BATTLE},
    {"敵のＡＣを増加させる", Mark::BATTLE},
    {"味方のＡＣを減少する", Mark::BATTLE},
    {"味方の能力値を増す(一回の戦闘)", Mark::NONE},
    {"味方の武器の力を増す", Mark::BATTLE},
    {"敵の呪文から守る", Mark::BATTLE},
    {"テレポートする", Mark::NONE},
    {"奇跡を起こす", Mark::NONE},
    {nullptr, Mark::NONE},
    {"位置を確認する", Mark::CAMP},
    {"宝箱の罠を解除する", Mark::CAMP},
    {"壁を通り抜ける", Mark::CAMP},
};

constexpr int MAP_SPELL = 59;

std::string mark_text(Mark m) {
  switch (m) {
    case Mark::BATTLE: return J("(戦闘中)");
    case Mark::CAMP: return J("(非戦闘時)");
    default: return "";
  }
}

// The effect text at the cursor (column 44 of row 21, colour 7), then the
// key wait.
void describe(int sp) {
  Screen& s = scr();
  // This spell has its own text whatever its kind. The text takes 34 cells from column 44, so its
  // 12-cell mark would pass column 80 and goes on row 22 instead.
  if (sp == MAP_SPELL) {
    s.print(J("移動時にＭキーでＭＡＰ表示（５回）"));
    put(44, 22, mark_text(Mark::CAMP));
  } else {
    const bool mage = sp > SPELLS_PER_SCHOOL;
    const int kind = cint(W(sp, W_KIND));
    const int entries = mage ? std::size(MAGE_EFFECTS) : std::size(PRIEST_EFFECTS);
    // a kind outside the school's table (a spell table not as built) has no text
    if (kind >= 1 && kind <= entries) {
      const Effect& e = (mage ? MAGE_EFFECTS : PRIEST_EFFECTS)[kind - 1];
      if (e.text) s.print(J(e.text) + mark_text(e.mark));
    }
  }
  put(35, 23, 6, "Hit Any Key");
  MV.KEY = get_key();
}

}  // namespace

// The list is drawn once. Each turn of the loop rewrites only rows 21 to 23, so nothing below may
// draw over rows 0 to 19.
void SPELLCATALOGUE() {
  Screen& s = scr();
  s.cls();
  const int priests = draw_school(1, 0, 0);
  // The mage numbers carry on from the last priest number.
  const int total = priests + draw_school(SPELLS_PER_SCHOOL + 1, 40, priests);
  Question q;
  for (;;) {
    put(0, 21, std::string(80, ' '));
    put(0, 22, std::string(80, ' '));
    put(0, 23, std::string(79, ' '));
    put(35, 23, 6, J("Input  0  - ") + num_print(static_cast<float>(total)) + J("     0  戻る"));
    s.colour(7);
    s.locate(27, 21);
    const Floored v =
        floor_within(typed_num(q.typed(J("どの呪文 ?  "), LineRule::ONE_VALUE)), 0, total);
    // -1 sets a refused entry apart from a typed 0, which leaves. MZ.CHOICE holds 0 in both cases.
    const int choice = v.judged == Floored::WITHIN ? v.value : -1;
    MZ.CHOICE = choice < 0 ? 0 : choice;
    if (choice == 0) return;
    if (choice < 0) {
      q.refuse();
      continue;
    }

    put(0, 21, std::string(79, ' '));
    blank(10, 22, 65);
    blank(10, 23, 65);
    // The typed number indexes the spell table directly. It matches the number drawn as long as
    // the priest school fills all 30 entries and both schools stand in level order.
    put(2, 21, WXs(choice));
    put(22, 21, J(choice <= SPELLS_PER_SCHOOL ? "神聖呪文" : "魔法呪文"));
    put(32, 21, J("レベル") + num_print(static_cast<float>(level_of(choice))));
    s.locate(44, 21);
    describe(choice);
  }
}

}  // namespace tv
