// Casting from the character menu: the choice, the target, the multiplier,
// the payment and the effect, and the rules after the cast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charmenu/charmenu.h"
#include "charmenu/charmenu_internal.h"
#include "guild/guild.h"
#include "magic/magic.h"
#include "platform/files_memory.h"
#include "platform/textkit.h"
#include "startup/startup.h"
#include "support/typed_numbers.h"
#include "../party/fixture.h"

namespace tv::test {
namespace {

using chara::After;
using chara::CV;

class Cast : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    spell_tables();
    fill_marks_and_classes();
    for (int s = 1; s <= 60; ++s) WXs(s) = "SP" + std::to_string(s);
    TT(TT_MSGTIME) = 0;
    P(P_FLOOR) = 3;  // in the camp
    P(P_POSITION) = 505;
    scr().cls();
  }
  void TearDown() override { set_platform(nullptr); }

  // The caster in roster row 0: a priest-mage who knows every spell, with
  // `max` points of maximum and current points at every level of both schools.
  void caster(float max = 5, float cur = 5) {
    join(0, CLASS_PRIESTMAGE, 20, 30);
    make_caster(0, max, cur);
  }
  // Roster row `row` knows every spell, with `max` maximum and `cur` current
  // points at every level of both schools.
  void make_caster(int row, float max, float cur) {
    for (int s = 1; s <= 60; ++s) set_spell_known(row, s, true);
    for (int l = 0; l < 8; ++l)
      for (int b = 0; b < 2; ++b) {
        C(row, C_SPMAX_PRIEST + 16 * b + l) = max;
        C(row, C_SP_PRIEST + 16 * b + l) = cur;
      }
    for (int k = 0; k < 8; ++k) C(row, C_ATTR + k) = 10;
    ZCd(row, ZC_LEVEL) = 40;
  }
  // CHARACAST for the member at marching position pos, with the keys typed;
  // nullopt when the keys ran out inside it.
  std::optional<After> cast(const std::string& keys, int pos = 1) {
    TT(TT_CHAR) = static_cast<float>(member_row(pos));
    CV = chara::CharaVars{};
    CV.CHARASLOT = pos - 1;
    After a = After::MENU;
    if (!run_keys(plat_, keys, [&] { a = chara::CHARACAST(); })) return std::nullopt;
    return a;
  }
  // Spells by typed name.
  void typed() { MM(MM_TYPEIN) = 1; }
  std::string row(int r) const { return row_text(scr(), r); }
  float sp(int level, int school = 0) const { return C(0, C_SP_PRIEST + 16 * school + level - 1); }
  bool name_prompt() const { return cells(22, 15, 24) == "何の呪文を唱えますか ?  "; }
  bool list_prompt() const { return cells(22, 19, 24) == "どの呪文を唱えますか ?  "; }
  bool target_question() const { return cells(22, 23, 28) == "呪文の対象はだれにしますか ?"; }
  bool multiplier_question() const { return cells(22, 19, 30) == "呪文の効果は何倍にしますか ?  "; }
  bool menu_shown() const { return cells(21, 67, 13) == "Hit 0 - 8 Key"; }
};

// Which spells pass the rules, in the maze and in town.
TEST_F(Cast, SpellsRefusedOutsideBattleAndInTown) {
  struct Case {
    int spell;
    bool maze, town;
  } cases[] = {{26, true, false}, {3, true, false},  {12, true, false}, {4, true, false},
               {1, true, true},   {11, true, true},  {29, true, true},  {59, true, false},
               {7, false, false}, {2, false, false}, {30, false, false}, {31, false, false},
               {60, false, false}, {50, true, true},   {53, true, true},   {51, true, false},
               {33, true, false},  {42, true, false},  {46, true, false},  {58, true, false}};
  caster();
  join(1);
  typed();
  for (const Case& c : cases) {
    for (int floor : {3, 0}) {
      P(P_FLOOR) = static_cast<float>(floor);
      const bool want = floor ? c.maze : c.town;
      cast("SP" + std::to_string(c.spell) + "{ENTER}");
      EXPECT_EQ(CV.CASTSPELL, want ? c.spell : 0) << c.spell << " on floor " << floor;
      if (!want) {
        EXPECT_TRUE(name_prompt()) << c.spell;
      }
      make_caster(0, 5, 5);  // points back; the spell may have been cast
    }
  }
}

