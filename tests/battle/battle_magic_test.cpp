// Spells and items in battle: the choice in the command input, the party's
// spell and item actions, the miracle's announcement and the monsters' spells.
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_magic.h"
#include "battle/fixture.h"
#include "items/items.h"
#include "magic/magic.h"
#include "platform/files_memory.h"
#include "support/typed_numbers.h"

namespace tv::test {
namespace {

using namespace battle;

// The first scroll that casts spell sp with break chance `chance`.
float scroll_of(int sp, int chance) {
  for (int code = 1; code <= 10000; ++code) {
    TT(TT_ITEM) = static_cast<float>(code);
    ICAL();
    const int v = static_cast<int>(I(I_SCROLL));
    if (v % 100 == sp && v / 100 == chance) return static_cast<float>(code);
  }
  ADD_FAILURE() << "no scroll of spell " << sp;
  return 0;
}

class BattleMagic : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    for (int s = 1; s <= 60; ++s) WXs(s) = "SP" + std::to_string(s);
    WXs(1) = J("ディオスディオス");  // a double-byte name longer than the cut
  }
  // A priest-mage at position pos who knows every spell, with `points` of
  // `max` in every level of both schools.
  int caster(int row, float points = 5, float max = 9) {
    const int pos = join(row, CLASS_PRIEST);
    for (int s = 1; s <= 60; ++s) set_spell_known(row, s, true);
    for (int l = 0; l < 8; ++l)
      for (int b = 0; b < 2; ++b) {
        C(row, C_SP_PRIEST + 16 * b + l) = points;
        C(row, C_SPMAX_PRIEST + 16 * b + l) = max;
      }
    A(pos - 1, A_CASTPARAM) = static_cast<float>(row * 1000 + 1);
    return pos;
  }
  std::optional<bool> choose(int s, std::string_view keys, bool item = false) {
    return keys_result(plat_, keys, [&] { return item ? ITEMCHOICE(s) : SPELLCHOICE(s); });
  }
};

TEST_F(BattleMagic, ListChoiceBacksOutOrAsksAgain) {
  const int s = caster(0);
  C(0, C_SPMAX_MAGE) = 0;  // one school: no school question
  group(0, 0, 1);
  for (const char* keys : {"0\r", "\r", "ABC\r", "99\r0\r", "-2\r0\r", "1E999\r0\r"}) {
    auto r = choose(s, keys);
    ASSERT_TRUE(r) << keys;
    EXPECT_FALSE(*r) << keys;
    EXPECT_TRUE(plat_.script_done()) << keys;
    EXPECT_EQ(row(7), "") << keys;
  }
}

TEST_F(BattleMagic, ListChoiceRecordsTheSpellAndAsksForTheMember) {
  const int s = caster(0);
  caster(1);
  C(0, C_SPMAX_MAGE) = 0;
  group(0, 0, 1);
  // Spell 1 heals a member: the member question, the second member.
  auto r = choose(s, "1\r7\r2");
  ASSERT_TRUE(r);
  EXPECT_TRUE(*r);
  EXPECT_EQ(A(0, A_SPELL), 1);
  EXPECT_EQ(A(0, A_TARGET), 1);
  EXPECT_EQ(A(0, A_CASTPARAM), 1);  // maximum below 10: no multiplier
  // The first 10 bytes of the name, never half a character.
  EXPECT_EQ(cells(18, 69, 8), "ディオス");
  EXPECT_EQ(cells(18, 77, 2), " 2");
  EXPECT_EQ(cells(19, 1, 2), "  ");  // the selection digits are gone
}

TEST_F(BattleMagic, TypedChoiceRefusesSpellSixtyAndSpellsWithoutPoints) {
  const int s = caster(0);
  MM(MM_TYPEIN) = 1;
  group(0, 0, 1);
  C(0, C_SP_PRIEST + 0) = -1;  // a drain took level 1 below 0
  set_spell_known(0, 3, false);
  // 60 by name, a name nobody has, a spell without points, an unknown one,
  // then a known spell of a kind the list refuses.
  auto r = choose(s, "SP60\rXX\rSP2\rSP3\rSP59\r");
  ASSERT_TRUE(r);
  EXPECT_TRUE(*r);
  EXPECT_EQ(A(0, A_SPELL), 59);
  EXPECT_TRUE(plat_.script_done());
  r = choose(s, "\r");
  ASSERT_TRUE(r);
  EXPECT_FALSE(*r);
}

