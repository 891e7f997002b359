// Melee on both sides: hit chances, swings, criticals, damage, the specials
// of a monster's hit with their protections, and deaths.
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/fixture.h"
#include "items/items.h"

namespace tv::test {
namespace {

using battle::BT;

// The first item code whose weapon record allows `swings` swings.
int weapon_with_swings(int swings) {
  for (int code = 1; code <= 10000; ++code) {
    TT(TT_ITEM) = static_cast<float>(code);
    ICAL();
    if (static_cast<int>(I(I_SWING) / 1000) == swings && imod(I(I_DICE), 100) > 0) return code;
  }
  return 0;
}

class Melee : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    join(0);
    group(0, 0, 3, 10);  // ORCs, armour class 10
    A(0, A_TARGET) = 0;
    A(0, A_COMMAND) = 1;
  }
};

TEST_F(Melee, PartyHitChanceAndItsLimits) {
  // Level 1 fighter, strength 10, bare-handed, against armour class 10: 5 x 11 + 5 = 60.
  const struct {
    const char* what;
    float state;
    int swamp;
    int roll;
    bool hits;
  } cases[] = {
      {"at the chance", 0, 0, 60, true},     {"above it", 0, 0, 61, false},
      {"swamp costs 20", 0, 1, 41, false},   {"swamp, inside", 0, 1, 40, true},
      {"sleeping target", 1, 0, 80, true},   {"sleeping, above", 1, 0, 81, false},
      {"96 always misses", 1, 0, 96, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    H(0, 0, H_HP) = 10;
    H(0, 0, H_STATE) = c.state;
    BT.INSWAMP = c.swamp;
    seek(2, [&](const std::vector<double>& r) { return roll100(r[0]) == c.roll; });
    battle::PARTYMELEE(0);
    EXPECT_AT(10, 26, " 1  回攻撃して");
    EXPECT_EQ(shown(12, 30, "はずれた !") == "はずれた !", !c.hits);
    EXPECT_EQ(A(0, A_COMMAND), 0);
    scr().cls();
  }
}

TEST_F(Melee, ALowChanceStillHitsOnFiveOrLess) {
  H(0, 0, H_AC) = -40;  // 5 x (1 - 40) + 5 = -190
  seek(2, [](const std::vector<double>& r) { return roll100(r[0]) == 5 && r[1] < 0.5; });
  battle::PARTYMELEE(0);
  EXPECT_AT(12, 28, " 1");  // a bare hand of 1 to 2
  EXPECT_NE(shown(12, 30, "はずれた !"), "はずれた !");
}

TEST_F(Melee, SwingsFollowLevelWeaponAndClass) {
  const int code = weapon_with_swings(10);
  ASSERT_GT(code, 0);
  const struct {
    int cls;
    double level;
    bool armed;
    const char* count;
  } cases[] = {
      {CLASS_FIGHTER, 95, true, " 10  回"}, {CLASS_MAGE, 95, true, " 8  回"},
      {CLASS_MAGE, 1, true, " 1  回"},      {CLASS_FIGHTER, 95, false, " 1  回"},
      {CLASS_FIGHTER, 500, true, " 10  回"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    C(0, C_CLASSCODE) = static_cast<float>(100 + c.cls);
    ZCd(0, ZC_LEVEL) = c.level;
    A(0, A_EQUIP) = c.armed ? static_cast<float>(code) : 0;
    H(0, 0, H_HP) = 1e9f;
    battle::PARTYMELEE(0);
    EXPECT_EQ(row(10).find(c.count), 26u) << row(10);
    scr().cls();
  }
}

TEST_F(Melee, ASleepingTargetTakesDoubleAndAnExactTotalKills) {
  H(0, 0, H_STATE) = 1;
  H(0, 0, H_HP) = 4;
  // One hit of a bare hand (1 to 2), doubled: a 2 kills a target of 4 exactly.
  seek(2, [](const std::vector<double>& r) { return roll100(r[0]) <= 80 && r[1] >= 0.5; });
  battle::PARTYMELEE(0);
  EXPECT_AT(12, 28, " 4  のダメージを与え");
  EXPECT_AT(14, 26, "ORC は倒れた");
  EXPECT_EQ(H(0, 0, H_HP), 0);
  EXPECT_EQ(MK(0), 2);
  EXPECT_EQ(ZTd(ZT_EXPPOOL), 5);
  EXPECT_EQ(ZCd(0, ZC_KILLS), 1);
}

TEST_F(Melee, AFighterThiefsCriticalKillsOutright) {
  C(0, C_CLASSCODE) = 100 + CLASS_FIGHTERTHIEF;
  // Level 1: a critical value of 15 with factor 2 kills when 15 >= r x 100.
  const struct {
    double r;
    bool kills;
  } cases[] = {{0.149, true}, {0.151, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    H(0, 0, H_HP) = 50;
    MK(0) = 3;
    seek(3, [&](const std::vector<double>& r) {
      return roll100(r[0]) <= 20 && (r[1] < 0.15) == c.kills;
    });
    const std::uint64_t n = draws_of([] { battle::PARTYMELEE(0); });
    EXPECT_EQ(shown(10, 24, "攻撃して致命傷を与えた") == "攻撃して致命傷を与えた", c.kills);
    EXPECT_EQ(H(0, 0, H_HP) == 0, c.kills);
    // The swing, the critical roll and, without the kill, the damage die.
    EXPECT_EQ(n, c.kills ? 2u : 3u);
    if (c.kills) {
      EXPECT_EQ(cells(12, 28, 10), std::string(10, ' '));  // no damage line
      EXPECT_AT(14, 26, "ORC は倒れた");
    }
    scr().cls();
  }
}

TEST_F(Melee, AClassWithoutBothSkillsMakesNoCriticalRollWithoutItems) {
  H(0, 0, H_HP) = 50;
  seek(2, [](const std::vector<double>& r) { return roll100(r[0]) <= 20; });
  EXPECT_EQ(draws_of([] { battle::PARTYMELEE(0); }), 2u);  // swing and damage only
}

TEST_F(Melee, KillsStayAtTheirCapAndALivingCountStaysAtZero) {
  ZCd(0, ZC_KILLS) = 999999999999.0;
  MK(0) = 0;
  H(0, 0, H_HP) = 1;
  seek(2, [](const std::vector<double>& r) { return roll100(r[0]) <= 20; });
  battle::PARTYMELEE(0);
  EXPECT_EQ(ZCd(0, ZC_KILLS), 999999999999.0);
  EXPECT_EQ(MK(0), 0);
}

class MonsterMelee : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    join(0);
    A(0, A_AC) = 10;
  }
  // One attack of monster 0 of group 0 on position 1 with the draws seeked.
  void attack(int n, const std::function<bool(const std::vector<double>&)>& pred) {
    seek(n, pred);
    battle::MONSTERMELEE(0, 0, 1);
  }
  // The member's columns taken again, then an attack that hits whatever its
  // armour class and that no draw lets the member save from.
  void sure_attack() {
    CCHEC3();
    A(0, A_AC) = 100;
    attack(12, [](const std::vector<double>& r) {
      for (double x : r)
        if (x > 0.95) return false;
      return true;
    });
  }
};

TEST_F(MonsterMelee, HitChanceFromLevelArmourGuardAndFitness) {
  group(0, 0, 1);  // level 1, one attack of 1 die of 1 + 1
  const struct {
    const char* what;
    float ac, command, status;
    int roll;
    bool hits;
  } cases[] = {
      {"55 against armour 10", 10, 0, 1, 55, true},
      {"56 misses", 10, 0, 1, 56, false},
      {"guarding: 45", 10, 5, 1, 46, false},
      {"asleep: 75", 10, 0, 11, 75, true},
      {"at least 5", -20, 0, 1, 5, true},
      {"6 misses at the floor", -20, 0, 1, 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    A(0, A_AC) = c.ac;
    A(0, A_COMMAND) = c.command;
    C(0, C_STATUS) = c.status;
    ZCd(0, ZC_HP) = 20;
    attack(3, [&](const std::vector<double>& r) { return roll100(r[0]) == c.roll; });
    EXPECT_AT(10, 26, " 1  回攻撃して");
    EXPECT_EQ(ZCd(0, ZC_HP), c.hits ? 18 : 20);
    scr().cls();
  }
}

TEST_F(MonsterMelee, AMissShowsTheAttackCountAndNothingElse) {
  group(0, 40, 1);  // CIMERA: three attacks
  A(0, A_AC) = -100;
  attack(3, [](const std::vector<double>& r) {
    return roll100(r[0]) > 5 && roll100(r[1]) > 5 && roll100(r[2]) > 5;
  });
  EXPECT_AT(10, 26, " 3  回攻撃して");
  EXPECT_AT(12, 30, "はずれた !");
  EXPECT_EQ(row(14), "");
}

TEST_F(MonsterMelee, DamageAgainstMembersPrintsInDoublePrecision) {
  group(0, 29988, 1);  // CYCLOPS: seven attacks of thousands of dice
  ZCd(0, ZC_HP) = ZCd(0, ZC_MAXHP) = 1e9;
  battle::MONSTERMELEE(0, 0, 1);
  const double total = 1e9 - ZCd(0, ZC_HP);
  ASSERT_GT(total, 1e6);  // beyond six digits
  EXPECT_EQ(cells(12, 28, 9), num_print_d(total));
  EXPECT_EQ(cells(18, 45, 9), field(ZCd(0, ZC_HP), 9));
}

TEST_F(MonsterMelee, SpecialsEditTheirStatusDigits) {
  const struct {
    const char* what;
    int monster;
    float before, after;
    const char* text;
  } cases[] = {
      {"poison", 8, 1, 1001, "HERO0 は毒に侵された"},          // SPIDER
      {"paralysis over poison", 33, 1001, 1101, "HERO0 は麻痺した"},  // BANSHEE
      {"petrification", 41, 1, 10001, "HERO0 は石化した"},     // MEDUSA
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    group(0, c.monster, 1);
    C(0, C_STATUS) = c.before;
    ZCd(0, ZC_HP) = 1000;
    A(0, A_COMMAND) = 1;
    for (int k = 0; k < 8; ++k) C(0, C_ATTR + k) = 0;  // no save
    sure_attack();
    EXPECT_EQ(C(0, C_STATUS), c.after) << row(14);
    EXPECT_AT(14, 24, c.text);
    scr().cls();
  }
}

// A ward against poison counts from whichever slot carries it, the last one
// too, equipped or not.
TEST_F(MonsterMelee, AWardInAnySlotStopsThePoison) {
  int ward = 0;
  for (int code = 1; code <= 10000 && ward == 0; ++code) {
    TT(TT_ITEM) = static_cast<float>(code);
    ICAL();
    if (I(I_RESIST) == 100) ward = code;
  }
  ASSERT_GT(ward, 0);
  const struct {
    int slot;  // -1: no ward
    float after;
  } cases[] = {{-1, 1001}, {0, 1}, {7, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    group(0, 8, 1);  // SPIDER
    C(0, C_STATUS) = 1;
    ZCd(0, ZC_HP) = 1000;
    for (int k = 0; k < 8; ++k) C(0, C_ITEM + k) = C(0, C_ATTR + k) = 0;  // no save
    if (c.slot >= 0) C(0, C_ITEM + c.slot) = static_cast<float>(ward);
    sure_attack();
    EXPECT_EQ(C(0, C_STATUS), c.after);
  }
}

TEST_F(MonsterMelee, ADrainBelowLevelOneLosesTheMember) {
  group(0, 20, 1);  // ZOMBIE: drains 1 level a hit
  M(0, M_DRAIN) = 3;
  ZCd(0, ZC_LEVEL) = 2;
  ZCd(0, ZC_HP) = 100;
  C(0, C_ATTR + ATTR_LUCK) = 1;
  CCHEC3();
  A(0, A_AC) = 10;
  A(0, A_COMMAND) = 1;
  // x1, die, x2, die, then the drain's draw against luck 1
  attack(8, [](const std::vector<double>& r) { return r[0] < 0.5 && r[4] > 0.1; });
  EXPECT_EQ(C(0, C_STATUS), STATUS_LOST);
  EXPECT_EQ(ZCd(0, ZC_LEVEL), 0);
  EXPECT_EQ(ZCd(0, ZC_MAXHP), 0);
  EXPECT_EQ(A(0, A_LEVELLOSS), 2);
  EXPECT_EQ(A(0, A_COMMAND), 0);
  EXPECT_AT(14, 24, "HERO0 は消失した !");
  EXPECT_EQ(row(12).find("死んだ"), std::string::npos);
}

TEST_F(MonsterMelee, ADrainKeepsOneMaximumHitPoint) {
  group(0, 20, 1);
  ZCd(0, ZC_LEVEL) = 5;
  ZCd(0, ZC_HP) = ZCd(0, ZC_MAXHP) = 2;
  C(0, C_ATTR + ATTR_LUCK) = 1;
  CCHEC3();
  A(0, A_AC) = 10;
  attack(8, [](const std::vector<double>& r) { return r[0] < 0.5 && r[4] > 0.1; });
  EXPECT_EQ(ZCd(0, ZC_LEVEL), 4);
  EXPECT_EQ(ZCd(0, ZC_MAXHP), 1);
  EXPECT_EQ(A(0, A_LEVELLOSS), 1);
}

TEST_F(MonsterMelee, AKillingHitShowsTheWholeDamageAndTheDeath) {
  group(0, 29988, 1);
  ZCd(0, ZC_HP) = 20;
  A(0, A_COMMAND) = 1;
  seek(1, [](const std::vector<double>& r) { return roll100(r[0]) <= 95; });
  battle::MONSTERMELEE(0, 0, 1);
  EXPECT_EQ(ZCd(0, ZC_HP), 0);
  EXPECT_EQ(C(0, C_STATUS), STATUS_DEAD);
  EXPECT_EQ(A(0, A_COMMAND), 0);
  EXPECT_AT(12, 24, "HERO0 は死んだ");
  EXPECT_AT(18, 45, "        0");
}

TEST_F(MonsterMelee, ADeadTargetIsNotAttacked) {
  group(0, 0, 1);
  ZCd(0, ZC_HP) = 0;
  EXPECT_EQ(draws_of([] { battle::MONSTERMELEE(0, 0, 1); }), 0u);
  EXPECT_EQ(row(8), "");
}


// A blow's dice taken in one go give what the die by die loop gives, bit for
// bit, with the same draws: whole, fractional, zero, negative and huge faces,
// and counts that are fractional, zero or negative.
TEST(Dice, AddedInOneGoAreTheDiceOneByOne) {
  const struct {
    double total, n, d;
  } cases[] = {
      {0, 5000, 29988}, {7, 3, 8}, {0.5, 2.5, 6}, {0, 4, 2.5}, {1, 3, 0}, {0, 6, -3},
      {0, 6, -0.5}, {0, 5, 0x1p62}, {0, 5, 0x1p64}, {3, 0, 8}, {3, -2, 8}, {1e17, 40, 5},
  };
  const std::uint32_t saved = rnd_state();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.total << " + " << c.n << " dice of " << c.d);
    rnd_set_state(0x2468ACE1u);
    const std::uint64_t before = rnd_draws();
    double want = c.total;
    for (int k = 0; k < c.n; ++k) want += battle::die(c.d);
    const std::uint32_t after = rnd_state();
    const std::uint64_t drawn = rnd_draws() - before;

    rnd_set_state(0x2468ACE1u);
    const std::uint64_t again = rnd_draws();
    EXPECT_EQ(battle::add_dice(c.total, c.n, c.d), want);
    EXPECT_EQ(rnd_state(), after);
    EXPECT_EQ(rnd_draws() - again, drawn);
  }
  rnd_set_state(saved);
}

}  // namespace
}  // namespace tv::test
