// Paying for a cast: spell points and the level cost.
#include <gtest/gtest.h>

#include "common/tables.h"
#include "magic/magic.h"
#include "startup/startup.h"
#include "support/state.h"

namespace tv::test {
namespace {

constexpr int CASTER = 4;
constexpr int COSTLY = 58;  // mage level 8, costs levels
constexpr int PLAIN = 42;   // mage level 4

class Spu : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    BUILDSPELLTABLES();
    C(CASTER, C_STATUS) = STATUS_OK;
    for (int l = 0; l < 8; ++l) {
      C(CASTER, C_SP_PRIEST + l) = 9;
      C(CASTER, C_SP_MAGE + l) = 9;
    }
    for (int k = 0; k < 12; ++k) C(CASTER, C_SPELLS + k) = 11111;
  }
  void pay(int s, float mult, int slot, CastPlace where = CastPlace::Battle) {
    TT(TT_CHAR) = CASTER;
    TT(TT_SPELL) = static_cast<float>(s);
    TT(TT_MULT) = mult;
    TT(TT_DRAINSLOT) = static_cast<float>(slot);
    SPU(where);
  }
  float mage(int level) const { return C(CASTER, C_SP_MAGE + level - 1); }
};

TEST_F(Spu, PointsOfTheSpellsLevelAndSchool) {
  const struct {
    int s;
    float mult;
    int column;
    float left;
  } cases[] = {
      {7, 1, C_SP_PRIEST + 1, 8},   // priest level 2
      {42, 3, C_SP_MAGE + 3, 6},    // mage level 4
      {42, 0, C_SP_MAGE + 3, 8},    // a multiplier below 1 takes one point
      {42, -5, C_SP_MAGE + 3, 8},
      {51, 12, C_SP_MAGE + 6, -3},  // no lower bound: the callers keep within the points
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s * 100 + c.mult);
    SetUp();
    ZCd(CASTER, ZC_LEVEL) = 500;
    float before[85];
    for (int k = 0; k < 85; ++k) before[k] = C(CASTER, k);
    pay(c.s, c.mult, 2);
    EXPECT_EQ(C(CASTER, c.column), c.left);
    EXPECT_GE(TT(TT_MULT), 1);
    EXPECT_EQ(TT(TT_MULT), c.mult < 1 ? 1 : c.mult);
    // a spell without a level cost touches nothing else
    EXPECT_EQ(ZCd(CASTER, ZC_LEVEL), 500);
    EXPECT_EQ(A(2, A_LEVELLOSS), 0);
    for (int k = 0; k < 85; ++k) {
      if (k == c.column) continue;
      EXPECT_EQ(C(CASTER, k), before[k]) << "column " << k;
    }
  }
}

TEST_F(Spu, LevelCostOfTheWorkedDrains) {
  const struct {
    double level;
    float record;
    int slot;
    CastPlace where;
    double level_after;
    float record_after;
  } cases[] = {
      {150, 0, 3, CastPlace::Battle, 149, 1},
      {250, 0, 3, CastPlace::Battle, 248, 2},
      {99999, 0, 3, CastPlace::Battle, 99000, 999},
      {2000000, 0, 3, CastPlace::Battle, 1990000, 10000},
      {2000000, 29995, 3, CastPlace::Battle, 1999995, 30000},  // cut to reach 30000 exactly
      {2000000, 30000, 3, CastPlace::Battle, 2000000, 30000},  // points only
      {2000000, 31031, 3, CastPlace::Battle, 2000000, 31031},  // never gives levels back
      {5000, 30500, 3, CastPlace::Outside, 5000, 30500},
      {150, 0, 0, CastPlace::Battle, 149, 1},  // position 1 pays like any other
      {1, 0, 0, CastPlace::Battle, 0, 1},      // the level-loss check turns 0 into lost
      {1, 0, 0, CastPlace::Outside, 1, 0},     // outside a battle the level stays at 1
      {2, 0, 5, CastPlace::Outside, 1, 1},
      {150, 0, 5, CastPlace::Outside, 149, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " record " << c.record << " slot " << c.slot);
    SetUp();
    ZCd(CASTER, ZC_LEVEL) = c.level;
    A(c.slot, A_LEVELLOSS) = c.record;
    pay(COSTLY, 4, c.slot, c.where);
    EXPECT_EQ(ZCd(CASTER, ZC_LEVEL), c.level_after);
    EXPECT_EQ(A(c.slot, A_LEVELLOSS), c.record_after);
    EXPECT_EQ(mage(8), 5);  // the points of the multiplier, the levels once
    for (int k = 0; k < 12; ++k) EXPECT_EQ(C(CASTER, C_SPELLS + k), 11111);
    for (int r = 0; r < 6; ++r) {
      if (r == c.slot) continue;
      EXPECT_EQ(A(r, A_LEVELLOSS), 0);
    }
  }
}

TEST_F(Spu, OutsideIsTheDefault) {
  ZCd(CASTER, ZC_LEVEL) = 1;
  TT(TT_CHAR) = CASTER;
  TT(TT_SPELL) = COSTLY;
  TT(TT_MULT) = 1;
  TT(TT_DRAINSLOT) = 0;
  SPU();
  EXPECT_EQ(ZCd(CASTER, ZC_LEVEL), 1);
  EXPECT_EQ(mage(8), 8);
  pay(PLAIN, 1, 0);
  EXPECT_EQ(mage(4), 8);
}

}  // namespace
}  // namespace tv::test
