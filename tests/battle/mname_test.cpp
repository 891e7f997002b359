// Monster names: the full name and the species name of a monster number.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <string>

#include "battle/battle.h"
#include "common/tables.h"
#include "support/state.h"

namespace tv::test {
namespace {

using namespace battle;

// Checks how MNAME turns a monster number into two strings. The tests go through name(), which
// puts the number and the group in the shared TT cells and calls MNAME, then they read the group's
// full name and species back from MXs. The expected words follow one layout: the number modulo 50
// picks the species, and the steps of 50, 500, 2500 and 10000 each add a word before or behind it.
// Fixed examples are joined by a sweep over 0 to 29999 and a check that other groups stay
// untouched.
class MonsterName : public ::testing::Test {
 protected:
  void SetUp() override { reset_game_state(); }
  static void name(int n, int g = 0) {
    TT(TT_MONSTER) = static_cast<float>(n);
    TT(TT_MONGROUP) = static_cast<float>(g);
    MNAME();
  }
};

TEST_F(MonsterName, JoinsTheWordsOfEachDivision) {
  struct Case {
    int n;
    const char* full;
    const char* species;
  } cases[] = {
      {0, "ORC", "ORC"},
      {1, "RAT", "RAT"},
      {27, "WERE WOLF", "WERE WOLF"},
      {49, "PHOENIX", "PHOENIX"},
      {50, "LARGE ORC", "ORC"},
      {499, "ARCH PHOENIX", "PHOENIX"},
      {500, "ORC KNIGHT", "ORC"},
      {1049, "PHOENIX PRINCE", "PHOENIX"},
      {2500, "SILVER ORC", "ORC"},
      {10000, "SUPER ORC", "ORC"},
      {12345, "SUPER TERRIBLE GOLEM KING", "GOLEM"},
      {13330, "SUPER SILVER TERRIBLE POLTERGEIST KNIGHT", "POLTERGEIST"},
      {29949, "ULTRA BRIGHT MASTER PHOENIX KING", "PHOENIX"},
      {29998, "ULTRA BRIGHT ARCH DEMON KING", "DEMON"},
      {29999, "ULTRA BRIGHT ARCH PHOENIX KING", "PHOENIX"},
  };
  // 12345 splits into 10000 + 2000 + 300 + 45: SUPER, KING as the fourth step of 500, TERRIBLE as
  // the sixth step of 50, and species 45, GOLEM. Its count of 2500 is zero and must leave no word.
  for (const Case& c : cases) {
    name(c.n);
    EXPECT_EQ(MXs(0, MX_FULL), c.full) << c.n;
    EXPECT_EQ(MXs(0, MX_SPECIES), c.species) << c.n;
  }
}

TEST_F(MonsterName, EverySpeciesAsWritten) {
  const char* species[50] = {
      "ORC",      "RAT",       "DOG",         "KOBOLD",   "BAT",       "GOBLIN",    "WOLF",
      "SKELETON", "SPIDER",    "THIEF",       "BEAR",     "WARRIOR",   "SNAKE",     "ROGUE",
      "LION",     "WITCH",     "TIGER",       "BERSERKER", "SLIME",    "PRIEST",    "ZOMBIE",
      "ASSASIN",  "HOBGOBLIN", "BISHOP",      "SPIRIT",   "FAERIE",    "WIZARD",    "WERE WOLF",
      "SHADE",    "TROLL",     "POLTERGEIST", "MUMMY",    "OGRE",      "BANSHEE",   "CENTAUR",
      "WERE TIGER", "GHOST",   "GARGOYLE",    "CYCLOPS",  "WYVERN",    "CIMERA",    "MEDUSA",
      "GIANT",    "GORGON",    "SPHINX",      "GOLEM",    "VAMPIRE",   "DRAGON",    "DEMON",
      "PHOENIX"};
  for (int s = 0; s < 50; ++s) {
    name(s);
    EXPECT_EQ(MXs(0, MX_FULL), species[s]) << s;
    // the species stays the same up the tiers
    name(s + 50 * 123);
    // Adding 6150 keeps the remainder modulo 50 but makes the full name GOLD MAJOR ... PRINCE, so
    // only the species can be compared with the bare word.
    EXPECT_EQ(MXs(0, MX_SPECIES), species[s]) << s;
  }
}

// Each word alone in front of or behind ORC, so its blank shows.
TEST_F(MonsterName, EveryWordCarriesItsBlank) {
  struct Case {
    int step;
    std::vector<std::string> words;
  } cases[] = {
      {10000, {"SUPER ORC", "ULTRA ORC"}},
      {2500, {"SILVER ORC", "GOLD ORC", "BRIGHT ORC"}},
      {50,
       {"LARGE ORC", "HIGH ORC", "MAJOR ORC", "HUGE ORC", "MIGHTY ORC", "TERRIBLE ORC",
        "GREATER ORC", "MASTER ORC", "ARCH ORC"}},
      {500, {"ORC KNIGHT", "ORC PRINCE", "ORC LORD", "ORC KING"}},
  };
  for (const Case& c : cases)
    for (std::size_t k = 0; k < c.words.size(); ++k) {
      // The count starts at 1 because a zero count has no word: with step 500, k = 3 gives 2000,
      // ORC KING.
      name(c.step * static_cast<int>(k + 1));
      EXPECT_EQ(MXs(0, MX_FULL), c.words[k]) << c.step << " " << k;
    }
}

TEST_F(MonsterName, NamesStayWithinTheirLengths) {
  std::size_t longest_full = 0, shortest_full = 99, longest_species = 0;
  for (int n = 0; n <= 29999; ++n) {
    name(n);
    const std::string& full = MXs(0, MX_FULL);
    longest_full = std::max(longest_full, full.size());
    shortest_full = std::min(shortest_full, full.size());
    longest_species = std::max(longest_species, MXs(0, MX_SPECIES).size());
    // A division without a word must drop its blank too. ASSERT ends the sweep at the first bad
    // number.
    ASSERT_EQ(full.find("  "), std::string::npos) << n;
    ASSERT_NE(full.front(), ' ') << n;
    ASSERT_NE(full.back(), ' ') << n;
  }
  // 13330 reaches 40: words of 5, 6, 8, 11 and 6 letters with four blanks between them. The 3 is
  // plain ORC.
  EXPECT_EQ(longest_full, 40u);
  EXPECT_EQ(shortest_full, 3u);
  EXPECT_EQ(longest_species, 11u);
}

TEST_F(MonsterName, WritesOnlyTheGroupAsked) {
  // Marks all four groups, so that a write to the wrong one shows.
  for (int g = 0; g < 4; ++g) {
    MXs(g, MX_FULL) = "OLD";
    MXs(g, MX_SPECIES) = "OLD";
  }
  name(12345, 2);
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(MXs(g, MX_FULL), g == 2 ? "SUPER TERRIBLE GOLEM KING" : "OLD") << g;
    EXPECT_EQ(MXs(g, MX_SPECIES), g == 2 ? "GOLEM" : "OLD") << g;
  }
  // The inputs must survive the call unchanged.
  EXPECT_EQ(TT(TT_MONSTER), 12345);
  EXPECT_EQ(TT(TT_MONGROUP), 2);
}

}  // namespace
}  // namespace tv::test
