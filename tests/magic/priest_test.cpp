// The priest's effects on the party: healing, cures, raising, protection.
#include <gtest/gtest.h>

#include <string>

#include "common/rng.h"
#include "magic/fixture.h"

namespace tv::test {
namespace {

class Priest : public MagicTest {
 protected:
  // The sum of `dice` rolls of a die of 8 that the next draws give.
  static double next_roll(int dice) {
    const std::uint32_t s = rnd_state();
    double sum = 0;
    for (int k = 0; k < dice; ++k) sum += rnd_int(rnd(), 8) + 1;
    rnd_set_state(s);
    return sum;
  }
};

TEST_F(Priest, HealingRollsTimesTheMultiplierCutToTheMissingPoints) {
  struct Case {
    int spell;
    float mult;
    double hp, maxhp;
    int dice;
  } cases[] = {{1, 1, 1, 100, 1}, {1, 3, 1, 100, 1}, {14, 2, 1, 100, 2},
               {18, 10, 95, 100, 3}, {1, 1, 30, 30, 1}};
  member(0);
  member(1);
  for (const Case& c : cases) {
    ZCd(1, ZC_HP) = c.hp;
    ZCd(1, ZC_MAXHP) = c.maxhp;
    const double want = std::min(next_roll(c.dice) * c.mult, c.maxhp - c.hp);
    cast(c.spell, 0, 1, c.mult);
    EXPECT_EQ(ZCd(1, ZC_HP), c.hp + want) << c.spell << " x" << c.mult;
    ASSERT_EQ(pause_count(), 2u);
    EXPECT_EQ(at_pause(1, 16, 24), "MEMBER1 は HP が " + num_print_d(want) + " だけ回復した");
    EXPECT_EQ(ZCd(0, ZC_HP), 20);  // one member only
  }
  EXPECT_EQ(at_pause(1, 16, 24), "MEMBER1 は HP が  0  だけ回復した");
}

TEST_F(Priest, HealingPassesOverTheStonedAndTheDead) {
  member(0);
  for (float st : {10001.0f, 20000.0f, 25000.0f}) {
    member(1, CLASS_FIGHTER, st);
    cast(1, 0, 1, 1);
    EXPECT_EQ(ZCd(1, ZC_HP), 20) << st;
    EXPECT_EQ(pause_count(), 1u) << st;
    remove_member(2);
  }
}

// Each cure removes its own ailments and keeps every other digit; where it
// has nothing to remove it shows nothing.
TEST_F(Priest, CuresEditTheStatusDigits) {
  struct Case {
    int spell;
    float before, after;
  } cases[] = {{16, 11001, 10001}, {16, 1001, 1},    {16, 111, 111},   {11, 1111, 1001},
               {11, 11, 1},        {11, 10100, 10001}, {11, 1001, 1001}, {29, 10001, 1},
               {29, 1, 1},         {29, 20000, 20000}, {24, 11111, 1},   {24, 1, 1},
               {16, 20000, 20000}, {11, 25000, 25000}};
  member(0);
  member(1);
  for (const Case& c : cases) {
    C(1, C_STATUS) = c.before;
    cast(c.spell, 0, 1);
    EXPECT_EQ(C(1, C_STATUS), c.after) << c.spell << " on " << c.before;
    // cure 7 reports even a member with nothing to cure
    const bool reported = c.before != c.after || (c.spell == 24 && c.before < 12000);
    EXPECT_EQ(at_pause(pause_count() - 1, 16, 24), reported ? "MEMBER1 は回復した" : "")
        << c.spell << " on " << c.before;
  }
}

TEST_F(Priest, CureSevenHealsTenThousandAPointTimesTheMultiplier) {
  member(0);
  member(1);
  ZCd(1, ZC_MAXHP) = 25020;
  cast(24, 0, 1, 2);
  EXPECT_EQ(ZCd(1, ZC_HP), 20020);
  cast(24, 0, 1, 2);
  EXPECT_EQ(ZCd(1, ZC_HP), 25020);
}

TEST_F(Priest, RaisingTestsFaithAndHealthAgainstOneDraw) {
  struct Case {
    int spell;
    float status;
    int faith, health;
    double draw;
    float after;
  } cases[] = {
      {21, 20000, 1, 20, 0.001, 25000},  // faith 1 never raises
      {21, 20000, 2, 1, 0.07, 1},        // 2 x 2 + 1 = 5 > 4.9
      {21, 20000, 2, 1, 0.08, 25000},    // 5 < 5.6
      {28, 25000, 10, 12, 0.1, 1},
      {28, 25000, 10, 12, 0.5, 30000},   // 32 < 35
      {28, 20000, 10, 12, 0.45, 1},      // 32 is not below 31.5
      {28, 20000, 1, 20, 0.001, 25000},
  };
  for (const Case& c : cases) {
    SetUp();
    member(0);
    member(1, CLASS_FIGHTER, c.status);
    C(0, C_ATTR + ATTR_FAITH) = 100 + static_cast<float>(c.faith);  // the slot flag stays apart
    C(1, C_ATTR + ATTR_HEALTH) = 1100 + static_cast<float>(c.health);
    A(1, A_ATTR + ATTR_HEALTH) = static_cast<float>(c.health + 3);
    ZCd(1, ZC_HP) = 0;
    next_draw(c.draw);
    const auto draws = rnd_draws();
    cast(c.spell, 0, 1);
    EXPECT_EQ(rnd_draws() - draws, 1u);
    EXPECT_EQ(C(1, C_STATUS), c.after) << c.spell << " draw " << c.draw;
    if (c.after == 1) {
      EXPECT_EQ(ZCd(1, ZC_HP), 1);
      const int lost = c.health > 1 ? 1 : 0;
      EXPECT_EQ(C(1, C_ATTR + ATTR_HEALTH), 1100 + c.health - lost);
      EXPECT_EQ(A(1, A_ATTR + ATTR_HEALTH), c.health + 3 - lost);
      EXPECT_EQ(at_pause(1, 16, 24), "MEMBER1 は回復した");
    } else {
      EXPECT_EQ(at_pause(1, 16, 24), "MEMBER1 は復活に失敗した !");
      EXPECT_EQ(scr().cell(24, 16).colour, 3);
    }
  }
}

TEST_F(Priest, RaisingFindsNothingToDoOnTheWrongStateOrInBattle) {
  struct Case {
    int code;
    float status;
  } cases[] = {{21, 25000}, {21, 1}, {28, 30000}, {121, 20000}, {128, 25000}};
  for (const Case& c : cases) {
    SetUp();
    member(0);
    member(1, CLASS_FIGHTER, c.status);
    const auto draws = rnd_draws();
    cast(c.code, 0, 1);
    EXPECT_EQ(C(1, C_STATUS), c.status) << c.code;
    EXPECT_EQ(rnd_draws(), draws) << c.code;
    EXPECT_EQ(pause_count(), 1u) << c.code;
  }
}

// A soul whose raising fails is lost for good and leaves at once; the members
// behind it move up with their battle values and their place in the battle's
// order, and the caster, moved up too, gets its parameter cleared.
TEST_F(Priest, TheLostLeaveThePartyAndTheCasterIsFoundAgain) {
  member(5, CLASS_FIGHTER);
  member(1, CLASS_FIGHTER, STATUS_SOUL);
  member(0);
  member(7, CLASS_FIGHTER);
  for (int k = 0; k < 4; ++k) {
    A(k, A_AC) = static_cast<float>(10 + k);
    TR(TR_ORDER + k) = P(P_MEMBER + k + 1);
  }
  A(2, A_CASTPARAM) = 5;
  C(1, C_FLOOR) = 4;
  C(1, C_POS) = 305;
  C(1, C_LEVEL_LO) = 7;
  C(1, C_LEVEL_HI) = 1;
  C(0, C_ATTR + ATTR_FAITH) = 1;  // fails
  cast(28, 0, 1);
  EXPECT_EQ(C(1, C_STATUS), STATUS_LOST);
  EXPECT_EQ(P(P_PARTYSIZE), 3);
  EXPECT_EQ(members(), (std::vector<int>{6, 1, 8}));
  EXPECT_EQ(A(1, A_AC), 12);
  EXPECT_EQ(A(2, A_AC), 13);
  EXPECT_EQ(A(3, A_AC), 0);
  EXPECT_EQ(A(1, A_CASTPARAM), 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(TR(TR_ORDER + k), (std::vector<float>{6, 1, 8, 0})[k]);
  for (int col : {C_FLOOR, C_POS, C_LEVEL_LO, C_LEVEL_HI}) EXPECT_EQ(C(1, col), 0) << col;
  EXPECT_EQ(ZCd(1, ZC_LEVEL), 0);
  EXPECT_EQ(CXs(1), "MEMBER1");
}

// Spell 17 three times over: an amount of 6. A member already protected as
// much is passed over; the others report on one line, with one pause.
TEST_F(Priest, PartyProtectionReportsOncePausedAndNamesItsCaster) {
  member(0);
  member(1);
  member(2);
  C(0, C_ACBONUS) = 6;
  C(1, C_ACBONUS) = 2;
  cast(17, 2, 2, 3);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(C(r, C_ACBONUS), 6) << r;
  EXPECT_EQ(P(P_PROTECT), 2006);
  ASSERT_EQ(pause_count(), 2u);
  EXPECT_EQ(at_pause(1, 16, 24), "パーティーは AC が  4  低下した");
  EXPECT_EQ(scr().cell(24, 16).colour, 5);

  P(P_PROTECT) = 0;
  cast(17, 1, 1, 3);  // everybody has 6 already: nothing changes
  EXPECT_EQ(P(P_PROTECT), 0);
  EXPECT_EQ(pause_count(), 1u);
}

TEST_F(Priest, BattleProtectionLowersTheArmourClass) {
  member(0);
  member(1);
  for (int k = 0; k < 2; ++k) A(k, A_AC) = 10;
  C(0, C_ACBONUS) = C(1, C_ACBONUS) = 2;
  cast(103, 0, 0);  // form 0: the party's report, once
  EXPECT_EQ(A(0, A_AC), 9);
  EXPECT_EQ(A(1, A_AC), 9);
  ASSERT_EQ(pause_count(), 2u);
  EXPECT_EQ(at_pause(1, 10, 24), "パーティーは AC が  1  低下した");

  cast(113, 0, 0, 2);  // form 1: a report and a pause per member
  EXPECT_EQ(A(0, A_AC), 1);
  EXPECT_EQ(A(1, A_AC), 1);
  ASSERT_EQ(pause_count(), 3u);
  EXPECT_EQ(at_pause(1, 10, 24), "MEMBER0 は AC が  8  低下した");
  EXPECT_EQ(at_pause(2, 10, 24), "MEMBER1 は AC が  8  低下した");

  cast(105, 0, 1);  // one member only
  EXPECT_EQ(A(0, A_AC), 1);
  EXPECT_EQ(A(1, A_AC), -3);
  EXPECT_EQ(C(0, C_ACBONUS), 2);
}

}  // namespace
}  // namespace tv::test
