// The pass of the turn loop: the visited marks, the party's square, the
// square's immediate effects and the encounter checks.
#include <set>

#include "battle/battle.h"
#include "fixture.h"

namespace tv::test {
namespace {

using MazeLoop = MazeTest;

TEST_F(MazeLoop, MarksTheVisitedSquareInItsDigit) {
  struct Case {
    int floor, x, y, slot, j;
    float before, after;
  };
  const Case cases[] = {
      {10, 7, 3, 9, 1, 0, 100},        // floor 10 uses slot 9; x 7 is digit 2 of word 1
      {11, 7, 3, 0, 1, 10001, 10101},  // floor 11 slot 0; other digits stay
      {11, 19, 19, 0, 3, 0, 10000},
      {3, 0, 0, 2, 0, 1, 1},           // already visited
      {3, 0, 0, 2, 0, 2, 2},           // a digit that is neither 0 nor 1 stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "floor " << c.floor << " (" << c.x << "," << c.y << ")");
    D.clear();
    P(P_FLOOR) = static_cast<float>(c.floor);
    D(c.slot, c.y, c.j) = c.before;
    at(c.x, c.y, 0);
    maze::locate_party();
    maze::mark_visited();
    EXPECT_EQ(D(c.slot, c.y, c.j), c.after);
  }
}

TEST_F(MazeLoop, APositionOffTheFloorIsError9AndWritesNothing) {
  member(0);
  for (float bad : {20.0f, 2000.0f, 40000.0f, 1920.0f, -1.0f, 31920.0f}) {
    SCOPED_TRACE(bad);
    D.clear();
    P(P_POSITION) = bad;
    try {
      loop("8");
      ADD_FAILURE() << "no error";
    } catch (const GameError& e) {
      EXPECT_EQ(e.number(), ERR_SUBSCRIPT);
    }
    for (float v : D.raw()) ASSERT_EQ(v, 0);
  }
}

TEST_F(MazeLoop, EncounterRollIsOneIn42) {
  int hits = 0;
  const std::uint64_t before = rnd_draws();
  for (int i = 0; i < 42000; ++i) hits += maze::encounter_roll();
  EXPECT_EQ(rnd_draws() - before, 42000u);
  EXPECT_NEAR(hits, 1000, 100);
}

TEST_F(MazeLoop, ArrivalRunsTheZoneTestBeforeTheRoll) {
  member(0);
  struct Case {
    float zone;
    bool roll_wins;
    float type;  // 0: no battle
  };
  const Case cases[] = {
      {1, false, 3},  // a fixed-encounter zone always fights, without a roll
      {2, true, 2},   // a cleared zone: a random battle of its own type
      {0, true, 1},
      {0, false, 0},
      {102, true, 2},  // the zone is read modulo 100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    F(5, 5, F_ZONE) = c.zone;
    TT(TT_BATTLETYPE) = 0;
    // What the battle itself draws up to its first key, started where the
    // zone test (no roll) or the roll leaves the generator.
    const std::uint32_t start = state_for_roll(c.roll_wins);
    std::uint64_t fight = 0;
    if (c.type != 0) {
      rnd_set_state(start);
      if (c.zone != 1) rnd();
      const std::uint64_t d = rnd_draws();
      keys_result(plat_, "", [] { battle::FIGHT(); return 0; });
      fight = rnd_draws() - d;
    }
    rnd_set_state(start);
    const std::uint64_t draws = rnd_draws();
    MZ.MOVED = 1;
    loop("");
    EXPECT_EQ(TT(TT_BATTLETYPE), c.type);
    EXPECT_EQ(rnd_draws() - draws, (c.zone == 1 ? 0u : 1u) + fight);
    EXPECT_EQ(MZ.MOVED, 0);
  }
}

TEST_F(MazeLoop, NoChecksWithoutTheMoveFlagOrDuringTheGrace) {
  member(0);
  F(5, 5, F_ZONE) = 1;
  for (int grace : {0, 1}) {
    MZ.MOVED = grace;  // a move onto the zone square, but in the grace
    TT(TT_GRACE) = static_cast<float>(grace);
    TT(TT_BATTLETYPE) = 0;
    loop("");
    EXPECT_EQ(TT(TT_BATTLETYPE), 0) << grace;
  }
}

TEST_F(MazeLoop, SpinnerTurnsOnlyAfterAMove) {
  member(0);
  F(5, 5, F_EVENT) = 4;
  at(5, 5, 0);
  // a turn on the spinner: no spin (the arrival cleared the flag)
  loop("6");
  EXPECT_EQ(pos(), 10505);
  // a refused door key keeps the flag, so the next turn spins
  std::set<int> facings;
  for (std::uint32_t s = 1; s <= 40; ++s) {
    at(5, 5, 0);
    MZ.MOVED = 1;
    rnd_set_state(s * 0x9E3779B9u);
    loop("");
    EXPECT_EQ(pos() % 10000, 505);
    facings.insert(pos() / 10000);
  }
  EXPECT_EQ(facings.size(), 4u);
}

TEST_F(MazeLoop, TeleporterCarriesThePartyWithoutItsEvents) {
  member(0);
  // a teleporter on (5, 5) to (12, 7), which is a pit
  F(5, 5, F_EVENT) = 9;
  F(5, 5, F_WESTWALL) = 1200;
  F(5, 5, F_SOUTHWALL) = 700;
  F(12, 7, F_EVENT) = 3;
  at(5, 4, 0);
  P(P_PREVPOS) = 0;
  loop("8");
  EXPECT_EQ(pos(), 1207);
  EXPECT_EQ(P(P_PREVPOS), 1207);
  EXPECT_EQ(ZCd(0, ZC_HP), 10);  // the pit did not act on arrival
  const int slot = 2;
  EXPECT_EQ(D(slot, 5, 1), 1);    // the teleporter square
  EXPECT_EQ(D(slot, 7, 2), 100);  // and the landing square are both marked
}

TEST_F(MazeLoop, SwampMessageAndAntiMagicLatch) {
  member(0);
  F(5, 6, F_EVENT) = 17;
  F(5, 7, F_EVENT) = 5;    // anti-magic of parameter 0
  F(5, 8, F_EVENT) = 105;  // anti-magic of parameter 1
  rnd_set_state(state_for_roll(false));
  loop("8");
  EXPECT_EQ(cells(9, 36, 8), "泥沼だ !");
  loop("8");
  EXPECT_EQ(row(9), "");
  EXPECT_EQ(FS_ANTIMAGIC, 1);
  FS_ANTIMAGIC = 0;
  loop("8");
  EXPECT_EQ(FS_ANTIMAGIC, 0);
}

}  // namespace
}  // namespace tv::test
