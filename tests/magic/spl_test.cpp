// The spell engine's frame: announcement, refusals, dispatch and the exit.
#include <gtest/gtest.h>

#include <string>

#include "common/numeric.h"
#include "magic/fixture.h"

namespace tv::test {
namespace {

class Spl : public MagicTest {};

TEST_F(Spl, AnnouncementShowsTheMultiplierAboveOne) {
  struct Case {
    float mult;
    const char* text;
  } cases[] = {{0, "MEMBER0 は SP4 を唱えた"},
               {1, "MEMBER0 は SP4 を唱えた"},
               {12, "MEMBER0 は SP4 X 12 を唱えた"}};
  member(0);
  for (const Case& c : cases) {
    cast(4, 0, 0, c.mult);
    EXPECT_EQ(at_pause(0, 14, 24), c.text) << c.mult;
    EXPECT_EQ(scr().cell(24, 14).colour, 5);
    EXPECT_EQ(TT(TT_MULT), 0) << c.mult;
  }
}

TEST_F(Spl, InBattleTheAnnouncementStandsOnRowEight) {
  member(0);
  member(1);
  cast(104, 1, 1, 2);
  EXPECT_EQ(at_pause(0, 8, 24), "MEMBER1 は SP4 X 2 を唱えた");
}

// A monster's announcement shows the scale of its level for the kinds that
// its level scales only.
TEST_F(Spl, MonsterAnnouncementShowsItsLevelScale) {
  struct Case {
    int spell;
    float level;
    const char* text;
  } cases[] = {{2, 150, "ORCS は SP2 X 10 を唱えた"},   {2, 1001, "ORCS は SP2 X 100 を唱えた"},
               {2, 100, "ORCS は SP2 を唱えた"},        {9, 1001, "ORCS は SP9 を唱えた"},
               {37, 150, "ORCS は SP37 X 10 を唱えた"}, {35, 1001, "ORCS は SP35 X 100 を唱えた"},
               {31, 1001, "ORCS は SP31 を唱えた"}};
  member(0, CLASS_PRIEST, STATUS_DEAD);  // the effects then print nothing in another colour
  MS(1) = 3;
  MXs(1, MX_SPECIES) = "ORCS";
  MXs(1, MX_FULL) = "ORC LORDS";
  ML(1) = 1;
  for (const Case& c : cases) {
    M(1, M_LEVEL) = c.level;
    cast(200 + c.spell, 2 * 10 + 1, 1, 5);  // member 2 of group 1 on position 1
    EXPECT_EQ(at_pause(0, 8, 19), c.text) << c.spell << " " << c.level;
    EXPECT_EQ(scr().cell(19, 8).colour, 3);
  }
  ML(1) = 0;
  cast(209, 2 * 10 + 1, 1);
  EXPECT_EQ(at_pause(0, 8, 19), "ORC LORDS は SP9 を唱えた");
}

TEST_F(Spl, SilencedCastersAreRefusedOnlyInBattle) {
  member(0);
  A(0, A_SILENCED) = 1;
  cast(101, 0, 0);
  ASSERT_EQ(pause_count(), 2u);
  EXPECT_EQ(at_pause(1, 11, 24), "しかし呪文は失われている");
  EXPECT_EQ(ZCd(0, ZC_HP), 20);

  cast(1, 0, 0);  // out of battle the silence does not hold
  EXPECT_GT(ZCd(0, ZC_HP), 20);

  MS(0) = 1;
  MXs(0, MX_SPECIES) = "BATS";
  H(0, 4, H_SEAL) = 1011;
  cast(202, 4 * 10, 1);
  ASSERT_EQ(pause_count(), 2u);
  EXPECT_EQ(at_pause(1, 11, 24), "しかし呪文は封じられている");
  H(0, 4, H_SEAL) = 1010;  // only the units digit silences
  cast(202, 4 * 10, 1);
  EXPECT_EQ(at_pause(pause_count() - 1, 11, 24), "");
}

// Out of battle the battle kinds show their announcement and nothing else.
TEST_F(Spl, BattleKindsOutOfBattleOnlyAnnounce) {
  member(0);
  member(1);
  A(0, A_AC) = A(1, A_AC) = 10;
  for (int s : {2, 3, 5, 6, 7, 8, 9, 13, 15, 19, 20, 22, 23, 25, 27, 30, 31, 34, 43, 60}) {
    const double hp = ZCd(1, ZC_HP);
    cast(s, 0, 1, 3);
    EXPECT_EQ(pause_count(), 1u) << s;
    EXPECT_EQ(at_pause(0, 16), "") << s;
    EXPECT_EQ(A(0, A_AC), 10) << s;
    EXPECT_EQ(A(1, A_AC), 10) << s;
    EXPECT_EQ(ZCd(1, ZC_HP), hp) << s;
    EXPECT_EQ(C(1, C_STATUS), STATUS_OK) << s;
    EXPECT_EQ(P(P_PROTECT), 0) << s;
  }
}

TEST_F(Spl, ExitClearsTheCastersParameterAndTheResultLines) {
  member(0);
  member(1);
  A(0, A_CASTPARAM) = 1003;
  A(1, A_CASTPARAM) = 1005;
  const std::string junk(80, 'X');
  for (int r : {14, 16}) put(0, r, junk);
  cast(4, 1, 0);  // the announcement alone on the two rows
  EXPECT_EQ(A(0, A_CASTPARAM), 1003);
  EXPECT_EQ(A(1, A_CASTPARAM), 0);
  const std::string kept = std::string(19, 'X') + std::string(50, ' ') + std::string(11, 'X');
  EXPECT_EQ(row(14), kept);
  EXPECT_EQ(row(16), kept);

  A(0, A_CASTPARAM) = 1003;
  MS(0) = 1;
  cast(202, 0, 1);  // a monster's cast leaves the party's parameters
  EXPECT_EQ(A(0, A_CASTPARAM), 1003);
}

// Whether the exit clears the battle rows follows TT_SPELL as it stands at
// the exit: after a return to town out of battle it is 2500.
TEST_F(Spl, ReturnToTownSetsTheOutcomeAndClearsTheBattleRows) {
  member(0);
  member(1, CLASS_FIGHTER, 1001);
  member(2, CLASS_FIGHTER, 11);
  P(P_FLOOR) = 12;
  P(P_LIGHT) = 99;
  const std::string junk(80, 'X');
  for (int r = 7; r <= 16; ++r) put(0, r, junk);
  cast(26, 0, 0);
  EXPECT_EQ(TT(TT_SPELL), 2500);
  EXPECT_EQ(P(P_FLOOR), 0);
  EXPECT_EQ(P(P_LIGHT), 0);
  EXPECT_EQ(P(P_PARTYSIZE), 2);  // the sleeper stays in town
  EXPECT_EQ(C(1, C_STATUS), STATUS_OK);
  const std::string cleared = std::string(9, 'X') + std::string(70, ' ') + "X";
  for (int r = 8; r <= 14; ++r) EXPECT_EQ(row(r), cleared) << r;
  EXPECT_EQ(row(7), junk);
  EXPECT_EQ(row(16), junk);
}

TEST_F(Spl, LightAndIdentificationNameTheirCaster) {
  struct Case {
    int spell;
    int slot;
    float value;
  } cases[] = {{4, P_LIGHT, 3099}, {10, P_LIGHT, 3999}, {12, P_IDENTIFY, 3003}};
  member(0);
  member(3);
  for (const Case& c : cases) {
    P(c.slot) = 1050;
    cast(c.spell, 3, 0, 4);
    EXPECT_EQ(P(c.slot), c.value) << c.spell;
    EXPECT_EQ(pause_count(), 1u) << c.spell;
  }
}

}  // namespace
}  // namespace tv::test
