// Expeditions through the camp: the first camp of an expedition, the message
// time, a new marching order, suspending and resuming, disbanding and the
// search that finds the disbanded party again, and the saved settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/error.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "game/game.h"
#include "platform/files_memory.h"
#include "platform/headless/headless.h"
#include "startup/startup.h"
#include "fixture.h"
#include "support/fixtures.h"

namespace tv {
namespace {

class CampPlay : public PlayTest {
 protected:
  std::vector<int> members() const {
    std::vector<int> v;
    for (int k = 1; k <= cint(P(P_PARTYSIZE)); ++k) v.push_back(cint(P(P_MEMBER + k)));
    return v;
  }
};

TEST_F(CampPlay, SuspendAndResumeKeepTheOrderTheSquareAndTheTime) {
  start();
  fighters_in_party({0, 1, 2});
  ASSERT_EQ(TT(TT_MSGTIME), 777);
  // the message time on the first entry, the camp, a new order, a walk,
  // the camp again from the maze, save and quit
  EXPECT_TRUE(play(Next::TOWNMENU, "70{ENTER}23120N8Z6Y"));
  EXPECT_NE(shot_with("メッセージ表示時間をいくらにしますか").find("(現在  777 )"),
            std::string::npos);
  // the party table from row 4 in the new order
  const std::string camp = shot_with("\n\n\n\n   HERO2");
  EXPECT_NE(camp.find("パーティーは休息しています"), std::string::npos);
  EXPECT_LT(camp.find("HERO0"), camp.find("HERO1"));
  EXPECT_NE(shot_with("本当に中断してよろしいですか").size(), 0u);
  EXPECT_EQ(members(), (std::vector<int>{3, 1, 2}));
  const float floor = P(P_FLOOR), pos = P(P_POSITION);
  EXPECT_NE(pos, 0);  // the party walked off the stairs

  // A new start: the expedition is suspended where it stood, the time kept.
  start();
  EXPECT_EQ(P(P_FLOOR), floor);
  EXPECT_EQ(P(P_POSITION), pos);
  EXPECT_EQ(TT(TT_MSGTIME), 0);
  EXPECT_EQ(members(), (std::vector<int>{3, 1, 2}));
  // the town offers only the resume (7 is not taken) and the save
  EXPECT_TRUE(play(Next::TOWNMENU, "786Y"));
  EXPECT_EQ(shot_with("メッセージ表示時間をいくらにしますか"), "");  // not asked again
  EXPECT_NE(shot_with("パーティーは休息しています").size(), 0u);
  EXPECT_EQ(P(P_POSITION), pos);
}

TEST_F(CampPlay, ADisbandedPartyIsFoundAgainOnItsSquare) {
  start();
  fighters_in_party({0, 1});
  TT(TT_MSGTIME) = 0;
  // disband in the first camp; the town's 0 saves and ends the run
  EXPECT_TRUE(play(Next::TOWNMENU, "73Y0"));
  EXPECT_EQ(P(P_PARTYSIZE), 0);
  for (int r : {0, 1}) {
    EXPECT_EQ(C(r, C_FLOOR), 1);
    EXPECT_EQ(C(r, C_POS), 0);
  }

  start();
  fighters_in_party({2});
  // the new party starts on the same square: the search finds both
  EXPECT_TRUE(play(Next::TOWNMENU, "7412{ENTER}411{ENTER}6Y"));
  const std::string found = shot_with("人見つかりました");
  EXPECT_NE(found.find(" 1   HERO0"), std::string::npos);
  EXPECT_NE(found.find(" 2   HERO1"), std::string::npos);
  EXPECT_EQ(members(), (std::vector<int>{3, 2, 1}));
}

// The message time and the typed selection are saved; the discard question
// and the brief shop list last for the run, the screen mode for the expedition.
TEST_F(CampPlay, TheSavedSettingsOutlastTheRunTheOthersNot) {
  struct Case {
    const char* where;
    const char* keys;
  } cases[] = {
      // message time 300, no discard question, brief shop, typed names, mode 3
      {"camp", "781300{ENTER}2N3Y4Y5306Y"},
      // the tavern (town key 1, its entry 5) has no screen mode; its 0 and
      // the town's 0 save and end the run
      {"tavern", "151300{ENTER}2N3Y4Y0" "00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    SetUp();
    start();
    fighters_in_party({0});
    TT(TT_MSGTIME) = 0;
    EXPECT_TRUE(play(Next::TOWNMENU, c.keys));
    EXPECT_EQ(TT(TT_NOCONFIRM), 1);
    EXPECT_EQ(MV.SHOPBRIEF, 1);
    const std::string menu = shot_with("どれを変更しますか");
    EXPECT_NE(menu.find(std::string(c.where) == "camp" ? "Hit 0 - 5 Key" : "Hit 0 - 4 Key"),
              std::string::npos);

    start();
    EXPECT_EQ(TT(TT_MSGTIME), 300);
    EXPECT_EQ(MM(MM_TYPEIN), 1);
    EXPECT_EQ(TT(TT_NOCONFIRM), 0);
    EXPECT_EQ(MV.SHOPBRIEF, 0);
  }
}

TEST_F(CampPlay, TheScreenModeEndsInTown) {
  start();
  fighters_in_party({0});
  TT(TT_MSGTIME) = 0;
  // mode 3 in the camp, then disband: the town menu is shown in overlay mode
  EXPECT_TRUE(play(Next::TOWNMENU, "7853{ENTER}3Y0"));
  EXPECT_NE(shot_with("(現在は 1 )").size(), 0u);
  EXPECT_EQ(P(P_PARTYSIZE), 0);  // disbanded
  EXPECT_EQ(TT(TT_DISPLAY), 0);
}

}  // namespace
}  // namespace tv
