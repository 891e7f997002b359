// A party that cannot act steps onto a guarded square in the maze: the
// wipe-out, the town menu without its banner, and the program's end by key 0.
#include "fixture.h"
#include "floors/generator.h"
#include "game/game.h"
#include "maze/maze.h"

namespace tv::test {
namespace {

TEST_F(WipeoutTest, FallenPartyReachesTheTownMenuAndTheFileKeepsThem) {
  before_a_fixed_battle();
  make(0, 101);
  make(1, 10001);
  make(2, 20000);
  record();
  // the step, then the battle: fight at an offered parley, confirm the empty
  // commands; the monsters' round leaves nobody standing
  plat_.add_keys("8" "1Y" "x0");
  int code = -1;
  try {
    main_loop(Next::MAZE);
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(plat_.script_done());
  ASSERT_GE(shots.size(), 3u);
  EXPECT_NE(shots[shots.size() - 2].find("全員倒れてしまった !"), std::string::npos);
  // the town menu on an empty screen: no banner, no frame, no party table
  const std::string& town = shots.back();
  EXPECT_EQ(town.substr(0, 4), "\n\n\n\n");
  EXPECT_NE(town.find(std::string(29, ' ') + "どこへ行きますか ?"), std::string::npos);
  EXPECT_EQ(town.find("HERO"), std::string::npos);
  EXPECT_EQ(dump_text(scr()), std::string(24, '\n'));  // the program's end cleared it

  new_run();
  load();
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(C(r, C_STATUS), 20000) << r;
    EXPECT_EQ(C(r, C_FLOOR), 3) << r;
    EXPECT_EQ(C(r, C_POS), 506) << r;  // the battle square, facing north
  }
  EXPECT_EQ(P(P_PARTYSIZE), 0);
  EXPECT_EQ(P(P_FLOOR), 0);
  EXPECT_EQ(TT(TT_MSGTIME), 0);
}

}  // namespace
}  // namespace tv::test
