// Recorded games of the mage's magic outside battle: spells cast in the camp
// (the step, the teleport, the position report, the map's uses, a miracle),
// the map key in the maze, scrolls and special powers, and what breaks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/error.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "game/game.h"
#include "guild/guild.h"
#include "items/items.h"
#include "platform/files_memory.h"
#include "platform/headless/headless.h"
#include "startup/startup.h"
#include "fixture.h"

namespace tv {
namespace {

class MagicPlay : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    start();
    TT(TT_MSGTIME) = 0;
    // a mage of level 250 who knows the mage's maze spells and the miracles
    ASSERT_EQ(new_character(), 0);
    CXs(0) = "MERLIN";
    C(0, C_CLASSCODE) = 100 + CLASS_MAGE;
    ZCd(0, ZC_LEVEL) = 250;
    ZCd(0, ZC_HP) = ZCd(0, ZC_MAXHP) = 40;
    ZCd(0, ZC_EXP) = 123456789;
    for (int k = 0; k < 8; ++k) C(0, C_ATTR + k) = 12;
    for (int s : {33, 46, 50, 51, 53, 58, 59}) set_spell_known(0, s, true);
    for (int l = 0; l < 8; ++l) C(0, C_SP_MAGE + l) = C(0, C_SPMAX_MAGE + l) = 20;
    ASSERT_TRUE(add_member(0));
    // a fighter who is hurt
    ASSERT_EQ(new_character(), 1);
    CXs(1) = "BRAN";
    C(1, C_CLASSCODE) = 100 + CLASS_FIGHTER;
    ZCd(1, ZC_HP) = 3;
    ZCd(1, ZC_MAXHP) = 30;
    ASSERT_TRUE(add_member(1));
    P(P_DEEPEST) = 30;
    shots_.clear();
  }
  // The list number of mage spell s for the mage (the list runs by level).
  static std::string number(int s) {
    int k = 0;
    for (int level = 1; level <= 8; ++level)
      for (int t = 31; t <= 60; ++t)
        if (spell_known(0, t) && W(t, W_LEVEL) == level) {
          ++k;
          if (t == s) return std::to_string(k) + "{ENTER}";
        }
    return "?";
  }
  // Keys that open the mage's menu in the camp and cast spell s.
  static std::string cast(int s) { return "11S" + number(s); }
  // The first item code whose record passes `ok`.
  static int item_where(const std::function<bool()>& ok) {
    for (int c = 1; c <= 10000; ++c) {
      TT(TT_ITEM) = static_cast<float>(c);
      ICAL();
      if (ok()) return c;
    }
    ADD_FAILURE() << "no such item";
    return 1;
  }
  std::string last_shot() const { return shots_.empty() ? "" : shots_.back(); }
};

TEST_F(MagicPlay, TheStepThroughAWallCostsLevelsAndTheExperienceOfTheLevel) {
  EXPECT_TRUE(play(Next::TOWNMENU, "7" + cast(58) + "B0"));
  EXPECT_EQ(ZCd(0, ZC_LEVEL), 248);
  TT(TT_CHAR) = 0;
  ZCd(0, ZC_LEVEL) -= 1;
  LVCALC();
  ZCd(0, ZC_LEVEL) += 1;
  EXPECT_EQ(ZCd(0, ZC_EXP), ZTd(ZT_NEXTEXP));
  EXPECT_EQ(P(P_POSITION), 1);  // one square north of (0, 0)
  EXPECT_EQ(C(0, C_SP_MAGE + 7), 19);
}

