// Item names: the word tables, the unidentified form, and names that agree
// with the record.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/cp932.h"
#include "common/tables.h"
#include "items/items.h"
#include "support/state.h"

namespace tv {
namespace {

// INAME takes its code from TT(TT_ITEM) and leaves the name in SN_ITEMNAME; the returned string is
// a copy, so a later call cannot change it.
std::string iname(float value) {
  TT(TT_ITEM) = value;
  INAME();
  return SNs(SN_ITEMNAME);
}

class ItemName : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    // Gives each spell a name that carries its number, so a scroll's name can be parsed back to
    // the spell and compared with the record.
    for (int s = 1; s <= 60; ++s) WXs(s) = "SP" + std::to_string(s);
  }
};

struct NameCase {
  int value;
  const char* name;
};

// A code from 1 to 10000 picks its kind by (code - 1) % 20: 42 leaves 1, a dagger, and 9996 leaves
// 15, shoes. From 10001 on, 10000 comes off first and only the kind shows: 12644 is 2644, a short
// sword. 10000 itself is still an identified amulet.
const NameCase kNames[] = {
    {0, ""},
    {-1, ""},
    {-19, ""},
    {-9999, ""},
    {1, "STAFF"},
    {16, "SHOES"},
    {17, "BAG"},
    {9997, "BAG"},
    {21, "GOOD STAFF"},
    {22, "GOOD DAGGER"},
    {42, "DISTORTED DAGGER"},
    {62, "FINE DAGGER"},
    {222, "SELECTED GOOD DAGGER"},
    {1401, "AMAGING STAFF"},
    {2001, "EXTRA STAFF"},
    {4489, "SUPER ADVANCED NOBLE ROBE"},
    {6910, "ULTRA EXCELLENT INFERIOR LEATHER"},
    {1131, "SPECIAL MIGHTY CHAIN MAIL"},
    {9353, "MOST WONDERFUL DELUXE HELMET"},
    {3774, "EXTRA MAGICAL CURSED SHIELD"},
    {2644, "EXTRA BRILLIANT DISTORTED SHORT SWORD"},
    {9996, "MOST PERFECT SUPERIOR SHOES"},
    {12, "PLATE MAIL"},
    {10000, "AMULET of WISE"},
    {10001, "STAFF ?"},
    {10002, "DAGGER ?"},
    {10017, "BAG ?"},
    {10018, "SCROLL ?"},
    {10019, "RING ?"},
    {12644, "SHORT SWORD ?"},
    {20000, "AMULET ?"},
    {20001, "STAFF ?"},
    {2199, "RING of POWER + 3 type 2"},
    {9899, "RING of POWER + 10 type 8"},
    {599, "RING of POWER + 1 type 5"},
    {99, "RING of POWER + 1 type 1"},
    {499, "RING of PROTECT type 1"},
    {2499, "RING of PROTECT type 4"},
    {4499, "RING of PROTECT type 7"},
    {6499, "RING of PROTECT type 10"},
    {8499, "RING of PROTECT type 13"},
    {9499, "RING of PROTECT type 15"},
    {1999, "RING of WISE"},
    {9999, "RING of WISE"},
    {79, "RING of MIRACLE type 1"},
    {979, "RING of MIRACLE type 10"},
    {9959, "RING of LIFE + 100"},
    {39, "RING of DEATH - 1"},
    {9939, "RING of DEATH - 100"},
    {19, "RING of SILVER"},
    {100, "AMULET of RESIST type 1"},
    {1500, "AMULET of RESIST type 5"},
    {9980, "AMULET of ANTIMAGIC + 50"},
    {60, "AMULET of GUARD + 1"},
    {9960, "AMULET of GUARD + 50"},
    {40, "AMULET of CURSE - 1"},
    {9940, "AMULET of CURSE - 50"},
    {20, "AMULET of GOLD"},
    {2000, "AMULET of WISE"},
    {18, "SCROLL of SP1"},
    {9998, "SCROLL of SP30 + 9"},
    {958, "SCROLL of SP27"},
    {798, "SCROLL of SP51"},
};

TEST_F(ItemName, ValuesGiveTheirNames) {
  for (const NameCase& c : kNames) EXPECT_EQ(iname(c.value), c.name) << c.value;
}

TEST_F(ItemName, WritesOnlyTheNameAndAlwaysReplacesIt) {
  SNs(1) = "TAVERN";
  // Slot 5 is the bonus, which ICAL sets to 1001 for code 1, so the surviving 42 shows that naming
  // an item leaves the record alone.
  I(5) = 42;
  // A stale name is planted first, because code 0 has to store an empty string and not merely
  // return early.
  SNs(SN_ITEMNAME) = "left over";
  EXPECT_EQ(iname(0), "");
  EXPECT_EQ(TT(TT_ITEM), 0);
  EXPECT_EQ(iname(1), "STAFF");
  EXPECT_EQ(TT(TT_ITEM), 1);
  EXPECT_EQ(SNs(1), "TAVERN");
  EXPECT_EQ(I(5), 42);
}

