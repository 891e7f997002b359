// The creation rolls, the first spells and the class-open test.
#include <cmath>
#include <functional>

#include "common/roster.h"
#include "fixture.h"

namespace tv::test {
namespace {

using RulesTest = GuildTest;

// Puts the generator at the first state whose next draws satisfy `want`.
void seek(int n, const std::function<bool(const std::vector<double>&)>& want) {
  // peek_draws puts the generator back, so on return the code under test receives exactly the
  // draws that satisfied `want`. The bound turns a condition that no state meets into a failed
  // test instead of an endless loop.
  for (std::uint32_t s = 1; s < 2000000; ++s) {
    rnd_set_state(s);
    if (want(GuildTest::peek_draws(n))) return;
  }
  FAIL() << "no state found";
}

TEST_F(RulesTest, BonusRollUpperBranch) {
  // first draw ends the count at once, second takes the upper branch: 11
  seek(2, [](const auto& d) { return d[0] * 50 >= 38 && d[1] * 10 > 5; });
  // The draw count is checked as well as the value, because one extra draw would shift every later
  // result of the same generator state.
  const auto before = rnd_draws();
  EXPECT_EQ(guild::bonus_roll(), 11);
  EXPECT_EQ(rnd_draws() - before, 2u);
}

TEST_F(RulesTest, BonusRollBelowSevenIsRolledAgain) {
  // five counted draws, then the lower branch: 11 - 5 = 6, rolled again
  seek(8, [](const auto& d) {
    // The limit for counting on drops by one each time: 38, 37, 36, 35, 34. The sixth draw must
    // then reach 33 to stop the count at five.
    for (int b = 0; b < 5; ++b)
      if (!(d[b] * 50 < 38 - b)) return false;
    return d[5] * 50 >= 33 && d[6] * 10 <= 5;
  });
  // The eighth draw is the replacement roll. Halving floor(last * 11), which is 0 to 10, adds 0 to
  // 5, so the result is 7 to 12; a draw of 0.5 gives 7 + 2 = 9.
  const double last = peek_draws(8)[7];
  EXPECT_EQ(guild::bonus_roll(), 7 + static_cast<int>(std::floor(std::floor(last * 11) / 2)));
}

TEST_F(RulesTest, BonusRollStaysBetweenSevenAndThirtyNine) {
  for (std::uint32_t s = 1; s <= 3000; ++s) {
    rnd_set_state(s * 7919u);
    const int b = guild::bonus_roll();
    ASSERT_GE(b, 7);
    ASSERT_LE(b, 39);
  }
}

TEST_F(RulesTest, NewFighterStartingValues) {
  const int row = new_character();
  // The row holds race and alignment before the call; starting_values must keep both when it adds
  // the class.
  C(row, C_CLASSCODE) = 2000 + 300;  // race 2, evil
  const auto d = peek_draws(3);
  guild::starting_values(row, CLASS_FIGHTER);
  EXPECT_EQ(C(row, C_CLASSCODE), 2300);
  EXPECT_EQ(ZCd(row, ZC_HP), 8);
  EXPECT_EQ(ZCd(row, ZC_MAXHP), 8);
  EXPECT_EQ(C(row, C_HP_LO), 8);
  // d[0] belongs to the hit points, which are 8 here whatever it is. Each gold draw gives 0 to 39,
  // so the purse lies between 101 and 179; draws of 0.5 and 0.25 give 20 + 10 + 101 = 131.
  const double gold = std::floor(d[1] * 40) + std::floor(d[2] * 40) + 101;
  EXPECT_EQ(ZCd(row, ZC_GOLD), gold);
  EXPECT_EQ(C(row, C_GOLD_LO), gold);
  EXPECT_EQ(ZCd(row, ZC_LEVEL), 1);
  EXPECT_EQ(C(row, C_LEVEL_LO), 1);
  EXPECT_EQ(ZCd(row, ZC_EXP) + ZCd(row, ZC_KILLS) + C(row, C_FLOOR) + C(row, C_ACBONUS), 0);
  EXPECT_EQ(TT(TT_CHAR), row);
  for (int s = 1; s <= 60; ++s) EXPECT_FALSE(spell_known(row, s));
  EXPECT_EQ(C(row, C_SPMAX_PRIEST) + C(row, C_SPMAX_MAGE), 0);
}

TEST_F(RulesTest, FirstSpellsFollowTheirDraws) {
  struct Case { int cls; int attr; int value; int first; int count; };
  const Case cases[] = {
      {CLASS_PRIEST, ATTR_FAITH, 15, 1, 5},      // priest spells 1..5, bonus 10
      {CLASS_MAGE, ATTR_KNOWLEDGE, 11, 31, 4},   // mage spells 31..34, bonus 2
  };
  for (const Case& c : cases) {
    fresh_start();
    rnd_set_state(777u + c.cls);
    const int row = new_character();
    C(row, C_CLASSCODE) = 100;
    C(row, C_ATTR + c.attr) = static_cast<float>(c.value);
    // Three draws go to hit points and gold before the spells take one each, hence the offset of 3
    // below.
    const auto d = peek_draws(3 + c.count);
    guild::starting_values(row, c.cls);
    for (int j = 0; j < c.count; ++j) {
      const int s = c.first + j;
      // The first spell has a chance of at least 100 and is certain. The others get 60 plus the
      // bonus: 70 for faith 15, 62 for knowledge 11.
      const double chance = (s == c.first ? 100 : 60) + (c.value - 10) * 2;
      EXPECT_EQ(spell_known(row, s), d[3 + j] * 100 <= chance) << "spell " << s;
    }
    EXPECT_TRUE(spell_known(row, c.first));
    const int other = c.first == 1 ? 31 : 1;
    for (int s = other; s < other + 30; ++s) EXPECT_FALSE(spell_known(row, s));
    const int sp = c.first == 1 ? C_SP_PRIEST : C_SP_MAGE;
    EXPECT_EQ(C(row, sp), 2);
    // The maxima lie eight fields after the current points, for priest and mage alike.
    EXPECT_EQ(C(row, sp + 8), 2);  // the maximum
    EXPECT_EQ(C(row, (c.first == 1 ? C_SPMAX_MAGE : C_SPMAX_PRIEST)), 0);
  }
}

TEST_F(RulesTest, CombinedClassesStartWithoutSpells) {
  for (int cls : {CLASS_FIGHTERPRIEST, CLASS_FIGHTERMAGE, CLASS_PRIESTMAGE}) {
    const int row = new_character();
    const auto before = rnd_draws();
    guild::starting_values(row, cls);
    EXPECT_EQ(rnd_draws() - before, 3u) << cls;  // hit points and gold only
    EXPECT_EQ(C(row, C_SPMAX_PRIEST) + C(row, C_SPMAX_MAGE), 0) << cls;
  }
}

TEST_F(RulesTest, ClassOpenByAlignmentAndAttributes) {
  const int race4[8] = {6, 7, 7, 8, 11, 11, 10, 10};
  const int strong[8] = {13, 12, 13, 13, 13, 12, 12, 12};
  int short1[8] = {13, 12, 13, 13, 13, 12, 12, 12};
  // Differs from `strong` in charm alone, so the refused good fighter-priest below is refused for
  // that attribute. The neutral one with `strong` is refused for its alignment, since the same
  // values pass for a good character.
  short1[ATTR_CHARM] = 11;
  struct Case { int cls; int align; const int* v; bool open; };
  const Case cases[] = {
      {CLASS_THIEF, ALIGN_GOOD, race4, false},     // minimums met, alignment banned
      {CLASS_THIEF, ALIGN_NEUTRAL, race4, true},
      {CLASS_FIGHTER, ALIGN_EVIL, race4, false},   // too weak
      {CLASS_FIGHTERPRIEST, ALIGN_GOOD, strong, true},
      {CLASS_FIGHTERPRIEST, ALIGN_NEUTRAL, strong, false},
      {CLASS_FIGHTERPRIEST, ALIGN_GOOD, short1, false},
      {CLASS_FIGHTERTHIEF, ALIGN_EVIL, strong, true},
      {CLASS_FIGHTERTHIEF, ALIGN_GOOD, strong, false},
      {CLASS_PRIEST, ALIGN_NEUTRAL, strong, false},
      {CLASS_PRIESTMAGE, ALIGN_EVIL, strong, true},
      {CLASS_MAGE, ALIGN_NEUTRAL, strong, true},
      {CLASS_FIGHTERMAGE, ALIGN_EVIL, strong, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(guild::class_open(c.cls, c.align, c.v), c.open) << c.cls << " " << c.align;
}

}  // namespace
}  // namespace tv::test
