// The remembered map, the position report and the step.
#include <gtest/gtest.h>

#include <string>

#include "common/cp932.h"
#include "common/roster.h"
#include "common/tables.h"
#include "magic/mage.h"
#include "party/fixture.h"
#include "platform/headless/headless.h"
#include "platform/textkit.h"
#include "support/state.h"

namespace tv::test {
namespace {

class MapView : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    const char* dirs[] = {"北", "東", "南", "西"};
    for (int i = 0; i < 4; ++i) DXs(i) = J(dirs[i]);
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y) F(x, y, F_WESTWALL) = F(x, y, F_SOUTHWALL) = 1;
    P(P_FLOOR) = 5;  // slot 4
    scr().cls();
    scr().colour(6);
  }
  static void visit(int x, int y) { D(4, y, x / 5) += static_cast<float>(pow10(x % 5)); }
  static int pow10(int k) { return k == 0 ? 1 : 10 * pow10(k - 1); }
  static int px(int x, int y) { return scr().point(x, y); }
  static int top(int y) { return 18 * (21 - y); }
  std::string text(int row) const { return row_text(scr(), row); }
  // Runs the map and keeps the screen as it stands at its key wait.
  void show(bool memory_view) {
    EXPECT_FALSE(run_keys(plat_, "", [&] { mage::MAPVIEW(memory_view); }));
  }
};

TEST_F(MapView, EdgesAreOpenOnlyWhereTheSquareCanBeLeft) {
  visit(4, 7);
  visit(5, 7);
  F(5, 7, F_WESTWALL) = 8;   // one-way passage leading east
  F(4, 7, F_WESTWALL) = 3;   // secret door: a wall from both sides
  F(4, 7, F_SOUTHWALL) = 2;  // door: wall line with its mark
  F(5, 8, F_SOUTHWALL) = 16; // breach north of (5, 7)
  F(5, 7, F_SOUTHWALL) = 101;  // data above the code is not looked at
  show(false);
  const int T = top(7);
  EXPECT_EQ(px(4 * 16 + 27, T + 9), 15);        // the centre point
  EXPECT_EQ(px(4 * 16 + 34, T + 5), 0);         // east edge of (4, 7): open that way
  EXPECT_EQ(px(5 * 16 + 19, T + 5), 15);        // west edge of (5, 7): a wall coming in
  EXPECT_EQ(px(4 * 16 + 19, T + 5), 15);        // the secret door is a wall
  EXPECT_EQ(px(4 * 16 + 20, T + 8), 0);         // and has no door mark
  EXPECT_EQ(px(4 * 16 + 27, T + 15), 15);       // door mark on the south edge
  EXPECT_EQ(px(4 * 16 + 27, T + 16), 0);        // an outlined box, not filled
  EXPECT_EQ(px(5 * 16 + 27, T), 0);             // the breach is open
  EXPECT_EQ(px(5 * 16 + 27, T + 17), 15);       // code 1 under the data digits
  EXPECT_EQ(px(6 * 16 + 27, T + 9), 0);         // an unvisited neighbour shows nothing
}

TEST_F(MapView, MarksLabelsAndTheReport) {
  visit(3, 19);
  F(3, 19, F_EVENT) = 7;
  F(8, 0, F_EVENT) = 8;  // down stairs, never visited
  visit(10, 0);
  F(10, 0, F_EVENT) = 214;  // fountain with its parameter
  P(P_POSITION) = 30000 + 12 * 100 + 1;  // west, x 12, y 1: not visited yet
  show(false);
  EXPECT_EQ(text(2).substr(0, 2), "19");
  EXPECT_EQ(text(21).substr(0, 2), " 0");
  EXPECT_EQ(row_text(scr(), 1, false).substr(2, 4), " 0 1");
  EXPECT_EQ(text(2).substr(2 * 3 + 3, 1), "U");
  EXPECT_EQ(text(21).substr(2 * 10 + 3, 1), "?");
  EXPECT_EQ(row_text(scr(), 21, false)[2 * 8 + 3], ' ');  // (8, 0) was never visited
  const int T = top(1);
  EXPECT_EQ(px(12 * 16 + 25, T + 7), 11);
  EXPECT_EQ(px(12 * 16 + 29, T + 11), 11);
  EXPECT_EQ(px(12 * 16 + 24, T + 7), 0);
  EXPECT_EQ(text(8).substr(54), "地下 5 階");
  EXPECT_EQ(text(10).substr(54), "北に 1");
  EXPECT_EQ(text(11).substr(54), "東に 12");
  EXPECT_EQ(text(12).substr(62), "の所にいます");
  EXPECT_EQ(text(14).substr(54), "西を向いています");
  EXPECT_EQ(text(23).substr(31), "Hit Any Key");
  EXPECT_EQ(scr().cell(31, 23).colour, 4);
  EXPECT_EQ(text(17).find("MEMORY"), std::string::npos);  // the uses are the M key's
}