TEST_F(ItemName, ScrollsCarryTheScenarioSpellName) {
  WXs(1) = J("ヒール");
  WXs(30) = "";
  EXPECT_EQ(iname(18), "SCROLL of " + J("ヒール"));
  EXPECT_EQ(iname(9998), "SCROLL of  + 9");  // empty spell name: " of " then the plus
}

const char* const kKinds[20] = {"STAFF",      "DAGGER",     "MACE",   "SHORT SWORD", "LONG SWORD",
                                "AXE",        "LANCE",      "RAPIER", "ROBE",        "LEATHER",
                                "CHAIN MAIL", "PLATE MAIL", "HELMET", "SHIELD",      "GLOVES",
                                "SHOES",      "BAG",        "SCROLL", "RING",        "AMULET"};

// Every name is built from the same code as the record: the numbers and the
// curse words must agree with what ICAL derives.
TEST_F(ItemName, NamesAgreeWithTheRecord) {
  int longest = 0, at_longest = 0;
  for (int code = 1; code <= 10000; ++code) {
    const std::string name = iname(code);
    const ItemFields f = item_fields(code);
    EXPECT_EQ(iname(code + 10000), std::string(kKinds[f.base]) + " ?") << code;
    TT(TT_ITEM) = code;
    ICAL();
    int n = 0, k = 0;
    // Staff to shoes are the kinds that take a curse adjective. DEATH rings and CURSE amulets also
    // have a type above 9999 but none of these words, so they stay out of this test.
    if (f.base < 16) {
      const bool cursed = I(I_TYPE) > 9999;
      const bool cursed_word = name.find("DISTORTED ") != std::string::npos ||
                               name.find("INFERIOR ") != std::string::npos ||
                               name.find("CURSED ") != std::string::npos;
      EXPECT_EQ(cursed, cursed_word) << name;
    }
    if (f.base != KIND_SCROLL) {
      const int len = static_cast<int>(name.size());
      if (len > longest) longest = len, at_longest = 0;
      if (len == longest) ++at_longest;
    }
    // Both numbers must parse. The plus is stored in thousands and the type is one above the
    // attribute: 2199 reads + 3 type 2 and has 3000 and 1000.
    if (std::sscanf(name.c_str(), "RING of POWER + %d type %d", &n, &k) == 2) {
      EXPECT_EQ(n * 1000, I(I_BONUS)) << name;
      EXPECT_EQ((k - 1) * 1000, I(I_STATRES)) << name;
    } else if (std::sscanf(name.c_str(), "RING of PROTECT type %d", &k) == 1) {
      // The fifteen types run through the five flags three times: type 7 gives index 6 % 5 = 1, so
      // 1000.
      const int flag[] = {10000, 1000, 100, 10, 1};
      EXPECT_EQ(I(I_PROTECT), flag[(k - 1) % 5]) << name;
    } else if (std::sscanf(name.c_str(), "RING of LIFE + %d", &n) == 1 ||
               std::sscanf(name.c_str(), "RING of DEATH - %d", &n) == 1) {
      EXPECT_EQ(n * 100, I(I_DICE)) << name;
    } else if (std::sscanf(name.c_str(), "RING of MIRACLE type %d", &k) == 1) {
      const int effect[] = {3, 4, 5, 7, 9, 10, 23, 24, 25, 26};
      EXPECT_EQ(I(I_POWER), 10000 + effect[k - 1]) << name;
    } else if (std::sscanf(name.c_str(), "AMULET of RESIST type %d", &k) == 1) {
      const int digit[] = {1, 10, 100, 1000, 10000};
      EXPECT_EQ(I(I_RESIST), digit[k - 1]) << name;
    } else if (std::sscanf(name.c_str(), "AMULET of ANTIMAGIC + %d", &n) == 1) {
      // This is the slot of a POWER ring's attribute, but unscaled: + 50 is stored as 50, while
      // attribute 7 is 7000.
      EXPECT_EQ(I(I_STATRES), n) << name;
    } else if (name == "RING of WISE" || name == "AMULET of WISE") {
      // The name is the same for all strengths, so the expected bonus comes from the code: 1999
      // gives 100 and 9999 gives 500.
      EXPECT_EQ(I(I_BONUS), (f.r / 2000 + 1) * 100) << code;
    } else if (std::sscanf(name.c_str(), "SCROLL of SP%d", &n) == 1) {
      EXPECT_EQ(static_cast<int>(I(I_SCROLL)) % 100, n) << name;
    }
  }
  // EXTRA BRILLIANT DISTORTED SHORT SWORD is one of the nine names with 37 characters; a reworded
  // table entry can change either number.
  EXPECT_EQ(longest, 37);
  EXPECT_EQ(at_longest, 9);
}

}  // namespace
}  // namespace tv
