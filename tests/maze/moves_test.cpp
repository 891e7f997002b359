// The command keys: turning, stepping, doors, the blocked way and the walk.
#include "fixture.h"

namespace tv::test {
namespace {

class MazeMoves : public MazeTest {
 protected:
  void SetUp() override {
    MazeTest::SetUp();
    member(0);
    // no battles on the way
    F(0, 0, F_ZONE) = 0;
  }
  void wall_north_of(int x, int y, int code) { F(x, (y + 1) % 20, F_SOUTHWALL) = static_cast<float>(code); }
  void no_encounters() { TT(TT_GRACE) = 1000; }
};

TEST_F(MazeMoves, TurnKeysInEitherCase) {
  struct Case {
    const char* keys;
    int facing;
  };
  const Case cases[] = {{"6", 1}, {"r", 1}, {"R", 1}, {"{RIGHT}", 1}, {"4", 3}, {"l", 3},
                        {"{LEFT}", 3}, {"2", 2}, {"b", 2}, {"A", 2}, {"a", 2}, {"{DOWN}", 2},
                        {"66", 2}, {"4444", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    at(5, 5, 0);
    loop(c.keys);
    EXPECT_EQ(pos(), c.facing * 10000 + 505);
  }
}

TEST_F(MazeMoves, StepsWrapAtTheEdges) {
  no_encounters();
  struct Case {
    int x, y, facing, x2, y2;
  };
  const Case cases[] = {{19, 4, 1, 0, 4}, {4, 19, 0, 4, 0}, {4, 0, 2, 4, 19}, {0, 4, 3, 19, 4}};
  for (const Case& c : cases) {
    at(c.x, c.y, c.facing);
    loop("f");
    EXPECT_EQ(pos(), c.facing * 10000 + c.x2 * 100 + c.y2);
    EXPECT_EQ(P(P_PREVPOS), c.facing * 10000 + c.x * 100 + c.y);
    EXPECT_EQ(P(P_PREVFLOOR), 3);
  }
}

TEST_F(MazeMoves, EveryStepCountsTheLightDown) {
  no_encounters();
  const float cases[][2] = {{4001, 0}, {4002, 4001}, {4999, 4999}, {0, 0}};
  for (const auto& c : cases) {
    P(P_LIGHT) = c[0];
    at(5, 5, 0);
    loop("8");
    EXPECT_EQ(P(P_LIGHT), c[1]) << c[0];
  }
}

TEST_F(MazeMoves, DoorsTakeTheDoorKey) {
  no_encounters();
  for (int code : {2, 3}) {  // a door, a secret door
    SCOPED_TRACE(code);
    wall_north_of(5, 5, code);
    at(5, 5, 0);
    TT(TT_MSGTIME) = 10000;
    watch(12);
    loop("8x");
    EXPECT_EQ(pos(), 505);
    EXPECT_TRUE(saw("通れません ！"));
    TT(TT_MSGTIME) = 0;
    loop("k");
    EXPECT_EQ(pos(), 506);
  }
}

TEST_F(MazeMoves, BlockedWayShowsItsMessageAndKeepsTheMoveFlag) {
  no_encounters();
  wall_north_of(5, 5, 1);
  at(5, 5, 0);
  // keys typed before the message do not end its pause
  TT(TT_MSGTIME) = 10000;
  std::vector<std::string> at_pause;
  plat_.on_key_wait = [&] {
    if (at_pause.empty() && row(12).find("通れません") != std::string::npos)
      at_pause = {cells(12, 34, 14), row(15)};
  };
  loop("8x");
  ASSERT_EQ(at_pause.size(), 2u);
  EXPECT_EQ(at_pause[0], "通れません ！ ");
  EXPECT_EQ(pos(), 505);
  EXPECT_EQ(cells(12, 34, 14), std::string(14, ' '));  // gone after the pause
  EXPECT_EQ(scr().point(300, 210), 0);                 // the word is covered
  EXPECT_EQ(MZ.MOVED, 1);
  TT(TT_MSGTIME) = 0;
  // the door key before a wall refuses too; before an open way it does nothing
  loop("p");
  EXPECT_EQ(pos(), 505);
  at(5, 5, 1);
  MZ.MOVED = 0;
  loop("p");
  EXPECT_EQ(pos(), 10505);
  EXPECT_EQ(MZ.MOVED, 1);
}

TEST_F(MazeMoves, WalkGoesOnUntilAWallStopsIt) {
  wall_north_of(5, 9, 1);
  F(5, 7, F_EVENT) = 6;  // darkness and anti-magic do not stop it
  F(5, 8, F_EVENT) = 5;
  at(5, 5, 0);
  rnd_set_state(quiet_state(10));
  loop("g");
  EXPECT_EQ(pos(), 509);
  EXPECT_EQ(MZ.AUTOWALK, 0);
  EXPECT_EQ(row(12), "");  // silently
}

TEST_F(MazeMoves, WalkEndsOnASquareWithAnEvent) {
  rnd_set_state(quiet_state(10));
  F(5, 8, F_EVENT) = 3;  // a pit
  at(5, 5, 0);
  loop("/x");  // the pit's key
  EXPECT_EQ(pos(), 508);
  EXPECT_EQ(MZ.AUTOWALK, 2);  // the prompt reads keys again
}

TEST_F(MazeMoves, OtherKeysAreIgnored) {
  for (const char* k : {"{ENTER}", "{ESC}", "0", "1", "3", "5", "7", "9", "m", "M", "w"}) {
    SCOPED_TRACE(k);
    at(5, 5, 0);
    MZ.MOVED = 0;
    TT(TT_MEMORY) = 0;  // the map key only with uses left
    loop("");
    const std::string before = dump_screen(scr());
    loop(k);
    EXPECT_EQ(pos(), 505);
    EXPECT_EQ(MZ.MOVED, 0);
    EXPECT_EQ(dump_screen(scr()), before);
  }
}

}  // namespace
}  // namespace tv::test
