// Whole battles and their beginning: the monster range, the encounter class,
// the halving of group 0, surprise and parley, and the outcome.
#include <string>

#include "battle/fixture.h"
#include "floors/floors.h"

namespace tv::test {
namespace {

using battle::At;
using battle::BT;

class Fight : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    P(P_FLOOR) = 1;
    P(P_POSITION) = 0;
  }
  // Runs a whole battle with `keys`; false when the keys ran out inside it.
  bool fight(const std::string& keys) {
    return run_keys(plat_, keys, [] { battle::run(); });
  }
};

TEST_F(Fight, MonsterRangeOnFloorOneAndItsCaps) {
  // Floor 1, level 1: 10, a small step and the cap of 5 x floor, then the level cap of 8.
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    rnd_set_state(seed * 2654435761u);
    const double m = battle::monster_range(1, 1);
    ASSERT_TRUE(m == 8 || m == 5) << seed;
  }
  // Level 0 below floor 100: nothing but monster number 0.
  EXPECT_EQ(battle::monster_range(50, 0), 0);
  // Floor 100 and deeper: no level cap.
  rnd_set_state(12345);
  EXPECT_GE(battle::monster_range(100, 0), 60);
}

TEST_F(Fight, MonsterRangeDrawsOnlyAsTheStepsSay) {
  // 1 in 5000, 1 in 300, then the small steps' draw: three draws when nothing happens.
  next_draw(0.5);
  EXPECT_EQ(draws_of([] { battle::monster_range(40, 50); }), 3u);
}

TEST_F(Fight, EncounterClassFromTypeFloorAndLevel) {
  const struct {
    int type, floor;
    double level;
    int cls;
  } cases[] = {
      {1, 10, 11, 1}, {1, 10, 12, 2}, {1, 10, 13, 2}, {1, 10, 14, 1}, {1, 10, 15, 1},
      {1, 10, 16, 3}, {3, 10, 14, 3}, {2, 10, 15, 2}, {4, 10, 1, 3},  {4, 10, 99, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(battle::encounter_class(c.type, c.floor, c.level), c.cls)
        << c.type << " " << c.floor << " " << c.level;
}

TEST_F(Fight, AWeakPartyMeetsGroupZeroHalved) {
  // A level below floor + 1 halves the first group: 7 members become 4, 3
  // become 2, 2 stay 2. On floor 100 the level does not cap the range, so
  // levels 100 and 101 see the same draws.
  join(0);
  P(P_FLOOR) = 100;
  TT(TT_BATTLETYPE) = 1;
  int seen = 0;
  for (std::uint32_t seed = 1; seed <= 400 && seen != 0b111; ++seed) {
    rnd_set_state(seed * 2654435761u);
    // The size before halving, from the same draws run without the halving.
    BT = battle::Locals{};
    ZCd(0, ZC_LEVEL) = 101;
    const std::uint32_t s = rnd_state();
    battle::BEGIN();
    const float full = MK(0);
    rnd_set_state(s);
    BT = battle::Locals{};
    ZCd(0, ZC_LEVEL) = 100;
    battle::BEGIN();
    if (full == 7) {
      EXPECT_EQ(MK(0), 4);
      seen |= 1;
    }
    if (full == 3) {
      EXPECT_EQ(MK(0), 2);
      seen |= 2;
    }
    if (full == 2) {
      EXPECT_EQ(MK(0), 2);
      seen |= 4;
    }
  }
  EXPECT_EQ(seen, 0b111);
}

TEST_F(Fight, BattlesOnFloorOneEndAndLeaveTheOutcomeZero) {
  join(0);
  join(1);
  std::string keys;
  // Fight (0 is the default), fight, confirm; the other keys are ignored
  // there. At a parley 1 fights; a chest is left (0) or opened by HERO0 (1, 1).
  for (int k = 0; k < 400; ++k) keys += "0FY01";
  int won = 0;
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    rnd_set_state(seed * 2654435761u);
    for (int r = 0; r < 2; ++r) {
      C(r, C_STATUS) = 1;
      ZCd(r, ZC_HP) = 20;
    }
    TT(TT_SPELL) = 2500;  // left by an earlier return to town
    ASSERT_TRUE(fight(keys)) << dump_text(scr());
    EXPECT_EQ(TT(TT_SPELL), 0);
    if (ZTd(ZT_EXPPOOL) > 0) ++won;
    EXPECT_EQ(row(10), "");  // the exit clears the screen
  }
  EXPECT_GT(won, 10);
}

}  // namespace
}  // namespace tv::test
