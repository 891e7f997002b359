// Experience thresholds and the level table.
#include "fixture.h"

namespace tv::test {
namespace {

using LevelTest = GuildTest;

// Row 0 gets class code 100 + cls, meaning race 0 and alignment 1, and LVCALC finds that row
// through TT_CHAR. The row stays as set, which LinearStepsFromLevelFifteen uses to check the level
// afterwards.
double next_exp(int cls, double level) {
  C(0, C_CLASSCODE) = static_cast<float>(100 + cls);
  ZCd(0, ZC_LEVEL) = level;
  TT(TT_CHAR) = 0;
  LVCALC();
  return ZTd(ZT_NEXTEXP);
}

TEST_F(LevelTest, ThresholdsUseTheSinglePrecisionFactor) {
  struct Case { int cls; double level; double need; };
  // Level 0 must give the same threshold as level 1. The fighter's amount then grows by about 1.61
  // a level and loses its fraction at the end: 1000 * 1.61^4 is 6718.98, so level 5 needs 6718.
  const Case cases[] = {
      {CLASS_FIGHTER, 0, 1000},       {CLASS_FIGHTER, 1, 1000},
      {CLASS_FIGHTER, 2, 1610},       {CLASS_FIGHTER, 3, 2592},
      {CLASS_FIGHTER, 4, 4173},       {CLASS_FIGHTER, 5, 6718},
      {CLASS_FIGHTER, 14, 418251},    {CLASS_FIGHTER, 319999999, 36775999674119.0},
      {CLASS_FIGHTERPRIEST, 2, 2131}, {CLASS_FIGHTERPRIEST, 19, 1644395},
  };
  for (const Case& c : cases)
    EXPECT_EQ(next_exp(c.cls, c.level), c.need) << "class " << c.cls << " level " << c.level;
}

TEST_F(LevelTest, LinearStepsFromLevelFifteen) {
  const double l14 = next_exp(CLASS_FIGHTER, 14), l15 = next_exp(CLASS_FIGHTER, 15);
  const double l16 = next_exp(CLASS_FIGHTER, 16);
  EXPECT_EQ(l15 - l14, 114925);
  EXPECT_EQ(l16 - l15, 114925);
  EXPECT_EQ(ZCd(0, ZC_LEVEL), 16);  // LVCALC changes nothing but its result
}

// Entry n stands beside next_exp for level n - 1. Here 4173 * 1.61 = 6718.53 is rounded before the
// next step, giving 6719 where LVCALC gives 6718.
TEST_F(LevelTest, TableRoundsAtEveryStep) {
  EXPECT_EQ(guild::level_table_amount(CLASS_FIGHTER, 2), 1000);
  EXPECT_EQ(guild::level_table_amount(CLASS_FIGHTER, 6), 6719);
  EXPECT_EQ(guild::level_table_amount(CLASS_FIGHTERPRIEST, 3), 2132);
  EXPECT_EQ(guild::level_table_amount(CLASS_FIGHTERPRIEST, 20), 1643992);
}

TEST_F(LevelTest, TableScreenShowsEveryClassAndReturnsOnAnyKey) {
  LXs(7) = "PRIESTMAGE";  // cut to 8 bytes in the heading
  EXPECT_TRUE(run_guild("3{ENTER}0"));
  // the menu is back after the table; look at the table itself
  until_keys_end("3", [] { TRAIN(); });
  png("leveltable");
  EXPECT_EQ(row(0).substr(0, 5), "LEVEL");
  EXPECT_EQ(row_text(plat_.screen(), 0, false).substr(72, 8), "PRIESTMA");
  EXPECT_EQ(row_text(plat_.screen(), 6, false).substr(0, 15), " 6         6719");
  // Class columns are nine cells wide from column 6, so class 4 starts at 42.
  EXPECT_EQ(row_text(plat_.screen(), 20, false).substr(6 + 9 * 4, 9), "  1643992");
  EXPECT_EQ(colour_at(14, 6), 6);
  EXPECT_EQ(colour_at(1, 6), 7);
  EXPECT_NE(row(22).find("Hit Any Key"), std::string::npos);
}

}  // namespace
}  // namespace tv::test
