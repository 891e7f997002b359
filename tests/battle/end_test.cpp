// The end of a round and of a battle: sweeps, compaction, waking, defeat,
// the victory's shares and record, the lost levels and the cleared squares;
// the monsters' breath, call for help, flight and gaze.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/fixture.h"
#include "battle/spoils.h"
#include "guild/guild.h"
#include "items/items.h"

namespace tv::test {
namespace {

using namespace battle;

class End : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    join(0);
    join(1);
    TT(TT_DISPLAY) = 0;
  }
};

// ---- Sweeps

TEST_F(End, SweepCountsFromTheLevelsDigits) {
  const struct {
    double level;
    int least, most;
  } cases[] = {{99, 0, 0},       {150, 0, 1},       {1000, 1, 2},      {4560, 1, 2},
               {100000000, 6, 6}, {10000000, 5, 6}, {999999999, 6, 6}};
  for (const auto& c : cases) {
    int lo = 99, hi = -1;
    for (std::uint32_t s = 1; s <= 300; ++s) {
      rnd_set_state(s * 2654435761u);
      const int n = battle::sweep_count(c.level);
      lo = std::min(lo, n);
      hi = std::max(hi, n);
    }
    EXPECT_EQ(lo, c.least) << c.level;
    EXPECT_EQ(hi, c.most) << c.level;
  }
  // six draws, always
  EXPECT_EQ(draws_of([] { battle::sweep_count(4560); }), 6u);
}

TEST_F(End, ASweepSparesTheMemberFirstAimedAt) {
  group(0, 0, 2, 1000);
  ZCd(0, ZC_LEVEL) = 1000;  // one sure extra attack
  A(0, A_SWEEP) = 100;      // group 0, member 0 first
  battle::sweeps();
  EXPECT_EQ(A(0, A_TARGET), 1);
  // with the first member the only one left, no sweep is made
  H(0, 1, H_HP) = 0;
  A(0, A_TARGET) = 0;
  scr().cls();
  battle::sweeps();
  EXPECT_EQ(row(8), "");
  // a poisoned member makes none
  H(0, 1, H_HP) = 5;
  C(0, C_STATUS) = 1001;
  battle::sweeps();
  EXPECT_EQ(A(0, A_TARGET), 0);
}

// ---- Compaction

TEST_F(End, TheLivingMoveToTheFrontWithTheirRecords) {
  group(0, 0, 5);
  const float hp[] = {0, 5, 0, 0, 7};
  for (int i = 0; i < 5; ++i) {
    H(0, i, H_HP) = hp[i];
    MA(0, i) = static_cast<float>(10 + i);
  }
  battle::compact_members();
  EXPECT_EQ(H(0, 0, H_HP), 5);
  EXPECT_EQ(MA(0, 0), 11);
  EXPECT_EQ(H(0, 1, H_HP), 7);
  EXPECT_EQ(MA(0, 1), 14);
  for (int i = 2; i < 9; ++i) EXPECT_EQ(H(0, i, H_HP), 0) << i;
  EXPECT_EQ(MA(0, 2), 0);
}

TEST_F(End, EmptyGroupsCloseUpAndTheStartLevelsStay) {
  group(0, 0, 1);
  group(1, 1, 2);
  group(2, 2, 1);
  group(3, 3, 3);
  MK(0) = 0;
  MK(1) = 0;  // two neighbours gone in one round
  TK(0) = 7;
  battle::compact_groups();
  EXPECT_EQ(MS(0), 2);
  EXPECT_EQ(MS(1), 3);
  EXPECT_EQ(MS(2), -1);
  EXPECT_EQ(MS(3), -1);
  EXPECT_EQ(MK(1), 3);
  EXPECT_EQ(MXs(1, MX_SPECIES), "KOBOLD");
  EXPECT_EQ(TK(0), 7);
  // monster number 0 counts as present
  group(0, 1, 0);
  group(1, 0, 2);
  MS(2) = MS(3) = -1;
  MK(2) = MK(3) = 0;
  battle::compact_groups();
  EXPECT_EQ(MS(0), 0);
  EXPECT_EQ(MK(0), 2);
}

// ---- The round's end

