// The miracle choice and the miracle effects outside battle.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "common/cp932.h"
#include "common/rng.h"
#include "common/tables.h"
#include "magic/magic.h"
#include "party/fixture.h"
#include "platform/files_memory.h"
#include "platform/headless/headless.h"
#include "platform/textkit.h"
#include "startup/startup.h"
#include "support/draws.h"
#include "support/state.h"

namespace tv::test {
namespace {

// Runs MIRACLE() with the effect number in TT_SELECT. Starting on floor 3 matters to effect 9,
// which does nothing in town, floor 0.
class Miracle : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    spell_tables();
    const char* attrs[] = {"体力", "健康", "知識", "信仰", "敏捷", "器用", "幸運", "魅力"};
    for (int i = 0; i < 8; ++i) NXs(i) = J(attrs[i]);
    TT(TT_MSGTIME) = 0;
    P(P_FLOOR) = 3;
    P(P_POSITION) = 505;
    scr().cls();
    scr().colour(6);
  }
  std::string text(int row) const { return row_text(scr(), row); }
  void miracle(int e, std::string_view keys = "") {
    TT(TT_SELECT) = static_cast<float>(e);
    // The run must end without asking for more keys than given, and script_done then checks that
    // it took them all. A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(run_keys(plat_, keys, [] { MIRACLE(); })) << "waited for a key";
    EXPECT_TRUE(plat_.script_done());
  }
  float status(int row) const { return C(row, C_STATUS); }
};

TEST_F(Miracle, CureHealAndPointsReachWhomTheyShould) {
  join(0, CLASS_FIGHTER, 3, 30, 1011);       // asleep and poisoned
  join(1, CLASS_FIGHTER, 4, 40, 10001);      // stoned
  join(2, CLASS_MAGE, 0, 50, STATUS_DEAD);
  join(3, CLASS_MAGE, 0, 60, STATUS_SOUL);
  C(2, C_SPMAX_MAGE + 7) = 3;
  C(3, C_SPMAX_PRIEST) = 2;
  // Effect 5 sets the points to the maximum in both directions, so this 5 drops to 0.
  C(0, C_SP_MAGE) = 5;  // above a maximum of 0
  miracle(3);
  EXPECT_EQ(status(0), 1);
  EXPECT_EQ(status(1), 1);
  EXPECT_EQ(status(2), STATUS_DEAD);
  EXPECT_EQ(status(3), STATUS_SOUL);
  // Stoned again, to show that effect 4 heals such a member too: 4 becomes 40.
  C(1, C_STATUS) = 10001;
  miracle(4);
  EXPECT_EQ(ZCd(0, ZC_HP), 30);
  EXPECT_EQ(ZCd(1, ZC_HP), 40);
  EXPECT_EQ(ZCd(2, ZC_HP), 0);
  miracle(5);
  EXPECT_EQ(C(2, C_SP_MAGE + 7), 3);  // the dead too
  EXPECT_EQ(C(3, C_SP_PRIEST), 2);
  EXPECT_EQ(C(0, C_SP_MAGE), 0);
}

TEST_F(Miracle, TheBattleEffectsAndEightChangeNothing) {
  join(0, CLASS_FIGHTER, 3, 30, 1011);
  A(0, A_AC) = 10;
  for (int e : {1, 2, 6, 8}) {
    TT(TT_SPELL) = 50;
    miracle(e);
    EXPECT_EQ(status(0), 1011);
    EXPECT_EQ(A(0, A_AC), 10);
    EXPECT_EQ(P(P_FLOOR), 3);
    EXPECT_EQ(TT(TT_SPELL), 50);
  }
}

TEST_F(Miracle, HomeFromTheMazeButNotFromTown) {
  join(0, CLASS_FIGHTER, 3, 30, 1001);
  TT(TT_MEMORY) = 7;
  P(P_FLOOR) = 0;
  TT(TT_SPELL) = 50;
  miracle(9);
  EXPECT_EQ(TT(TT_SPELL), 50);
  EXPECT_EQ(TT(TT_MEMORY), 7);
  miracle(3);  // the others work in town
  EXPECT_EQ(status(0), 1);
  // Effect 3 has just cured the poison, so it is put back for the way home to cure.
  C(0, C_STATUS) = 1001;
  P(P_FLOOR) = 3;
  C(0, C_FLOOR) = 3;
  miracle(9);
  EXPECT_EQ(TT(TT_SPELL), 2500);
  EXPECT_EQ(P(P_FLOOR), 0);
  EXPECT_EQ(TT(TT_MEMORY), 0);
  EXPECT_EQ(C(0, C_FLOOR), 0);
  EXPECT_EQ(status(0), 1);  // poison cured on the way home
}

