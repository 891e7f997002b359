// Square events, the battle's aftermath and the message box.
#include <vector>

#include "fixture.h"
#include "support/draws.h"
#include "floors/floors.h"
#include "support/state.h"

namespace tv::test {
namespace {

using MazeEvents = MazeTest;

TEST_F(MazeEvents, PitDamageFollowsItsTable) {
  // hit points before, damage, damage when halved
  const double cases[][3] = {{0, 0, 0},   {1, 1, 1},   {6, 1, 1},     {7, 1, 1},
                             {14, 2, 1},  {20, 3, 1},  {100, 15, 7},  {1000, 150, 75}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    // agility + luck 30 halves for a draw below 0.5
    EXPECT_EQ(maze::pit_damage(c[0], 30, 0.9f), c[1]);
    EXPECT_EQ(maze::pit_damage(c[0], 30, 0.4f), c[2]);
    EXPECT_EQ(maze::pit_damage(c[0], 60, 0.9999f), c[2]);  // 60 always halves
  }
}

TEST_F(MazeEvents, PitHurtsEveryMemberAndKillsAtZero) {
  member(0, 100);
  member(1, 1);
  member(2, 0, STATUS_DEAD);
  member(3, 1, 10);  // asleep
  F(5, 6, F_EVENT) = 3;
  TT(TT_GRACE) = 1000;
  loop("8x");
  EXPECT_LT(ZCd(0, ZC_HP), 100);
  EXPECT_GE(ZCd(0, ZC_HP), 85);
  EXPECT_EQ(C(0, C_STATUS), STATUS_OK);
  for (int r : {1, 2, 3}) {
    EXPECT_EQ(ZCd(r, ZC_HP), 0) << r;
    EXPECT_EQ(C(r, C_STATUS), STATUS_DEAD) << r;
  }
  // the maze screen is back with the new hit points
  EXPECT_NE(row(18).find(std::to_string(static_cast<int>(ZCd(0, ZC_HP)))), std::string::npos);
  EXPECT_EQ(row(9), "");
}

TEST_F(MazeEvents, PitShowsItsMessagesAndEachDeath) {
  member(0, 1);
  F(5, 5, F_EVENT) = 3;
  MZ.MOVED = 1;
  TT(TT_MSGTIME) = 10000;  // each death waits for two keys
  std::vector<std::string> seen;
  plat_.on_key_wait = [&] {
    const std::string now = cells(9, 34, 12) + "|" + cells(12, 34, 11) + "|" + row(10) + "|" +
                            cells(18, 45, 9);
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  };
  loop("x12");
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], "落とし穴だ !|Hit Any Key||        1");
  EXPECT_EQ(seen[1], "落とし穴だ !|Hit Any Key|                          HERO0 は死んだ|        0");
  EXPECT_EQ(C(0, C_STATUS), STATUS_DEAD);
  EXPECT_TRUE(plat_.script_done());
}

TEST_F(MazeEvents, StairsAskAndChangeTheFloor) {
  member(0);
  P(P_DEEPEST) = 1;
  P(P_FLOOR) = 1;
  MV.FLOOR = 1;
  FLREAD();  // floor 1: down stairs at (1, 4)
  at(1, 4, 2);
  MZ.MOVED = 1;
  watch(11);
  loop("n");
  EXPECT_EQ(pos(), 20104);
  EXPECT_EQ(P(P_FLOOR), 1);
  EXPECT_TRUE(saw(std::string(26, ' ') + "下りますか ?  Hit Y - N Key"));
  EXPECT_EQ(row(11), "");
  MZ.MOVED = 1;
  loop("+");
  EXPECT_EQ(P(P_FLOOR), 2);
  EXPECT_EQ(MV.FLOOR, 2);
  EXPECT_EQ(P(P_PREVFLOOR), 1);
  EXPECT_EQ(P(P_PREVPOS), 20104);
  EXPECT_EQ(TT(TT_MAPFLOOR), 1);
  const int up = static_cast<int>(D(1, D_HEADER, D_UPSTAIRS));
  EXPECT_EQ(pos(), 20000 + up);  // on the up stairs, facing kept
  EXPECT_EQ(MZ.MOVED, 0);        // no question on arrival
  // and up again onto floor 1's down stairs
  MZ.MOVED = 1;
  loop("y");
  EXPECT_EQ(P(P_FLOOR), 1);
  EXPECT_EQ(pos(), 20104);
}