TEST_F(End, APoisonedSleeperIsNotStandingAPlainSleeperIs) {
  group(0, 0, 1);
  const struct {
    float a, b;
    At next;
  } cases[] = {{1011, 20000, At::BATTLEEND}, {11, 20000, At::ROUNDHEAD}, {1001, 101, At::ROUNDHEAD}};
  for (const auto& c : cases) {
    C(0, C_STATUS) = c.a;
    C(1, C_STATUS) = c.b;
    ZCd(0, ZC_HP) = ZCd(1, ZC_HP) = 20;
    for (int k = 0; k < 2; ++k) A(k, A_ATTR + ATTR_HEALTH) = A(k, A_ATTR + ATTR_LUCK) = 0;  // no waking
    TR(0) = 1;
    TR(1) = 2;
    TT(TT_SPELL) = 2500;
    EXPECT_EQ(battle::ROUNDEND(), c.next) << c.a;
    if (c.next == At::BATTLEEND) {
      EXPECT_EQ(TT(TT_SPELL), 0);
    }
  }
}

TEST_F(End, TheReorderedPartyIsRedrawnWholeInTheMazeGraphicsMode) {
  group(0, 0, 1);
  TR(0) = 1;
  TR(1) = 2;
  C(0, C_STATUS) = STATUS_DEAD;  // HERO0 fell this round: HERO1 moves to the front
  ZCd(0, ZC_HP) = 0;
  TT(TT_DISPLAY) = 2;
  battle::ROUNDEND();
  EXPECT_EQ(TT(TT_DISPLAY), 2);
  EXPECT_EQ(row(18).substr(0, 8), "   HERO1");
  EXPECT_EQ(row(19).substr(0, 8), "   HERO0");
}

TEST_F(End, TheLastMonsterGoneIsAVictory) {
  group(0, 0, 1);
  H(0, 0, H_HP) = 0;
  MK(0) = 0;
  TR(0) = 1;
  TR(1) = 2;
  EXPECT_EQ(battle::ROUNDEND(), At::VICTORY);
  EXPECT_EQ(MS(0), -1);
}

TEST_F(End, AnUnfitCastersEffectsEnd) {
  group(0, 0, 1);
  TR(0) = 1;
  TR(1) = 2;
  C(1, C_STATUS) = 11;  // asleep: not fit
  A(1, A_ATTR + ATTR_HEALTH) = A(1, A_ATTR + ATTR_LUCK) = 0;
  P(P_PROTECT) = 1005;  // cast by roster row 1
  P(P_LIGHT) = 20;      // by row 0, who is fit
  C(0, C_ACBONUS) = C(1, C_ACBONUS) = 5;
  battle::ROUNDEND();
  EXPECT_EQ(P(P_PROTECT), 0);
  EXPECT_EQ(C(0, C_ACBONUS), 0);
  EXPECT_EQ(P(P_LIGHT), 20);
}

// ---- Victory

TEST_F(End, SharesOfThePoolAndTheRecord) {
  join(2);
  TR(0) = 1;
  TR(1) = 2;
  TR(2) = 3;
  C(1, C_STATUS) = 1011;  // wakes to 1001 and shares
  C(2, C_STATUS) = 101;   // paralysed: no share
  ZTd(ZT_EXPPOOL) = 7;
  ZCd(2, ZC_EXP) = 1e15;  // capped all the same
  BT.STARTGROUPS[0] = 16;
  BT.STARTGROUPS[1] = 29999;
  BT.STARTGROUPS[2] = BT.STARTGROUPS[3] = -1;
  MM(1) = 2;  // 16 already known
  ASSERT_TRUE(run_keys(plat_, "0", [] { battle::VICTORY(); }));  // a chest is left
  EXPECT_EQ(BT.FITCOUNT, 2);
  EXPECT_EQ(ZCd(0, ZC_EXP), 3);
  EXPECT_EQ(ZCd(1, ZC_EXP), 3);
  EXPECT_EQ(ZCd(2, ZC_EXP), 99999999999999.0);
  EXPECT_EQ(C(1, C_STATUS), 1001);
  EXPECT_EQ(MM(1), 2);
  EXPECT_EQ(MM(1999), 1 << 14);
  EXPECT_EQ(TT(TT_SPELL), 0);
}

