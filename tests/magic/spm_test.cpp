// Spell learning and spell-point maxima.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "common/cp932.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "magic/magic.h"
#include "platform/headless/headless.h"
#include "startup/startup.h"
#include "support/draws.h"
#include "support/game_test.h"

namespace tv::test {
namespace {

using Maxima = std::array<int, 8>;

// Runs SPM on row 0 with prepared class, level, attributes and spell table. Mode 0 learns: offered
// spells draw against their chance, and maxima can rise but not fall. Mode 1 is the drain: it sets
// the maxima to what the level gives, up or down, without drawing or forgetting a spell. Current
// points follow the change of their maximum.
class Spm : public GameTest<> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    scr().cls();
    scr().colour(6);
  }

  // Wiping the row also clears known spells and points, so anything a test wants there has to be
  // set after this call. An attribute of 10 leaves a spell's learning chance as the table has it.
  void make(int cls, double level, int faith = 10, int knowledge = 10) {
    for (int k = 0; k < 85; ++k) C(0, k) = 0;
    C(0, C_STATUS) = STATUS_OK;
    C(0, C_CLASSCODE) = static_cast<float>(ALIGN_GOOD * 100 + cls);
    ZCd(0, ZC_LEVEL) = level;
    C(0, C_ATTR + ATTR_FAITH) = static_cast<float>(faith);
    C(0, C_ATTR + ATTR_KNOWLEDGE) = static_cast<float>(knowledge);
    TT(TT_CHAR) = 0;
  }
  // Only spell s exists, of spell level 1, with learning flags `flags`.
  void only_spell(int s, float flags) {
    for (int t = 1; t <= 60; ++t) W(t, W_FLAGS) = 0;
    W(s, W_FLAGS) = flags;
    W(s, W_LEVEL) = 1;
  }
  // TT_SPELLPICK serves as the mode here, not as a list number.
  void spm(int mode) {
    TT(TT_SPELLPICK) = static_cast<float>(mode);
    SPM();
  }
  Maxima maxima(int school) const {
    Maxima m{};
    // The two schools' blocks lie 16 columns apart, so school 0 reads the priest's columns and
    // school 1 the mage's.
    for (int l = 0; l < 8; ++l) m[l] = static_cast<int>(C(0, C_SPMAX_PRIEST + 16 * school + l));
    return m;
  }
  Maxima current(int school) const {
    Maxima m{};
    for (int l = 0; l < 8; ++l) m[l] = static_cast<int>(C(0, C_SP_PRIEST + 16 * school + l));
    return m;
  }
  void set_points(int school, const Maxima& max, const Maxima& cur) {
    for (int l = 0; l < 8; ++l) {
      C(0, C_SPMAX_PRIEST + 16 * school + l) = static_cast<float>(max[l]);
      C(0, C_SP_PRIEST + 16 * school + l) = static_cast<float>(cur[l]);
    }
  }
  std::string message() const {
    std::string s;
    // The message is ten double-byte characters, hence 20 cells; with no message the result is 20
    // blanks, not an empty string.
    for (int i = 0; i < 20; ++i) s += static_cast<char>(scr().cell(23 + i, 17).ch);
    return to_utf8(s);
  }
};

