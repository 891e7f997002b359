// The character sheet and the class requirements screen.
#include "common/roster.h"
#include "fixture.h"
#include "items/items.h"
#include "party/party.h"

namespace tv::test {
namespace {

class SheetTest : public GuildTest {
 protected:
  void look(int r) {
    TT(TT_CHAR) = static_cast<float>(r);
    LOOK();
  }
  // The first item code whose record satisfies `want`.
  template <class F>
  static int find_item(F want) {
    // ICAL fills the I() record from the code in TT_ITEM, and `want` reads that record. A result
    // of 0 means no code matched; callers that multiply their results and assert a positive
    // product catch it.
    for (int code = 1; code <= 10000; ++code) {
      TT(TT_ITEM) = static_cast<float>(code);
      ICAL();
      if (want()) return code;
    }
    return 0;
  }
  void give(int row, int code, bool equipped) {
    // 1000 marks the item equipped and 100 identified, added together in one flag value.
    add_item(row, code, equipped ? 1100 : 100);
  }
};

TEST_F(SheetTest, LayoutOfTheSheet) {
  make(4, "Dora", CLASS_PRIEST, ALIGN_EVIL, 3);
  ZCd(4, ZC_LEVEL) = 12;
  ZCd(4, ZC_HP) = 35;
  ZCd(4, ZC_MAXHP) = 40;
  ZCd(4, ZC_EXP) = 123456;
  ZCd(4, ZC_GOLD) = 3000000000000.0;
  ZCd(4, ZC_KILLS) = 17;
  C(4, C_ACBONUS) = 2;
  set_spell_known(4, 1, true);
  set_spell_known(4, 6, true);
  set_spell_known(4, 33, true);
  // Moves spell 6 to level 2.
  W(6, W_LEVEL) = 2;
  WXs(1) = "LONGSPELLNAME";
  C(4, C_SP_PRIEST + 1) = 3;
  C(4, C_SPMAX_PRIEST + 1) = 4;
  C(4, C_SPMAX_MAGE + 7) = 999;
  give(4, find_item([] { return imod(I(I_TYPE), 10) == 1 && I(I_TYPE) < 10000; }), true);
  look(4);
  png("sheet");
  EXPECT_TRUE(at(2, 0, "Character  No.  5 "));
  EXPECT_TRUE(at(29, 0, "Name   Dora"));
  EXPECT_TRUE(at(62, 0, "街にいる"));
  EXPECT_TRUE(at(2, 1, "クラス   PRIEST"));
  EXPECT_TRUE(at(24, 1, "レベル   12 "));
  EXPECT_TRUE(at(49, 1, "性格   Ｅ"));
  EXPECT_TRUE(at(62, 1, "種族   GNOME"));
  EXPECT_TRUE(at(2, 2, "ＨＰ　        35 / 40 "));
  EXPECT_TRUE(at(62, 2, "正常"));
  EXPECT_TRUE(at(2, 3, "体力  8"));
  EXPECT_TRUE(at(72, 3, "魅力  8"));
  // Row 4 is for the effective attributes of party members, and Dora is not in the party.
  EXPECT_EQ(row(4), "");
  EXPECT_TRUE(at(2, 5, "経験値  123456 "));
  EXPECT_TRUE(at(26, 5, "所持金  3000000000000 "));
  EXPECT_TRUE(at(50, 5, "倒したモンスター  17 "));
  // Current points stand on row 10 and maxima on row 12, five cells a level, with the mage half on
  // the right. The 3 is priest level 2; the 999 below is mage level 8.
  EXPECT_TRUE(at(0, 10, "   0    3"));
  EXPECT_TRUE(at(38, 11, "/ ＭＰ/    /"));
  EXPECT_TRUE(at(76, 12, " 999"));
  // Names are cut to ten cells. Priest spells fill the left half, mage spells start at column 40.
  EXPECT_TRUE(at(0, 13, "LONGSPELLN"));
  EXPECT_TRUE(at(0, 14, "SPELL6"));
  EXPECT_TRUE(at(40, 13, "SPELL33"));
  EXPECT_EQ(plat_.screen().colour(), 7);
  for (int c = 0; c < 80; ++c)
    if (raw(2)[c] != ' ') {
      EXPECT_EQ(colour_at(c, 2), 7);
    }
}

TEST_F(SheetTest, ArmourClassAgreesWithThePartyValues) {
  // a fighter-thief in the party with (a) nothing, (b) only a bag marked
  // equipped, (c) a broken item marked equipped, (d) a weapon, (e) body armour
  const int bag = find_item([] { return imod(I(I_TYPE), 10) == 6; });
  const int weapon = find_item([] { return imod(I(I_TYPE), 10) == 0 && I(I_TYPE) < 10000; });
  const int armour = find_item([] {
    return imod(I(I_TYPE), 10) == 1 && I(I_TYPE) < 10000 && I(I_TYPE) >= 30;
  });
  ASSERT_GT(bag * weapon * armour, 0);
  // -1 leaves the slot empty, while 0 is a broken item: code 0 that still carries the equipped
  // flags.
  const int cases[] = {-1, bag, 0, weapon, armour};
  for (int code : cases) {
    // make() rewrites the attributes, and with them the flags, but leaves the item codes alone, so
    // the previous case's item has to be removed here.
    C(0, C_ITEM + 0) = 0;
    C(0, C_ATTR + 0) = 0;
    make(0, "Eve", CLASS_FIGHTERTHIEF, ALIGN_EVIL);
    ZCd(0, ZC_LEVEL) = 11000;
    if (code >= 0) {
      C(0, C_ITEM + 0) = static_cast<float>(code);
      // Added, not assigned: the flags share the field with the attribute value make() stored
      // there.
      C(0, C_ATTR + 0) += 1100;
    }
    set_party({1});
    CCHEC3();
    const float derived = A(0, A_AC);
    // An impossible value, so that the comparison passes only if LOOK works out the armour class
    // itself.
    A(0, A_AC) = 999;
    look(0);
    EXPECT_EQ(A(0, A_AC), derived) << "item " << code;
    if (code <= 0 || code == bag) {
      // Items that give no protection leave the natural value for level 11000: 9 - 100 - 1 = -92.
      EXPECT_EQ(derived, -92) << "item " << code;
    }
  }
}

TEST_F(SheetTest, NaturalArmourClassByLevel) {
  struct Case { double level; double ac; };
  // Up to level 10000 the value falls by one per 100 levels, then by one per 1000: level 1000000
  // gives -91 - 990 = -1081. Level 1000001 starts again from -991, and -5000 is the same at
  // 41090000 and 320000000. The sheet prints it less the bonus of 3, so level 1 shows 6.
  const Case cases[] = {{1, 9},          {99, 9},         {100, 8},         {10000, -91},
                        {10001, -91},    {11000, -92},    {1000000, -1081}, {1000001, -991},
                        {41090000, -5000}, {320000000, -5000}};
  make(0, "Eve", CLASS_FIGHTERTHIEF, ALIGN_EVIL);
  C(0, C_ACBONUS) = 3;
  for (const Case& c : cases) {
    ZCd(0, ZC_LEVEL) = c.level;
    look(0);
    EXPECT_TRUE(at(38, 2, ("ＡＣ     " + num_print(static_cast<float>(c.ac - 3))).c_str()))
        << c.level;
  }
}

TEST_F(SheetTest, WhereaboutsAndCondition) {
  struct Case {
    float status; float floor; bool member; float party_floor; const char* where;
    int col; const char* cond; const char* poison59;
  };
  // For a member the party's floor decides, not the character's own. Outside the party, a floor
  // above 0 shows the maze for the dead but blanks for the lost or the healthy. Poison alone takes
  // column 62; beside paralysis or stone, as in 1101 = 1000 + 100 + 1, it moves to column 59.
  const Case cases[] = {
      {1, 0, true, 3, "迷宮内", 62, "正常", nullptr},
      {1, 0, true, 0, "街にいる", 62, "正常", nullptr},
      {20000, 2, false, 0, "迷宮内", 62, "死亡", nullptr},
      {30000, 2, false, 0, "        ", 62, "消失", nullptr},
      {1, 2, false, 0, "        ", 62, "正常", nullptr},
      {1001, 0, false, 0, "街にいる", 62, "毒", nullptr},
      {1101, 0, false, 0, "街にいる", 62, "麻痺", "毒"},
      {11001, 0, false, 0, "街にいる", 62, "石化", "毒"},
      {11, 0, false, 0, "街にいる", 62, "    ", nullptr},
  };
  for (const Case& c : cases) {
    make(0, "Fay");
    C(0, C_STATUS) = c.status;
    C(0, C_FLOOR) = c.floor;
    set_party(c.member ? std::vector<int>{1} : std::vector<int>{});
    P(P_FLOOR) = c.party_floor;
    look(0);
    EXPECT_TRUE(at(62, 0, c.where)) << c.status;
    EXPECT_TRUE(at(c.col, 2, c.cond)) << c.status;
    if (c.poison59) {
      EXPECT_TRUE(at(59, 2, c.poison59)) << c.status;
    }
  }
}

TEST_F(SheetTest, PartyMembersShowEffectiveAttributes) {
  make(0, "Gus");
  set_party({1});
  // Set by hand to differ from the stored 9, so the two numbers can be told apart: stored on row
  // 3, effective in brackets on row 4.
  A(0, A_ATTR + 2) = 15;
  look(0);
  EXPECT_TRUE(at(26, 4, "(15)"));
  EXPECT_TRUE(at(22, 3, "知識  9"));
}

TEST_F(SheetTest, RegenerationMark) {
  const int good = find_item([] { return I(I_DICE) >= 100 && I(I_TYPE) < 10000; });
  const int bad = find_item([] { return I(I_DICE) >= 100 && I(I_TYPE) >= 10000; });
  ASSERT_GT(good * bad, 0);
  make(0, "Hal");
  give(0, bad, false);  // carried, not equipped: still counts
  look(0);
  EXPECT_TRUE(at(18, 2, "-/"));
  give(0, good, false);
  TT(TT_ITEM) = static_cast<float>(good);
  ICAL();
  // The hundreds of I_DICE are the strength of the effect, so 250 would count as 2. Types from
  // 10000 up count against the character. ICAL overwrites the record, so each item is loaded just
  // before its value is read.
  const double up = std::floor(I(I_DICE) / 100);
  TT(TT_ITEM) = static_cast<float>(bad);
  ICAL();
  const double down = std::floor(I(I_DICE) / 100);
  look(0);
  EXPECT_TRUE(at(18, 2, up > down ? "+/" : up < down ? "-/" : " /"));
}

TEST_F(SheetTest, ClassRequirementsScreen) {
  until_keys_end("4", [] { TRAIN(); });
  png("setumei");
  EXPECT_TRUE(at(1, 1, "選択可能なクラス"));
  EXPECT_TRUE(at(0, 8, " 1  FIGHTER"));
  EXPECT_TRUE(at(17, 8, "Ｏ"));
  EXPECT_TRUE(at(37, 8, "11 11 ＊"));
  // Good, neutral and evil stand at columns 65, 70 and 75, and each class has row 8 plus its
  // number, which puts the thief on row 11.
  EXPECT_TRUE(at(65, 8, "Ｏ   Ｏ   Ｏ"));
  EXPECT_TRUE(at(21, 12, "Ｏ"));                 // fighter-priest: priest spells
  EXPECT_TRUE(at(65, 12, "Ｏ        "));          // good only
  EXPECT_TRUE(at(65, 11, "  "));                 // thief: not for good characters
  EXPECT_TRUE(at(70, 11, "Ｏ"));
  EXPECT_TRUE(at(32, 19, "Hit Any Key"));
  EXPECT_EQ(colour_at(32, 19), 4);
  // any key returns to the guild menu
  EXPECT_TRUE(run_guild("4{UP}0"));
  EXPECT_TRUE(at(32, 2, "冒険者ギルド"));
}

}  // namespace
}  // namespace tv::test