TEST_F(End, TheExperienceLinePrintsFifteenDigits) {
  TR(0) = 1;
  TR(1) = 2;
  BT.STARTGROUPS[0] = BT.STARTGROUPS[1] = BT.STARTGROUPS[2] = BT.STARTGROUPS[3] = -1;
  ZTd(ZT_EXPPOOL) = 2 * 12345678901.0;
  std::string line;
  TT(TT_MSGTIME) = 10000;  // keep the screen at the pause after the line
  plat_.on_key_wait = [&] {
    if (line.empty()) line = row(11);
  };
  run_keys(plat_, "xxxxxxxxxx0", [] { battle::VICTORY(); });
  EXPECT_EQ(line, std::string(26, ' ') + "それぞれ  12345678901  の経験値を得た");
}

TEST_F(End, LostLevelsAreReckonedAfterTheBattle) {
  join(2);
  join(3);
  for (int r = 0; r < 4; ++r) ZCd(r, ZC_EXP) = 5000;
  ZCd(0, ZC_LEVEL) = 5;
  A(0, A_LEVELLOSS) = 1001;  // one level-costing cast
  ZCd(1, ZC_LEVEL) = 5;
  A(1, A_LEVELLOSS) = 3;  // three drained levels
  ZCd(2, ZC_LEVEL) = 1;
  A(2, A_LEVELLOSS) = 2;
  ZCd(3, ZC_LEVEL) = 0;
  A(3, A_LEVELLOSS) = 1;
  for (int k = 0; k < 4; ++k) TR(k) = static_cast<float>(k + 1);
  // the experience level 5 needs
  ZCd(0, ZC_LEVEL) = 4;
  TT(TT_CHAR) = 0;
  LVCALC();
  const double need5 = ZTd(ZT_NEXTEXP);
  ZCd(0, ZC_LEVEL) = 5;
  std::vector<std::string> lines;
  TT(TT_MSGTIME) = 10000;
  plat_.on_key_wait = [&] { lines.push_back(row(10)); };
  ASSERT_TRUE(run_keys(plat_, "xxxx", [] { EXPECT_EQ(battle::LOSSCHECK(), At::CELLUPDATE); }));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], std::string(24, ' ') + "HERO0 は  1  レベル分の経験値を失った");
  EXPECT_EQ(lines[1], std::string(24, ' ') + "HERO1 は  3  レベル分の経験値を失った");
  EXPECT_EQ(ZCd(0, ZC_EXP), need5);
  EXPECT_EQ(A(0, A_LEVELLOSS), 0);
  EXPECT_EQ(ZCd(1, ZC_EXP), need5);
  EXPECT_EQ(A(1, A_LEVELLOSS), 3);
  EXPECT_EQ(ZCd(2, ZC_EXP), 0);
  EXPECT_EQ(C(2, C_STATUS), 1);
  EXPECT_EQ(C(3, C_STATUS), STATUS_LOST);
  EXPECT_EQ(party_size(), 3);  // the lost member has left
}

TEST_F(End, TheGoldShareGoesToEveryMemberFitOrNot) {
  join(2);
  C(2, C_STATUS) = STATUS_DEAD;
  P(P_FLOOR) = 10;
  TK(0) = 3;  // g = 2 x 3 + 2 + 24 = 32, at most floor + 60
  next_draw(0.5);  // no doubling
  GOLDSHARE(2);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(ZCd(r, ZC_GOLD), 16) << r;
  EXPECT_AT(11, 26, "それぞれ  16  の金を手にいれた");
  // a share below 6 becomes 2 to 5
  ZCd(0, ZC_GOLD) = 0;
  TK(0) = 0;
  P(P_FLOOR) = 1;  // g = 24, over six: 4 becomes 2..5
  GOLDSHARE(6);
  EXPECT_GE(ZCd(0, ZC_GOLD), 2);
  EXPECT_LE(ZCd(0, ZC_GOLD), 5);
}

TEST_F(End, ADispelNeedsAnIdentifiedUndeadGroup) {
  group(0, 7, 4);  // SKELETONs: family 9
  ZCd(0, ZC_LEVEL) = 1000;  // v = 200 + 5 - level: always, but for the one in twenty
  A(0, A_TARGET) = 0;
  for (float unknown : {1.0f, 0.0f}) {
    ML(0) = unknown;
    scr().cls();
    battle::DISPEL(0);
    if (unknown == 1) {
      EXPECT_EQ(MK(0), 4);
      EXPECT_AT(12, 30, "しかし　効果は無かった");
    } else {
      EXPECT_LT(MK(0), 4);
      EXPECT_AT(12, 26, num_print(4 - MK(0)) + " 匹の SKELETON の呪いを解いた");
    }
    EXPECT_AT(10, 26, "SKELETON の 解呪を行った");
  }
  // no experience for the dispelled
  EXPECT_EQ(ZTd(ZT_EXPPOOL), 0);
  // another family: no effect
  group(0, 0, 2);
  battle::DISPEL(0);
  EXPECT_EQ(MK(0), 2);
}