TEST_F(BattleMagic, EachSpellAimsWhereItsKindAndScopeSay) {
  const int s = caster(0);
  caster(1);
  MM(MM_TYPEIN) = 1;
  group(0, 0, 3);
  MT(0) = 2;
  enum Aim { NONE, CASTER, MEMBER, GROUP };
  std::vector<std::pair<int, Aim>> cases;
  for (int sp : {4, 7, 10, 12, 26, 33, 42, 46, 50, 51, 53, 58, 59, 3, 8, 13, 17, 27, 29, 43, 45, 49,
                 52, 55, 56, 57})
    cases.push_back({sp, NONE});
  for (int sp : {5, 34, 36}) cases.push_back({sp, CASTER});
  for (int sp : {11, 14, 16, 18, 21, 28}) cases.push_back({sp, MEMBER});
  for (int sp : {2, 6, 9, 15, 19, 20, 22, 23, 25, 30, 31, 32, 35, 37, 38, 39, 40, 41, 44, 47, 48, 54})
    cases.push_back({sp, GROUP});
  for (auto [sp, aim] : cases) {
    A(0, A_TARGET) = 77;
    MT(0) = 2;
    const std::string keys = "SP" + std::to_string(sp) + "\r" + (aim == MEMBER ? "2" : "");
    auto r = choose(s, keys);
    ASSERT_TRUE(r) << sp;
    EXPECT_TRUE(*r) << sp;
    const float want = aim == NONE ? 77 : aim == CASTER ? 0 : aim == MEMBER ? 1 : 2;
    EXPECT_EQ(A(0, A_TARGET), want) << sp;
  }
}

TEST_F(BattleMagic, MultiplierLimitAndKinds) {
  struct Case {
    double current, max;
    int limit;
  } cases[] = {{9, 9, 0}, {30, 50, 10}, {120, 150, 100}, {5, 50, 5}, {0, 50, 0}};
  for (const Case& c : cases) EXPECT_EQ(multiplier_limit(c.current, c.max), c.limit) << c.max;
  std::vector<int> asked;
  for (int sp = 1; sp <= 60; ++sp)
    if (takes_multiplier(sp)) asked.push_back(sp);
  EXPECT_EQ(asked, (std::vector<int>{1,  2,  3,  5,  8,  13, 14, 15, 17, 18, 19, 20, 23, 24, 25, 27, 32,
                                     34, 35, 36, 37, 38, 39, 40, 41, 43, 44, 45, 48, 49, 52, 56, 60}));
}

TEST_F(BattleMagic, MultiplierQuestionTakesAnAnswerWithinItsLimit) {
  const int s = caster(0, 30, 50);
  MM(MM_TYPEIN) = 1;
  group(0, 0, 1);
  struct Case {
    const char* answer;
    float mult;
  } cases[] = {{"3\r", 3}, {"0\r", 1}, {"WORD\r", 1}, {"11\r1E999\r10\r", 10}, {"-4\r", 1}, {"2.9\r", 2}};
  for (const Case& c : cases) {
    auto r = choose(s, std::string("SP2\r") + c.answer);
    ASSERT_TRUE(r) << c.answer;
    EXPECT_TRUE(plat_.script_done()) << c.answer;
    EXPECT_EQ(A(0, A_CASTPARAM), c.mult) << c.answer;
  }
  EXPECT_AT(12, 29, "Input  1 - 10 ");
}

