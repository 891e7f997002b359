// The constant tables, the scenario texts and the title banner.
#include <cmath>

#include "common/cp932.h"
#include "fixture.h"

namespace tv {
namespace {

using TablesTest = StartupTest;

TEST_F(TablesTest, ClassTableRowsAndGrowthFactors) {
  BUILDCLASSTABLES();
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(std::fmod(L(c, L_SKILLS), 2.0f), 1) << c;
    EXPECT_LT(L(c, L_HPCODE), 100) << "every class starts with 8 hit points";
    EXPECT_EQ(std::floor(std::fmod(L(c, L_HPCODE), 100.0f) / 10), 8);
  }
  // open alignments: good 0 1 2 4 5 7, neutral 0 2 3 5, evil 0 1 2 3 6 7
  const char* open[3] = {"11101101", "10110100", "11110011"};
  for (int a = 1; a <= 3; ++a)
    for (int c = 0; c < 8; ++c)
      EXPECT_EQ(L(c, 8 + a) == 0, open[a - 1][c] == '1') << "class " << c << " align " << a;
  // spell levels open at start + (n - 1) x step
  EXPECT_EQ(L(4, L_PRIESTSTART) + 7 * L(4, L_PRIESTSTEP), 32);
  EXPECT_EQ(L(7, L_MAGESTART) + 7 * L(7, L_MAGESTEP), 31);
  EXPECT_EQ(L(0, L_MAGESTART) + L(0, L_MAGESTEP), 0);
  EXPECT_EQ(std::floor(1300.0 * ZL(4)), 2131);
  EXPECT_EQ(static_cast<double>(ZL(0)), 1.61000001430511474609375);
  // ZL holds 1.61 in single precision and the product is taken in double, so the exact digits
  // matter: a double 1.61 would lack this tail after 1690.5.
  EXPECT_EQ(1050.0 * ZL(1), 1690.5000150203704833984375);
  EXPECT_EQ(Ss(0), "");
  EXPECT_EQ(AXs(0), "");
  EXPECT_EQ(Ss(9), J("迷宮内"));
  EXPECT_EQ(NXs(7), J("魅力"));
  EXPECT_EQ(DXs(3), J("西"));
  EXPECT_EQ(MV.BANNERROW, 3);
  // The banner row counts from 1 and row() from 0, so banner row 3 is read as row(2).
  EXPECT_NE(row(2).find("Ver. 3.1D"), std::string::npos) << "the row-3 banner";
}

TEST_F(TablesTest, SpellAndRaceTables) {
  BUILDSPELLTABLES();
  int costly = 0, sure = 0;
  for (int s = 1; s <= 60; ++s) {
    float f = W(s, W_FLAGS);
    EXPECT_EQ(std::fmod(f, 10.0f), 1) << s;
    if (f == 10501) ++costly;
    if (f == 1001) ++sure;
    EXPECT_GE(W(s, W_LEVEL), 1);
    EXPECT_LE(W(s, W_LEVEL), 8);
  }
  EXPECT_EQ(costly, 3);
  EXPECT_EQ(sure, 4);
  EXPECT_EQ(W(0, W_FLAGS), 0);
  // spot cells through the whole constant run
  EXPECT_EQ(W(7, W_SCOPE), 95);
  EXPECT_EQ(W(10, W_ARG1), 999);
  EXPECT_EQ(W(42, W_SCOPE), 50);
  EXPECT_EQ(W(53, W_ARG2), 3);
  EXPECT_EQ(W(60, W_KIND), 5);
  EXPECT_EQ(W(60, W_ARG1), 3);
  for (int r = 0; r < 5; ++r) {
    float sum = 0;
    for (int k = 0; k < 8; ++k) sum += G(r, k);
    // The eight values of a race add up to 70, which catches one wrong number but not two swapped
    // ones; the single cells below help there.
    EXPECT_EQ(sum, 70) << r;
  }
  EXPECT_EQ(G(4, ATTR_STRENGTH), 6);
  EXPECT_EQ(G(2, ATTR_CHARM), 6);
  EXPECT_EQ(G(1, ATTR_CHARM), 11);
}

TEST_F(TablesTest, ScenarioFileFillsTheNameTables) {
  put_scenario();
  LOADSCENARIO();
  EXPECT_EQ(SNs(0), "");
  EXPECT_EQ(SNs(14), "");
  for (int k : {5, 9, 12}) EXPECT_EQ(Ts(k), "") << k;
  for (int k = 1; k <= 13; ++k) EXPECT_FALSE(SNs(k).empty()) << k;
  for (int k = 1; k <= 60; ++k) EXPECT_FALSE(WXs(k).empty()) << k;
  for (int k : {0, 1, 2, 3, 4, 6, 7, 8, 10, 11, 13, 14}) EXPECT_FALSE(Ts(k).empty()) << k;
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(GXs(k).empty()) << k;
  // the screens cut the names at these widths: none is cut inside a character
  auto fits = [](const std::string& s, std::size_t n) { return cut_bytes(s, n) == s; };
  // The widths count bytes, and a full-width character takes two: 6 bytes hold three of them.
  for (int k = 6; k <= 13; ++k) EXPECT_TRUE(fits(SNs(k), 6)) << k;
  for (int k = 0; k < 8; ++k) EXPECT_TRUE(fits(LXs(k), 8)) << k;
  for (int k = 1; k <= 60; ++k) EXPECT_TRUE(fits(WXs(k), 10)) << k;
  for (int k = 0; k <= 14; ++k) EXPECT_TRUE(fits(Ts(k), 12)) << k;
  // typed spell names are compared byte for byte: every name distinct
  for (int a = 1; a <= 60; ++a)
    for (int b = a + 1; b <= 60; ++b) EXPECT_NE(WXs(a), WXs(b));
  EXPECT_FALSE(mem_->is_open());
}

TEST_F(TablesTest, ScenarioFileIsCp932WithCrLf) {
  const std::string& b = scenario_bytes();
  int lines = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (b[i] == '\n') {
      ASSERT_GT(i, 0u);
      EXPECT_EQ(b[i - 1], '\r');
      ++lines;
    }
  }
  // 13 SNs, 60 WXs, 12 Ts, 5 GXs and 8 LXs names make 98.
  EXPECT_EQ(lines, 98);
  EXPECT_EQ(b.back(), '\n');
  // A byte pair without a Unicode counterpart, or one of two codes for the same character, might
  // not survive this round trip.
  EXPECT_EQ(to_cp932(to_utf8(b)), b);
}