// ---- Cleared squares

class Cells : public End {
 protected:
  void SetUp() override {
    End::SetUp();
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y) {
        F(x, y, F_ZONE) = 1;
        F(x, y, F_WESTWALL) = F(x, y, F_SOUTHWALL) = 1;  // walls everywhere
      }
  }
};

TEST_F(Cells, TheClearingFloodsOnlyThroughOpenWalls) {
  F(1, 0, F_WESTWALL) = 300;  // (0, 0) - (1, 0) open, its transfer kept
  F(2, 0, F_WESTWALL) = 2;    // a door to (2, 0)
  F(1, 1, F_SOUTHWALL) = 16;  // a breach north of (1, 0)
  F(0, 0, F_WESTWALL) = 0;    // open to x = 19 across the edge
  F(0, 0, F_ZONE) = 401;
  battle::cell_update(0, 0);
  EXPECT_EQ(F(0, 0, F_ZONE), 402);  // the hundreds stay
  EXPECT_EQ(imod(F(1, 0, F_ZONE), 100), 2);
  EXPECT_EQ(F(2, 0, F_ZONE), 1);    // across a door
  EXPECT_EQ(F(1, 1, F_ZONE), 1);    // across a breach
  EXPECT_EQ(F(19, 0, F_ZONE), 1);   // not across the wrap
}

TEST_F(Cells, TheFloodReachesBackwardsWithRepeatedPasses) {
  // a path from (5, 5) west and south to (2, 2): found only by further passes
  for (int x = 3; x <= 5; ++x) F(x, 5, F_WESTWALL) = 0;
  for (int y = 3; y <= 5; ++y) F(2, y, F_SOUTHWALL) = 0;
  battle::cell_update(5, 5);
  EXPECT_EQ(F(2, 5, F_ZONE), 2);
  EXPECT_EQ(F(2, 2, F_ZONE), 2);
  EXPECT_EQ(F(3, 3, F_ZONE), 1);
}

TEST_F(Cells, AGuardedSquareTurnsPlainAndItsZoneIsCleared) {
  F(7, 7, F_EVENT) = 520;
  F(7, 7, F_WESTWALL) = 1201;
  F(7, 7, F_ZONE) = 300;
  battle::cell_update(7, 7);
  EXPECT_EQ(F(7, 7, F_EVENT), 0);
  EXPECT_EQ(F(7, 7, F_WESTWALL), 1);
  EXPECT_EQ(F(7, 7, F_ZONE), 2);
  // outside a zone nothing changes
  F(8, 8, F_ZONE) = 0;
  battle::cell_update(8, 8);
  EXPECT_EQ(F(8, 8, F_ZONE), 0);
}

// ---- The monsters' other actions

TEST_F(End, BreathHalvesByLuckAndByOneWardingItem) {
  group(0, 47, 1, 7);  // DRAGON, fire breath, 7 hit points: 3 each
  C(1, C_ITEM) = 1;
  C(1, C_ATTR) = 1110;  // equipped
  // find a fire-warding item code
  int code = 0;
  for (int k = 1; k <= 10000 && code == 0; ++k) {
    TT(TT_ITEM) = static_cast<float>(k);
    ICAL();
    if (digit(I(I_RESIST), 0) == 1) code = k;
  }
  ASSERT_GT(code, 0);
  C(1, C_ITEM) = static_cast<float>(code);
  C(1, C_ITEM + 1) = static_cast<float>(code);
  C(1, C_ATTR + 1) = 1110;  // a second one does not halve again
  for (int k = 0; k < 2; ++k) A(k, A_ATTR + ATTR_LUCK) = 0;  // no luck halving
  ZCd(0, ZC_HP) = ZCd(1, ZC_HP) = 20;
  battle::BREATH(0, 0);
  EXPECT_EQ(ZCd(0, ZC_HP), 17);
  EXPECT_EQ(ZCd(1, ZC_HP), 19);
  EXPECT_AT(8, 24, "DRAGON はブレスを吐いた");
  // a dead member is passed over, a stoned one is not
  C(0, C_STATUS) = 20000;
  C(1, C_STATUS) = 10001;
  EXPECT_EQ(draws_of([] { battle::BREATH(0, 0); }), 0u);  // neither is fit: no luck draws
  EXPECT_EQ(ZCd(0, ZC_HP), 17);
  EXPECT_EQ(ZCd(1, ZC_HP), 18);
}

