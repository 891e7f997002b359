/*
 * Checks the party status table as screen text. HYOJI draws one row per member starting at
 * TT_PANELROW, HYOJI3 then adds the position numbers, and CCHEC2 draws its own version of the rows
 * in battle. Expected text is compared by screen column, where a full-width character takes two
 * cells. The last test covers the hit point field by itself.
 */
#include <map>
#include <string>

#include "fixture.h"
#include "party/rows.h"

namespace tv::test {
namespace {

class TableTest : public PartyTest {
 protected:
  // Six members, each showing something else of the row.
  void six_members() {
    // Equipment, levels and bonuses are written after join and no test here calls CCHEC3, so HYOJI
    // has to show an armour class that reflects them.
    join(0, CLASS_FIGHTER, 120, 120, 1, ALIGN_GOOD);
    CXs(0) = "ALDO";
    give(0, ITEM_PLATE6, true);
    give(0, ITEM_SHOES, true);
    join(1, CLASS_PRIEST, 0, 35, 1001, ALIGN_NEUTRAL);
    CXs(1) = J("アイリス");
    C(1, C_ACBONUS) = 4;
    join(2, CLASS_FIGHTERTHIEF, 999999999, 999999999, 1101, ALIGN_EVIL);
    CXs(2) = "ZED";
    // Level 10000 gives a natural class of -91, and the protection of 2 below brings the row to
    // -93.
    ZCd(2, ZC_LEVEL) = 10000;
    C(2, C_ACBONUS) = 2;
    join(3, CLASS_MAGE, 7, 12, 11001, ALIGN_GOOD);
    CXs(3) = "MAGUS";
    give(3, ITEM_CURSED_PLATE1, true);
    join(4, CLASS_THIEF, 0, 20, STATUS_DEAD, ALIGN_NEUTRAL);
    CXs(4) = "LONGNAMEXYZW";
    join(5, CLASS_PRIESTMAGE, 0, 1, STATUS_SOUL, ALIGN_EVIL);
    CXs(5) = "SIX";
    TT(TT_PANELROW) = 18;
    // A floor other than 0 makes the rows end with condition words; the town test leaves it unset
    // and expects none.
    P(P_FLOOR) = 3;
  }
};

TEST_F(TableTest, SixMembersInTheMazeByteForByte) {
  six_members();
  scr().locate(0, 20);
  scr().print(std::string(80, '#'));  // a leftover row is wiped up to column 78
  HYOJI();
  const char* want[] = {
      "   ALDO             Ｇ  FIGHTER        3           120 / 120          正常",
      "   アイリス         Ｎ  PRIEST         6             0 / 35         －毒",
      "   ZED              Ｅ  FIGHTER-THIEF -93    999999999 / 999999999  －毒 麻痺",
      "   MAGUS            Ｇ  MAGE           11            7 / 12           毒 石化",
      "   LONGNAMEXYZW     Ｎ  THIEF          10            0 / 20           死亡",
      "   SIX              Ｅ  PRIEST-MAGE    10            0 / 1            霊魂",
  };
  std::string screen, colours;
  for (int y = 0; y < TEXT_ROWS; ++y) {
    // Converted before padding, because resize counts bytes and a cp932 byte matches one screen
    // column.
    std::string line = y >= 18 ? to_cp932(want[y - 18]) : "";
    line.resize(80, ' ');
    if (y == 20) line[79] = '#';
    screen += line + "\n";
    colours += (y >= 18 ? std::string(79, '6') + "7" : std::string(80, '7')) + "\n";
  }
  EXPECT_EQ(dump_screen(scr()), screen);
  EXPECT_EQ(dump_colours(scr()), colours);
  EXPECT_EQ(scr().colour(), 6);
}

// Sleep (11) has no word of its own. Poison carries the leading mark except when the member is
// also stoned, as in 11011.
TEST_F(TableTest, ConditionWordsAndPoisonMark) {
  // status -> columns 68 to 78
  const std::map<float, std::string> words = {
      {1, "  正常     "},    {11, "           "},   {101, "  麻痺     "},
      {111, "  麻痺     "},  {1000, "－毒       "},  {1011, "－毒       "},
      {1111, "－毒 麻痺  "}, {10000, "  石化     "}, {11011, "  毒 石化  "},
      {20000, "  死亡     "}, {25000, "  霊魂     "}, {30000, "  消失     "},
  };
  join(0);
  P(P_FLOOR) = 1;
  for (auto& [status, w] : words) {
    SCOPED_TRACE(status);
    C(0, C_STATUS) = status;
    // Row 4 keeps this table clear of row 18, where CCHEC2 draws, so the last comparison is
    // between two separate drawings.
    TT(TT_PANELROW) = 4;
    HYOJI();
    EXPECT_EQ(cells(4, 68, 11), w);
    // The battle's redraw uses the same words, alignment one column left.
    TT(TT_DISPLAY) = 0;
    CCHEC2();
    // The map runs in key order, so 30000 comes last; a case after it would find the party empty.
    if (status >= STATUS_LOST) continue;  // the tidying takes the lost out
    EXPECT_EQ(cells(18, 19, 2), "Ｇ");
    EXPECT_EQ(cells(18, 68, 11), cells(4, 68, 11));
  }
}

TEST_F(TableTest, InTownTheRowEndsWithTheMaximum) {
  // A dead member would show a condition word if the town row had one, which makes the blank tail
  // a real check.
  join(0, CLASS_FIGHTER, 0, 35, STATUS_DEAD);
  TT(TT_PANELROW) = 18;
  HYOJI();
  EXPECT_EQ(cells(18, 45, 16), "        0 / 35  ");
  EXPECT_EQ(cells(18, 60, 19), std::string(19, ' '));
}

TEST_F(TableTest, ProtectionShowsInTheArmourClass) {
  // With nothing worn the class is 10, and 10 - 12 = -2.
  join(0);
  C(0, C_ACBONUS) = 12;
  TT(TT_PANELROW) = 4;
  HYOJI();
  EXPECT_EQ(cells(4, 38, 4), "-2  ");
}

TEST_F(TableTest, NumbersGoInColumnZeroAfterTheTable) {
  join(0);
  join(1);
  TT(TT_PANELROW) = 14;
  HYOJI();
  // Colour 3 shows that the numbers are drawn in 7 whatever the caller had set, and that 6 is left
  // behind.
  scr().colour(3);
  HYOJI3();
  EXPECT_EQ(cells(14, 0, 4), "1  M");
  EXPECT_EQ(cells(15, 0, 1), "2");
  EXPECT_EQ(scr().cell(0, 14).colour, 7);
  EXPECT_EQ(scr().cell(0, 16).ch, ' ');
  EXPECT_EQ(scr().colour(), 6);
}

TEST_F(TableTest, EmptyPartyDrawsNothingButSetsColourSix) {
  const std::string blank = dump_screen(scr());
  scr().colour(2);
  HYOJI();
  EXPECT_EQ(scr().colour(), 6);
  scr().colour(2);
  HYOJI3();
  EXPECT_EQ(scr().colour(), 6);
  EXPECT_EQ(dump_screen(scr()), blank);
}

// Halves round away from zero, and -0.4 becomes 0 without a sign. The sign uses one of the nine
// positions, so -99999999 still fits but -1e8 does not; a number too wide is printed in full after
// a % mark.
TEST(HitPointField, NineRightAlignedPositionsThenSlash) {
  const std::map<double, std::string> fields = {
      {0, "        0 /"},          {35, "       35 /"},         {-3, "       -3 /"},
      {2.5, "        3 /"},        {-2.5, "       -3 /"},       {-0.4, "        0 /"},
      {999999999, "999999999 /"},  {-99999999, "-99999999 /"},
      {1e9, "% 1000000000 /"},     {-1e8, "%-100000000 /"}};
  for (auto& [hp, text] : fields) EXPECT_EQ(hp_field(hp), text) << hp;
}

}  // namespace
}  // namespace tv::test
