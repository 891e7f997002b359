// The mage's maze spells through the spell engine: what the cast shows and
// what its exit clears.
#include <gtest/gtest.h>

#include "fixture.h"
#include "floors/generator.h"

namespace tv::test {
namespace {

class MageMaze : public MagicTest {
 protected:
  void SetUp() override {
    MagicTest::SetUp();
    fill_floor_table();
    for (int i = 0; i < 4; ++i) DXs(i) = J("北");
    member(0, CLASS_MAGE);
    P(P_FLOOR) = 500;
    P(P_DEEPEST) = 3000;
    P(P_POSITION) = 10507;
    for (int r = 8; r <= 16; ++r) put(19, r, "OLD");
  }
  bool run(int spell, std::string_view keys) {
    return run_keys(plat_, keys, [&] { cast(spell, 0, 0); });
  }
};

TEST_F(MageMaze, ThePositionReportFollowsTheAnnouncement) {
  EXPECT_FALSE(run(33, ""));
  EXPECT_EQ(at_pause(0, 14, 24), "MEMBER0 は SP33 を唱えた");
  EXPECT_EQ(row(18).substr(34), "北に 7");
  EXPECT_TRUE(run(33, "x"));
  EXPECT_EQ(TT(TT_MULT), 0);
  EXPECT_EQ(row(14), "");
}

TEST_F(MageMaze, TheStepLeavesTheEscapeSquare) {
  P(P_PREVPOS) = 999;
  EXPECT_TRUE(run(58, ""));
  EXPECT_EQ(P(P_POSITION), 10607);
  EXPECT_EQ(P(P_PREVPOS), 999);
  EXPECT_EQ(row(14), "");  // the exit blanks the announcement
}

TEST_F(MageMaze, AMovingTeleportClearsTheBattleRowsOnItsWayOut) {
  // the own square: the spell number stays and the out-of-battle lines go
  EXPECT_TRUE(run(51, "500{ENTER}7{ENTER}5{ENTER}"));
  EXPECT_EQ(TT(TT_SPELL), 51);
  EXPECT_EQ(row(16), "");
  EXPECT_EQ(row(10).substr(19), "OLD");
  for (int r = 8; r <= 16; ++r) put(19, r, "OLD");
  // another square: outcome 1000, and the exit clears rows 8 to 14 instead
  EXPECT_TRUE(run(51, "500{ENTER}1{ENTER}2{ENTER}"));
  EXPECT_EQ(TT(TT_SPELL), 1000);
  EXPECT_EQ(P(P_POSITION), 10201);
  EXPECT_EQ(row(10), "");
  EXPECT_EQ(row(16).substr(19), "OLD");
}

TEST_F(MageMaze, InBattleTheMazeKindsDoNothing) {
  for (int code : {133, 146, 158, 159, 142}) {
    EXPECT_TRUE(run(code, "")) << code;  // no key wait: no report, no map
    EXPECT_EQ(P(P_POSITION), 10507);
    EXPECT_EQ(TT(TT_MEMORY), 0);
  }
}

TEST_F(MageMaze, TheMapKeyShowsTheMapOnlyAndEndsWithoutTheExit) {
  TT(TT_MEMORY) = 3;
  TT(TT_MEMORYVIEW) = 1;
  TT(TT_MULT) = 7;
  ASSERT_TRUE(run_keys(plat_, " ", [] { SPL(); }));
  EXPECT_EQ(pause_count(), 0u);
  EXPECT_EQ(TT(TT_MEMORY), 2);
  EXPECT_EQ(TT(TT_MEMORYVIEW), 0);
  EXPECT_EQ(TT(TT_MULT), 7);  // no exit: the multiplier stays
}

}  // namespace
}  // namespace tv::test
