/*
 * Checks how CCHEC3 turns a member's roster data into a row of the derived table A. Each test sets
 * up members with join and give, calls CCHEC3 and reads back armour class, filed equipment or
 * attributes. Roster cells are indexed by roster row, but A is indexed by marching position, so
 * row 0 here is the first member.
 */
#include <map>
#include <vector>

#include "fixture.h"

namespace tv::test {
namespace {

using DerivedTest = PartyTest;

// The expected values fall in three bands: one point per 100 levels up to 10000 (9 - 100 = -91),
// one per 1000 up to 1000000 (-91 - 990 = -1081), then one per 10000 counted from -991, stopping
// at -5000.
TEST_F(DerivedTest, FighterThiefWithNothingEquippedHasANaturalArmourClassByLevel) {
  const std::map<double, float> by_level = {
      {1, 9},           {99, 9},           {100, 8},         {10000, -91},
      {10001, -91},     {11000, -92},      {1000000, -1081}, {1000001, -991},
      {41089999, -4999}, {41090000, -5000}, {320000000, -5000}};
  join(0, CLASS_FIGHTERTHIEF);
  give(0, ITEM_SCROLL, true);  // a scroll is not equipment
  give(0, ITEM_ROBE1);         // carried, not worn
  for (auto [level, ac] : by_level) {
    ZCd(0, ZC_LEVEL) = level;
    CCHEC3();
    EXPECT_EQ(A(0, A_AC), ac) << "level " << level;
  }
}

TEST_F(DerivedTest, EquipmentSetsArmourClassForEveryClass) {
  struct Case {
    int cls;
    std::vector<int> worn;
    float ac;
  };
  const Case cases[] = {
      {CLASS_FIGHTERTHIEF, {ITEM_STAFF}, 10},  // a weapon cancels the natural class
      {CLASS_FIGHTERTHIEF, {ITEM_ROBE1}, 9},
      {CLASS_FIGHTER, {}, 10},
      {CLASS_THIEF, {}, 10},
      {CLASS_FIGHTER, {ITEM_PLATE6, ITEM_SHOES}, 3},
      {CLASS_FIGHTER, {ITEM_ROBE1, ITEM_ROBE2}, 7},  // both count
      {CLASS_FIGHTER, {ITEM_CURSED_DAGGER}, 11},     // cursed, armour 0: one point worse
      {CLASS_FIGHTER, {ITEM_CURSED_PLATE1}, 11},
      {CLASS_FIGHTER, {ITEM_CURSED_PLATE25}, 13},
      {CLASS_FIGHTER, {0}, 10},  // a broken item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.cls << " items " << testing::PrintToString(c.worn));
    // gtest runs SetUp once per test, so it is called again here to keep the last case's member
    // and items out of this one.
    SetUp();
    join(0, c.cls);
    // At level 500 the natural class would be 4, so the expected 10 and 9 show that it is not
    // used.
    ZCd(0, ZC_LEVEL) = 500;
    for (int code : c.worn) give(0, code, true);
    CCHEC3();
    EXPECT_EQ(A(0, A_AC), c.ac);
  }
}

TEST_F(DerivedTest, ItemsFiledByTypeWithTheirAttributeBonuses) {
  join(0, CLASS_FIGHTER);
  // Set before any give, which adds its worn and identified flags (1000 and 100) to these same
  // cells; a later assignment would erase them.
  for (int k = 0; k < 8; ++k) C(0, C_ATTR + k) = static_cast<float>(10 + k);
  give(0, ITEM_STAFF, true);    // strength +1, replaced below
  give(0, ITEM_DAGGER3, true);  // the later weapon is the one filed
  give(0, ITEM_SHOES, true);
  give(0, ITEM_ROBE2, true);
  give(0, ITEM_SCROLL, true);
  give(0, ITEM_PLATE6);  // not worn
  A(0, A_BOOST + ATTR_FAITH) = 2;
  A(0, A_SPELLRES) = 40;
  A(0, A_SILENCED) = 1;
  A(0, A_COMMAND) = 5;
  A(0, A_LEVELLOSS) = 1001;
  for (int pass = 0; pass < 2; ++pass) {  // a second call gives the same
    CCHEC3();
    EXPECT_EQ(A(0, A_EQUIP + 0), ITEM_DAGGER3);
    EXPECT_EQ(A(0, A_EQUIP + 1), ITEM_ROBE2);
    for (int t = 2; t < 6; ++t) EXPECT_EQ(A(0, A_EQUIP + t), 0);
    EXPECT_EQ(A(0, A_EQUIPSHOES), ITEM_SHOES);
    std::vector<float> attrs;
    for (int k = 0; k < 8; ++k) attrs.push_back(A(0, A_ATTR + k));
    // From 10 to 17: strength gains 3 from the dagger alone, the fourth value 2 from the boost,
    // the fifth 1 from the shoes.
    EXPECT_EQ(attrs, (std::vector<float>{13, 11, 12, 15, 15, 15, 16, 17}));
    EXPECT_EQ(A(0, A_SPELLRES), 0);
    EXPECT_EQ(A(0, A_SILENCED), 0);
    EXPECT_EQ(A(0, A_COMMAND), 5);
    EXPECT_EQ(A(0, A_LEVELLOSS), 1001);
    EXPECT_EQ(A(0, A_BOOST + ATTR_FAITH), 2);
  }
}

TEST_F(DerivedTest, CursedWeaponLowersItsAttribute) {
  join(0, CLASS_FIGHTER);
  C(0, C_ATTR + ATTR_STRENGTH) = 15;
  give(0, ITEM_CURSED_DAGGER, true);
  CCHEC3();
  EXPECT_EQ(A(0, A_ATTR + ATTR_STRENGTH), 13);
}

TEST_F(DerivedTest, OnlyTheRowsOfThePartyAreRebuilt) {
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < A_COLS; ++c) A(r, c) = 77;
  CCHEC3();  // empty party
  for (float v : A.raw()) ASSERT_EQ(v, 77);
  join(4);  // one member: the row of position 1, whatever its roster row
  CCHEC3();
  EXPECT_EQ(A(0, A_AC), 10);
  EXPECT_EQ(A(0, 18), 0);
  EXPECT_EQ(A(1, A_AC), 77);
}

}  // namespace
}  // namespace tv::test
