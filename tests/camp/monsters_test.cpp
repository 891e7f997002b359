// Camp entry 9: the list of defeated monsters.
#include <string>

#include "fixture.h"

namespace tv::test {
namespace {

class MonsterList : public CampTest {
 protected:
  void SetUp() override {
    CampTest::SetUp();
    make(0);
  }
  // Marks monster numbers 0, 1, 2, ... up to count - 1 as defeated.
  static void defeat_first(int count) {
    for (int n = 0; n < count; ++n) defeat(n);
  }
  static void defeat(int n) { MM(n / MM_FLAGS) += static_cast<float>(1 << (n % MM_FLAGS)); }
  bool list(const std::string& keys) { return run(keys, camp::MONSTERLIST); }
  // A row with the left half and the right half of a page.
  static std::string halves(const std::string& left, const std::string& right) {
    return left + std::string(40 - left.size(), ' ') + right;
  }
  bool screen_empty_but(int keep_row) const {
    for (int r = 0; r < 24; ++r)
      if (r != keep_row && !row(r).empty()) return false;
    return true;
  }
};

TEST_F(MonsterList, WithNothingDefeatedOnlyAsksForAKey) {
  TT(TT_MONSTER) = 7;
  MXs(0, MX_FULL) = "OLD";
  EXPECT_FALSE(list(""));
  EXPECT_EQ(row(23), std::string(35, ' ') + "Hit Any Key");
  EXPECT_EQ(colour(35, 23), 6);
  EXPECT_TRUE(screen_empty_but(23));
  EXPECT_EQ(TT(TT_MONSTER), 7);
  EXPECT_EQ(MXs(0, MX_FULL), "OLD");
  EXPECT_TRUE(list("x"));
}

TEST_F(MonsterList, ListsTheSetFlagsInOrder) {
  MM(3) = 5;         // monster numbers 45 and 47
  MM(1999) = 16384;  // 29999, the last
  MM(0) = 1;         // 0, the first
  MXs(1, MX_FULL) = "KEPT";
  EXPECT_FALSE(list(""));
  EXPECT_EQ(row(1), "    1 ORC");
  EXPECT_EQ(row(2), "    2 GOLEM");
  EXPECT_EQ(row(3), "    3 DRAGON");
  EXPECT_EQ(row(4), "    4 ULTRA BRIGHT ARCH PHOENIX KING");
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(colour(4, 1), 7);
  EXPECT_EQ(colour(6, 1), 6);
  EXPECT_EQ(TT(TT_MONGROUP), 0);
  EXPECT_EQ(MXs(1, MX_FULL), "KEPT");
  EXPECT_EQ(MM(3), 5);
}

TEST_F(MonsterList, CutsNamesAfter34Characters) {
  defeat(3330);   // SILVER TERRIBLE POLTERGEIST KNIGHT, 34 characters
  defeat(13067);  // SUPER SILVER LARGE BERSERKER KNIGHT, 35
  defeat(13330);  // SUPER SILVER TERRIBLE POLTERGEIST KNIGHT, 40
  EXPECT_FALSE(list(""));
  EXPECT_EQ(row(1), "    1 SILVER TERRIBLE POLTERGEIST KNIGHT");
  EXPECT_EQ(row(2), "    2 SUPER SILVER LARGE BERSERKER KNIGH");
  // the cut may end on a blank
  EXPECT_EQ(row_text(scr(), 3, false).substr(0, 41), "    3 SUPER SILVER TERRIBLE POLTERGEIST  ");
}

TEST_F(MonsterList, FillsTheLeftHalfThenTheRightAndAsks) {
  defeat_first(40);
  EXPECT_FALSE(list(""));
  EXPECT_EQ(row(1), halves("    1 ORC", "   21 ZOMBIE"));
  EXPECT_EQ(row(20), halves("   20 PRIEST", "   40 WYVERN"));
  EXPECT_EQ(colour(44, 1), 7);
  EXPECT_EQ(colour(46, 1), 6);
  EXPECT_EQ(row(0), "");
  EXPECT_EQ(row(21), "");
  EXPECT_EQ(row(22), std::string(32, ' ') + "次を見ますか ?");
  EXPECT_EQ(row(23), std::string(36, ' ') + "Hit Y - N Key");
  EXPECT_EQ(colour(32, 22), 6);
  EXPECT_EQ(colour(36, 23), 6);
}

// Which defeated monsters, the keys typed, and what row 1 shows at the end.
TEST_F(MonsterList, TurnsPagesOnCapitalY) {
  struct Case {
    int defeated;
    const char* keys;
    bool ends;  // the list returned to the camp
    std::string row1, row23;
  } cases[] = {
      // exactly 40: the next page has nothing left to list
      {40, "Y", false, "", "                                   Hit Any Key"},
      // the 41st is the next flag of the element the 40th came from
      {41, "Y", false, "   41 CIMERA", "                                   Hit Any Key"},
      {85, "YY", false, "   81 LARGE POLTERGEIST", "                                   Hit Any Key"},
      // lower case, digits, Enter and cursor keys do not answer
      {41, "yn5{ENTER}{UP}", false, halves("    1 ORC", "   21 ZOMBIE"),
       "                                    Hit Y - N Key"},
      {41, "yN", true, halves("    1 ORC", "   21 ZOMBIE"),
       "                                    Hit Y - N Key"},
  };
  for (const Case& c : cases) {
    SetUp();
    defeat_first(c.defeated);
    EXPECT_EQ(list(c.keys), c.ends) << c.defeated << c.keys;
    EXPECT_EQ(row(1), c.row1) << c.defeated << c.keys;
    EXPECT_EQ(row(23), c.row23) << c.defeated << c.keys;
    EXPECT_TRUE(plat_.script_done()) << c.defeated << c.keys;
  }
}

TEST_F(MonsterList, NoSetFlagIsPassedOver) {
  int total = 0;
  for (int i = 0; i < 120; ++i) {
    const int v = (i * 7919) % (MM_CELL_MAX + 1);
    MM(i) = static_cast<float>(v);
    for (int j = 0; j < MM_FLAGS; ++j) total += (v >> j) & 1;
  }
  const int last = total - 1;  // the last entry, counted from 0
  EXPECT_FALSE(list(std::string(last / 40, 'Y')));
  const int col = 40 * (last % 40 / 20), r = last % 20 + 1;
  const std::string number = std::to_string(total);
  EXPECT_EQ(cells(r, col, 5), std::string(5 - number.size(), ' ') + number);
  EXPECT_EQ(cells(r + 1, col, 5), "     ");
  EXPECT_EQ(row(23), std::string(35, ' ') + "Hit Any Key");
}

// Entry 9 of the camp, and the camp menu drawn again after the list.
TEST_F(MonsterList, OpensFromTheCampAndGoesBackToIt) {
  struct Case {
    int defeated;
    const char* keys;
  } cases[] = {{0, "9x"}, {1, "9x"}, {40, "9N"}, {40, "9Yx"}};
  for (const Case& c : cases) {
    SetUp();
    defeat_first(c.defeated);
    EXPECT_FALSE(camp(c.keys)) << c.keys;
    EXPECT_EQ(cells(18, 29, 14), "何をしますか ?") << c.keys;
    EXPECT_EQ(cells(23, 64, 13), "Hit 0 - 9 Key") << c.keys;
    EXPECT_EQ(cells(4, 3, 5), "HERO0") << c.keys;
    EXPECT_TRUE(plat_.script_done()) << c.keys;
  }
  SetUp();
  EXPECT_EQ(camp("9x0"), Next::MAZE);
}

}  // namespace
}  // namespace tv::test
