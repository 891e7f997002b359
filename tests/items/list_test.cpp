// The item list of a character on rows 6 to 9.
#include <gtest/gtest.h>

#include <string>

#include "common/error.h"
#include "common/tables.h"
#include "items/items.h"
#include "platform/headless/headless.h"
#include "support/game_test.h"

namespace tv {
namespace {

constexpr int ROW = 2;  // the fixture's roster row

// flags: 100 identified, 1000 equipped; the two low digits are the attribute
void put_slot(int k, int code, int flags) {
  C(ROW, C_ITEM + k) = static_cast<float>(code);
  C(ROW, C_ATTR + k) = static_cast<float>(flags + 10 + k);
}

class ItemList : public test::GameTest<> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (int s = 1; s <= 60; ++s) WXs(s) = "SP" + std::to_string(s);
    // leftovers the list must clear, and neighbours it must leave alone
    for (int row = 5; row <= 10; ++row) {
      scr().locate(0, row);
      scr().print(std::string(80, '#'));
    }
    scr().colour(3);
    TT(TT_CHAR) = ROW;
  }
  static std::string row(int r) { return row_text(scr(), r, false); }
  static std::string at(int col, std::string text) {
    std::string line(80, ' ');
    line.replace(col, text.size(), text);
    return line;
  }
  HeadlessPlatform& p = plat_;
};

TEST_F(ItemList, DrawsEverySlotStateAtItsPlaceInColourSeven) {
  put_slot(0, 5, 1100);     // identified, equipped long sword
  put_slot(1, 0, 1100);     // broken, with a stray equipped flag: no mark
  put_slot(2, 0, 0);        // empty
  put_slot(3, 2644, 1000);  // unidentified, equipped
  put_slot(4, 2644, 100);   // identified: the longest name ends in column 79
  put_slot(5, 10000, 1100); // identified code 10000 is an item, not an empty slot
  put_slot(6, 0, 0);        // empty
  put_slot(7, 18, 0);       // unidentified scroll
  IHYJ();

  std::string r6 = at(2, "*LONG SWORD");
  r6.replace(43, 37, "EXTRA BRILLIANT DISTORTED SHORT SWORD");
  std::string r7 = at(3, "BROKEN ITEM");
  r7.replace(42, 15, "*AMULET of WISE");
  const std::string r8 = at(0, "");
  std::string r9 = at(2, "*SHORT SWORD ?");
  r9.replace(43, 8, "SCROLL ?");
  EXPECT_EQ(row(6), r6);
  EXPECT_EQ(row(7), r7);
  EXPECT_EQ(row(8), r8);
  EXPECT_EQ(row(9), r9);
  EXPECT_EQ(row(5), std::string(80, '#'));
  EXPECT_EQ(row(10), std::string(80, '#'));

  // text in colour 7; the cleared blanks in the colour that was current
  for (int r = 6; r <= 9; ++r)
    for (int c = 0; c < 80; ++c) {
      if (scr().cell(c, r).ch == ' ') continue;
      EXPECT_EQ(scr().cell(c, r).colour, 7) << c << "," << r;
    }
  EXPECT_EQ(scr().cell(0, 6).colour, 3);
  EXPECT_EQ(scr().cell(40, 8).colour, 3);
  EXPECT_EQ(scr().colour(), 7);
  EXPECT_EQ(TT(TT_ITEM), 10018);  // the value formed for slot 7
  // the attribute digits and flags are only read
  EXPECT_EQ(C(ROW, C_ATTR + 0), 1110);
}

TEST_F(ItemList, CharacterWithoutItemsLeavesTheRowsBlank) {
  SNs(SN_ITEMNAME) = "kept";
  IHYJ();
  for (int r = 6; r <= 9; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
  EXPECT_EQ(SNs(SN_ITEMNAME), "kept");
  EXPECT_EQ(TT(TT_ITEM), 10000);
}

TEST_F(ItemList, LongNamesStopAtTheRowEnd) {
  WXs(1) = std::string(50, 'W');  // a scenario file with a long spell name
  put_slot(0, 18, 100);  // left column: runs into the right half
  put_slot(4, 18, 100);  // right column: cut at column 79, not wrapped
  put_slot(1, 1, 100);
  IHYJ();
  // the right column's name overwrites the left one's overflow from column 43
  EXPECT_EQ(row(6), "   SCROLL of " + std::string(30, 'W') + "SCROLL of " + std::string(27, 'W'));
  EXPECT_EQ(row(7), at(3, "STAFF"));
}

TEST_F(ItemList, RosterRowOutsideTheRosterIsError9) {
  TT(TT_CHAR) = 20;
  try {
    IHYJ();
    FAIL() << "no error";
  } catch (const GameError& e) {
    EXPECT_EQ(e.number(), ERR_SUBSCRIPT);
  }
}

}  // namespace
}  // namespace tv
