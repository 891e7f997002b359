// What the battle and the spells both read of the monster side.
#include <gtest/gtest.h>

#include "common/battle_shared.h"
#include "common/tables.h"
#include "support/state.h"

namespace tv::test {
namespace {

// Checks the helpers that split a monster number into its parts and those that read a group's
// existence, living members, shown name and packed fields. The tables are shared global state, so
// each test starts from a reset and writes just the rows it reads back.
class BattleShared : public ::testing::Test {
 protected:
  void SetUp() override { reset_game_state(); }
};

// Each part is a quotient cut by a remainder. For 12345: 12345 mod 50 = 45, 12345 / 50 = 246,
// whose last digit is 6, 12345 / 500 = 24 and 24 mod 5 = 4, 12345 / 2500 = 4 and 4 mod 4 = 0,
// 12345 / 10000 = 1.
TEST_F(BattleShared, NumberDivisions) {
  const struct {
    int n, species, tier, size, rank, metal, super;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0},          {49, 49, 0, 0, 0, 0, 0},
      {50, 0, 1, 1, 0, 0, 0},         {499, 49, 9, 9, 0, 0, 0},
      {500, 0, 10, 0, 1, 0, 0},       {2500, 0, 50, 0, 0, 1, 0},
      {12345, 45, 246, 6, 4, 0, 1},   {29999, 49, 599, 9, 4, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(mon_species(c.n), c.species);
    EXPECT_EQ(mon_tier(c.n), c.tier);
    EXPECT_EQ(mon_size(c.n), c.size);
    EXPECT_EQ(mon_rank(c.n), c.rank);
    EXPECT_EQ(mon_metal(c.n), c.metal);
    EXPECT_EQ(mon_super(c.n), c.super);
  }
}

TEST_F(BattleShared, AMemberLivesInAnExistingGroupWithinItsCountWithAHitPoint) {
  MS(0) = 0;   // monster number 0 is a group
  MS(1) = -1;  // no group, whatever its rows say
  MK(0) = 3;
  MK(1) = 3;
  H(0, 0, H_HP) = 1;
  // Being above zero is not enough: a member needs a full hit point to count as alive.
  H(0, 1, H_HP) = 0.5f;
  H(0, 2, H_HP) = 0;
  H(0, 3, H_HP) = 7;  // beyond the count
  H(1, 0, H_HP) = 7;
  EXPECT_TRUE(group_exists(0));
  EXPECT_FALSE(group_exists(1));
  EXPECT_TRUE(member_alive(0, 0));
  EXPECT_FALSE(member_alive(0, 1));
  EXPECT_FALSE(member_alive(0, 2));
  EXPECT_FALSE(member_alive(0, 3));
  EXPECT_FALSE(member_alive(1, 0));
}

TEST_F(BattleShared, TheShownNameIsTheSpeciesUntilIdentified) {
  MXs(2, MX_FULL) = "HUGE DRAGON";
  MXs(2, MX_SPECIES) = "DRAGON";
  ML(2) = 1;
  EXPECT_EQ(group_name(2), "DRAGON");
  ML(2) = 0;
  EXPECT_EQ(group_name(2), "HUGE DRAGON");
}

TEST_F(BattleShared, PackedFieldsOfTheGroupRecord) {
  M(3, M_EXPLOW) = 658;
  M(3, M_EXPHIGH) = 1103;
  M(3, M_FAMILY) = 13100;
  // One decimal digit per ability, read from the right: 5 attacks, 1 breath, 6 mage, 7 priest.
  M(3, M_ABILITY) = 7615;
  // The ten-thousands digit is the flag and the rest the value: 14194 is set with 4194, 9999 is
  // not set, and 10000 is set with 0.
  M(3, M_ATTACK_DICE(1)) = 14194;
  M(3, M_ATTACK_DIE(1)) = 9999;
  M(3, M_ATTACK_BASE(1)) = 10000;
  EXPECT_EQ(kill_exp(3), 1103658);
  EXPECT_EQ(family_id(3), 13);
  EXPECT_EQ(family_res(3), 100);
  EXPECT_EQ(ability_attacks(3), 5);
  EXPECT_EQ(ability_breath(3), 1);
  EXPECT_EQ(ability_mage(3), 6);
  EXPECT_EQ(ability_priest(3), 7);
  EXPECT_TRUE(has_flag(3, M_POISON));
  EXPECT_FALSE(has_flag(3, M_PARALYZE));
  EXPECT_TRUE(has_flag(3, M_STONE));
  EXPECT_EQ(attack_value(3, M_POISON), 4194);
  EXPECT_EQ(attack_value(3, M_PARALYZE), 9999);
  EXPECT_EQ(attack_value(3, M_STONE), 0);
}

}  // namespace
}  // namespace tv::test
