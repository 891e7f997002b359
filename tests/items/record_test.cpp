// The item record: every code's slots, and what a call keeps or clears.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "common/tables.h"
#include "items/items.h"
#include "support/state.h"

namespace tv {
namespace {

using Record = std::array<float, 13>;

// Returns a copy of slots I(0) to I(12), so a record can still be compared after another call has
// overwritten the shared slots.
Record ical(float value) {
  TT(TT_ITEM) = value;
  ICAL();
  Record out;
  for (int k = 0; k < 13; ++k) out[k] = I(k);
  return out;
}

class ItemRecord : public ::testing::Test {
 protected:
  // The expected tables rely on this reset: ICAL does not write I(9) and I(10), so their zeros
  // come from here.
  void SetUp() override { reset_game_state(); }
};

struct RecordCase {
  int code;
  const char* what;
  // For armour the type slot is ten times the armour value plus a last digit, so 61 is armour 6
  // and digit 1. A curse cuts the value to a tenth, dropping the rest, and adds 10000: code 915
  // has armour 34, keeps 3 and ends in 4, which gives 10034.
  Record rec;  // I(0) .. I(12)
};

// I: type, ban1, ban2, swing, dice, bonus, statres, resist, protect x3, scroll, power
const RecordCase kRecords[] = {
    {1, "plain staff", {0, 0, 0, 9003, 1, 1001, 0, 0, 0, 0, 0, 0, 0}},
    {9, "plainest robe", {11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {10, "leather", {31, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {12, "plate mail", {61, 111, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {16, "shoes", {17, 0, 0, 0, 0, 1000, 4000, 0, 0, 0, 0, 0, 0}},
    {17, "bag", {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {18, "scroll of spell 1", {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10001, 0}},
    {20, "GOLD amulet", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {39, "DEATH ring", {10005, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0}},
    {40, "CURSE amulet, armour 2 kept as 0", {10005, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {41, "cursed staff", {10000, 0, 0, 9005, 1, 1001, 0, 0, 0, 0, 0, 0, 0}},
    {42, "cursed dagger", {10000, 100, 1, 10004, 2, 2001, 0, 0, 0, 0, 0, 0, 0}},
    {52, "cursed plate, armour 10 kept as 1", {10011, 111, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {60, "GUARD amulet", {35, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {79, "MIRACLE ring type 1", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10003}},
    {979, "MIRACLE ring type 10", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10026}},
    {499, "PROTECT ring 1", {5, 0, 0, 0, 0, 0, 0, 0, 10000, 0, 0, 0, 0}},
    {2999, "PROTECT ring 5", {5, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
    {599, "POWER ring, attribute 4 + 1", {5, 0, 0, 0, 0, 1000, 4000, 0, 0, 0, 0, 0, 0}},
    {2199, "POWER ring, attribute 1 + 3", {5, 0, 0, 0, 0, 3000, 1000, 0, 0, 0, 0, 0, 0}},
    {9899, "POWER ring, attribute 7 + 10", {5, 0, 0, 0, 0, 10000, 7000, 0, 0, 0, 0, 0, 0}},
    {1999, "WISE ring 1", {5, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0}},
    {9999, "WISE ring 5", {5, 0, 0, 0, 0, 500, 0, 0, 0, 0, 0, 0, 0}},
    {2000, "WISE amulet 1", {5, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0}},
    {10000, "WISE amulet 5", {5, 0, 0, 0, 0, 500, 0, 0, 0, 0, 0, 0, 0}},
    {1500, "RESIST amulet, level drain", {5, 0, 0, 0, 0, 0, 0, 10000, 0, 0, 0, 0, 0}},
    {1900, "RESIST amulet, petrification", {5, 0, 0, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 0}},
    {9959, "LIFE ring 100", {5, 0, 0, 0, 10000, 0, 0, 0, 0, 0, 0, 0, 0}},
    {9980, "ANTIMAGIC amulet 50", {5, 0, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0}},
    {2644, "cursed short sword, tier 13", {10000, 110, 1, 10097, 2, 7001, 0, 0, 0, 0, 0, 0, 0}},
    {9972, "cursed plate, tier 49", {10701, 111, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {9986, "axe, tier 49", {0, 111, 11, 8712, 1, 21001, 0, 0, 0, 0, 0, 0, 0}},
    {9992, "best plate mail", {7101, 111, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {9996, "best shoes", {3537, 0, 0, 0, 0, 20000, 4000, 0, 0, 0, 0, 0, 0}},
    {9998, "scroll of spell 30 + 9", {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1030, 0}},
    {958, "scroll index 47", {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10027, 0}},
    {978, "scroll index 48", {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10057, 0}},
    {798, "scroll index 39", {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10051, 0}},
    {818, "scroll index 40", {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10022, 0}},
    {998, "scroll index 49", {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10030, 0}},
    {1079, "MIRACLE ring type 1 again", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10003}},
    {19, "SILVER ring", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {99, "POWER ring, attribute 0 + 1", {5, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 0, 0, 0}},
    {100, "RESIST amulet, fire", {5, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
    {9960, "GUARD amulet, tier 49", {3515, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {9940, "CURSE amulet, armour 350 kept as 35", {10355, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // one of every other kind, with tier and adjective digits that count
    {683, "mace", {0, 10, 0, 9030, 1, 2001, 0, 0, 0, 0, 0, 0, 0}},
    {1425, "long sword", {0, 111, 1, 10056, 2, 5001, 0, 0, 0, 0, 0, 0, 0}},
    {2067, "lance", {0, 111, 11, 8156, 1, 5001, 0, 0, 0, 0, 0, 0, 0}},
    {4188, "rapier", {0, 111, 1, 10154, 2, 11001, 0, 0, 0, 0, 0, 0, 0}},
    {550, "leather", {241, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {1131, "chain mail", {461, 11, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {473, "helmet", {182, 111, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {214, "shield", {83, 11, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {915, "cursed gloves, armour 34 kept as 3", {10034, 111, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

TEST_F(ItemRecord, CodesGiveTheirRecords) {
  for (const RecordCase& c : kRecords) {
    EXPECT_EQ(ical(c.code), c.rec) << c.code << " " << c.what;
    // the unidentified form has the same record
    EXPECT_EQ(ical(c.code + 10000), c.rec) << c.code + 10000 << " " << c.what;
  }
}

TEST_F(ItemRecord, ScrollIndicesCastTheirSpells) {
  // spell of scroll index 0..49: priest and mage alternate, with gaps at the end
  const int spell[50] = {1,  31, 2,  32, 3,  33, 4,  34, 5,  35, 6,  36, 7,  37, 8,  38, 9,
                         39, 10, 40, 11, 41, 12, 42, 13, 43, 14, 44, 15, 45, 16, 46, 17, 47,
                         18, 48, 19, 49, 20, 51, 22, 52, 23, 54, 25, 55, 26, 27, 57, 30};
  // One pass covers every index, and each plus from 0 to 9 five times, but not all 500 pairings;
  // the sweep below reaches those codes without checking the plus.
  for (int s = 0; s < 50; ++s) {
    const int plus = s % 10;  // the plus is an independent field of the code
    const Record r = ical(1000 * plus + 20 * s + 18);
    // The slot is the spell plus 10000, less 1000 for each plus. Index 49 has plus 9, so code 9000
    // + 980 + 18 = 9998 must give 30 + 10000 - 9000 = 1030.
    EXPECT_EQ(r[I_SCROLL], spell[s] + 10000 - 1000 * plus) << "index " << s;
  }
}

TEST_F(ItemRecord, CodeZeroIsNoItemAndKeepsTheClassBans) {
  // Negative values, which no caller passes, are no item either, also those
  // whose remainder would fall on a kind (-19 and -9999 on the staff).
  for (int code : {0, -1, -19, -9999}) {
    // Refilled for each code, since the call under test zeroes the other slots and the next code
    // would find nothing left to clear.
    ical(6);  // a lance: bans 111 and 11, a weapon's slots filled
    Record r = ical(code);
    EXPECT_EQ(r, (Record{0, 111, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << code;
    EXPECT_EQ(TT(TT_ITEM), code);
  }
}

TEST_F(ItemRecord, NothingOfThePreviousItemSurvives) {
  // I(9) and I(10) are never written; everything else is rewritten per call.
  I(9) = 7;
  I(10) = 8;
  // Each code fills slots that the plain robe leaves at zero: 2999 protect, 79 power, 18 scroll,
  // 9959 dice, 1500 resist, 9980 statres, 9986 bans, swing and dice, 1999 bonus.
  const int previous[] = {2999, 79, 18, 9959, 1500, 9980, 9986, 1999};
  for (int p : previous) {
    ical(p);
    Record r = ical(9);  // the plainest robe
    EXPECT_EQ(r, (Record{11, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 0, 0})) << "after " << p;
  }
  ical(2999);
  EXPECT_EQ(TT(TT_ITEM), 2999);  // the argument is left as it was
}

TEST_F(ItemRecord, SweepOfAllCodesKeepsTheRecordsInRange) {
  int per_kind[20] = {};
  int cursed = 0, wise = 0, protect = 0, miracle = 0, scrolls = 0;
  std::set<int> spells;
  for (int code = 1; code <= 10000; ++code) {
    Record r = ical(code);
    ItemFields f = item_fields(code);
    ++per_kind[f.base];
    const int type = static_cast<int>(r[I_TYPE]);
    if (type > 9999) ++cursed;
    // 7101 is the best plain plate mail and 10701 a cursed one of tier 49. Nothing may fall
    // between 7101 and 10000, which keeps the test for a curse, type above 9999, unambiguous.
    EXPECT_TRUE(type <= 7101 || (type >= 10000 && type <= 10701)) << code;
    // fields agree with the tier
    EXPECT_EQ(f.quality, f.tier % 10);
    // For tier 13, as in code 2644, these checks mean quality 3, grade 1 and plus 2.
    EXPECT_EQ(f.grade, f.tier / 10);
    EXPECT_EQ(f.power, f.adj % 5);
    EXPECT_EQ(f.plus, f.tier / 5);
    // Picks out the WISE items by value alone: the other bonuses in the table are 0 or at least
    // 1000.
    if (r[I_BONUS] >= 100 && r[I_BONUS] <= 500) ++wise;
    // The first protect slot is enough, as ICAL does not write the other two.
    if (r[I_PROTECT] != 0) ++protect;
    if (r[I_POWER] != 0) ++miracle;
    if (r[I_SCROLL] != 0) {
      ++scrolls;
      // The remainder drops the part that varies with the plus, so the 500 scrolls collapse to
      // their distinct spells, ten codes to each.
      spells.insert(static_cast<int>(r[I_SCROLL]) % 100);
    }
  }
  for (int k = 0; k < 20; ++k) EXPECT_EQ(per_kind[k], 500) << "kind " << k;
  // Three in ten codes of the 16 weapon and armour kinds are cursed, 150 of 500; the other two
  // terms are the DEATH rings and the CURSE amulets, which return every 100 codes.
  EXPECT_EQ(cursed, 16 * 150 + 100 + 100);
  // Five rings, 1999 to 9999, and five amulets, 2000 to 10000, each 2000 codes apart.
  EXPECT_EQ(wise, 10);
  // A ring every 500 codes from 499 makes 20, and every fourth of them, such as 1999, is a WISE
  // ring instead.
  EXPECT_EQ(protect, 15);
  // Ten types, each returning every 1000 codes: 79 and 1079 are both type 1.
  EXPECT_EQ(miracle, 100);
  EXPECT_EQ(scrolls, 500);
  // Spells 21, 24, 28, 29, 50, 53 and 56 are on no scroll.
  const std::set<int> expected = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                  14, 15, 16, 17, 18, 19, 20, 22, 23, 25, 26, 27, 30,
                                  31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
                                  44, 45, 46, 47, 48, 49, 51, 52, 54, 55, 57};
  EXPECT_EQ(spells, expected);
}

}  // namespace
}  // namespace tv