TEST_F(Cast, ATeleportClosesTheMenuOnlyWhenItMovedTheParty) {
  caster();
  typed();
  struct Case {
    float deepest;
    const char* keys;
    After after;
    float outcome;
  } cases[] = {
      {1, "SP51{ENTER}", After::MENU, 51},                                // refused
      {30, "SP51{ENTER}3{ENTER}5{ENTER}5{ENTER}", After::MENU, 51},       // its own square
      {30, "SP51{ENTER}3{ENTER}2{ENTER}1{ENTER}", After::END, 1000},      // another square
  };
  for (const Case& c : cases) {
    P(P_DEEPEST) = c.deepest;
    P(P_POSITION) = 505;
    EXPECT_EQ(cast(c.keys), c.after) << c.keys;
    EXPECT_EQ(TT(TT_SPELL), c.outcome) << c.keys;
  }
  EXPECT_EQ(P(P_POSITION), 102);
}

TEST_F(Cast, TypedNamesMatchExactlyAndNeedPointsAndTheSpell) {
  caster();
  typed();
  WXs(60) = "SP1X";
  WXs(16) = "SP1X";  // the lower number wins
  struct Case {
    const char* keys;
    int spell;
  } cases[] = {{"sp1{ENTER}", 0}, {"SP1X{ENTER}", 16}, {"SP60{ENTER}", 0}, {"ＳＰ1{ENTER}", 0}};
  for (const Case& c : cases) {
    cast(c.keys);
    EXPECT_EQ(CV.CASTSPELL, c.spell) << c.keys;
  }
  C(0, C_SP_PRIEST + 3) = -1;  // spell 16 is of level 4
  cast("SP1X{ENTER}");
  EXPECT_EQ(CV.CASTSPELL, 0);
  C(0, C_SP_PRIEST + 3) = 5;
  set_spell_known(0, 16, false);
  cast("SP1X{ENTER}");
  EXPECT_EQ(CV.CASTSPELL, 0);
  EXPECT_TRUE(name_prompt());

  put(0, 5, "SHEET");
  EXPECT_EQ(cast("{ENTER}"), After::MENU);  // straight back, the sheet left as it was
  EXPECT_EQ(row(5), "SHEET");
}

// The list number and the multiplier are the typed value rounded down, then
// held to the list's count or the bound: above asked again, 0 backs out of
// the list, below 1 asks the list again and casts once. A refused answer is
// wiped to the row's end.
TEST_F(Cast, TypedNumbersAreRoundedDownBeforeTheLimit) {
  for (int count : {7, 0}) {
    for (const TypedNumber& t : typed_numbers(count)) {
      SetUp();
      caster();
      C(0, C_SPMAX_MAGE) = 0;  // no school question
      // seven spells that may all be cast in the camp, or none
      for (int s = 1; s <= 30; ++s)
        set_spell_known(0, s, count > 0 && (s == 1 || (s >= 3 && s <= 5) || s == 8 || s == 10 || s == 11));
      join(1);
      TT(TT_SCHOOL) = 0;
      TT(TT_SPELLPICK) = static_cast<float>(count);
      SPK();
      const int last = static_cast<int>(TT(TT_SPELLPICK));  // the spell listed last
      const auto r = cast(t.line + "{ENTER}");
      const std::string at = std::to_string(count) + " \"" + t.line + "\"";
      const int entry = t.list == Takes::L ? count : 0;
      if (t.list == Takes::AGAIN) {
        EXPECT_FALSE(r) << at;
        EXPECT_TRUE(list_prompt()) << at;
        EXPECT_EQ(CV.CASTSPELL, 0) << at;
        EXPECT_EQ(cells(23, 25, 19), "1 - " + std::to_string(count) + "      0 で戻る") << at;
        EXPECT_EQ(scr().cell(25, 23).colour, 6) << at;
        EXPECT_EQ(scr().cell(19, 22).colour, 7) << at;
      } else if (entry == 0) {
        EXPECT_EQ(r, After::MENU) << at;
        EXPECT_NE(row(0).find("MEMBER0"), std::string::npos) << at;  // the sheet again
      } else {
        EXPECT_EQ(CV.CASTSPELL, last) << at;
      }
    }
  }
  for (float points : {20.0f, 150.0f}) {
    const int bound = points < 100 ? 10 : 100;
    for (const TypedNumber& t : typed_numbers(bound)) {
      SetUp();
      caster(points, points);
      join(1);
      C(1, C_SPMAX_PRIEST) = 0;
      ZCd(1, ZC_HP) = 1;
      ZCd(1, ZC_MAXHP) = 100000;
      C(0, C_SPMAX_MAGE) = 0;
      for (int s = 1; s <= 30; ++s) set_spell_known(0, s, s == 1);
      const auto r = cast("1{ENTER}2" + t.line + "{ENTER}");
      const std::string at = std::to_string(bound) + " \"" + t.line + "\"";
      if (t.multiplier == Takes::AGAIN) {
        EXPECT_FALSE(r) << at;
        EXPECT_TRUE(multiplier_question()) << at;
        EXPECT_EQ(cells(22, 49, 31), std::string(31, ' ')) << at;  // nothing of the old answer
        EXPECT_EQ(sp(1), points) << at;
        continue;
      }
      const int mult = t.multiplier == Takes::L ? bound : 1;
      EXPECT_TRUE(r) << at;
      EXPECT_EQ(sp(1), points - mult) << at;
      EXPECT_EQ(A(0, A_CASTPARAM), 0) << at;  // the engine cleared it
      EXPECT_GT(ZCd(1, ZC_HP), 1) << at;
    }
  }
}

