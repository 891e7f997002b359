// The numbered spell lists and the spell behind a list number.
#include <gtest/gtest.h>

#include <string>

#include "magic/fixture.h"

namespace tv::test {
namespace {

// Drives SPS, which settles the school and numbers its known spells on screen, and SPK, which
// turns such a number back into a spell. Both take their arguments from TT cells and leave their
// results in the same cells, so the helpers must set them again before every call. Row 0 is a
// priest-mage, so that one character can hold spells of both schools.
class SpellList : public MagicTest {
 protected:
  void SetUp() override {
    MagicTest::SetUp();
    member(0, CLASS_PRIESTMAGE);
  }
  void know(std::initializer_list<int> spells) {
    for (int s : spells) set_spell_known(0, s, true);
  }
  // SPS for row 0 with the character menu's anchors; the keys answer the
  // school question.
  bool sps(const std::string& keys, int anchor = 23, int list_row = 15) {
    // TT_SCHOOL carries the anchor row in and the school out, 0 for priest and 1 for mage.
    // TT_SPELLLIST carries the list row in and the number of listed spells out.
    TT(TT_CHAR) = 0;
    TT(TT_SCHOOL) = static_cast<float>(anchor);
    TT(TT_SPELLLIST) = static_cast<float>(list_row);
    return run_keys(plat_, keys, SPS);
  }
  int spk(int school, int pick) {
    TT(TT_CHAR) = 0;
    TT(TT_SCHOOL) = static_cast<float>(school);
    TT(TT_SPELLPICK) = static_cast<float>(pick);
    SPK();
    return static_cast<int>(TT(TT_SPELLPICK));
  }
  std::string cells(int row, int col, int n) const {
    std::string b;
    // The bytes are joined before the conversion because a double-byte character lies over two
    // cells; n therefore counts cells, not characters.
    for (int c = col; c < col + n; ++c) b += static_cast<char>(scr().cell(c, row).ch);
    return to_utf8(b);
  }
};

TEST_F(SpellList, TheSchoolIsAskedOnlyOfACharacterWithBoth) {
  struct Case {
    float priest_max, mage_max;
    float school;
  } cases[] = {{0, 0, 1}, {0, 3, 1}, {3, 0, 0}};
  for (const Case& c : cases) {
    C(0, C_SPMAX_PRIEST) = c.priest_max;
    C(0, C_SPMAX_MAGE) = c.mage_max;
    EXPECT_TRUE(sps(""));
    EXPECT_EQ(TT(TT_SCHOOL), c.school);
    EXPECT_EQ(TT(TT_SPELLLIST), 0);
  }
}

TEST_F(SpellList, TheSchoolQuestionStandsByItsAnchorAndWaitsForOneOrTwo) {
  struct Case {
    int anchor, list_row;
    int question, choices, prompt;
  } cases[] = {{23, 15, 21, 22, 23}, {10, 9, 7, 9, 11}};
  C(0, C_SPMAX_PRIEST) = C(0, C_SPMAX_MAGE) = 1;
  for (const Case& c : cases) {
    scr().cls();
    // None of these keys is an answer, so the keys run out with the question still standing, and
    // its rows can be read.
    EXPECT_FALSE(sps("x{ENTER}30", c.anchor, c.list_row));
    EXPECT_EQ(cells(c.question, 23, 26), "どちらの呪文を唱えますか ?");
    EXPECT_EQ(cells(c.choices, 23, 24), "1 神聖呪文    2 魔法呪文");
    EXPECT_EQ(cells(c.prompt, 29, 13), "Hit 1 - 2 Key");
  }
  EXPECT_TRUE(sps("2", 23, 15));
  EXPECT_EQ(TT(TT_SCHOOL), 1);
  EXPECT_EQ(row(22), "");
  EXPECT_EQ(row(23), "");
}

TEST_F(SpellList, ListsByLevelInFourColumnsOfEight) {
  C(0, C_SPMAX_PRIEST) = 1;
  know({1, 3, 4, 5, 6, 8, 9, 10, 2, 40});
  W(6, W_FLAGS) = 600;   // does not exist
  W(10, W_FLAGS) = 1;    // cannot be learnt
  for (int r = 12; r <= 22; ++r) put(0, r, std::string(80, 'X'));
  // Of the ten known spells, 6 and 10 drop out by their flags and 40 by its school, which leaves
  // 7. Row 13 is wiped along with the list area, while rows 12 and 22 must keep their junk.
  EXPECT_TRUE(sps(""));
  EXPECT_EQ(TT(TT_SPELLLIST), 7);
  EXPECT_EQ(row(13), "");
  EXPECT_EQ(row(12), std::string(80, 'X'));
  EXPECT_EQ(row(22), std::string(80, 'X'));
  // spells 1 to 5 are of level 1, 8 and 9 of level 2; the mage's 40 is not listed
  const char* want[] = {" 1 SP1 1", " 2 SP2 1", " 3 SP3 1", " 4 SP4 1",
                        " 5 SP5 1", " 6 SP8 2", " 7 SP9 2"};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(row(14 + k), want[k]) << k;
  EXPECT_EQ(scr().cell(0, 14).colour, 7);
  EXPECT_EQ(scr().cell(3, 14).colour, 6);
  EXPECT_EQ(scr().cell(7, 14).colour, 4);
  EXPECT_EQ(scr().colour(), 6);

  know({11, 12});
  EXPECT_TRUE(sps(""));
  EXPECT_EQ(TT(TT_SPELLLIST), 9);
  EXPECT_EQ(row(21), " 8 SP11 3");
  // The ninth entry starts the second column at cell 20: 8 cells of the first entry and 12 blanks.
  EXPECT_EQ(row(14), " 1 SP1 1" + std::string(12, ' ') + " 9 SP12 3");
}

// The name takes at most 14 bytes and is never cut inside a double-byte
// character; the level follows right after it.
TEST_F(SpellList, LongNamesAreCutAtFourteenBytes) {
  struct Case {
    const char* name;
    const char* shown;
  } cases[] = {{"ABCDEFGHIJKLMNOP", " 1 ABCDEFGHIJKLMN 1"},
               {"ABCDEFGHIJKLMあ", " 1 ABCDEFGHIJKLM 1"},
               {"いろはにほへとち", " 1 いろはにほへと 1"}};
  C(0, C_SPMAX_PRIEST) = 1;
  know({1});
  for (const Case& c : cases) {
    WXs(1) = to_cp932(c.name);
    EXPECT_TRUE(sps(""));
    EXPECT_EQ(row(14), c.shown) << c.name;
  }
}

TEST_F(SpellList, LevelGatedSpellsOpenAtTheirSpellLevel) {
  struct Case {
    double level;
    int pick, spell;
  } cases[] = {{21, 2, 0}, {22, 2, 58}, {15, 1, 0}, {16, 1, 50}};
  // A mage's spell level n opens at 1 + 3 x (n - 1): level 6 at 16 for spell 50, level 8 at 22 for
  // spell 58. The points set below are there so that the character's level alone decides.
  C(0, C_CLASSCODE) = ALIGN_GOOD * 100 + CLASS_MAGE;
  know({50, 58});
  C(0, C_SP_MAGE + 5) = C(0, C_SP_MAGE + 7) = 1;
  for (const Case& c : cases) {
    ZCd(0, ZC_LEVEL) = c.level;
    EXPECT_EQ(spk(1, c.pick), c.spell) << c.level << " " << c.pick;
  }
}

TEST_F(SpellList, PicksWithoutPointsOrOutsideTheListGiveNothing) {
  know({1, 14, 31});
  C(0, C_SP_PRIEST) = 2;
  // Pick 2 is spell 14, which must fail for want of its own level's points although level 1 has
  // some.
  C(0, C_SP_PRIEST + 3) = 0;
  C(0, C_SP_MAGE) = 1;
  ZCd(0, ZC_LEVEL) = 1;  // no priest gate: spells without a level cost
  struct Case {
    int school, pick;
    float points_l1;
    int spell;
  } cases[] = {{0, 1, 2, 1},  {0, 2, 2, 0}, {0, 0, 2, 0}, {0, 3, 2, 0},
               {0, 1, 0, 0},  {0, 1, -1, 0}, {1, 1, 2, 31}, {1, 2, 2, 0}};
  for (const Case& c : cases) {
    C(0, C_SP_PRIEST) = c.points_l1;
    EXPECT_EQ(spk(c.school, c.pick), c.spell) << c.school << " " << c.pick << " " << c.points_l1;
  }
}

}  // namespace
}  // namespace tv::test
