// A round: surprise and parley, initiative, the command input, the escape,
// the monsters' choices.
#include <string>

#include "battle/fixture.h"
#include "common/battle_shared.h"
#include "common/square.h"

namespace tv::test {
namespace {

using battle::At;
using battle::BT;

class Round : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    join(0);
    join(1);
  }
  // Runs f with the keys typed; false when they ran out inside it.
  template <class F>
  bool keys(const std::string& k, F&& f) {
    return run_keys(plat_, k, f);
  }
};

// ---- Surprise and parley

TEST_F(Round, SurpriseComesInOneBattleOfTenAndLuckDecidesWho) {
  group(0, 0, 2);    // ORC, family 0
  P(P_FLOOR) = 40;   // 26 - a - f below 0: no parley, but its draw is taken
  BT.BESTLUCK = 0;   // the party's surprise: 600 x r <= 260
  const struct {
    const char* what;
    double r0, r1;  // the surprise draw and the side draw
    int surprise;
    const char* text;
  } cases[] = {
      {"no surprise", 0.11, 0.0, 0, ""},
      {"the party's", 0.10, 0.433, 1, "ORC はまだ気づかない"},
      {"the monsters'", 0.10, 0.434, 2, "ORC に不意討ちされた"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BT.SURPRISE = 0;
    scr().cls();
    seek(3, [&](const std::vector<double>& r) {
      return (r[0] * 100 <= 10) == (c.r0 <= 0.10) && (r[1] * 600 <= 260) == (c.r1 <= 0.4333);
    });
    const std::uint64_t n = draws_of([] { EXPECT_EQ(battle::SURPRISE(), At::SETUP); });
    EXPECT_EQ(BT.SURPRISE, c.surprise);
    EXPECT_EQ(n, c.surprise == 1 ? 2u : c.surprise == 2 ? 3u : 2u);  // the party's skips the parley
    if (*c.text) {
      EXPECT_AT(10, 24, c.text);
    }
  }
}

TEST_F(Round, AFitMemberWithAWardingItemPreventsTheMonstersSurprise) {
  group(0, 0, 2);  // family 0: the ring of code 2999 wards it off
  P(P_FLOOR) = 40;
  BT.BESTLUCK = 0;
  C(1, C_ITEM) = 2999;  // carried, neither equipped nor identified
  const struct {
    float status;
    int surprise;
  } cases[] = {{1, 0}, {1001, 0}, {11, 2}, {20000, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    C(1, C_STATUS) = c.status;
    BT.SURPRISE = 0;
    seek(3, [](const std::vector<double>& r) { return r[0] * 100 <= 10 && r[1] * 600 > 260; });
    battle::SURPRISE();
    EXPECT_EQ(BT.SURPRISE, c.surprise);
  }
}

TEST_F(Round, AParleyCancelsTheSurpriseAndASuccessEndsTheBattle) {
  group(0, 0, 2);
  P(P_FLOOR) = 1;  // two good members: offered when 200 x r <= 27
  BT.BESTLUCK = 0;
  C(1, C_CLASSCODE) = ALIGN_EVIL * 100 + CLASS_FIGHTER;  // a = 0: offered when 200 x r <= 25
  // monsters' surprise, then the offer, the evil member's turn (kept), the success
  seek(6, [](const std::vector<double>& r) {
    return r[0] <= 0.1 && r[1] * 600 > 260 && r[2] * 200 <= 25 && r[3] * 20 >= 3 && r[4] * 100 <= 95;
  });
  TT(TT_SPELL) = 2500;
  At next = At::BEGIN;
  ASSERT_TRUE(keys("x3{ENTER}2", [&] { next = battle::SURPRISE(); }));  // only 1 or 2 answer
  EXPECT_EQ(next, At::CELLUPDATE);
  EXPECT_EQ(BT.SURPRISE, 0);
  EXPECT_EQ(TT(TT_SPELL), 0);
  EXPECT_AT(10, 24, "交渉がうまくいった");
  EXPECT_EQ(row(8), "");  // the question rows are blanked
  EXPECT_EQ(align_of(1), ALIGN_EVIL);
}

TEST_F(Round, FightingAParleyTurnsGoodMembersEvilThreeTimesInTwenty) {
  group(0, 0, 2);
  P(P_FLOOR) = 1;
  int turned = 0, offers = 0;
  for (std::uint32_t s = 1; offers < 400; ++s) {
    rnd_set_state(s * 2654435761u);
    for (int r = 0; r < 2; ++r) C(r, C_CLASSCODE) = ALIGN_GOOD * 100 + CLASS_FIGHTER;
    const auto r = peek_draws(2);
    if (r[0] * 100 <= 10 || r[1] * 200 > 27) continue;
    ++offers;
    ASSERT_TRUE(keys("1", [] { EXPECT_EQ(battle::SURPRISE(), At::SETUP); }));
    turned += (align_of(0) == ALIGN_EVIL) + (align_of(1) == ALIGN_EVIL);
  }
  EXPECT_NEAR(turned, 800 * 3 / 20, 40);
}

TEST_F(Round, AGroupThatNeverTalksOffersNoParley) {
  group(0, 17, 2);  // BERSERKER
  P(P_FLOOR) = 1;
  next_draw(0.5);
  EXPECT_EQ(draws_of([] { battle::SURPRISE(); }), 1u);  // only the surprise draw
}

// ---- Initiative

TEST_F(Round, InitiativeWithTheSwampPenaltyDrawnFirst) {
  group(0, 0, 1);
  MA(0, 0) = 3;
  P(P_POSITION) = 505;
  const struct {
    float event;
    unsigned draws;
  } cases[] = {{0, 3}, {17, 5}, {117, 5}};  // the code is read mod 100
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    F(5, 5, F_EVENT) = c.event;
    rnd_set_state(77);
    const auto r = peek_draws(5);
    EXPECT_EQ(draws_of(battle::initiative), c.draws);
    if (c.draws == 3) {
      EXPECT_EQ(AT(AT_PARTY, 0), 20 + static_cast<int>(r[0] * 6));
      EXPECT_EQ(AT(AT_MONSTER, 0), 6 + static_cast<int>(r[2] * 6));
    } else {
      EXPECT_EQ(AT(AT_PARTY, 0), 20 + static_cast<int>(r[1] * 6) - static_cast<int>(r[0] * 4));
      EXPECT_EQ(BT.INSWAMP, 1);
    }
  }
}

TEST_F(Round, InASwampFightersAndItemUsersLoseThreeToFive) {
  group(0, 0, 1);
  BT.INSWAMP = 1;
  A(0, A_COMMAND) = 1;
  A(1, A_COMMAND) = 5;
  AT(AT_PARTY, 0) = AT(AT_PARTY, 1) = 20;
  H(0, 0, H_STATE) = 2;  // the monster makes no choice
  next_draw(0.99);
  battle::CHOICE();
  EXPECT_EQ(AT(AT_PARTY, 0), 15);
  EXPECT_EQ(AT(AT_PARTY, 1), 20);
  EXPECT_EQ(MKO(0, MKO_START), 1);
}

// ---- The command input

TEST_F(Round, DefaultsAliasesAndRefusedKeys) {
  join(2);
  join(3);
  group(0, 0, 3);
  // 1: Enter fights; 2: D dispels (refused: no priest points) then P guards;
  // 3: the space bar fights; 4: 1 and F are refused there, Enter guards
  ASSERT_TRUE(keys("{ENTER}DP 1F{ENTER}Y", [] { EXPECT_EQ(battle::COMMANDS(), At::ESCAPE); }));
  EXPECT_EQ(A(0, A_COMMAND), 1);
  EXPECT_EQ(A(1, A_COMMAND), 5);
  EXPECT_EQ(A(2, A_COMMAND), 1);
  EXPECT_EQ(A(3, A_COMMAND), 5);
  EXPECT_AT(18, 69, "Fight");
  EXPECT_AT(19, 69, "Guard");
}

TEST_F(Round, FightersShareAGroupInTurn) {
  join(2);
  group(0, 0, 2);
  ASSERT_TRUE(keys("FFFY", [] { battle::COMMANDS(); }));
  EXPECT_EQ(A(0, A_TARGET), 0);
  EXPECT_EQ(A(1, A_TARGET), 1);
  EXPECT_EQ(A(2, A_TARGET), 0);
  EXPECT_EQ(row(18).size() < 78 || row(18).substr(77) == "", true);  // no group number
}

TEST_F(Round, TheGroupQuestionWithSeveralGroups) {
  group(0, 0, 2);
  group(1, 1, 3);
  group(2, 2, 1);
  ASSERT_TRUE(keys("F4x3F{ENTER}Y", [] { battle::COMMANDS(); }));
  EXPECT_EQ(A(0, A_TARGET), 20);  // 4 is beyond the three groups
  EXPECT_EQ(A(1, A_TARGET), 0);   // Enter: group 1
  EXPECT_AT(18, 77, " 3");
  EXPECT_AT(19, 77, " 1");
}

TEST_F(Round, EscapePassesToTheLaterMembersAndNClearsIt) {
  join(2);
  group(0, 0, 2);
  ASSERT_TRUE(keys("FR" "N" "FGGY", [] { battle::COMMANDS(); }));
  EXPECT_EQ(A(0, A_COMMAND), 1);
  EXPECT_EQ(A(1, A_COMMAND), 5);
  EXPECT_EQ(A(2, A_COMMAND), 5);
  // without N the third member is given escape
  ASSERT_TRUE(keys("FRY", [] { battle::COMMANDS(); }));
  EXPECT_EQ(A(2, A_COMMAND), 6);
  EXPECT_AT(20, 69, "Escape");
}

TEST_F(Round, LevelOneHundredMarksASweepButNotForDispel) {
  group(0, 0, 3);
  ZCd(0, ZC_LEVEL) = 100;
  ZCd(1, ZC_LEVEL) = 99;
  ASSERT_TRUE(keys("FFY", [] { battle::COMMANDS(); }));
  EXPECT_EQ(A(0, A_SWEEP), 100);
  EXPECT_EQ(A(1, A_SWEEP), 0);
  battle::GROUPCHOICE(1, 3);  // a dispel
  EXPECT_EQ(A(0, A_SWEEP), 100);
  EXPECT_EQ(A(0, A_TARGET), 2);
}

TEST_F(Round, TheMonstersSurpriseGivesNoInputAndTheUnnoticedRoundNoSpells) {
  group(0, 0, 2);
  BT.SURPRISE = 2;
  A(0, A_COMMAND) = 1;
  EXPECT_EQ(battle::COMMANDS(), At::CHOICE);
  EXPECT_EQ(A(0, A_COMMAND), 0);
  BT.SURPRISE = 1;
  C(0, C_SPMAX_PRIEST) = 2;
  int spell = -1, dispel = -1;
  plat_.on_key_wait = [&] {
    if (spell >= 0) return;
    spell = scr().cell(27, 10).colour;
    dispel = scr().cell(27, 11).colour;
  };
  ASSERT_TRUE(keys("SFFY", [] { battle::COMMANDS(); }));  // S refused, then fight
  EXPECT_EQ(A(0, A_COMMAND), 1);
  EXPECT_EQ(spell, 2);
  EXPECT_EQ(dispel, 6);
}

TEST_F(Round, TheStandingCountTakesHitPointsAndALivingCode) {
  // a soul turned to stone (15000, 15100) keeps its hit points but does not stand
  const struct {
    float status;
    double hp;
    int standing;
  } cases[] = {{STATUS_OK, 20, 2}, {11111, 20, 2}, {15000, 20, 1}, {15100, 20, 1},
               {STATUS_DEAD, 20, 1}, {STATUS_OK, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << " " << c.hp);
    C(1, C_STATUS) = c.status;
    ZCd(1, ZC_HP) = c.hp;
    BT.SURPRISE = 2;  // no input: the count alone
    EXPECT_EQ(battle::COMMANDS(), At::CHOICE);
    EXPECT_EQ(BT.STANDINGCOUNT, c.standing);
  }
}

TEST_F(Round, NobodyAbleStillConfirms) {
  group(0, 0, 2);
  C(0, C_STATUS) = C(1, C_STATUS) = 11;
  ASSERT_TRUE(keys("Y", [] { battle::COMMANDS(); }));
  EXPECT_EQ(A(0, A_COMMAND), 0);
  EXPECT_EQ(A(1, A_COMMAND), 0);
}

// ---- The escape

TEST_F(Round, AnEscapeExchangesTheSquaresAndWakesTheSleepers) {
  join(2);
  P(P_FLOOR) = 4;
  P(P_POSITION) = 10505;
  P(P_PREVFLOOR) = 4;
  P(P_PREVPOS) = 10405;
  C(0, C_STATUS) = 1011;
  C(1, C_STATUS) = 111;
  C(2, C_STATUS) = 20000;
  A(2, A_COMMAND) = 6;
  BT.SURPRISE = 1;  // sure, but for the one in twenty
  next_draw(0.5);
  TT(TT_SPELL) = 2500;
  EXPECT_EQ(draws_of([] { EXPECT_EQ(battle::ESCAPE(), At::LOSSCHECK); }), 2u);
  EXPECT_EQ(P(P_POSITION), 10405);
  EXPECT_EQ(P(P_PREVPOS), 10505);
  EXPECT_EQ(C(0, C_STATUS), 1001);
  EXPECT_EQ(C(1, C_STATUS), 101);
  EXPECT_EQ(C(2, C_STATUS), 20000);
  EXPECT_EQ(TT(TT_SPELL), 0);
}

TEST_F(Round, AFailedEscapeCostsTheRoundButKeepsTheSweepMarks) {
  A(0, A_COMMAND) = 1;
  A(0, A_SWEEP) = 101;
  A(1, A_COMMAND) = 6;
  next_draw(0.99);  // 20 x r > 19
  EXPECT_EQ(battle::ESCAPE(), At::CHOICE);
  EXPECT_EQ(BT.ESCAPEFAILED, 1);
  EXPECT_EQ(A(0, A_COMMAND), 0);
  EXPECT_EQ(A(0, A_SWEEP), 101);
}

TEST_F(Round, TheMemberTestStopsAtTheFirstWhoHoldsThePartyBack) {
  A(0, A_COMMAND) = 6;
  for (int p = 0; p < 2; ++p) A(p, A_ATTR + ATTR_AGILITY) = A(p, A_ATTR + ATTR_LUCK) = 0;
  // neither rare outcome, then the first member holds back: four draws in all
  seek(4, [](const std::vector<double>& r) { return r[0] < 0.9 && r[1] < 0.9; });
  EXPECT_EQ(draws_of([] { EXPECT_EQ(battle::ESCAPE(), At::CHOICE); }), 4u);
  // agility and luck of 36 never hold back: six draws, success
  for (int p = 0; p < 2; ++p) A(p, A_ATTR + ATTR_AGILITY) = A(p, A_ATTR + ATTR_LUCK) = 36;
  A(0, A_COMMAND) = 6;
  seek(6, [](const std::vector<double>& r) { return r[0] < 0.9 && r[1] < 0.9; });
  EXPECT_EQ(draws_of([] { EXPECT_EQ(battle::ESCAPE(), At::LOSSCHECK); }), 6u);
}

// ---- The monsters' choices

TEST_F(Round, AMeleeEstimateDropsTheBreathSixTimesInTen) {
  group(0, 47, 1, 1);  // a DRAGON at full hit points, no casts: straight to the search
  ASSERT_GT(2 * battle::melee_value(0), 3 * 1);
  int breaths = 0;
  for (std::uint32_t s = 1; s <= 2000; ++s) {
    rnd_set_state(s * 2654435761u);
    battle::monster_choice();
    if (H(0, 0, H_ACTION) == 2) ++breaths;
  }
  EXPECT_NEAR(breaths, 800, 70);
  // a breath the estimate does not outweigh always comes
  H(0, 0, H_MAXHP) = H(0, 0, H_HP) = 1e6f;
  rnd_set_state(5);
  battle::monster_choice();
  EXPECT_EQ(H(0, 0, H_ACTION), 2);
}

TEST_F(Round, EveryDrawAConditionNamesIsTaken) {
  group(0, 3, 1);  // a KOBOLD: no gaze, no call, flees only when hurt
  BT.STANDINGCOUNT = 2;
  // the gaze's and the call's draws although the group has neither, then the
  // early melee's: with no casts left the member attacks after three draws
  EXPECT_EQ(draws_of(battle::monster_choice), 3u);
  EXPECT_EQ(H(0, 0, H_ACTION), 10);
  // with casts left and the early melee's draw failing, the breath test's
  // draw is taken too although there is no breath
  H(0, 0, H_PRIEST14) = 1;
  seek(4, [](const std::vector<double>& r) { return r[2] * 10 <= 8; });
  EXPECT_EQ(draws_of(battle::monster_choice), 4u);
  EXPECT_EQ(H(0, 0, H_ACTION), 10);
}

TEST_F(Round, AMonstersSpellIsStoppedByTheSquareNotByTheFloorsFlag) {
  // The monsters look at the square alone: the floor's flag, set for the floor
  // once the party has stepped on such a square, stops only the party.
  group(0, 3, 1);  // a KOBOLD: no gaze, no call, no breath
  M(0, M_ABILITY) = 2001;  // priest spells up to level 2, one attack
  H(0, 0, H_PRIEST14) = 11;
  P(P_POSITION) = 20713;  // x 7, y 13
  const struct {
    float flag, event;
    bool casts;
  } cases[] = {{0, EV_PLAIN, true},
               {1, EV_PLAIN, true},
               {0, EV_ANTIMAGIC, false},
               {1, 100 + EV_ANTIMAGIC, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flag " << c.flag << " event " << c.event);
    FS_ANTIMAGIC = c.flag;
    F(7, 13, F_EVENT) = c.event;
    H(0, 0, H_SPELL) = 0;
    seek(4, [](const std::vector<double>& r) { return r[2] * 10 <= 8; });  // no early melee
    battle::monster_choice();
    EXPECT_EQ(H(0, 0, H_ACTION), c.casts ? ACT_SPELL : 10);  // else melee on position 1
    EXPECT_EQ(H(0, 0, H_SPELL), c.casts ? 6 : 0);
  }
  FS_ANTIMAGIC = 0;
}

TEST_F(Round, FlightAtAFifthOfTheHitPointsExactly) {
  group(0, 0, 1);  // ORC flees
  P(P_FLOOR) = 1;
  const struct {
    float hp, maxhp;
    bool flees;
  } cases[] = {{2, 10, true}, {3, 10, false}, {1, 5, true}, {2, 9, false}};
  for (const auto& c : cases) {
    H(0, 0, H_HP) = c.hp;
    H(0, 0, H_MAXHP) = c.maxhp;
    seek(3, [](const std::vector<double>& r) { return r[0] * 10 <= 6; });
    battle::monster_choice();
    EXPECT_EQ(H(0, 0, H_ACTION) == 4, c.flees) << c.hp << "/" << c.maxhp;
  }
  // four times the group's level: flight at full hit points
  H(0, 0, H_HP) = H(0, 0, H_MAXHP) = 10;
  BT.PARTYLEVEL = 5;
  battle::monster_choice();
  EXPECT_EQ(H(0, 0, H_ACTION), 4);
}

TEST_F(Round, MeleeTargetsGoRoundTheStandingFront) {
  group(0, 3, 5);  // KOBOLDs flee only when hurt
  const struct {
    int standing;
    float want[5];
  } cases[] = {{3, {10, 20, 30, 10, 20}}, {2, {10, 20, 10, 20, 10}}, {1, {10, 10, 10, 10, 10}},
               {0, {10, 10, 10, 10, 10}}};
  for (const auto& c : cases) {
    BT.STANDINGCOUNT = c.standing;
    battle::monster_choice();
    for (int i = 0; i < 5; ++i)
      if (H(0, i, H_ACTION) != 3) {
        EXPECT_EQ(H(0, i, H_ACTION), c.want[i]) << c.standing << " " << i;
      }
  }
}

TEST_F(Round, AGazeOrSpellTargetAcceptsTheDeadOnlyOnceInAHundred) {
  C(0, C_STATUS) = 20000;
  int dead = 0;
  for (std::uint32_t s = 1; s <= 4000; ++s) {
    rnd_set_state(s * 2654435761u);
    if (battle::target_draw() == 1) ++dead;
  }
  EXPECT_LT(dead, 60);
  EXPECT_GT(dead, 5);
  C(0, C_STATUS) = 10001;  // stoned: accepted at once
  seek(2, [](const std::vector<double>& r) { return r[0] < 0.5; });
  EXPECT_EQ(battle::target_draw(), 1);
}

TEST_F(Round, TheUnnoticedRoundGivesTheMonstersNothing) {
  group(0, 0, 2);
  BT.SURPRISE = 1;
  EXPECT_EQ(draws_of(battle::monster_choice), 0u);
  EXPECT_EQ(H(0, 0, H_ACTION), 6);
  EXPECT_EQ(H(3, 8, H_ACTION), 6);
  EXPECT_EQ(BT.SURPRISE, 0);
}

}  // namespace
}  // namespace tv::test