// The list number and the multiplier are the typed value rounded down, then
// held to the list's count or the limit: above asked again, 0 backs out of
// the list, below 1 asks the list again and casts once. A refused answer is
// wiped to the row's end.
TEST_F(BattleMagic, TypedNumbersAreRoundedDownBeforeTheLimit) {
  for (int count : {7, 0}) {
    for (const TypedNumber& t : typed_numbers(count)) {
      SetUp();
      group(0, 0, 1);
      const int s = caster(0);
      C(0, C_SPMAX_MAGE) = 0;  // one school: no school question
      // seven spells for a battle (not 7, a trap's), or none
      for (int sp = 1; sp <= 30; ++sp) set_spell_known(0, sp, count > 0 && sp <= 8 && sp != 7);
      A(0, A_SPELL) = 0;
      TT(TT_CHAR) = 0;
      TT(TT_SCHOOL) = 0;
      TT(TT_SPELLPICK) = static_cast<float>(count);
      SPK();
      const float last = TT(TT_SPELLPICK);  // the spell listed last
      const auto r = choose(s, t.line + "\r");
      const std::string at = std::to_string(count) + " \"" + t.line + "\"";
      const int entry = t.list == Takes::L ? count : 0;
      if (t.list == Takes::AGAIN) {
        EXPECT_FALSE(r) << at;
        EXPECT_EQ(shown(6, 9, "どの呪文を唱えますか ?  "), "どの呪文を唱えますか ?  ") << at;
        EXPECT_EQ(A(0, A_SPELL), 0) << at;
      } else if (entry == 0) {
        EXPECT_EQ(r, std::optional<bool>(false)) << at;  // backed out
        EXPECT_EQ(row(7), "") << at;
      } else {
        EXPECT_EQ(A(0, A_SPELL), last) << at;
      }
    }
  }
  for (float max : {50.0f, 150.0f}) {
    const int limit = max < 100 ? 10 : 100;
    for (const TypedNumber& t : typed_numbers(limit)) {
      SetUp();
      group(0, 0, 1);
      const int s = caster(0, 120, max);
      MM(MM_TYPEIN) = 1;
      const auto r = choose(s, "SP2\r" + t.line + "\r");  // a monster group's spell
      const std::string at = std::to_string(limit) + " \"" + t.line + "\"";
      if (t.multiplier == Takes::AGAIN) {
        EXPECT_FALSE(r) << at;
        EXPECT_EQ(shown(9, 19, "呪文の効果は何倍にしますか ?  "), "呪文の効果は何倍にしますか ?  ") << at;
        EXPECT_EQ(cells(9, 49, 31), std::string(31, ' ')) << at;  // nothing of the old answer
        continue;
      }
      EXPECT_TRUE(r) << at;
      EXPECT_EQ(A(0, A_CASTPARAM), t.multiplier == Takes::L ? limit : 1) << at;
    }
  }
}

TEST_F(BattleMagic, HealingBeyondTenThousandAndTheNotesOfTheirSpells) {
  const int s = caster(0, 30, 150);
  MM(MM_TYPEIN) = 1;
  group(0, 0, 1);
  ZCd(0, ZC_MAXHP) = 10020;
  ZCd(0, ZC_HP) = 20;  // misses 10000: no question
  auto r = choose(s, "SP24\r1");
  ASSERT_TRUE(r);
  EXPECT_TRUE(plat_.script_done());
  EXPECT_EQ(A(0, A_CASTPARAM), 1);
  ZCd(0, ZC_HP) = 19;  // misses 10001
  r = choose(s, "SP24\r17\r");
  ASSERT_TRUE(r);
  EXPECT_EQ(A(0, A_CASTPARAM), 7);
  EXPECT_AT(15, 25, "ＨＰ回復は１ＭＰにつき１００００までです");
  scr().cls();
  r = choose(s, "SP60\r");  // spell 60 cannot be typed
  EXPECT_FALSE(r);
}