// An escape puts the party back on P_PREVFLOOR and P_PREVPOS without loading
// a floor; after the stairs these name the floor left behind, so no battle
// may start before the first step on the new floor.
TEST_F(MazeEvents, NoBattleAfterTheStairsBeforeTheFirstStep) {
  member(0);
  P(P_DEEPEST) = 1;
  P(P_FLOOR) = 1;
  MV.FLOOR = 1;
  FLREAD();
  at(1, 4, 2);
  MZ.MOVED = 1;
  loop("+");  // down to floor 2, onto its up stairs
  ASSERT_EQ(P(P_FLOOR), 2);
  ASSERT_EQ(P(P_PREVFLOOR), 1);
  const int x = static_cast<int>(P(P_POSITION)) / 100 % 100, y = static_cast<int>(P(P_POSITION)) % 100;
  F(x, y, F_ZONE) = 1;  // even in a fixed-encounter zone
  TT(TT_BATTLETYPE) = 0;
  // the camp left on the arrival square, the climb declined; turns
  MZ.MOVED = 1;
  next_draw(0.001);  // an encounter roll would win
  loop("n" "6" "6");
  EXPECT_EQ(TT(TT_BATTLETYPE), 0);
  EXPECT_EQ(P(P_FLOOR), 2);
  EXPECT_EQ(P(P_PREVFLOOR), 1);
}

TEST_F(MazeEvents, UpStairsOfFloorOneLeadToTown) {
  member(0);
  P(P_FLOOR) = 1;
  MV.FLOOR = 1;
  FLREAD();
  at(0, 0, 0);
  D(0, 0, 0) = 0;
  MZ.MOVED = 1;
  EXPECT_EQ(loop("Y"), Next::TOWNMENU);
  EXPECT_EQ(P(P_FLOOR), 0);
  EXPECT_TRUE(files_->has("1W95M.DAT"));
}

TEST_F(MazeEvents, FountainKinds) {
  member(0, 10);
  member(1, 10);
  C(1, C_CLASSCODE) = 3205;
  ZCd(1, ZC_HP) = 1;
  C(1, C_SPMAX_PRIEST + 2) = 4;
  C(1, C_SPMAX_MAGE + 7) = 2;
  C(1, C_STATUS) = 1011;
  auto drink = [&](int kind, const char* keys) {
    F(5, 5, F_EVENT) = static_cast<float>(kind * 100 + 14);
    MZ.MOVED = 1;
    loop(keys);
  };
  drink(2, "2");
  EXPECT_EQ(ZCd(1, ZC_HP), 10);
  drink(3, "2");
  EXPECT_EQ(C(1, C_SP_PRIEST + 2), 4);
  EXPECT_EQ(C(1, C_SP_MAGE + 7), 2);
  drink(1, "2");
  EXPECT_EQ(static_cast<int>(C(1, C_CLASSCODE)) % 100, 5);
  EXPECT_EQ(static_cast<int>(C(1, C_CLASSCODE)) / 1000, 3);
  drink(4, "2");
  EXPECT_NE(C(1, C_STATUS), 1011);
  // leaving with 0, a letter, or after digits beyond the party
  const float code0 = C(0, C_CLASSCODE);
  for (const char* keys : {"0", "q", "90"}) {
    drink(1, keys);
    EXPECT_EQ(C(0, C_CLASSCODE), code0);
    EXPECT_EQ(row(8), "");
  }
}

TEST_F(MazeEvents, StatusFountainOutcomes) {
  // one draw in each sixth; a member asleep and poisoned before
  const std::pair<double, float> cases[] = {
      {0.05, STATUS_OK},      {0.25, 101},         {0.45, STATUS_POISONED},
      {0.55, 10000},          {0.75, STATUS_DEAD}, {0.95, STATUS_SOUL},
  };
  for (const auto& [draw, want] : cases) {
    SCOPED_TRACE(draw);
    SetUp();
    member(0, 7, 1011);
    F(5, 5, F_EVENT) = 414;
    MZ.MOVED = 1;
    next_draw(draw);
    const auto before = rnd_draws();
    loop("1");
    EXPECT_EQ(C(0, C_STATUS), want);
    EXPECT_EQ(ZCd(0, ZC_HP), 7);
    EXPECT_EQ(rnd_draws() - before, 1u);
  }
}

