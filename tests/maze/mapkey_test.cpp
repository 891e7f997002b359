// The remembered-map key of the turn loop.
#include "fixture.h"

namespace tv::test {
namespace {

using MapKey = MazeTest;

TEST_F(MapKey, ShowsTheMapWhileUsesRemain) {
  member(0);
  for (int i = 0; i < 4; ++i) DXs(i) = J("北");
  TT(TT_MEMORY) = 2;
  rnd_set_state(quiet_state(4));
  EXPECT_FALSE(loop("m"));
  EXPECT_EQ(row(17).substr(50), "MEMORY 呪文の効果 残り 1 回");
  EXPECT_EQ(row(8).substr(54), "地下 3 階");
  EXPECT_EQ(scr().point(16 * 5 + 27, 18 * 16 + 9), 11);  // the party's mark
  EXPECT_FALSE(loop("m "));
  EXPECT_EQ(TT(TT_MEMORY), 1);
  EXPECT_EQ(TT(TT_MEMORYVIEW), 0);
  EXPECT_EQ(row(17).find("MEMORY"), std::string::npos);  // the maze again
  EXPECT_NE(row(18).find("HERO0"), std::string::npos);
  EXPECT_FALSE(loop("M "));
  EXPECT_EQ(TT(TT_MEMORY), 0);
  EXPECT_FALSE(loop("M"));  // no use left: the key is ignored
  EXPECT_EQ(row(17).find("MEMORY"), std::string::npos);
  EXPECT_EQ(TT(TT_MEMORY), 0);
}

}  // namespace
}  // namespace tv::test