TEST_F(BattleMagic, ItemChoiceListsBrokenItemsAndPicksOnlyCasters) {
  const int s = join(0);
  group(0, 0, 1);
  const float scroll = scroll_of(4, 100);  // light: no target
  C(0, C_ITEM) = 0;
  C(0, C_ATTR) = 110;  // broken, identified
  C(0, C_ITEM + 1) = scroll;
  C(0, C_ATTR + 1) = 10;  // not identified
  auto r = choose(s, "1" "9" "2", true);
  ASSERT_TRUE(r);
  EXPECT_TRUE(*r);
  EXPECT_EQ(A(0, A_COMMAND), 24);
  EXPECT_EQ(A(0, A_SPELL), 4);
  r = choose(s, "X", true);
  ASSERT_TRUE(r);
  EXPECT_FALSE(*r);
  EXPECT_AT(9, 19, " 1   BROKEN ITEM");
  EXPECT_EQ(cells(10, 19, 5), " 2   ");
  EXPECT_AT(7, 15, "どのアイテムを使いますか ?      Hit 0 - 2 Key");
  C(0, C_ITEM) = C(0, C_ATTR) = C(0, C_ITEM + 1) = C(0, C_ATTR + 1) = 0;
  r = choose(s, "", true);  // nothing to list: back at once
  ASSERT_TRUE(r);
  EXPECT_FALSE(*r);
}

class BattleActions : public BattleMagic {
 protected:
  void SetUp() override {
    BattleMagic::SetUp();
    install_memory_files(plat_);
    P(P_DEEPEST) = 1;
  }
  static void command(int s, int spell, float target, int mult = 1) {
    A(s, A_COMMAND) = 2;
    A(s, A_SPELL) = static_cast<float>(spell);
    A(s, A_TARGET) = target;
    A(s, A_CASTPARAM) = static_cast<float>(member_row(s + 1) * 1000 + mult);
  }
};

TEST_F(BattleActions, ASpellIsPaidWithItsMultiplierAndClearsTheCommand) {
  caster(0, 9, 9);
  group(0, 0, 1, 1000);
  command(0, 2, 0, 3);
  EXPECT_FALSE(SPELLACTION(0));
  EXPECT_EQ(C(0, C_SP_PRIEST), 6);
  EXPECT_EQ(A(0, A_COMMAND), 0);
  EXPECT_EQ(A(0, A_CASTPARAM), 0);
  EXPECT_LT(H(0, 0, H_HP), 1000);
}

TEST_F(BattleActions, AntiMagicTakesThePointsAndShowsNothing) {
  caster(0, 9, 9);
  group(0, 0, 1, 1000);
  FS_ANTIMAGIC = 1;
  command(0, 2, 0);
  EXPECT_FALSE(SPELLACTION(0));
  EXPECT_EQ(C(0, C_SP_PRIEST), 8);
  EXPECT_EQ(H(0, 0, H_HP), 1000);
  EXPECT_EQ(row(8), "");
  // A level-costing spell counts its levels all the same.
  command(0, 58, 0);
  ZCd(0, ZC_LEVEL) = 50;
  SPELLACTION(0);
  EXPECT_EQ(A(0, A_LEVELLOSS), 1001 + 1);
  FS_ANTIMAGIC = 0;
}

TEST_F(BattleActions, ATeleportEndsTheBattleAndTheLostLeave) {
  caster(0, 9, 9);
  join(1);
  TR(0) = 1;
  TR(1) = 2;
  C(1, C_STATUS) = STATUS_LOST;  // drained away earlier in the round
  command(0, 51, 0);
  EXPECT_TRUE(SPELLACTION(0));
  EXPECT_EQ(TT(TT_SPELL), 2000);
  EXPECT_EQ(party_size(), 1);
}

TEST_F(BattleActions, AMiracleIsAnnouncedChosenAndActsOnTheBattle) {
  caster(0, 9, 9);
  group(0, 0, 1);
  WXs(50) = "WISH";
  A(0, A_AC) = 4;
  command(0, 50, 0);
  ZCd(0, ZC_LEVEL) = 50;
  // The random miracle of spell 50: effect 2 for a draw in [1/7, 2/7).
  ASSERT_TRUE(force_draws(1, [](const auto& r) { return static_cast<int>(r[0] * 7) == 1; }));
  EXPECT_FALSE(SPELLACTION(0));
  EXPECT_EQ(A(0, A_AC), 4 - 20);
  EXPECT_EQ(A(0, A_LEVELLOSS), 1001 + 1);
}

