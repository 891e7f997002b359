// A question asked again after a refused answer shows only the new answer:
// every place that asks again, with the longest answer its row takes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/fight_state.h"
#include "battle/spoils.h"
#include "charmenu/charmenu_internal.h"
#include "charmenu/menus.h"
#include "common/cp932.h"
#include "common/roster.h"
#include "common/tables.h"
#include "guild/guild.h"
#include "magic/mage.h"
#include "magic/magic.h"
#include "maze/camp.h"
#include "town/town.h"
#include "../party/fixture.h"

namespace tv::test {
namespace {

class AskedAgain : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    spell_tables();
    for (int s = 1; s <= 60; ++s) WXs(s) = "SP" + std::to_string(s);
    TT(TT_MSGTIME) = 0;
    scr().cls();
  }
  void TearDown() override { set_platform(nullptr); }
};

// Roster row 0 in the party, a priest who knows every spell, with 5 points
// at every priest level and none of a mage.
void priest() {
  make_plain(0, {.cls = CLASS_PRIEST});
  add_member(0);
  for (int s = 1; s <= 60; ++s) set_spell_known(0, s, true);
  for (int l = 0; l < 8; ++l) C(0, C_SPMAX_PRIEST + l) = C(0, C_SP_PRIEST + l) = 5;
  TT(TT_CHAR) = 0;
}

// The priest casting in the camp, choosing spells from the list or by name.
void camp_caster(bool by_name) {
  priest();
  P(P_FLOOR) = 3;
  MM(MM_TYPEIN) = by_name ? 1 : 0;
}

// Roster rows 0 to `n` - 1 in town, not in the party.
void roster(int n) {
  for (int r = 0; r < n; ++r) make_plain(r);
}

// A mage in the camp on floor 5 of 10, with no level-7 points to reach
// further than a thousand floors.
void teleport() {
  make_plain(3, {.cls = CLASS_MAGE});
  add_member(3);
  P(P_FLOOR) = 5;
  P(P_DEEPEST) = 10;
  P(P_POSITION) = 10507;
}

// Rows 0 and 1 in the party, row 0 with 100 gold to hand over.
void two_members() {
  roster(2);
  add_member(0);
  add_member(1);
  ZCd(0, ZC_GOLD) = 100;
  TT(TT_CHAR) = 0;
}

struct Place {
  const char* name;
  std::function<void()> setup;
  std::function<void()> ask;
  const char* lead;     // the keys that bring up the question
  std::string refused;  // the longest answer its row takes, refused
  const char* retyped;  // the new answer, typed and not yet ended
  int row, col;
  std::string shown;  // the row from column col then, trailing blanks cut
  // further rows, whole, trailing blanks cut
  std::vector<std::pair<int, std::string>> below = {};
};