TEST_F(Miracle, MaximumHitPointsRiseByTenToTwenty) {
  join(0);
  join(1, CLASS_FIGHTER, 7, 30);
  TT(TT_BATTLETYPE) = 2;
  // The rise fits 10 + int(11 x draw): 0.5 gives 10 + 5, 0.9999 gives 10 + 10. TT_BATTLETYPE 2
  // names the second party position, row 1; its current points stay at 7 and row 0 is untouched.
  for (auto [r, rise] : {std::pair{0.0001, 10}, {0.5, 15}, {0.9999, 20}}) {
    ZCd(1, ZC_MAXHP) = 30;
    next_draw(r);
    miracle(10);
    EXPECT_EQ(ZCd(1, ZC_MAXHP), 30 + rise) << r;
    EXPECT_EQ(ZCd(1, ZC_HP), 7);
    EXPECT_EQ(ZCd(0, ZC_MAXHP), 10);
  }
}

TEST_F(Miracle, RaisingOneListsTheDeadAndAsksOnlyAmongSeveral) {
  join(0, CLASS_FIGHTER, 5, 10);
  miracle(7);  // nobody dead: no question
  join(1, CLASS_FIGHTER, 0, 10, STATUS_SOUL);
  miracle(7);  // one: raised at once
  EXPECT_EQ(status(1), 1);
  EXPECT_EQ(ZCd(1, ZC_HP), 1);

  C(1, C_STATUS) = STATUS_DEAD;
  join(2, CLASS_FIGHTER, 0, 10, STATUS_LOST);
  join(3, CLASS_FIGHTER, 0, 10, STATUS_DEAD);
  // Called directly, since miracle() would fail on a run that stops at a key wait; the screen is
  // then read as it stands there.
  TT(TT_SELECT) = 7;
  EXPECT_FALSE(run_keys(plat_, "", [] { MIRACLE(); }));
  EXPECT_EQ(text(8).substr(24), "だれを生き返らせますか ?");
  EXPECT_EQ(text(10).substr(28), "Hit 0 - 4 Key");
  EXPECT_EQ(text(12).substr(26), " 1   MEMBER0");
  EXPECT_EQ(scr().cell(27, 12).colour, 4);  // the living in 4
  EXPECT_EQ(scr().cell(27, 13).colour, 6);  // the dead in 6
  EXPECT_EQ(scr().cell(27, 14).colour, 4);  // the lost cannot be chosen
  // 3 is lost, 1 alive, x no digit and 9 beyond the party; each is passed over until 4, which is
  // row 3, is taken.
  miracle(7, "31x9" "4");
  EXPECT_EQ(status(3), 1);
  EXPECT_EQ(status(2), STATUS_LOST);
  EXPECT_EQ(status(1), STATUS_DEAD);
  // Two are dead again, so the question comes back and 0 can turn it down.
  C(3, C_STATUS) = STATUS_DEAD;
  miracle(7, "0");
  EXPECT_EQ(status(1), STATUS_DEAD);
  EXPECT_EQ(text(8), "");  // the exit blanks rows 8 to 17 from column 20
}