TEST_F(MapView, TheMKeyCountsItsUses) {
  TT(TT_MEMORY) = 1;
  TT(TT_MEMORYVIEW) = 1;
  show(true);
  EXPECT_EQ(text(17).substr(50), "MEMORY 呪文の効果 残り 0 回");
  ASSERT_TRUE(run_keys(plat_, " ", [&] { mage::MAPVIEW(true); }));
  EXPECT_EQ(TT(TT_MEMORY), 0);
  EXPECT_EQ(TT(TT_MEMORYVIEW), 0);
  EXPECT_EQ(text(8), "");  // the screen is cleared after the key
}

TEST_F(MapView, ADamagedBlockIsForgottenAndTheReportStillShown) {
  visit(1, 0);
  D(4, 0, 1) = 2;  // (5, 0) holds a 2
  visit(0, 3);
  D(4, D_HEADER, D_FLOOR) = 5;
  P(P_POSITION) = 1 * 100 + 0;
  show(false);
  EXPECT_EQ(px(16 + 27, top(0) + 9), 15);    // drawn before the bad digit, not marked
  EXPECT_EQ(px(27, top(3) + 9), 0);          // not after it
  EXPECT_EQ(px(16 + 25, top(0) + 7), 0);     // and no party mark
  for (int y = 0; y < 20; ++y)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(D(4, y, j), 0);
  EXPECT_EQ(D(4, D_HEADER, D_FLOOR), 5);
  EXPECT_EQ(text(8).substr(54), "地下 5 階");
}

TEST_F(MapView, ThePositionReportWritesOverTheScreen) {
  put(0, 18, "KEEP");
  P(P_POSITION) = 20000 + 7 * 100 + 19;
  EXPECT_FALSE(run_keys(plat_, "", [&] { mage::POSITIONORMAP(1); }));
  EXPECT_EQ(TT(TT_MAPMODE), 0);
  EXPECT_EQ(text(18), "KEEP" + std::string(30, ' ') + "北に 19");
  EXPECT_EQ(text(16).substr(34), "地下 5 階");
  EXPECT_EQ(text(19).substr(34), "東に 7");
  EXPECT_EQ(text(20).substr(42), "の所にいます");
  EXPECT_EQ(text(22).substr(34), "南を向いています");
  EXPECT_EQ(scr().cell(34, 16).colour, 6);
  ASSERT_TRUE(run_keys(plat_, "x", [&] { mage::POSITIONORMAP(1); }));
  EXPECT_EQ(text(18), "");
}

TEST(Step, MovesOneSquareThroughAnythingAndWraps) {
  struct Case {
    int from, to;
  } cases[] = {
      {0 * 10000 + 519, 0 * 10000 + 500},    // north from y 19
      {1 * 10000 + 1904, 1 * 10000 + 4},     // east from x 19
      {2 * 10000 + 700, 2 * 10000 + 719},    // south from y 0
      {3 * 10000 + 8, 3 * 10000 + 1908},     // west from x 0
      {3 * 10000 + 1010, 3 * 10000 + 910},
  };
  for (const Case& c : cases) {
    reset_game_state();
    P(P_POSITION) = static_cast<float>(c.from);
    P(P_PREVPOS) = 1234;
    step_ahead();
    EXPECT_EQ(P(P_POSITION), c.to) << c.from;
    EXPECT_EQ(P(P_PREVPOS), 1234);
  }
}

}  // namespace
}  // namespace tv::test