TEST_F(AskedAgain, TheNewAnswerStandsAlone) {
  const auto settings = [](int from_town) {
    return [from_town] {
      MV.SETTINGSFROMTOWN = from_town;
      SETTINGSMENU();
    };
  };
  const Place places[] = {
      // the answer runs from column 59 to 79; the cells of the line go, not
      // only those of its value
      {"message time, camp", [] { TT(TT_MSGTIME) = 777; }, settings(0), "1",
       " " + std::string(20, '9'), "５", 21, 19, "メッセージ表示時間をいくらにしますか ?  ５"},
      // a comma line to column 79 brings the redo, and the range refuses the
      // line typed after it: the message and the prompt shown again go too
      {"message time, comma", [] { TT(TT_MSGTIME) = 777; }, settings(0), "1",
       "1," + std::string(19, '1') + "{ENTER}20000", "５", 21, 19,
       "メッセージ表示時間をいくらにしますか ?  ５",
       {{22, std::string(25, ' ') + "Input  0 - 10000    (現在  777 )"},
        {23, std::string(21, ' ') + "2000 で 1 秒  (10000 では何かキーを押すまで停止)"}}},
      {"message time, tavern", [] { TT(TT_MSGTIME) = 777; }, settings(1), "1",
       std::string(21, '9'), "５", 21, 19, "メッセージ表示時間をいくらにしますか ?  ５"},
      // the character menu's spell list, 43 to 79, over a row blanked to 78
      {"spell list, character menu", [] { camp_caster(false); }, [] { chara::CHARACAST(); }, "",
       std::string(37, '9'), "１", 22, 19, "どの呪文を唱えますか ?  １"},
      {"spell name, character menu", [] { camp_caster(true); }, [] { chara::CHARACAST(); }, "",
       std::string(41, 'X'), "ディオス", 22, 15, "何の呪文を唱えますか ?  ディオス"},
      {"spell name, battle",
       [] {
         priest();
         MM(MM_TYPEIN) = 1;
       },
       [] { battle::SPELLCHOICE(1); }, "", std::string(37, 'X'), "ディオス", 9, 19,
       "何の呪文を唱えますか ?  ディオス"},
      // the answer ends before the points of the levels at column 41
      {"spell list, battle", priest, [] { battle::SPELLCHOICE(1); }, "", std::string(8, '9'), "１",
       6, 9, "どの呪文を唱えますか ?  １         5    5    5    5    5    5    5    5"},
      {"spell catalogue", [] {}, SPELLCATALOGUE, "", std::string(41, '9'), "１", 21, 27,
       "どの呪文 ?  １"},
      // the town keeps the row's last cell free: 39 to 78
      {"temple patient",
       [] {
         make_plain(0, {.status = STATUS_DEAD});
         add_member(0);
       },
       [] { TEMPLE(); }, "1", std::string(40, '9'), "１", 20, 19, "だれを助けますか ?  １"},
      {"tavern addition", [] { roster(1); }, [] { TAVERN(); }, "2", std::string(32, '9'), "１", 22,
       19, "誰をパーティーに加えますか ?　１"},
      {"camp search pick",
       [] {
         make_plain(0);
         add_member(0);
         P(P_FLOOR) = 3;
         P(P_POSITION) = 10712;
         MV.FLOOR = 3;
         make_plain(5);
         C(5, C_FLOOR) = 3;
         C(5, C_POS) = 10712;
       },
       [] { camp::PARTYSEARCH(); }, "1", std::string(27, '9'), "２", 22, 29,
       "だれを加えますか ?      ２"},
      {"discard confirmation",
       [] {
         make_plain(0);
         add_member(0);
         C(0, C_ITEM) = 1;
         C(0, C_ATTR) = 100;
         TT(TT_CHAR) = 0;
       },
       [] { chara::CHARADISCARD(); }, "1", std::string(29, 'y'), "はい", 22, 23,
       "本当に捨ててもいいですか ?  はい"},
      {"gold amount", two_members, [] { chara::CHARAGIVEGOLD(); }, "2", std::string(39, '9'), "１",
       22, 21, "いくら渡しますか ?  １"},
      // a comma line to column 79: the redo on the bottom row wipes the whole
      // first line and leaves its message
      {"gold amount, comma", two_members, [] { chara::CHARAGIVEGOLD(); }, "2",
       "1," + std::string(37, '2'), "５", 22, 21, "いくら渡しますか ?  ５",
       {{23, "もう一度入力してください"}}},
      {"teleport floor", teleport, [] { mage::CAMPTELEPORT(3); }, "", std::string(33, '9'), "５",
       17, 21, "地下何階に移動しますか ?  ５"},
      {"teleport north", teleport, [] { mage::CAMPTELEPORT(3); }, "5{ENTER}", std::string(25, '9'),
       "３", 17, 21, "北にいくつの地点へ移動しますか ?  ３"},
      {"teleport east", teleport, [] { mage::CAMPTELEPORT(3); }, "5{ENTER}3{ENTER}",
       std::string(25, '9'), "３", 17, 21, "東にいくつの地点へ移動しますか ?  ３"},
      {"miracle effect",
       [] {
         TT(TT_MIRACLESRC) = 53;
         W(53, W_ARG1) = 3;
       },
       MRCH, "", std::string(31, '9'), "２", 7, 19, "呪文の効果はどれにしますか ?  ２"},
      {"chest trap list",
       [] {
         make_plain(0, {.cls = CLASS_THIEF});
         add_member(0);
         P(P_FLOOR) = 3;
       },
       [] { battle::CHEST(2, 1); }, "2", std::string(17, '9'), "１", 11, 39,
       "どの罠を解除しますか ?  １"},
      {"guild roster pick", [] { roster(3); }, TRAIN, "2", std::string(35, '9'), "１", 22, 19,
       "どのキャラクターですか ?  １"},
      {"guild deletion", [] { roster(3); }, TRAIN, "21{ENTER}3", std::string(11, 'y'), "はい", 22,
       39, "本当に削除してもいいですか ?  はい"},
      {"guild reorder partner", [] { roster(3); }, TRAIN, "21{ENTER}5", std::string(30, '9'), "２",
       22, 30, "誰と変更しますか ?  ２"},
      // commas, which no name keeps: nothing is left of the name
      {"guild name", [] {}, TRAIN, "1", std::string(39, ','), "タロウ", 9, 19,
       "名前は何にしますか ?  タロウ"},
  };
  for (const Place& p : places) {
    SetUp();
    p.setup();
    const std::string keys = std::string(p.lead) + p.refused + "{ENTER}" + p.retyped;
    EXPECT_FALSE(run_keys(plat_, keys, p.ask)) << p.name << ": the question was not asked again";
    EXPECT_EQ(row_text(scr(), p.row).substr(p.col), p.shown) << p.name;
    for (const auto& [row, text] : p.below)
      EXPECT_EQ(row_text(scr(), row), text) << p.name << ", row " << row;
  }
}

}  // namespace
}  // namespace tv::test
