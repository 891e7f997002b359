// The monsters' spell search: the spells they may cast, what each is worth,
// and the casts left at each spell level.
#include "battle/monster_spell.h"

#include <gtest/gtest.h>

#include "common/tables.h"
#include "startup/startup.h"
#include "support/state.h"

namespace tv::test {
namespace {

using namespace battle;

class MonsterSpell : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    BUILDSPELLTABLES();
    for (int g = 0; g < 4; ++g) MS(g) = -1;
    MS(0) = 0;
  }
  // Group 0 of level `level`, casting priest spells up to `priest` and mage
  // spells up to `mage`.
  static void caster(float level, int priest, int mage) {
    M(0, M_LEVEL) = level;
    M(0, M_ABILITY) = static_cast<float>(priest * 1000 + mage * 100 + 1);
  }
};

TEST_F(MonsterSpell, ValuesFollowTheKindTheScopeAndTheGroupsLevel) {
  struct Case {
    int spell;
    float level;
    int value;
  } cases[] = {
      {2, 1, 8},      {2, 101, 80},     {2, 1001, 800},  {6, 1001, 54},  {9, 150, 30},
      {15, 1, 16},    {20, 1, 72},      {22, 5000, 10},  {23, 1, 108},   {25, 1001, 80},
      {27, 101, 2160}, {27, 100, 216},  {31, 1001, 63},  {32, 1, 8},     {35, 1001, 24},
      {38, 1, 54},    {44, 101, 1920},  {45, 1, 24},     {52, 1, 360},   {56, 1001, 67500},
      {1, 1, 0},      {47, 1, 0},       {51, 1, 0},
  };
  for (const Case& c : cases) {
    M(0, M_LEVEL) = c.level;
    EXPECT_EQ(monster_spell_value(c.spell, 0), c.value) << "spell " << c.spell << " level " << c.level;
  }
}

TEST_F(MonsterSpell, CastsLeftAreTheDigitOfTheSpellsLevel) {
  H(0, 0, H_MAGE14) = 100;   // level 3 only
  H(0, 0, H_PRIEST58) = 10;  // level 6 only
  EXPECT_TRUE(monster_can_cast(0, 0, 38));   // mage level 3
  EXPECT_FALSE(monster_can_cast(0, 0, 32));  // mage level 1
  EXPECT_TRUE(monster_can_cast(0, 0, 23));   // priest level 6
  EXPECT_FALSE(monster_can_cast(0, 0, 22));  // priest level 5
  EXPECT_FALSE(monster_can_cast(0, 1, 38));  // another member's stores
}

TEST_F(MonsterSpell, SearchKeepsTheBestCastableSpell) {
  int v = -1;
  caster(1, 2, 1);
  H(0, 0, H_PRIEST14) = 11;  // levels 1 and 2
  EXPECT_EQ(monster_spell_search(0, 0, &v), 6);  // silence 54 over paralysis 30 and 8
  EXPECT_EQ(v, 54);
  H(0, 0, H_MAGE14) = 1;
  EXPECT_EQ(monster_spell_search(0, 0, &v), 31);  // sleep 63
  caster(1, 2, 0);  // the mage casts left count for nothing above the group's level
  EXPECT_EQ(monster_spell_search(0, 0, &v), 6);

  H(0, 0, H_PRIEST14) = 0;
  H(0, 0, H_MAGE14) = 1000;  // level 4 only: 39 (24), 40 and 41 (108 each)
  caster(1, 0, 4);
  EXPECT_EQ(monster_spell_search(0, 0, &v), 40);
  EXPECT_EQ(v, 108);

  H(0, 0, H_MAGE14) = 0;
  EXPECT_EQ(monster_spell_search(0, 0, &v), 0);
  EXPECT_EQ(v, 0);

  caster(1001, 8, 8);
  H(0, 0, H_PRIEST58) = 1111;
  H(0, 0, H_MAGE58) = 1111;
  EXPECT_EQ(monster_spell_search(0, 0, &v), 56);
  EXPECT_EQ(v, 67500);
}

}  // namespace
}  // namespace tv::test