TEST_F(MagicPlay, TeleportDownAndUpByFloorsAndSquares) {
  EXPECT_TRUE(play(Next::TOWNMENU, "7" + cast(51) + "12{ENTER}3{ENTER}4{ENTER}" + cast(51) +
                           "2{ENTER}9{ENTER}8{ENTER}" + "0"));
  const std::string prompt = shot_with("地下何階に移動しますか");
  EXPECT_NE(prompt.find("Input  0 - 29"), std::string::npos);
  EXPECT_NE(prompt.find("現在は地下 1 階にいます"), std::string::npos);
  EXPECT_NE(shot_with("現在は地下 12 階にいます").size(), 0u);
  EXPECT_EQ(P(P_FLOOR), 2);
  EXPECT_EQ(P(P_POSITION), 809);  // east 8, north 9, facing north
  EXPECT_EQ(C(0, C_SP_MAGE + 6), 18);
  EXPECT_NE(last_shot().find("MERLIN"), std::string::npos);  // the maze's party table
}

TEST_F(MagicPlay, ThePositionAndTheMapWithItsUses) {
  EXPECT_TRUE(play(Next::TOWNMENU, "7" + cast(33) + " " + "S" + number(59) + "1{ENTER}" + "B0" + "0" +
                           "N" + "8888" + "6" + "8888" + "m" + " "));
  const std::string report = shot_with("の所にいます");
  EXPECT_NE(report.find("地下 1 階"), std::string::npos);
  EXPECT_NE(report.find("北に 0"), std::string::npos);
  EXPECT_NE(shot_with("MEMORY 呪文の効果 残り 4 回").size(), 0u);
  EXPECT_EQ(TT(TT_MEMORY), 4);
  EXPECT_EQ(P(P_POSITION), 10401);  // four squares walked
  EXPECT_NE(last_shot().find("MERLIN"), std::string::npos);  // the maze again
}

TEST_F(MagicPlay, MiraclesFromASpellAndFromAPower) {
  // a ring whose power restores everybody's hit points, worn by the fighter
  const int ring = item_where([] { return imod(I(I_POWER), 100) == 4 && imod(I(I_TYPE), 10) == 5; });
  C(1, C_ITEM) = static_cast<float>(ring);
  C(1, C_ATTR) += 1100;
  EXPECT_TRUE(play(Next::TOWNMENU, "7" + cast(53) + "1{ENTER}" + "B" + "2W1" + "B0"));
  EXPECT_NE(shot_with("呪文の効果はどれにしますか").size(), 0u);
  EXPECT_EQ(C(0, C_SP_MAGE + 6), 19);
  EXPECT_EQ(ZCd(0, ZC_LEVEL), 248);  // the level cost of the miracle
  EXPECT_EQ(ZCd(1, ZC_HP), 30);
  EXPECT_EQ(C(1, C_ITEM), 0);  // the ring broke
  EXPECT_EQ(C(1, C_ATTR), 100);
}

TEST_F(MagicPlay, AScrollReadInTheCampBreaksOneRefusedInTown) {
  const int heal = item_where([] { return imod(I(I_SCROLL), 100) == 1 && I(I_SCROLL) >= 10000; });
  const int armour = item_where([] { return imod(I(I_SCROLL), 100) == 3; });
  C(0, C_ITEM) = static_cast<float>(heal);
  C(0, C_ATTR) += 100;
  C(0, C_ITEM + 1) = static_cast<float>(armour);
  C(0, C_ATTR + 1) += 100;
  // in the tavern the armour scroll is not read: the item question stays;
  // in the camp the healing scroll asks for its target and breaks
  EXPECT_TRUE(play(Next::TOWNMENU, "111U2" "0B00" "711U12" "B0"));
  int asked = 0;
  for (const std::string& shot : shots_)
    if (shot.find("呪文の対象はだれにしますか") != std::string::npos) ++asked;
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(C(0, C_ITEM + 1), armour);
  EXPECT_GT(ZCd(1, ZC_HP), 3);
  EXPECT_EQ(C(0, C_ITEM), 0);
  EXPECT_EQ(C(0, C_ATTR), 112);
  EXPECT_NE(last_shot().find("パーティーは休息しています"), std::string::npos);
}

}  // namespace
}  // namespace tv
