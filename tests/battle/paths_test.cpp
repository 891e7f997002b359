// Battle paths a party meets seldom: the kills and resistances of spells on
// both sides, the outright kills of melee, spell 60's note at the multiplier
// question, the screen mode that keeps the party table off the maze, and the
// top of the monster range.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_magic.h"
#include "battle/fixture.h"
#include "items/items.h"
#include "magic/magic.h"

namespace tv::test {
namespace {

// The first item whose name is a WISE ring or amulet: a critical bonus
// carried anywhere in the pack.
float wise_item() {
  for (int code = 1; code <= 10000; ++code) {
    TT(TT_ITEM) = static_cast<float>(code);
    INAME();
    if (SNs(SN_ITEMNAME).find("WISE") != std::string::npos) return static_cast<float>(code);
  }
  ADD_FAILURE() << "no WISE item";
  return 0;
}

class RarePaths : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    TT(TT_MSGTIME) = 20;  // every pause sleeps once, and is seen
    plat_.on_pause = [this](int) { pauses_.push_back(dump_text(plat_.screen())); };
    WXs(25) = "SP25";
    WXs(32) = "SP32";
  }
  // The party caster in roster row 0 on the monster target `target`.
  static void party_cast(int spell, int target, float mult = 1) {
    TT(TT_SPELL) = static_cast<float>(100 + spell);
    TT(TT_TARGET) = static_cast<float>(target);
    TT(TT_MULT) = mult;
    SPL();
  }
  // Member 0 of group g casts on marching position p.
  static void monster_cast(int spell, int g, int p) {
    TT(TT_SPELL) = static_cast<float>(200 + spell);
    TT(TT_TARGET) = static_cast<float>(g * 100 + p);
    SPL();
  }
  // A new start with no monster group and one member of `hp` hit points, on floor 1.
  void one_member_on_floor_1(float hp) {
    fresh_start();
    for (int g = 0; g < 4; ++g) MS(g) = -1;
    P(P_FLOOR) = 1;
    join(0);
    ZCd(0, ZC_HP) = ZCd(0, ZC_MAXHP) = hp;
  }
  // Whether some pause showed the text.
  bool paused_on(const std::string& text) const {
    for (const std::string& s : pauses_)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> pauses_;
};

// Each draw of an action lies in [lo, hi).
using Draws = std::vector<std::pair<double, double>>;
constexpr std::pair<double, double> ANY{0, 1};

// Places the generator where the next draws fall in their ranges.
bool place(const Draws& want) {
  for (std::uint32_t k = 1; k < 20000000; ++k) {
    rnd_set_state(k * 2654435761u);
    const std::vector<double> r = peek_draws(static_cast<int>(want.size()));
    bool ok = true;
    for (std::size_t i = 0; i < want.size() && ok; ++i) ok = r[i] >= want[i].first && r[i] < want[i].second;
    if (ok) return true;
  }
  return false;
}

TEST_F(RarePaths, SpellsMeleeAndResistancesWithPlacedDraws) {
  const float wise = wise_item();
  ASSERT_EQ(wise, 1999);
  TT(TT_ITEM) = wise;
  ICAL();
  ASSERT_EQ(digit(I(I_BONUS), 2), 1);
  // Its critical value is floor(1999 / 200) + 10 = 19, its bonus 1: the factor
  // is 3 for a draw below (1 + 3) / 10, and the hit kills for a draw below
  // 19 x 3 / 2 = 28.5 (19 with the factor 2).
  struct Path {
    const char* what;
    std::function<void()> scene;
    Draws draws;
    std::function<void()> act;
    const char* text;  // shown at a pause
    std::function<void()> check;
  };
  const std::vector<Path> paths = {
      {"spell 47 kills: 30 is not above the gap draw",
       [] {
         group(0, 0, 1, 10);
         M(0, M_LEVEL) = 1;  // no level gap
       },
       {ANY, {0.31, 1}},
       [] { party_cast(47, 0); },
       "ORC は倒れた",
       [] {
         EXPECT_EQ(H(0, 0, H_HP), 0);
         EXPECT_EQ(MK(0), 0);
         EXPECT_EQ(ZCd(0, ZC_KILLS), 1);
         EXPECT_EQ(TK(0), 1);
         EXPECT_EQ(ZTd(ZT_EXPPOOL), 5);  // an ORC's kill experience
       }},
      {"spell 47 resisted by the gap draw",
       [] {
         group(0, 0, 1, 10);
         M(0, M_LEVEL) = 1;
       },
       {ANY, {0, 0.29}},
       [] { party_cast(47, 0); },
       "ORC は呪文に抵抗した",
       [] {
         EXPECT_EQ(H(0, 0, H_HP), 10);
         EXPECT_EQ(MK(0), 1);
       }},
      {"spell 47 draws the resistance first, then the gap",
       [] {
         group(0, 0, 1, 10);
         M(0, M_LEVEL) = 1;
         H(0, 0, H_SPELLRES) = 50;  // resists below 0.5, the gap below 0.3
       },
       {{0.5, 1}, {0.31, 0.49}},
       [] { party_cast(47, 0); },
       "ORC は倒れた",
       [] { EXPECT_EQ(H(0, 0, H_HP), 0); }},
      {"a carried WISE item kills with the factor 3",
       [&] {
         group(0, 0, 1, 50);
         C(0, C_ITEM + 1) = wise;  // not equipped
       },
       {{0, 0.6}, {0, 0.39}, {0.20, 0.28}},
       [] { battle::PARTYMELEE(0); },
       "攻撃して致命傷を与えた",
       [this] {
         EXPECT_EQ(H(0, 0, H_HP), 0);
         EXPECT_EQ(ZCd(0, ZC_KILLS), 1);
         EXPECT_AT(14, 26, "ORC は倒れた");
         EXPECT_FALSE(paused_on("回攻撃して"));  // neither the swings nor the damage
       }},
      {"the factor 2 leaves the same draw short of 19",
       [&] {
         group(0, 0, 1, 50);
         C(0, C_ITEM + 1) = wise;
       },
       {{0, 0.6}, {0.41, 1}, {0.20, 0.28}, {0.5, 1}},
       [] { battle::PARTYMELEE(0); },
       " 回攻撃して",
       [] { EXPECT_EQ(H(0, 0, H_HP), 48); }},  // one bare-handed hit of 2
      {"the item counts in the pack's first slot",
       [&] {
         group(0, 0, 1, 50);
         C(0, C_ITEM) = wise;
       },
       {{0, 0.6}, {0, 0.39}, {0.20, 0.28}},
       [] { battle::PARTYMELEE(0); },
       "攻撃して致命傷を与えた",
       [] { EXPECT_EQ(H(0, 0, H_HP), 0); }},
      {"and in its last",
       [&] {
         group(0, 0, 1, 50);
         C(0, C_ITEM + 7) = wise;
       },
       {{0, 0.6}, {0, 0.39}, {0.20, 0.28}},
       [] { battle::PARTYMELEE(0); },
       "攻撃して致命傷を与えた",
       [] { EXPECT_EQ(H(0, 0, H_HP), 0); }},
      {"a monster's outright kill: its level's draw, then the tenth",
       [] {
         group(0, 0, 1);
         M(0, M_LEVEL) = 1;
         M(0, M_CRITICAL) += 10000;
       },
       // the swing, its die, drain, poison, paralysis and stone, then the kill's two
       {{0, 0.55}, ANY, ANY, ANY, ANY, ANY, {0, 0.1}, {0.91, 1}},
       [] { battle::MONSTERMELEE(0, 0, 1); },
       "攻撃して致命傷を与えた",
       [this] {
         EXPECT_EQ(ZCd(0, ZC_HP), 0);
         EXPECT_EQ(C(0, C_STATUS), STATUS_DEAD);
         EXPECT_FALSE(paused_on("のダメージを与えた"));
       }},
      {"the same two draws the other way round kill nobody",
       [] {
         group(0, 0, 1);
         M(0, M_LEVEL) = 1;
         M(0, M_CRITICAL) += 10000;
       },
       {{0, 0.55}, ANY, ANY, ANY, ANY, ANY, {0.91, 1}, {0, 0.1}},
       [] { battle::MONSTERMELEE(0, 0, 1); },
       " 2  のダメージを与えた",
       [] { EXPECT_EQ(ZCd(0, ZC_HP), 98); }},
      {"a tenth's draw below 0.9 kills nobody",
       [] {
         group(0, 0, 1);
         M(0, M_LEVEL) = 1;
         M(0, M_CRITICAL) += 10000;
       },
       {{0, 0.55}, ANY, ANY, ANY, ANY, ANY, {0, 0.1}, {0.8, 0.9}},
       [] { battle::MONSTERMELEE(0, 0, 1); },
       " 2  のダメージを与えた",
       [] { EXPECT_EQ(ZCd(0, ZC_HP), 98); }},
      {"a monster resists the party's fire",
       [] {
         group(0, 0, 1, 30);
         H(0, 0, H_SPELLRES) = 50;
       },
       {{0, 0.49}},
       [] { party_cast(32, 0); },
       "ORC は呪文に抵抗した",
       [] { EXPECT_EQ(H(0, 0, H_HP), 30); }},
      {"a monster resists the raised armour class against 500",
       [] {
         group(0, 0, 1, 30);
         H(0, 0, H_SPELLRES) = 50;
         H(0, 0, H_AC) = 10;
       },
       {{0, 0.099}},
       [] { party_cast(35, 0); },
       "ORC は呪文に抵抗した",
       [] { EXPECT_EQ(H(0, 0, H_AC), 10); }},
      {"50 against a draw of 500 x 0.11 does not resist",
       [] {
         group(0, 0, 1, 30);
         H(0, 0, H_SPELLRES) = 50;
         H(0, 0, H_AC) = 10;
       },
       {{0.101, 0.2}},
       [] { party_cast(35, 0); },
       "ORC はＡＣを上昇させられた",
       [] { EXPECT_EQ(H(0, 0, H_AC), 12); }},
      {"a member's resistance cuts a monster's fire to two thirds",
       [] {
         group(1, 0, 1);
         M(1, M_LEVEL) = 150;  // x 10
         A(0, A_SPELLRES) = 50;
       },
       {{0.875, 1}, {0, 0.49}},
       [] { monster_cast(32, 1, 1); },
       "HERO0 は  53  のダメージ",  // 8 x 10 = 80, two thirds
       [] { EXPECT_EQ(ZCd(0, ZC_HP), 100 - 53); }},
      {"the member's resistance draw missed: the whole 80",
       [] {
         group(1, 0, 1);
         M(1, M_LEVEL) = 150;
         A(0, A_SPELLRES) = 50;
       },
       {{0.875, 1}, {0.51, 1}},
       [] { monster_cast(32, 1, 1); },
       "HERO0 は  80  のダメージ",
       [] { EXPECT_EQ(ZCd(0, ZC_HP), 20); }},
      {"a member resists a monster's armour spell against 400",
       [] {
         group(1, 0, 1);
         M(1, M_LEVEL) = 150;
         A(0, A_SPELLRES) = 50;
         A(0, A_AC) = 3;
       },
       {{0, 0.124}},
       [] { monster_cast(39, 1, 1); },
       "HERO0 は呪文に抵抗した",
       [] { EXPECT_EQ(A(0, A_AC), 3); }},
      {"the armour spell not resisted: 4 x 10",
       [] {
         group(1, 0, 1);
         M(1, M_LEVEL) = 150;
         A(0, A_SPELLRES) = 50;
         A(0, A_AC) = 3;
       },
       {{0.126, 1}},
       [] { monster_cast(39, 1, 1); },
       "HERO0 はＡＣを上昇させられた",
       [] { EXPECT_EQ(A(0, A_AC), 43); }},
      {"spell 25 cast at a member leaves the roll of 8",
       [] {
         group(1, 0, 1);
         ZCd(0, ZC_HP) = 20;
         A(0, A_SPELLRES) = 95;  // no resistance for this form
       },
       {{0.875, 1}},
       [] { monster_cast(25, 1, 1); },
       "HERO0 は  12  のダメージ",
       [] { EXPECT_EQ(ZCd(0, ZC_HP), 8); }},
      {"spell 25 on hit points equal to the roll takes none",
       [] {
         group(1, 0, 1);
         ZCd(0, ZC_HP) = 8;
       },
       {{0.875, 1}},
       [] { monster_cast(25, 1, 1); },
       "HERO0 は  0  のダメージ",
       [] { EXPECT_EQ(ZCd(0, ZC_HP), 8); }},
      {"spell 25 on fewer hit points than the roll leaves 1",
       [] {
         group(1, 0, 1);
         ZCd(0, ZC_HP) = 5;
       },
       {{0.875, 1}},
       [] { monster_cast(25, 1, 1); },
       "HERO0 は  4  のダメージ",
       [] {
         EXPECT_EQ(ZCd(0, ZC_HP), 1);
         EXPECT_EQ(C(0, C_STATUS), STATUS_OK);
       }},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.what);
    one_member_on_floor_1(100);
    TT(TT_MSGTIME) = 20;
    A(0, A_AC) = 10;
    A(0, A_TARGET) = 0;
    A(0, A_COMMAND) = 1;
    p.scene();
    scr().cls();
    pauses_.clear();
    ASSERT_TRUE(place(p.draws));
    const std::uint64_t before = rnd_draws();
    p.act();
    EXPECT_TRUE(paused_on(p.text));
    p.check();
    EXPECT_GE(rnd_draws() - before, p.draws.size());
  }
}