TEST_F(Miracle, AClassChangeLearnsOnceForEveryLevelButTheFirst) {
  // The member goes through one learning call for each level after the first, at most 99: level
  // 300 would otherwise give 299. Each call makes one draw per open spell, five for the priest at
  // level 3 and 30 with all levels open.
  struct Case {
    int effect;
    double level;
    std::uint64_t draws;  // one learning draw per open spell per call
  } cases[] = {
      {20, 1, 0},         // priest at level 1: no call
      {20, 3, 2 * 5},     // two calls over the five level-1 priest spells
      {20, 300, 99 * 30}, // 99 calls with every level open
      {19, 300, 0},       // fighter: no spells at all
  };
  for (const Case& c : cases) {
    reset_game_state();
    BUILDCLASSTABLES();
    BUILDSPELLTABLES();
    P(P_FLOOR) = 3;
    join(4);
    join(5, CLASS_THIEF);
    C(5, C_CLASSCODE) = 2300 + CLASS_THIEF;
    ZCd(5, ZC_LEVEL) = c.level;
    C(5, C_SPMAX_MAGE) = 4;  // kept: the new class has no mage school
    TT(TT_BATTLETYPE) = 2;
    const std::uint64_t before = rnd_draws();
    miracle(c.effect);
    EXPECT_EQ(rnd_draws() - before, c.draws) << c.effect << " " << c.level;
    // Effect minus 19 is the new class number; the 2300 above it in the code is kept.
    EXPECT_EQ(C(5, C_CLASSCODE), 2300 + c.effect - 19);
    EXPECT_EQ(C(5, C_SPMAX_MAGE), 4);
    EXPECT_EQ(C(4, C_CLASSCODE), 100);
  }
}

// MRCH() chooses the effect for the spell in TT_MIRACLESRC and leaves its number in TT_SELECT,
// where MIRACLE() looks for it.
class Choice : public Miracle {
 protected:
  void mrch(int spell, std::string_view keys = "") {
    TT(TT_MIRACLESRC) = static_cast<float>(spell);
    ASSERT_TRUE(run_keys(plat_, keys, [] { MRCH(); })) << "waited for a key";
  }
};

TEST_F(Choice, FixedAndRandomChoicesShowNothing) {
  // Scope 1 takes the effect straight from W_ARG1 without a draw. BUILDSPELLTABLES() below
  // replaces this row with one that draws among 1 to 7.
  W(50, W_SCOPE) = 1;
  W(50, W_ARG1) = 9;
  std::uint64_t before = rnd_draws();
  mrch(50);
  EXPECT_EQ(TT(TT_SELECT), 9);
  EXPECT_EQ(rnd_draws(), before);
  BUILDSPELLTABLES();
  std::set<int> seen;
  // If the seven effects are equally likely, 200 tries miss one of them with odds far below one in
  // a billion.
  for (int i = 0; i < 200; ++i) {
    before = rnd_draws();
    mrch(50);
    EXPECT_EQ(rnd_draws() - before, 1u);
    seen.insert(static_cast<int>(TT(TT_SELECT)));
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(dump_text(scr()).find_first_not_of(" \n"), std::string::npos);
}

TEST_F(Choice, TheMenuOffersDistinctEffectsAndAsksUntilOneIsTaken) {
  for (int i = 0; i < 100; ++i) {
    rnd_seed(static_cast<std::uint32_t>(i));
    mrch(53, "1{ENTER}");
    std::set<int> shown;
    for (int k = 1; k <= 3; ++k) shown.insert(static_cast<int>(TT(TT_LIST + k)));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_GE(*shown.begin(), 1);
    EXPECT_LE(*shown.rbegin(), 7);
    EXPECT_EQ(TT(TT_SELECT), TT(TT_LIST + 1));
  }
  LXs(4) = "FIGHTER-PRIEST";
  put(0, 15, "OLD");
  TT(TT_MIRACLESRC) = 53;
  W(53, W_ARG1) = 3;  // as many effects as entries: all of them, no draw
  const std::uint64_t before = rnd_draws();
  EXPECT_FALSE(run_keys(plat_, "", [] { MRCH(); }));
  EXPECT_EQ(rnd_draws(), before);
  EXPECT_EQ(text(15), "");
  EXPECT_EQ(text(9).substr(25), "1 - 3");
  EXPECT_EQ(text(11).substr(21), " 1  モンスターをすべて消滅させる");
  EXPECT_EQ(text(13).substr(21), " 3  全員の状態を正常に戻す");
  EXPECT_EQ(text(7).substr(19), "呪文の効果はどれにしますか ?");
  // Refused in turn are 0, a letter, an empty line, 4 beyond the three entries, and a number too
  // large for a double. 2.7 is cut to 2, and entry 2 is effect 2.
  mrch(53, "0{ENTER}x{ENTER}{ENTER}4{ENTER}1E999{ENTER}2.7{ENTER}");
  EXPECT_EQ(TT(TT_SELECT), 2);
  EXPECT_TRUE(plat_.script_done());
}

}  // namespace
}  // namespace tv::test