TEST_F(Spm, MaximaOfTheWorkedLevels) {
  // start 1, step 3: the priest's priest school and the mage's mage school
  const struct {
    double v;
    Maxima m;
  } cases[] = {
      {1, {2, 0, 0, 0, 0, 0, 0, 0}},
      {4, {4, 2, 0, 0, 0, 0, 0, 0}},
      {11, {9, 7, 5, 3, 0, 0, 0, 0}},
      {22, {9, 9, 9, 9, 8, 6, 4, 2}},
      {100, {10, 9, 9, 9, 9, 9, 9, 9}},
      {1000, {19, 18, 17, 16, 15, 14, 13, 12}},
      {10000, {100, 99, 99, 99, 99, 99, 99, 99}},
      {1000000, {199, 198, 197, 196, 195, 194, 193, 192}},
      {9000000, {999, 998, 997, 996, 995, 994, 993, 992}},
      {9070000, {999, 999, 999, 999, 999, 999, 999, 999}},
      {319999999, {999, 999, 999, 999, 999, 999, 999, 999}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    for (int cls : {CLASS_PRIEST, CLASS_MAGE}) {
      const int school = cls == CLASS_PRIEST ? SCHOOL_PRIEST : SCHOOL_MAGE;
      make(cls, c.v);
      set_points(0, {}, {});
      set_points(1, {}, {});
      spm(1);
      EXPECT_EQ(maxima(school), c.m);
      EXPECT_EQ(maxima(1 - school), Maxima{});
    }
  }
}

TEST_F(Spm, MaximaOfTheOtherCasterClasses) {
  const Maxima none{};
  // With start 4 and step 4 the spell levels open at 4, 8 and 12, so level 12 gives 6, 4, 2. The
  // priest-mage starts at 3, so level 7 has just opened the second spell level in both schools.
  const struct {
    int cls;
    double v;
    Maxima priest, mage;
  } cases[] = {
      // start 4, step 4
      {CLASS_FIGHTERPRIEST, 3, none, none},
      {CLASS_FIGHTERPRIEST, 4, {2, 0, 0, 0, 0, 0, 0, 0}, none},
      {CLASS_FIGHTERPRIEST, 12, {6, 4, 2, 0, 0, 0, 0, 0}, none},
      {CLASS_FIGHTERMAGE, 8, none, {4, 2, 0, 0, 0, 0, 0, 0}},
      // start 3, step 4 in both schools
      {CLASS_PRIESTMAGE, 2, none, none},
      {CLASS_PRIESTMAGE, 7, {4, 2, 0, 0, 0, 0, 0, 0}, {4, 2, 0, 0, 0, 0, 0, 0}},
      // no spells at all
      {CLASS_FIGHTER, 50, none, none},
      {CLASS_THIEF, 50, none, none},
      {CLASS_FIGHTERTHIEF, 50, none, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.cls << " level " << c.v);
    make(c.cls, c.v);
    set_points(0, {}, {});
    set_points(1, {}, {});
    spm(1);
    EXPECT_EQ(maxima(0), c.priest);
    EXPECT_EQ(maxima(1), c.mage);
  }
}

TEST_F(Spm, AStepBelowOneCountsAsOne) {
  // With a step of 1 the spell levels open at 1, 2 and 3. A level just opened has 3 points here,
  // not 2, and gains 2 per character level, hence 7, 5, 3.
  L(CLASS_PRIEST, L_PRIESTSTEP) = 0;
  make(CLASS_PRIEST, 1);
  spm(1);
  EXPECT_EQ(maxima(0), (Maxima{3, 0, 0, 0, 0, 0, 0, 0}));
  make(CLASS_PRIEST, 3);
  spm(1);
  EXPECT_EQ(maxima(0), (Maxima{7, 5, 3, 0, 0, 0, 0, 0}));
}

TEST_F(Spm, LearningChanceFollowsTheAttribute) {
  // The chance in percent is flags / 10, without the units digit, plus 2 for each attribute point
  // above 10 and minus 2 for each below: 601 gives 60 at 10, 76 at 18 and 42 at 1. Draws on both
  // sides of these limits pin them down. A certain spell still takes its one draw.
  const struct {
    float flags;
    int attr;
    double draw;
    bool learnt;
  } cases[] = {
      {601, 10, 0.599, true},  {601, 10, 0.601, false}, {601, 18, 0.759, true},
      {601, 18, 0.761, false}, {601, 1, 0.419, true},   {601, 1, 0.421, false},
      {1001, 10, 0.99999, true}, {1001, 25, 0.99999, true},
      // the product is in double: in single precision this draw rounds down to 62
      {601, 11, 5200937 / 8388608.0, false},
  };
  for (int cls : {CLASS_PRIEST, CLASS_MAGE}) {
    const int s = cls == CLASS_PRIEST ? 1 : 31;
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "class " << cls << " attr " << c.attr << " draw " << c.draw);
      // the other school's attribute does not count
      make(cls, 1, cls == CLASS_PRIEST ? c.attr : 30, cls == CLASS_MAGE ? c.attr : 30);
      only_spell(s, c.flags);
      next_draw(c.draw);
      const auto before = rnd_draws();
      spm(0);
      EXPECT_EQ(rnd_draws() - before, 1u);
      EXPECT_EQ(spell_known(0, s), c.learnt);
    }
  }
}