TEST_F(Cast, ListNumbersWithoutPointsAreAskedAgain) {
  caster();
  C(0, C_SPMAX_MAGE) = 0;
  for (int s = 1; s <= 30; ++s) set_spell_known(0, s, s == 1 || s == 14);
  C(0, C_SP_PRIEST + 3) = 0;
  EXPECT_FALSE(cast("2{ENTER}"));
  EXPECT_TRUE(list_prompt());
  C(0, C_SP_PRIEST + 3) = -2;
  EXPECT_FALSE(cast("2{ENTER}"));
  EXPECT_EQ(sp(4), -2);
}

// Where each spell of the table goes after its choice.
TEST_F(Cast, RoutingByKindAndScope) {
  enum Next { ONCE, MULT, TARGET };
  struct Case {
    int spell;
    Next next;
    int target;  // TT_TARGET part, -1 when the question comes
  } cases[] = {{4, ONCE, 0},   {10, ONCE, 0},  {12, ONCE, 0},  {29, ONCE, 0},  {3, MULT, 0},
               {8, MULT, 0},   {13, MULT, 0},  {17, MULT, 0},  {5, MULT, 2},   {1, TARGET, -1},
               {14, TARGET, -1}, {18, TARGET, -1}, {11, TARGET, -1}, {16, TARGET, -1},
               {21, TARGET, -1}, {28, TARGET, -1}, {24, TARGET, -1}, {59, MULT, -1}};
  caster();
  join(1);
  join(2, CLASS_PRIESTMAGE);
  typed();
  for (const Case& c : cases) {
    make_caster(2, 20, 20);
    TT(TT_TARGET) = 777;
    const auto r = cast("SP" + std::to_string(c.spell) + "{ENTER}", 3);  // roster row 2 casts
    if (c.next == TARGET) {
      EXPECT_TRUE(target_question()) << c.spell;
      EXPECT_EQ(TT(TT_TARGET), 777) << c.spell;
      continue;
    }
    if (c.spell == 59) {
      EXPECT_TRUE(multiplier_question());
      EXPECT_EQ(TT(TT_TARGET), 777);  // not set
      continue;
    }
    EXPECT_EQ(TT(TT_TARGET), 200 + c.target) << c.spell;
    EXPECT_EQ(multiplier_question(), c.next == MULT) << c.spell;
    if (c.next == ONCE) {
      EXPECT_TRUE(r) << c.spell;
    }
  }
}

