/*
 * Checks what a call of CCHEC does to the party: carried items add or take hit points, poison
 * strikes, and the hit point columns are redrawn. The tests seat members with join, hand out items
 * with give and, in some cases, fix the poison resistance. They then call CCHEC and read back hit
 * points, status, screen or the number of random draws.
 */
#include <vector>

#include "fixture.h"

namespace tv::test {
namespace {

class UpkeepTest : public PartyTest {
 protected:
  // Health 55 always resists poison (2 x 55 > x x 110); health and luck 0 never do.
  void set_resistance(int row, bool resists) {
    C(row, C_ATTR + ATTR_HEALTH) = resists ? 55 : 0;
    C(row, C_ATTR + ATTR_LUCK) = 0;
  }
};

struct UpkeepCase {
  double hp;
  std::vector<int> items;
  bool poisoned, resists;
  double hp_after;
  float status_after;
  int draws;
};

TEST_F(UpkeepTest, WorkedExamplesWithOneDrawPerPoisonStrike) {
  // With a maximum of 100 a strike costs 10, so 80 - 10 + 5 = 75, while 21 - 10 = 11 stays at 11.
  // Resisted, it costs floor(2 x 10 / 3) = 6, and 21 becomes 15. The two spared rows both carry
  // ITEM_LIFE5 and get just the item net, 20 + 5 = 25 and 10 + 5 - 8 = 7. With 5 or 10 points and
  // no items the strike still comes.
  const UpkeepCase cases[] = {
      {50, {}, false, false, 50, 1, 0},
      {97, {ITEM_LIFE5}, false, false, 100, 1, 0},           // capped
      {80, {ITEM_LIFE5}, true, false, 75, 1001, 1},
      {20, {ITEM_LIFE5}, true, false, 25, 1001, 0},          // low: spared
      {21, {ITEM_LIFE5}, true, false, 11, 1001, 1},          // left low: net withheld
      {21, {ITEM_LIFE5}, true, true, 15, 1001, 1},
      {35, {ITEM_LIFE5}, true, false, 30, 1001, 1},          // not left low: net added
      {10, {ITEM_LIFE5, ITEM_DEATH8}, true, false, 7, 1001, 0},
      {5, {}, true, false, 0, STATUS_DEAD, 1},               // below 0 kills
      {10, {}, true, false, 0, 1001, 1},                     // exactly 0 lives
  };
  for (const UpkeepCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "hp " << c.hp << " items " << c.items.size());
    // Runs the fixture's set-up again for each case, on top of the run gtest makes before the test
    // body.
    SetUp();
    join(3, CLASS_FIGHTER, c.hp, 100, c.poisoned ? 1001 : 1);
    set_resistance(3, c.resists);
    for (int code : c.items) give(3, code);
    // Read after the member is set up, so only the draws made inside CCHEC are counted.
    const auto draws = rnd_draws();
    CCHEC();
    EXPECT_EQ(ZCd(3, ZC_HP), c.hp_after);
    EXPECT_EQ(C(3, C_STATUS), c.status_after);
    EXPECT_EQ(rnd_draws() - draws, static_cast<unsigned>(c.draws));
  }
}

TEST_F(UpkeepTest, SmallMaximumsAndCursedDeathReplaceTheWholeStatus) {
  join(0, CLASS_FIGHTER, 5, 9, 1001);        // damage floor(0.9) -> 1
  join(1, CLASS_FIGHTER, 20, 25, 11000);     // poisoned and stoned, damage 2
  join(2, CLASS_FIGHTER, 0, 30, STATUS_SOUL);
  give(2, ITEM_DEATH8);
  join(4, CLASS_FIGHTER, 3, 30, STATUS_DEAD);
  give(4, ITEM_LIFE5);
  for (int r : {0, 1, 2, 4}) set_resistance(r, false);
  const auto draws = rnd_draws();
  CCHEC();
  EXPECT_EQ(ZCd(0, ZC_HP), 4);
  EXPECT_EQ(ZCd(1, ZC_HP), 18);
  EXPECT_EQ(C(1, C_STATUS), 11000);
  // 0 - 8 falls below 0, which turns STATUS_SOUL into STATUS_DEAD and leaves the hit points at 0.
  EXPECT_EQ(C(2, C_STATUS), STATUS_DEAD);
  EXPECT_EQ(ZCd(2, ZC_HP), 0);
  EXPECT_EQ(C(4, C_STATUS), STATUS_DEAD);  // a dead member still regenerates
  EXPECT_EQ(ZCd(4, ZC_HP), 8);
  // One draw each for the two poisoned rows; the soul and the dead member cost none.
  EXPECT_EQ(rnd_draws() - draws, 2u);
}

TEST_F(UpkeepTest, ResistingCutsDamageToTwoThirds) {
  join(0, CLASS_FIGHTER, 20, 25, 1001);
  set_resistance(0, true);
  CCHEC();
  EXPECT_EQ(ZCd(0, ZC_HP), 19);  // floor(2 x 2 / 3) = 1
}

TEST_F(UpkeepTest, RedrawsOnlyTheHitPointColumnsOfEachRow) {
  join(0, CLASS_FIGHTER, 40, 100);
  join(1, CLASS_FIGHTER, 7, 35, 1001);
  for (int y = 18; y < 20; ++y) {
    scr().locate(0, y);
    scr().print(std::string(79, '#'));
  }
  scr().colour(2);
  CCHEC();
  // Columns 45 to 60 are rewritten here, but only 45 to 59 in the next row, whose maximum is a
  // digit shorter. There the poison takes floor(35 / 10) = 3 from 7.
  EXPECT_EQ(cells(18, 40, 30), "#####       40 / 100 #########");
  EXPECT_EQ(cells(19, 40, 30), "#####        4 / 35 ##########");
  EXPECT_EQ(scr().cell(45, 18).colour, 6);
  EXPECT_EQ(scr().colour(), 6);
}

TEST_F(UpkeepTest, MapModeDrawsNothingButStillSetsTheColour) {
  join(0, CLASS_FIGHTER, 40, 100);
  TT(TT_DISPLAY) = 2;
  // Starting from another colour shows that the 6 read afterwards was set by CCHEC.
  scr().colour(3);
  const std::string before = dump_screen(scr());
  CCHEC();
  EXPECT_EQ(dump_screen(scr()), before);
  EXPECT_EQ(scr().colour(), 6);
}

TEST_F(UpkeepTest, EveryCarriedItemCountsEquippedOrNotBrokenOnesGiveNothing) {
  join(0, CLASS_FIGHTER, 50, 100);
  give(0, ITEM_LIFE5, true);
  give(0, ITEM_LIFE5, false, false);  // not identified
  give(0, 0);                   // broken
  CCHEC();
  EXPECT_EQ(ZCd(0, ZC_HP), 60);
}

}  // namespace
}  // namespace tv::test