TEST_F(End, ABreathKillsAndASealedOneDoesNothing) {
  group(0, 47, 1, 100);
  ZCd(0, ZC_HP) = 10;
  A(0, A_ATTR + ATTR_LUCK) = 0;
  A(0, A_COMMAND) = 1;
  battle::BREATH(0, 0);
  EXPECT_EQ(C(0, C_STATUS), STATUS_DEAD);
  EXPECT_EQ(A(0, A_COMMAND), 0);
  EXPECT_AT(18, 45, "        0");
  H(0, 0, H_SEAL) = 100;
  scr().cls();
  battle::BREATH(0, 0);
  EXPECT_AT(11, 24, "しかしブレスは封じられている");
}

TEST_F(End, ACallForHelpFillsTheNextPlaceOnce) {
  group(0, 13, 8);  // ROGUEs: eight at the start of the round
  MKO(0, MKO_START) = 8;
  MKO(0, MKO_CALLED) = 0;
  H(0, 0, H_SEAL) = 10;
  seek(1, [](const std::vector<double>& r) { return r[0] * 10 <= 6; });
  battle::CALLHELP(0, 0);
  EXPECT_EQ(MK(0), 9);
  EXPECT_GE(H(0, 8, H_HP), 1);
  EXPECT_EQ(H(0, 8, H_ACTION), 6);
  EXPECT_EQ(H(0, 8, H_SEAL), 10);
  EXPECT_AT(10, 24, "仲間が現れた");
  seek(1, [](const std::vector<double>& r) { return r[0] * 10 <= 6; });
  battle::CALLHELP(0, 0);  // no place left
  EXPECT_EQ(MK(0), 9);
  EXPECT_AT(10, 24, "しかし仲間は現れなかった");
}

TEST_F(End, AFledMonsterIsGoneWithoutExperience) {
  group(0, 0, 2);
  battle::FLIGHT(0, 1);
  EXPECT_EQ(H(0, 1, H_HP), 0);
  EXPECT_EQ(MK(0), 1);
  EXPECT_EQ(ZTd(ZT_EXPPOOL), 0);
  EXPECT_AT(8, 24, "ORC は逃げだした");
}

TEST_F(End, AGazeSetsTheSleepDigits) {
  group(0, 41, 1);  // MEDUSA
  const struct {
    float before, after;
  } cases[] = {{1, 11}, {1001, 1011}, {11, 11}, {10001, 10001}};
  for (const auto& c : cases) {
    C(0, C_STATUS) = c.before;
    A(0, A_COMMAND) = 1;
    A(0, A_ATTR + ATTR_AGILITY) = A(0, A_ATTR + ATTR_LUCK) = 0;  // never resists
    battle::GAZE(0, 0, 1);
    EXPECT_EQ(C(0, C_STATUS), c.after) << c.before;
    EXPECT_EQ(A(0, A_COMMAND), c.before < 10000 ? 0 : 1) << c.before;
  }
  // a sealed gaze does nothing
  C(0, C_STATUS) = 1;
  H(0, 0, H_SEAL) = 1000;
  battle::GAZE(0, 0, 1);
  EXPECT_EQ(C(0, C_STATUS), 1);
  EXPECT_AT(12, 30, "しかし　効果は無かった");
}

TEST_F(End, AHeldMonsterWakesByItsLevel) {
  group(0, 0, 1);
  H(0, 0, H_STATE) = 1;
  M(0, M_LEVEL) = 3000;  // 2 x 30 + 40 = 100: always
  battle::WAKEUP(0, 0);
  EXPECT_EQ(H(0, 0, H_STATE), 0);
  H(0, 0, H_STATE) = 1;
  M(0, M_LEVEL) = 1000;  // 60 in 100
  int woke = 0;
  for (std::uint32_t s = 1; s <= 1000; ++s) {
    rnd_set_state(s * 2654435761u);
    H(0, 0, H_STATE) = 1;
    battle::WAKEUP(0, 0);
    woke += H(0, 0, H_STATE) == 0;
  }
  EXPECT_NEAR(woke, 600, 50);
}

}  // namespace
}  // namespace tv::test