TEST_F(Cast, TargetQuestionTakesAPositionOfTheParty) {
  caster();
  C(0, C_SPMAX_MAGE) = 0;
  for (int s = 1; s <= 30; ++s) set_spell_known(0, s, s == 16);
  EXPECT_FALSE(cast("1{ENTER}2"));  // a party of one: only 1
  EXPECT_EQ(cells(23, 27, 13), "Hit 0 - 1 Key");
  EXPECT_EQ(scr().cell(27, 23).colour, 6);
  EXPECT_NE(row(14).find("MEMBER0"), std::string::npos);

  for (int r = 1; r <= 5; ++r) join(r);
  C(4, C_STATUS) = 1001;
  EXPECT_TRUE(cast("1{ENTER}795"));
  EXPECT_EQ(C(4, C_STATUS), 1);
  EXPECT_EQ(TT(TT_PANELROW), 14);

  EXPECT_FALSE(cast("1{ENTER}x"));  // back to the choice of spell
  EXPECT_TRUE(list_prompt());
  EXPECT_EQ(sp(4), 4);  // only the first cure was paid
}

// The bound: the current points, at most 10 while the maximum is below 100,
// at most 100 above; no question below a maximum of 10.
TEST_F(Cast, MultiplierBoundFollowsThePoints) {
  struct Case {
    float max, cur;
    int bound;  // 0: no question
  } cases[] = {{9, 9, 0},   {10, 10, 10}, {50, 30, 10},  {99, 99, 10},
               {100, 7, 7}, {150, 60, 60}, {250, 180, 100}};
  for (const Case& c : cases) {
    SetUp();
    caster(c.max, c.cur);
    C(0, C_SPMAX_MAGE) = 0;
    ZCd(0, ZC_HP) = 1;
    ZCd(0, ZC_MAXHP) = 100000;
    typed();
    const auto r = cast("SP3{ENTER}");  // the party's armour: no target
    if (c.bound == 0) {
      EXPECT_TRUE(r) << c.max;
      EXPECT_EQ(sp(1), c.cur - 1) << c.max;
      continue;
    }
    EXPECT_FALSE(r) << c.max;
    const std::string want = "Input  1 - " + std::to_string(c.bound) + std::string(13, ' ');
    EXPECT_EQ(cells(23, 21, static_cast<int>(want.size())), want) << c.max;
  }
}

TEST_F(Cast, CureSevenAsksTheMultiplierForGreatWoundsOnly) {
  caster(20, 20);
  join(1);
  typed();
  ZCd(1, ZC_MAXHP) = 10020;
  ZCd(1, ZC_HP) = 20;  // missing 10000: cast at once
  EXPECT_TRUE(cast("SP24{ENTER}2"));
  EXPECT_EQ(ZCd(1, ZC_HP), 10020);
  ZCd(1, ZC_MAXHP) = 10021;
  ZCd(1, ZC_HP) = 20;  // missing 10001
  EXPECT_FALSE(cast("SP24{ENTER}2" "99{ENTER}"));
  EXPECT_EQ(cells(23, 39, 40), "ＨＰ回復は１ＭＰにつき１００００までです");
  EXPECT_TRUE(multiplier_question());
}

// Paid and without effect on an anti-magic floor or square, never in town.
TEST_F(Cast, AntiMagicStopsTheEffectAfterThePayment) {
  struct Case {
    float floor;
    float antimagic;
    float event;
    bool effect;
  } cases[] = {{3, 1, 0, false}, {3, 0, 105, false}, {3, 0, 4, true}, {0, 1, 5, true}};
  for (const Case& c : cases) {
    SetUp();
    caster();
    P(P_FLOOR) = c.floor;
    FS_ANTIMAGIC = c.antimagic;
    F(5, 5, F_EVENT) = c.event;
    typed();
    ZCd(0, ZC_HP) = 1;
    EXPECT_TRUE(cast("SP1{ENTER}1")) << c.floor << " " << c.event;
    EXPECT_EQ(sp(1), 4);
    EXPECT_EQ(ZCd(0, ZC_HP) > 1, c.effect) << c.floor << " " << c.event;
  }
}

