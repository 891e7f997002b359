// The spell engine's battle kinds, cast by the party on the monsters and by
// the monsters on the party.
#include <gtest/gtest.h>

#include <string>

#include "magic/battle_terms.h"
#include "magic/fixture.h"

namespace tv::test {
namespace {

class BattleKinds : public MagicTest {
 protected:
  void SetUp() override {
    MagicTest::SetUp();
    for (int g = 0; g < 4; ++g) MS(g) = -1;
    P(P_FLOOR) = 3;
  }
  // Group g of `n` members with `hp` hit points each, spell resistance `res`.
  static void group(int g, int n, float hp, float res = 0, float level = 1) {
    MS(g) = static_cast<float>(g);
    MK(g) = static_cast<float>(n);
    M(g, M_LEVEL) = level;
    M(g, M_EXPLOW) = 5;
    MXs(g, MX_SPECIES) = "ORC" + std::to_string(g);
    ML(g) = 1;
    for (int i = 0; i < 9; ++i) {
      H(g, i, H_HP) = i < n ? hp : 0;
      H(g, i, H_MAXHP) = hp;
      H(g, i, H_SPELLRES) = res;
    }
  }
  // A party cast in battle on group g (member i for a one-monster spell).
  void party_cast(int spell, int g, int i = 0, float mult = 1) { cast(100 + spell, 0, g * 10 + i, mult); }
  // Group g's member 0 casts on position p.
  void monster_cast(int spell, int g, int p = 1) { cast(200 + spell, g, p); }
  float hp(int g, int i = 0) const { return H(g, i, H_HP); }
};

TEST_F(BattleKinds, PriestDamageByThePartyMultipliesItsDice) {
  member(0);
  group(0, 1, 100);
  ZCd(0, ZC_KILLS) = 0;
  next_draw(0.5);  // the resistance draw at 0 resistance never resists
  const auto r = peek_draws(2);
  party_cast(2, 0, 0, 4);
  const float d = 4.0f * (static_cast<int>(r[1] * 8) + 1);
  EXPECT_EQ(hp(0), 100 - d);
  EXPECT_EQ(at_pause(1, 10, 24), "ORC0 は  " + std::to_string(static_cast<int>(d)) + "  のダメージ");
  // A kill of the last living member.
  H(0, 0, H_HP) = 1;
  party_cast(2, 0);
  EXPECT_EQ(hp(0), 0);
  EXPECT_EQ(MK(0), 0);
  EXPECT_EQ(TK(0), 1);
  EXPECT_EQ(ZCd(0, ZC_KILLS), 1);
  EXPECT_EQ(ZTd(ZT_EXPPOOL), 5);
  EXPECT_EQ(at_pause(1, 12, 26), "ORC0 は倒れた");
}

TEST_F(BattleKinds, ReductionToAFewHitPointsNeverKills) {
  member(0);
  struct Case {
    float hp;
    double roll;  // the draw of the remaining points, 1..8
    float left;
  } cases[] = {{5, 0.99, 1}, {100, 0.3, 3}, {2, 0.0, 1}, {8, 0.99, 8}};
  for (const Case& c : cases) {
    group(0, 1, c.hp);
    ASSERT_TRUE(force_draws(2, [&](const auto& r) { return r[1] >= c.roll && r[1] < c.roll + 0.01; }));
    party_cast(25, 0);
    EXPECT_EQ(hp(0), c.left) << c.hp;
  }
}

TEST_F(BattleKinds, AResistingMonsterKeepsItsHitPoints) {
  member(0);
  group(0, 2, 10, 100);
  party_cast(20, 0);  // a group spell
  EXPECT_EQ(hp(0, 0), 10);
  EXPECT_EQ(hp(0, 1), 10);
  EXPECT_EQ(at_pause(1, 10, 24), "ORC0 は呪文に抵抗した");
  EXPECT_EQ(pause_count(), 3u);  // the announcement, then one pause per monster
}

TEST_F(BattleKinds, PriestDamageByAMonsterScalesAndIsResistedByAThird) {
  const int p = member(0);
  ZCd(0, ZC_HP) = 5000;
  ZCd(0, ZC_MAXHP) = 5000;
  group(1, 1, 10, 0, 1001);
  ASSERT_TRUE(force_draws(2, [](const auto& r) { return r[0] > 0.5; }));  // the die, then no resistance
  auto r = peek_draws(1);
  monster_cast(2, 1, p);
  const double d = 100.0 * (static_cast<int>(r[0] * 8) + 1);
  EXPECT_EQ(ZCd(0, ZC_HP), 5000 - d);
  EXPECT_EQ(row(18 + p - 1).substr(45, 9), field(5000 - d, 9));

  C(0, C_ITEM) = 0;
  A(0, A_SPELLRES) = 95;  // resists unless the draw is above .95
  ZCd(0, ZC_HP) = 5000;
  ASSERT_TRUE(force_draws(2, [](const auto& r) { return r[1] < 0.9; }));
  r = peek_draws(1);
  monster_cast(2, 1, p);
  const double full = 100.0 * (static_cast<int>(r[0] * 8) + 1);
  EXPECT_EQ(ZCd(0, ZC_HP), 5000 - std::floor(full * 2 / 3));

  // Brought below 1: dead with 0.
  ZCd(0, ZC_HP) = 3;
  A(0, A_SPELLRES) = 0;
  monster_cast(2, 1, p);
  EXPECT_EQ(ZCd(0, ZC_HP), 0);
  EXPECT_EQ(C(0, C_STATUS), STATUS_DEAD);
  EXPECT_EQ(at_pause(pause_count() - 1, 12, 24), "MEMBER0 は死んだ");
}

TEST_F(BattleKinds, ParalysisDeathAndSilenceOnMonsters) {
  member(0);
  ZCd(0, ZC_LEVEL) = 10000;  // no level gap
  group(0, 1, 10);
  // Resistance passed (0), the flag's draw, the level test passed (a draw
  // above the base).
  ASSERT_TRUE(force_draws(3, [](const auto& r) { return r[2] * 100 >= 25; }));
  party_cast(9, 0);
  EXPECT_EQ(H(0, 0, H_STATE), 1);
  EXPECT_EQ(at_pause(1, 10, 24), "ORC0 は麻痺してしまった");

  H(0, 0, H_SEAL) = 1110;
  ASSERT_TRUE(force_draws(2, [](const auto& r) { return r[1] * 100 >= 20; }));
  party_cast(6, 0);
  EXPECT_EQ(H(0, 0, H_SEAL), 1111);

  ASSERT_TRUE(force_draws(2, [](const auto& r) { return r[1] * 100 >= 43; }));
  party_cast(22, 0);
  EXPECT_EQ(hp(0), 0);
  EXPECT_EQ(MK(0), 0);
  EXPECT_EQ(TK(0), 1);
}

TEST_F(BattleKinds, AnEarlierStepThatResistsEndsTheTestsForThatMonster) {
  member(0);
  ZCd(0, ZC_LEVEL) = 10000;
  struct Case {
    int spell;
    float res, noparalyze;
    int draws;  // after the announcement
  } cases[] = {
      {9, 100, 0, 1},      // resisted at the first step: one draw
      {9, 0, 10000, 3},    // the flag let through: three steps drawn
      {9, 0, 0, 3},        // the flag's test draws without the flag too
      {22, 0, 10000, 2},   // the flag counts for paralysis only
      {6, 100, 0, 1},
  };
  for (const Case& c : cases) {
    group(0, 1, 10, c.res);
    M(0, M_NOPARALYZE) = c.noparalyze;
    // The flag's draw lets it through (1 in 20).
    ASSERT_TRUE(force_draws(3, [](const auto& r) { return r[1] * 20 <= 1; }));
    const auto before = rnd_draws();
    party_cast(c.spell, 0);
    EXPECT_EQ(rnd_draws() - before, static_cast<unsigned>(c.draws)) << c.spell;
  }
}

TEST_F(BattleKinds, ParalysisDeathAndSilenceOnMembers) {
  const int p = member(0);
  group(0, 1, 10, 0, 3000);  // the member's level gap is 0
  C(0, C_STATUS) = 1001;
  // Resistance 0 passes; a draw above the level test's base passes it.
  ASSERT_TRUE(force_draws(2, [](const auto& r) { return r[1] * 100 >= 30; }));
  monster_cast(9, 0, p);
  EXPECT_EQ(C(0, C_STATUS), 1101);
  ASSERT_TRUE(force_draws(2, [](const auto& r) { return r[1] * 100 >= 30; }));
  monster_cast(6, 0, p);
  EXPECT_EQ(A(0, A_SILENCED), 1);
  ASSERT_TRUE(force_draws(2, [](const auto& r) { return r[1] * 100 >= 40; }));
  monster_cast(22, 0, p);
  EXPECT_EQ(C(0, C_STATUS), STATUS_DEAD);
  EXPECT_EQ(ZCd(0, ZC_HP), 0);
  EXPECT_EQ(at_pause(1, 10, 24), "MEMBER0 は倒れた");
}

TEST_F(BattleKinds, AResistingMemberIsToldSo) {
  const int p = member(0);
  group(0, 1, 10, 0, 1);
  ZCd(0, ZC_LEVEL) = 100000;  // a gap at its cap: 60 + 30
  ASSERT_TRUE(force_draws(2, [](const auto& r) { return r[1] * 100 < 90; }));
  monster_cast(9, 0, p);
  EXPECT_EQ(C(0, C_STATUS), STATUS_OK);
  EXPECT_EQ(at_pause(1, 10, 24), "MEMBER0 は呪文に抵抗した");
}

TEST_F(BattleKinds, LoweredResistanceStopsAtZero) {
  member(0);
  group(0, 2, 10, 30);
  H(0, 1, H_SPELLRES) = 80;
  party_cast(30, 0);
  EXPECT_EQ(H(0, 0, H_SPELLRES), 0);
  EXPECT_EQ(H(0, 1, H_SPELLRES), 30);
  EXPECT_EQ(at_pause(1, 10, 24), "ORC0 は呪文抵抗力を減らされた");
}

TEST_F(BattleKinds, AgilityBoostRaisesTheInitiativeToo) {
  member(0);
  member(1);
  AT(AT_PARTY, 1) = 7;
  party_cast(55, 0);
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(A(s, A_BOOST + ATTR_AGILITY), 5);
    EXPECT_EQ(A(s, A_ATTR + ATTR_AGILITY), 5);
  }
  EXPECT_EQ(AT(AT_PARTY, 1), 17);
  NXs(4) = J("敏捷");
  party_cast(55, 0);
  EXPECT_EQ(at_pause(2, 10, 24), "MEMBER1 は 敏捷度が  5  だけ増加した");
}

TEST_F(BattleKinds, FireAgainstWardsAndAKillAtExactlyItsHitPoints) {
  member(0);
  group(0, 1, 100);
  M(0, M_FIREWARD) = 10000;
  M(0, M_COLDWARD) = 10000;
  auto r = peek_draws(2);
  party_cast(32, 0);  // one die of 8
  const float d = static_cast<float>(static_cast<int>(r[1] * 8) + 1);
  EXPECT_EQ(hp(0), 100 - std::floor((std::floor(d / 2) + 1) * 6 / 5));

  group(0, 1, 0);
  H(0, 0, H_HP) = 1;
  M(0, M_FIREWARD) = 0;
  M(0, M_COLDWARD) = 0;
  party_cast(32, 0);
  EXPECT_EQ(hp(0), 0);
  EXPECT_EQ(MK(0), 0);
}

TEST_F(BattleKinds, MonsterFireIsShownWholeAndLeavesNoLessThanZero) {
  const int p = member(0);
  ZCd(0, ZC_HP) = 5;
  group(0, 1, 10, 0, 150);  // x 10
  monster_cast(37, 0, p);   // 4 dice of 6, at least 40
  EXPECT_EQ(ZCd(0, ZC_HP), 0);
  EXPECT_EQ(C(0, C_STATUS), STATUS_DEAD);
  const std::string line = at_pause(1, 10, 24);
  EXPECT_EQ(line.rfind("MEMBER0 は ", 0), 0u) << line;
  EXPECT_GE(std::stoi(line.substr(std::string("MEMBER0 は ").size())), 40);
  EXPECT_EQ(at_pause(2, 12, 24), "MEMBER0 は死んだ");
}

TEST_F(BattleKinds, AnnihilationOfTheTargetGroupIsPaidByTheMultiplier) {
  member(0);
  struct Case {
    float mult;
    int members, killed;
  } cases[] = {{1, 9, 1}, {3, 9, 1}, {4, 9, 2}, {8, 9, 2}, {9, 9, 3}, {9, 2, 2}};
  for (const Case& c : cases) {
    group(0, c.members, 10);
    party_cast(60, 0, 0, c.mult);
    int killed = 0;
    for (int i = 0; i < 9; ++i) killed += H(0, i, H_HP) == 0 && i < c.members;
    EXPECT_EQ(killed, c.killed) << c.mult;
    EXPECT_EQ(TT(TT_MULT), 0);
  }
}

TEST_F(BattleKinds, AnnihilationByLevelAndOfTheUndead) {
  member(0);
  group(0, 2, 10, 100, 8);
  group(1, 2, 10, 0, 9);
  party_cast(43, 0);
  EXPECT_EQ(hp(0, 0), 0);
  EXPECT_EQ(hp(0, 1), 0);
  EXPECT_EQ(hp(1, 0), 10);
  EXPECT_EQ(ZTd(ZT_EXPPOOL), 10);

  group(0, 1, 10);
  M(0, M_FAMILY) = 9000;  // undead
  group(1, 1, 10);
  party_cast(48, 0);
  EXPECT_EQ(hp(0), 0);
  party_cast(48, 1);
  EXPECT_EQ(hp(1), 10);
  EXPECT_EQ(at_pause(1, 10, 24), "ORC1 は呪文に抵抗した");

  group(0, 1, 10);
  M(0, M_FAMILY) = 9000;
  party_cast(47, 0);  // death spares the undead
  EXPECT_EQ(hp(0), 10);
}

TEST_F(BattleKinds, DeathAndChangeOfStateTakeEveryDrawOfTheirTest) {
  member(0);
  ZCd(0, ZC_LEVEL) = 10000;
  group(0, 1, 10, 100);  // resists by the first term
  auto before = rnd_draws();
  party_cast(47, 0);
  EXPECT_EQ(rnd_draws() - before, 2u);
  EXPECT_EQ(hp(0), 10);
  before = rnd_draws();
  party_cast(31, 0);
  EXPECT_EQ(rnd_draws() - before, 2u);
  EXPECT_EQ(H(0, 0, H_STATE), 0);

  group(0, 1, 10, 0);
  ASSERT_TRUE(force_draws(2, [](const auto& r) { return r[1] * 1000 > 1000 - 20 * 50 - 1; }));
  party_cast(31, 0);  // (20 - 0) x 50 = 1000: never below, asleep
  EXPECT_EQ(H(0, 0, H_STATE), 1);
  EXPECT_EQ(at_pause(1, 10, 24), "ORC0 は眠ってしまった");
}

TEST_F(BattleKinds, MonsterSleepReachesTheStonedAndSkipsTheDead) {
  member(0);
  member(1, CLASS_PRIEST, STATUS_DEAD);
  group(0, 1, 10, 0, 3000);  // no gap for the members
  C(0, C_STATUS) = 10001;
  ASSERT_TRUE(force_draws(2, [](const auto& r) { return r[1] * 100 >= 40; }));
  monster_cast(31, 0, 1);
  EXPECT_EQ(C(0, C_STATUS), 10011);
  EXPECT_EQ(C(1, C_STATUS), STATUS_DEAD);
  EXPECT_EQ(pause_count(), 2u);
}

TEST_F(BattleKinds, SealKeepsTheSilence) {
  member(0);
  ZCd(0, ZC_LEVEL) = 10000;
  group(0, 1, 10);
  H(0, 0, H_SEAL) = 1;
  ASSERT_TRUE(force_draws(2, [](const auto& r) { return r[1] * 100 >= 30; }));
  party_cast(54, 0);
  EXPECT_EQ(H(0, 0, H_SEAL), 1111);
  EXPECT_EQ(at_pause(1, 10, 24), "ORC0 は特殊能力を封じられた");
  H(0, 0, H_SEAL) = 0;
  H(0, 0, H_SPELLRES) = 100;
  party_cast(54, 0);
  EXPECT_EQ(H(0, 0, H_SEAL), 0);
  EXPECT_EQ(at_pause(1, 10, 24), "ORC0 は呪文に抵抗した");
}

TEST_F(BattleKinds, RaisedArmourClassOnBothSides) {
  member(0);
  member(1, CLASS_PRIEST, STATUS_DEAD);
  group(0, 1, 10);
  struct Case {
    float mult, ac;
  } cases[] = {{1, 12}, {2, 50}, {10, 210}, {11, 2210}};
  for (const Case& c : cases) {
    H(0, 0, H_AC) = 10;
    party_cast(35, 0, 0, c.mult);
    EXPECT_EQ(H(0, 0, H_AC), c.ac) << c.mult;
  }
  H(0, 0, H_AC) = 31999;
  party_cast(35, 0, 0, 11);
  EXPECT_EQ(H(0, 0, H_AC), 32000);

  group(1, 1, 10, 0, 150);
  A(0, A_AC) = 3;
  A(1, A_AC) = 9990;
  monster_cast(39, 1);
  EXPECT_EQ(A(0, A_AC), 43);
  EXPECT_EQ(A(1, A_AC), 10000);  // the dead too, up to 10000
}

TEST_F(BattleKinds, SpellProtectionGrowsByTwentyUpToEighty) {
  member(0);
  member(1, CLASS_PRIEST, STATUS_DEAD);
  const float steps[] = {20, 40, 60, 80, 80};
  for (float want : steps) {
    party_cast(57, 0);
    EXPECT_EQ(A(0, A_SPELLRES), want);
    EXPECT_EQ(A(1, A_SPELLRES), want);
    EXPECT_EQ(pause_count(), 3u);
  }
  EXPECT_EQ(at_pause(2, 10, 24), "MEMBER1 は呪文への抵抗力が増した");
}

TEST_F(BattleKinds, TeleportInBattleEndsWithItsOutcome) {
  member(0);
  P(P_FLOOR) = 1;
  P(P_DEEPEST) = 1;
  party_cast(51, 0);
  EXPECT_EQ(TT(TT_SPELL), 2000);
  EXPECT_EQ(P(P_FLOOR), 1);
}

}  // namespace
}  // namespace tv::test

namespace tv::test {
namespace {

TEST_F(BattleKinds, ChainAnnihilationOfOneMonsterStillTakesItsGroup) {
  // Mode 3 pays kill by kill and knows no one-monster limit: multiplier 9
  // pays 1, 3 and 5 and stops short of the fourth.
  member(0);
  W(60, W_SCOPE) = 1;
  group(0, 5, 10);
  party_cast(60, 0, 0, 9);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(hp(0, i), i < 3 ? 0 : 10) << i;
  EXPECT_EQ(MK(0), 2);
  EXPECT_EQ(TT(TT_MULT), 0);
}

}  // namespace
}  // namespace tv::test