TEST_F(Spm, OnlyOfferedSpellsDraw) {
  // A units digit of 0 means the spell does not exist, and flags of 1 leave it no chance. Spell
  // level 2 opens for a priest at 4, so level 3 is one short. A skipped spell must not draw, or
  // later random results would shift.
  const struct {
    const char* what;
    float flags;
    float level;
    double v;
  } cases[] = {
      {"no such spell", 600, 1, 1},
      {"no learning chance", 1, 1, 1},
      {"level not open", 601, 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    make(CLASS_PRIEST, c.v);
    only_spell(7, c.flags);
    W(7, W_LEVEL) = c.level;
    const auto before = rnd_draws();
    spm(0);
    EXPECT_EQ(rnd_draws() - before, 0u);
    EXPECT_FALSE(spell_known(0, 7));
  }
  // at level 4 spell level 2 is open
  make(CLASS_PRIEST, 4);
  only_spell(7, 1001);
  W(7, W_LEVEL) = 2;
  spm(0);
  EXPECT_TRUE(spell_known(0, 7));
}

TEST_F(Spm, LearningKeepsTheOtherDigitsAndTheKnownSpells) {
  make(CLASS_MAGE, 1);
  only_spell(33, 601);
  // One column holds five spells as decimal digits, the lowest number in the units. Spell 33 is
  // the hundreds digit of this column, so learning it turns 10011 into 10111.
  C(0, C_SPELLS + 6) = 10011;  // spells 31, 32 and 35 known
  next_draw(0.99);             // a failed draw never forgets
  spm(0);
  EXPECT_EQ(C(0, C_SPELLS + 6), 10011);
  next_draw(0.01);
  spm(0);
  EXPECT_EQ(C(0, C_SPELLS + 6), 10111);
}

TEST_F(Spm, TheMessageComesOnceAndOnlyForANewSpell) {
  make(CLASS_PRIEST, 1);
  // Flags of 1001 make learning certain. Spells 1 and 3 are new and 2 is known already, so two
  // spells are learnt in one call under a single message.
  for (int s = 1; s <= 60; ++s) W(s, W_FLAGS) = s <= 3 ? 1001 : 0;
  for (int s = 1; s <= 3; ++s) W(s, W_LEVEL) = 1;
  set_spell_known(0, 2, true);
  spm(0);
  EXPECT_EQ(message(), "新しい呪文を習得した");
  EXPECT_EQ(scr().cell(43, 17).ch, ' ');
  EXPECT_EQ(scr().cell(23, 17).colour, 6);
  for (int s = 1; s <= 3; ++s) EXPECT_TRUE(spell_known(0, s));
  // Without this the first call's message would still be on row 17 and be taken for a second one.
  scr().cls();
  spm(0);  // all three known already: they draw, but nothing is new
  EXPECT_EQ(message(), std::string(20, ' '));
}

TEST_F(Spm, FightersAndThievesAreLeftAlone) {
  for (int cls : {CLASS_FIGHTER, CLASS_THIEF, CLASS_FIGHTERTHIEF}) {
    for (int mode : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "class " << cls << " mode " << mode);
      make(cls, 30);
      // These points do not fit what a class without spells would get, so a recalculation in
      // either mode would show.
      set_points(0, {5, 4, 0, 0, 0, 0, 0, 0}, {3, 4, 0, 0, 0, 0, 0, 0});
      set_points(1, {1, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0});
      const auto before = rnd_draws();
      spm(mode);
      EXPECT_EQ(rnd_draws(), before);
      EXPECT_EQ(maxima(0), (Maxima{5, 4, 0, 0, 0, 0, 0, 0}));
      EXPECT_EQ(current(1), (Maxima{1, 0, 0, 0, 0, 0, 0, 0}));
      EXPECT_EQ(message(), std::string(20, ' '));
    }
  }
}

TEST_F(Spm, ModesRaiseAndLowerMaximaAndPoints) {
  // In the first row level 2's maximum rises from 4 to 7 and its full 4 points become 7, while
  // level 3 rises by 3 and its spent 0 becomes 3. In the third row level 2 falls by 5, so its 1
  // point stops at 0.
  const struct {
    const char* what;
    int cls;
    double v;
    int mode;
    Maxima max, cur, want_max, want_cur;
  } cases[] = {
      {"learning raises: full stays full, spent gains the rise", CLASS_PRIEST, 11, 0,
       {9, 4, 2, 0, 0, 0, 0, 0}, {9, 4, 0, 0, 0, 0, 0, 0},
       {9, 7, 5, 3, 0, 0, 0, 0}, {9, 7, 3, 3, 0, 0, 0, 0}},
      {"learning never lowers", CLASS_PRIEST, 4, 0,
       {9, 7, 5, 3, 0, 0, 0, 0}, {1, 7, 5, 2, 0, 0, 0, 0},
       {9, 7, 5, 3, 0, 0, 0, 0}, {1, 7, 5, 2, 0, 0, 0, 0}},
      {"a drain lowers, points fall alike but not below 0", CLASS_PRIEST, 4, 1,
       {9, 7, 5, 3, 0, 0, 0, 0}, {9, 1, 5, 2, 0, 0, 0, 0},
       {4, 2, 0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0, 0, 0}},
      {"below the start: a drain empties the school", CLASS_FIGHTERPRIEST, 3, 1,
       {2, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}, {}, {}},
      {"below the start: learning keeps the school", CLASS_FIGHTERPRIEST, 3, 0,
       {2, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0},
       {2, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    make(c.cls, c.v);
    set_points(0, c.max, c.cur);
    spm(c.mode);
    EXPECT_EQ(maxima(0), c.want_max);
    EXPECT_EQ(current(0), c.want_cur);
  }
}

TEST_F(Spm, ADrainKeepsTheSpellsOfClosedLevels) {
  // Level 1 is below this class's start of 4, so no spell level is open, yet the known spell must
  // stay.
  make(CLASS_FIGHTERPRIEST, 1);
  set_spell_known(0, 20, true);
  const auto before = rnd_draws();
  spm(1);
  EXPECT_EQ(rnd_draws(), before);
  EXPECT_TRUE(spell_known(0, 20));
}

}  // namespace
}  // namespace tv::test
