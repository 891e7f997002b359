// A monster group's record from its monster number, and what a kill of it is worth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/encounter.h"
#include "common/battle_shared.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/tables.h"
#include "support/state.h"

namespace tv::test {
namespace {

using namespace battle;

// Checks that MONSTERGEN builds a group's whole record from the monster number alone, and that
// kill_exp reads the right worth back from it. A call fills the 37 columns of M for the group, its
// number in MS and its names in MXs, and leaves the number and group in TT. Some tests compare
// complete records, others probe the numbers where a rule changes, and one sweeps the range for
// its limits. The helpers that decode a column take only the group, so each check needs a
// MONSTERGEN call before it.
class MonsterGen : public ::testing::Test {
 protected:
  void SetUp() override { reset_game_state(); }
};

// One expected record. Column 11 has no field because it must be 0 in every case, and one dice,
// die and base triple stands for all eight attack slots.
struct Record {
  int n;
  // M columns 0 to 12
  float explow, exphigh, level, family, ac, hpdie, hpdice, hpbase, sizecode, agicode, drain,
      ability;
  // the value of every attack slot
  float dice, die, base;
  // These columns lie among the attack slots: a flag shares its cell with an attack number, so 1
  // with a flag reads 10001.
  std::vector<int> flags;  // columns carrying +10000
  const char* full;
  const char* species;
};

TEST_F(MonsterGen, WritesTheWholeRecordOfEachNumber) {
  const Record cases[] = {
      {0, 5, 0, 1, 0, 10, 1, 1, 1, 320, 2, 0, 1, 1, 1, 1, {M_FLEE}, "ORC", "ORC"},
      // 42.5 goes to the even 42, 117.5 to 118
      {1, 42, 0, 1, 7000, 10, 1, 1, 1, 223, 2, 0, 1, 1, 1, 1, {M_FLEE}, "RAT", "RAT"},
      {3, 118, 0, 1, 0, 10, 1, 1, 1, 231, 2, 0, 2, 1, 1, 1, {M_FLEE}, "KOBOLD", "KOBOLD"},
      {49, 842, 1, 20, 13100, -39, 10, 10, 10, 110, 2806, 0, 7701, 1, 1, 1,
       {M_NOPARALYZE, M_FIREWARD, M_COLDWARD}, "PHOENIX", "PHOENIX"},
      {515, 242, 6, 14, 1000, -62, 14, 4, 104, 322, 203, 0, 801, 11, 1, 6, {},
       "WITCH KNIGHT", "WITCH"},
      {1049, 692, 38, 40, 13100, -1039, 30, 11, 210, 110, 2806, 0, 7701, 141, 8, 11,
       {M_NOPARALYZE, M_FIREWARD, M_COLDWARD}, "PHOENIX PRINCE", "PHOENIX"},
      {6000, 605, 0, 242, 0, -140, 121, 7, 1201, 320, 4, 0, 1, 241, 13, 61, {M_FLEE},
       "GOLD ORC PRINCE", "ORC"},
      {29949, 658, 1103, 3090, 13100, -29939, 608, 39, 5990, 110, 2815, 0, 7701, 4187, 204,
       300, {M_NOPARALYZE, M_FIREWARD, M_COLDWARD}, "ULTRA BRIGHT MASTER PHOENIX KING",
       "PHOENIX"},
      {29998, 0, 1083, 3090, 10080, -12723, 609, 39, 6000, 421, 2815, 178, 701, 4194, 204, 300,
       {M_POISON, M_PARALYZE, M_CALLHELP, M_NOTALK, M_NOPARALYZE, M_FIREWARD, M_COLDWARD},
       "ULTRA BRIGHT ARCH DEMON KING", "DEMON"},
  };
  for (const Record& c : cases) {
    SCOPED_TRACE(c.n);
    // Spreads the cases over all four groups; 515, for instance, lands in group 3.
    const int g = c.n % 4;
    // A column that MONSTERGEN skipped, or only added a flag to, would keep the 77 and fail below.
    for (int col = 0; col < 37; ++col) M(g, col) = 77;  // a leftover of an earlier battle
    // The record must depend on the number alone, so building it may not use up any random draws.
    const std::uint64_t draws = rnd_draws();
    MONSTERGEN(g, c.n);
    EXPECT_EQ(rnd_draws(), draws);
    EXPECT_EQ(MS(g), c.n);
    const float head[] = {c.explow, c.exphigh, c.level,   c.family, c.ac,    c.hpdie, c.hpdice,
                          c.hpbase, c.sizecode, c.agicode, c.drain, 0,       c.ability};
    for (int col = 0; col <= 12; ++col) EXPECT_EQ(M(g, col), head[col]) << "column " << col;
    for (int k = 1; k <= 8; ++k) {
      const float slot[] = {c.dice, c.die, c.base};
      for (int j = 0; j < 3; ++j) {
        // Slot k takes three columns after the first 13: slot 1 has 13 to 15, slot 8 has 34 to 36,
        // the last of the record.
        const int col = 3 * k + 10 + j;
        bool flag = false;
        for (int f : c.flags) flag = flag || f == col;
        EXPECT_EQ(M(g, col), slot[j] + (flag ? 10000 : 0)) << "column " << col;
      }
    }
    EXPECT_EQ(MXs(g, MX_FULL), c.full);
    EXPECT_EQ(MXs(g, MX_SPECIES), c.species);
    EXPECT_EQ(TT(TT_MONSTER), c.n);
    EXPECT_EQ(TT(TT_MONGROUP), g);
  }
}

// The ability number is priest level x 1000 + mage level x 100 + attacks. A PRIEST goes from 7001,
// priest spells up to 7 and one attack, to 802, mage spells up to 8 and two attacks. Most pairs
// are one step of 50 apart, so the species stays and only the threshold lies between them.
TEST_F(MonsterGen, SpellCastersChangeFormAboveTheirThreshold) {
  const struct {
    int n;
    float ability;
  } cases[] = {
      {465, 601},  {515, 801},                      // WITCH
      {469, 7001}, {519, 802},                      // PRIEST
      {973, 7701}, {1023, 8801},                    // BISHOP: the threshold is 1000
      {476, 801},  {526, 802},                      // WIZARD
      {11, 1},     {4011, 2},   {29961, 8},         // WARRIOR: attacks grow with n
      {17, 2},     {5017, 3},   {21, 3},  {6021, 4},  // BERSERKER, ASSASIN
      {38, 2},     {10038, 4},                      // CYCLOPS
  };
  for (const auto& c : cases) {
    MONSTERGEN(0, c.n);
    EXPECT_EQ(M(0, M_ABILITY), c.ability) << c.n;
  }
}

// The quarter rule gives 43 / 4 + 1 = 11 with the fraction dropped, and each full 50 in the number
// adds a level here: 520 is 6 + 10 = 16.
TEST_F(MonsterGen, LevelsArmourAndDrainAtTheirBreaks) {
  const struct {
    int n;
    float level, ac, drain;
  } cases[] = {
      {43, 11, -5, 0},         // GORGON: the last species on the quarter rule
      {44, 15, -5, 0},         // SPHINX: species minus 29
      {5999, 139, -5989, 0}, // PHOENIX: armour 10 - n
      {20, 6, 10, 1},        // ZOMBIE
      {520, 16, -81, 2},     // ZOMBIE: 13 times 7 below 10
      {1046, 37, -406, 5},   // VAMPIRE: level 17 + 20, drain 2 x 2 + 1
      {27, 7, 10, 0},        // WERE WOLF
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    MONSTERGEN(1, c.n);
    EXPECT_EQ(M(1, M_LEVEL), c.level);
    EXPECT_EQ(M(1, M_AC), c.ac);
    EXPECT_EQ(M(1, M_DRAIN), c.drain);
  }
}

TEST_F(MonsterGen, EveryNumberOfABattleStaysInsideTheRecordsRanges) {
  double best = 0;
  int bestn = -1;
  for (int n = 0; n <= 29998; ++n) {
    MONSTERGEN(3, n);
    // The cells are floats, so this shows that no fraction is left in any of the 37 columns.
    for (int col = 0; col < 37; ++col) ASSERT_EQ(M(3, col), static_cast<int>(M(3, col))) << n;
    ASSERT_GE(M(3, M_LEVEL), 1);
    ASSERT_LE(M(3, M_LEVEL), 3090);
    ASSERT_GE(M(3, M_AC), -29939);
    ASSERT_LE(family_id(3), 14);
    ASSERT_LE(family_res(3), 100);
    ASSERT_GE(ability_attacks(3), 1);
    ASSERT_LE(ability_attacks(3), 8);
    ASSERT_LE(digit(M(3, M_AGICODE), 2), 8);  // die sizes 0 to 8
    for (int k = 1; k <= 8; ++k) {
      // These limits lie below 10000, so a flagged slot can pass only if attack_value leaves the
      // flag out.
      ASSERT_LE(attack_value(3, M_ATTACK_DICE(k)), 5392);
      ASSERT_LE(attack_value(3, M_ATTACK_DIE(k)), 262);
      ASSERT_LE(attack_value(3, M_ATTACK_BASE(k)), 300);
    }
    // The strict comparison keeps the lowest number if several share the best value.
    if (kill_exp(3) > best) best = kill_exp(3), bestn = n;
  }
  // This is 1103 x 1000 + 658, the two experience columns of 29949 put together. The highest
  // number is not the most valuable one.
  EXPECT_EQ(best, 1103658);
  EXPECT_EQ(bestn, 29949);
}

TEST_F(MonsterGen, AKillIsWorthTheGroupsExperienceValue) {
  const struct {
    int n;
    double exp;
  } cases[] = {{0, 5}, {1, 42}, {3, 118}, {27, 1018}, {1049, 38692}, {29949, 1103658}};
  for (const auto& c : cases) {
    MONSTERGEN(2, c.n);
    EXPECT_EQ(kill_exp(2), c.exp) << c.n;
  }
  // 1018 is stored in two parts, 1 thousand and a rest of 18, which kill_exp joins again.
  MONSTERGEN(2, 27);
  EXPECT_EQ(M(2, M_EXPLOW), 18);
  EXPECT_EQ(M(2, M_EXPHIGH), 1);
}

// Valid groups are 0 to 3, and both ends of the number range are tried just outside: -1 and 30000
// must throw instead of writing a record.
TEST_F(MonsterGen, ANumberOutsideTheMonstersIsAnError) {
  EXPECT_THROW(MONSTERGEN(0, -1), GameError);
  EXPECT_THROW(MONSTERGEN(0, 30000), GameError);
  EXPECT_THROW(MONSTERGEN(4, 0), GameError);
}

}  // namespace
}  // namespace tv::test