TEST_F(MazeEvents, FountainAsksWhoEnters) {
  for (int r = 0; r < 6; ++r) member(r);
  F(5, 5, F_EVENT) = 214;
  MZ.MOVED = 1;
  loop("");
  EXPECT_EQ(cells(8, 34, 12), "泉があります");
  EXPECT_EQ(cells(10, 31, 18), "だれが入りますか ?");
  EXPECT_EQ(cells(12, 28, 24), "Hit 0 - 6 Key   0 で戻る");
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(cells(16 + k, 10, 1), std::to_string(k));
  EXPECT_EQ(scr().point(200, 140), 13);
}

TEST_F(MazeEvents, WakeUpAfterBattleStopsAtTheFirstWhoCanAct) {
  struct Case {
    std::vector<float> before, after;
    bool acts;
  };
  const Case cases[] = {
      {{11, 11}, {1, 11}, true},
      {{111, 1}, {101, 1}, true},
      {{1011}, {1001}, true},
      {{101, 10000, 20000}, {101, 10000, 20000}, false},
      {{10011, 11}, {10001, 1}, true},
      {{}, {}, false},
  };
  for (const Case& c : cases) {
    reset_game_state();
    for (std::size_t i = 0; i < c.before.size(); ++i) member(static_cast<int>(i), 10, c.before[i]);
    EXPECT_EQ(maze::wake_after_battle(), c.acts);
    for (std::size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(C(static_cast<int>(i), C_STATUS), c.after[i]);
  }
}

TEST_F(MazeEvents, BattleWithNobodyToActEndsInTheWipeOut) {
  member(0, 10, STATUS_DEAD);
  F(5, 5, F_EVENT) = 21;
  MZ.MOVED = 1;
  // The battle: fight at an offered parley, then confirm the empty commands.
  EXPECT_EQ(loop("1Y"), Next::WIPEOUT);
  EXPECT_EQ(TT(TT_BATTLETYPE), 3);
  F(5, 5, F_EVENT) = 20;
  MZ.MOVED = 1;
  EXPECT_EQ(loop("1Y"), Next::WIPEOUT);
  EXPECT_EQ(TT(TT_BATTLETYPE), 4);
}

TEST_F(MazeEvents, YesNoKey) {
  const std::pair<const char*, int> cases[] = {
      {"Y", 'Y'}, {"y", 'Y'}, {"+", 'Y'}, {"N", 'N'}, {"n", 'N'}, {"-", 'N'},
      {"a1{ENTER}{ESC}{UP}y", 'Y'}};
  for (const auto& [keys, want] : cases) {
    plat_.add_keys(keys);
    YESNOKEY();
    EXPECT_EQ(MV.KEY, want) << keys;
    EXPECT_TRUE(plat_.script_done());
  }
}

TEST_F(MazeEvents, MessageBoxAndItsErasure) {
  scr().fill_box(0, 0, 639, 431, 15);
  for (int r = 8; r <= 13; ++r) {
    scr().locate(0, r);
    scr().print(std::string(79, 'x'));
  }
  MSGBOX();
  EXPECT_EQ(scr().point(200, 140), 13);
  EXPECT_EQ(scr().point(320, 200), 0);
  EXPECT_EQ(row(10), std::string(79, 'x'));  // the text stays over the box
  MSGBOXERASE();
  EXPECT_EQ(scr().point(200, 140), 0);
  EXPECT_EQ(scr().point(199, 140), 15);
  EXPECT_EQ(row(10), std::string(19, 'x') + std::string(50, ' ') + std::string(10, 'x'));
}

TEST_F(MazeEvents, DarknessShowsItsBoxesAndPutsOutTheLight) {
  member(0);
  P(P_LIGHT) = 999;
  F(5, 5, F_EVENT) = 6;
  loop("");
  EXPECT_EQ(P(P_LIGHT), 0);
  EXPECT_EQ(scr().point(5, 17), 0);  // no view frame
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(scr().point(7 + 50 * i, 17 + 40 * i), 1) << i;
  EXPECT_EQ(row(0), "");  // no effect words
  EXPECT_NE(row(18).find("HERO0"), std::string::npos);
}

}  // namespace
}  // namespace tv::test