TEST_F(TablesTest, ShortScenarioFileEndsInTheErrorDisplay) {
  std::string b = scenario_bytes();
  b.erase(b.rfind("\r\n", b.size() - 3) + 2);  // 97 values
  mem_->put(SCENARIO_FILE, b);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(row(15).substr(60), " 54  1050");
}

TEST_F(TablesTest, TitleBannerRows) {
  struct Case { int row; int title; int second; int colour; } cases[] = {
      {23, 22, -1, 7}, {21, 20, 22, 5}, {1, 0, 2, 5}};
  for (auto c : cases) {
    MV.BANNERROW = c.row;
    TITLEBANNER();
    EXPECT_EQ(row(c.title), std::string(17, ' ') + "ＤＵＮＧＥＯＮ　ｏｆ  ＴＯＲＶＥＮＩＡ" +
                                std::string(8, ' ') + "Ver. 3.1D");
    // A second row of -1 means that only the title is drawn: with BANNERROW 23 the rest of the
    // screen, 22 rows above and two below, must be blank.
    if (c.second >= 0)
      EXPECT_EQ(row(c.second), std::string(33, ' ') + "for  Windows 95" + std::string(21, ' ') +
                                   "by  Quib.");
    else
      EXPECT_EQ(screen(), std::string(22, '\n') + row(22) + "\n\n");
    EXPECT_EQ(plat_.screen().colour(), c.colour);
  }
}

}  // namespace
}  // namespace tv