TEST_F(RarePaths, AMonstersSpellStrikesTheLivingAndASoulTurnedToStone) {
  // The dead, souls and lost are passed over; a soul's stone (15000, 15100)
  // still takes the fire, as a member with hit points of any living code.
  const struct {
    float status;
    bool struck;
  } cases[] = {{STATUS_OK, true},    {11111, true},       {15000, true},      {15100, true},
               {STATUS_DEAD, false}, {STATUS_SOUL, false}, {STATUS_LOST, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    one_member_on_floor_1(1000);
    C(0, C_STATUS) = c.status;
    group(1, 0, 1);
    monster_cast(32, 1, 1);
    EXPECT_EQ(ZCd(0, ZC_HP) < 1000, c.struck);
  }
}

TEST_F(RarePaths, SpellSixtysNoteAtTheMultiplierQuestion) {
  // Its second part only for a maximum of level 8 above 99.
  const struct {
    float max;
    const char* rest;
  } cases[] = {{50, "              "}, {99, "              "}, {150, "、４匹は１６倍、５匹は２５倍"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max);
    const int s = join(0, CLASS_MAGE);
    group(0, 0, 3);
    ZCd(0, ZC_LEVEL) = 1e6;
    for (int sp = 1; sp <= 60; ++sp) set_spell_known(0, sp, sp == 60);
    C(0, C_SPMAX_PRIEST) = 0;  // one school: no school question
    C(0, C_SPMAX_MAGE) = 9;
    C(0, C_SP_MAGE + 7) = 30;
    C(0, C_SPMAX_MAGE + 7) = c.max;
    A(s - 1, A_CASTPARAM) = 1;
    scr().cls();
    const auto r = keys_result(plat_, "1\r4\r", [&] { return battle::SPELLCHOICE(s); });
    ASSERT_TRUE(r);
    EXPECT_TRUE(*r);
    EXPECT_TRUE(plat_.script_done());
    EXPECT_EQ(A(s - 1, A_SPELL), 60);
    EXPECT_EQ(A(s - 1, A_CASTPARAM), 4);
    EXPECT_AT(15, 21, "２匹倒すには４倍、３匹は９倍");
    EXPECT_EQ(shown(15, 49, c.rest), c.rest);
    reset_game_state();
    BUILDCLASSTABLES();
    BUILDSPELLTABLES();
    for (int g = 0; g < 4; ++g) MS(g) = -1;
  }
}

TEST_F(RarePaths, TheMazeFirstScreenModeGetsThePartyTableOnceAtTheStart) {
  // Setting 3 keeps the party table off the maze (mode 2): the battle draws
  // it once as it begins, and the round ends do not draw it again.
  const struct {
    float mode;
    bool drawn;
  } cases[] = {{2, true}, {0, false}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    reset_game_state();
    BUILDCLASSTABLES();
    BUILDSPELLTABLES();
    fill_marks_and_classes();
    P(P_FLOOR) = 1;
    TT(TT_BATTLETYPE) = 1;
    join(0);
    TT(TT_DISPLAY) = c.mode;
    scr().cls();
    battle::BEGIN();
    EXPECT_EQ(TT(TT_DISPLAY), c.mode);
    EXPECT_EQ(shown(18, 3, "HERO0") == "HERO0", c.drawn) << row(18);
    if (c.mode == 2) {
      EXPECT_AT(18, 24, "FIGHTER");
      scr().cls();
      CCHEC2();
      EXPECT_EQ(row(18), "");
    }
  }
}

TEST_F(RarePaths, TheMonsterRangeStopsAt29999) {
  // From a floor of the maze the range never gets there: it takes a rare jump
  // and three of the 1-in-300 in a row, which no state of the generator
  // gives. A floor number of 59978 or more starts above the top, and both ways
  // out of the jumps end on it.
  const struct {
    const char* what;
    Draws draws;
    std::uint64_t taken;
  } cases[] = {
      {"a 1-in-300 jump past the top skips the small steps", {ANY, {0.9967, 1}}, 2},
      {"no jump, no small step", {ANY, {0, 0.99}, {0, 0.9}}, 3},
      {"two small steps, no cap of five times the floor", {ANY, {0, 0.99}, {0.91, 1}, ANY, {0.91, 1}, ANY, {0, 0.9}}, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(place(c.draws));
    double m = 0;
    EXPECT_EQ(draws_of([&] { m = battle::monster_range(60000, 1); }), c.taken);
    EXPECT_EQ(m, 29999);
  }
}

}  // namespace
}  // namespace tv::test