TEST_F(Cast, MapSpellRaisesTheUsesWithoutTheEngine) {
  struct Case {
    float max;
    const char* answer;
    float before, after;
  } cases[] = {{20, "3", 7, 15}, {20, "3", 20, 20}, {9, "", 0, 5}};
  for (const Case& c : cases) {
    SetUp();
    caster(c.max, c.max);
    typed();
    TT(TT_MEMORY) = c.before;
    const std::string answer = c.max >= 10 ? std::string(c.answer) + "{ENTER}" : "";
    EXPECT_TRUE(cast("SP59{ENTER}" + answer));
    EXPECT_EQ(TT(TT_MEMORY), c.after);
    EXPECT_EQ(A(0, A_CASTPARAM) != 0, c.max >= 10);  // no engine to clear it
  }
  make_caster(0, 9, 9);
  FS_ANTIMAGIC = 1;
  TT(TT_MEMORY) = 0;
  EXPECT_TRUE(cast("SP59{ENTER}"));
  EXPECT_EQ(TT(TT_MEMORY), 0);
  EXPECT_EQ(sp(8, 1), 8);
}

TEST_F(Cast, ReturnToTownLeavesTheMenu) {
  caster();
  join(1, CLASS_FIGHTER, 10, 10, 11);  // asleep: stays in town
  typed();
  EXPECT_EQ(cast("SP26{ENTER}"), After::END);
  EXPECT_EQ(P(P_FLOOR), 0);
  EXPECT_EQ(P(P_PARTYSIZE), 1);
  EXPECT_EQ(TT(TT_SPELL), 2500);
}

// Rule 1: the caster's experience becomes exactly what its level needs.
TEST_F(Cast, LevelCostingSpellsCostTheExperienceOfTheLevel) {
  caster();
  C(0, C_CLASSCODE) = ALIGN_GOOD * 100 + CLASS_MAGE;
  TT(TT_CHAR) = 0;
  for (double level : {1.0, 2.0, 30.0}) {
    ZCd(0, ZC_LEVEL) = level;
    ZCd(0, ZC_EXP) = 1e9;
    CV.CASTSPELL = 58;
    EXPECT_FALSE(chara::AFTERCAST());
    ZCd(0, ZC_LEVEL) = level - 1;
    LVCALC();
    EXPECT_EQ(ZCd(0, ZC_EXP), ZTd(ZT_NEXTEXP)) << level;
  }
  ZCd(0, ZC_LEVEL) = 1;
  chara::AFTERCAST();
  EXPECT_EQ(ZCd(0, ZC_EXP), L(CLASS_MAGE, L_EXPBASE));
  EXPECT_EQ(ZCd(0, ZC_LEVEL), 1);

  CV.CASTSPELL = 1;  // no level cost: nothing changes
  ZCd(0, ZC_EXP) = 77;
  EXPECT_FALSE(chara::AFTERCAST());
  EXPECT_EQ(ZCd(0, ZC_EXP), 77);
}

TEST_F(Cast, SingleUseSpellsAreForgottenAndKindFourteenClosesTheMenu) {
  caster();
  TT(TT_CHAR) = 0;
  W(13, W_FLAGS) = 20601;
  CV.CASTSPELL = 13;
  EXPECT_FALSE(chara::AFTERCAST());
  EXPECT_FALSE(spell_known(0, 13));
  EXPECT_TRUE(spell_known(0, 12));
  EXPECT_TRUE(spell_known(0, 14));

  struct Case {
    int spell;
    float outcome, floor;
    bool leaves;
  } cases[] = {{26, 26, 3, false}, {26, 2500, 0, true}, {51, 1000, 3, true},
               {51, 51, 3, false}, {51, 51, 0, true},    {4, 1000, 3, false}};
  for (const Case& c : cases) {
    CV.CASTSPELL = c.spell;
    TT(TT_SPELL) = c.outcome;
    P(P_FLOOR) = c.floor;
    EXPECT_EQ(chara::AFTERCAST(), c.leaves) << c.spell << " " << c.outcome;
  }
}

// The payment of a level-costing cast takes levels from the member in
// marching position 1 like from any other.
TEST_F(Cast, TheFirstMarchingPositionPaysLevelsToo) {
  caster();
  ZCd(0, ZC_LEVEL) = 250;
  TT(TT_CHAR) = 0;
  TT(TT_SPELL) = 58;
  TT(TT_MULT) = 1;
  TT(TT_DRAINSLOT) = 0;  // the slot the menu hands for position 1
  SPU();
  EXPECT_EQ(ZCd(0, ZC_LEVEL), 248);
  EXPECT_EQ(A(0, A_LEVELLOSS), 2);
}

}  // namespace
}  // namespace tv::test