TEST_F(BattleActions, AMiracleIsAnnouncedAndChosenEvenUnderAntiMagic) {
  caster(0, 9, 9);
  group(0, 0, 2);
  WXs(53) = "STAR";
  command(0, 53, 0);
  ZCd(0, ZC_LEVEL) = 50;
  FS_ANTIMAGIC = 1;
  TT(TT_MSGTIME) = 10000;  // every pause waits for a key
  std::vector<std::string> shots;
  plat_.on_key_wait = [&] { shots.push_back(dump_text(plat_.screen())); };
  auto r = keys_result(plat_, " 1\r", [] { return SPELLACTION(0); });
  ASSERT_TRUE(r);
  EXPECT_FALSE(*r);
  ASSERT_GE(shots.size(), 2u);
  EXPECT_NE(shots[0].find("HERO0 は STAR を唱えた"), std::string::npos);
  EXPECT_NE(shots[1].find("呪文の効果はどれにしますか ?"), std::string::npos);
  EXPECT_EQ(H(0, 0, H_HP), 10);  // whatever was chosen does nothing here
  EXPECT_EQ(C(0, C_SP_MAGE + 6), 8);
  EXPECT_EQ(A(0, A_LEVELLOSS), 1001 + 1);
  EXPECT_EQ(row(8), "");
  FS_ANTIMAGIC = 0;
}

TEST_F(BattleActions, AScrollBreaksBeforeItsSpellAndCostsNothing) {
  const int s = join(0);
  const float scroll = scroll_of(4, 100);
  C(0, C_ITEM) = scroll;
  C(0, C_ATTR) = 1112;  // equipped, identified, attribute 12
  A(s - 1, A_COMMAND) = 14;
  A(s - 1, A_SPELL) = 4;
  FS_ANTIMAGIC = 1;
  EXPECT_FALSE(ITEMACTION(0));
  EXPECT_EQ(C(0, C_ITEM), 0);
  EXPECT_EQ(C(0, C_ATTR), 112);
  EXPECT_EQ(P(P_LIGHT), 0);
  FS_ANTIMAGIC = 0;
  C(0, C_ITEM) = scroll;
  A(s - 1, A_COMMAND) = 14;
  EXPECT_FALSE(ITEMACTION(0));
  EXPECT_EQ(P(P_LIGHT), 99);
  EXPECT_EQ(A(s - 1, A_COMMAND), 0);
}

TEST_F(BattleActions, AMonsterSpellUsesUpItsCastAndReprintsTheHitPoints) {
  join(0);
  group(1, 0, 1);
  H(1, 0, H_SPELL) = 38;       // mage level 3
  H(1, 0, H_MAGE14) = 321;
  H(1, 0, H_PRIEST58) = 0;
  MONSTERSPELL(1, 0, 1);
  EXPECT_EQ(H(1, 0, H_MAGE14), 221);
  EXPECT_LT(ZCd(0, ZC_HP), 20);
  EXPECT_AT(18, 45, field(ZCd(0, ZC_HP), 9));

  // Only the square stops a monster.
  const double hp = ZCd(0, ZC_HP);
  P(P_POSITION) = 304;
  F(3, 4, F_EVENT) = 105;
  MONSTERSPELL(1, 0, 1);
  EXPECT_EQ(H(1, 0, H_MAGE14), 221);
  EXPECT_EQ(ZCd(0, ZC_HP), hp);
  H(1, 0, H_SPELL) = 23;  // priest level 6
  H(1, 0, H_PRIEST58) = 20;
  F(3, 4, F_EVENT) = 0;
  FS_ANTIMAGIC = 1;
  MONSTERSPELL(1, 0, 1);
  EXPECT_EQ(H(1, 0, H_PRIEST58), 10);
  FS_ANTIMAGIC = 0;
}

}  // namespace
}  // namespace tv::test
