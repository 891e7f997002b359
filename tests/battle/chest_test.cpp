// The chest after a victory: found or not, its five options and the loot.
#include <cmath>
#include <string>
#include <vector>

#include "battle/chest_fixture.h"
#include "common/numeric.h"

namespace tv::test {
namespace {

using namespace battle;

using Draws = std::vector<double>;
using Pred = std::function<bool(const Draws&)>;

int trap_of(double d) { return std::min(static_cast<int>(std::floor(d * 18)), NO_TRAP); }

class Chest : public ChestTest {
 protected:
  void SetUp() override {
    ChestTest::SetUp();
    TT(TT_MSGTIME) = 10000;  // every pause waits for a key: "." in the scripts
  }
  // A chest (class 2) with trap t, the draws after it satisfying `more`
  // (d[0] is the draw after the trap's).
  void chest(int t, const Pred& more = nullptr, int n = 6) {
    arrange(n + 2, [&](const Draws& d) {
      return trap_of(d[1]) == t && (!more || more(Draws(d.begin() + 2, d.end())));
    });
  }
  // Runs the chest with the keys; true when it returned having used them all.
  bool play(const std::string& keys, int cls = 2, int sd = 1) {
    frames_.clear();
    plat_.on_key_wait = [this] {
      std::string f = screen();
      if (frames_.empty() || frames_.back() != f) frames_.push_back(f);
    };
    const bool done = run_keys(plat_, keys, [&] { CHEST(cls, sd); });
    return done && plat_.script_done();
  }
  bool shown(const std::string& utf8) const {
    for (const auto& f : frames_)
      if (f.find(utf8) != std::string::npos) return true;
    return false;
  }
  // The battle's gold reached the party (a share of 2 or more each).
  static bool paid() {
    for (int p = 1; p <= party_size(); ++p)
      if (ZCd(member_row(p), ZC_GOLD) < 2) return false;
    return true;
  }
  int items(int w) const {
    int n = 0;
    for (int k = 0; k < 8; ++k) n += C(w, C_ITEM + k) != 0;
    return n;
  }
  std::vector<std::string> frames_;
};

TEST_F(Chest, FoundOrNot) {
  const struct {
    int cls;
    double first;
    bool found;
  } cases[] = {
      {1, 0.35, false}, {1, 0.99, false}, {1, 0.29, true}, {2, 0.99, true}, {3, 0.5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.cls << " draw " << c.first);
    SetUp();
    join(0, CLASS_FIGHTER);
    join(1, CLASS_FIGHTER);
    next_draw(c.first);
    ASSERT_TRUE(play(c.found ? ".0" : ".", c.cls, 2));
    EXPECT_EQ(shown("宝箱が見つかりました"), c.found);
    // left alone the chest pays nothing; without one the gold comes at once
    EXPECT_EQ(paid(), !c.found);
  }
}

TEST_F(Chest, TheFirstDrawIsTakenForEveryClass) {
  // the trap comes from the second draw, also when the class needs no test
  for (int cls : {2, 3}) {
    SCOPED_TRACE(cls);
    SetUp();
    join(0, CLASS_FIGHTER);
    arrange(4, [](const Draws& d) {
      return trap_of(d[0]) == NO_TRAP && trap_of(d[1]) == 0 && d[2] * 100 > 90;
    });
    ASSERT_TRUE(play(".1..", cls));
    EXPECT_EQ(C(0, C_STATUS), 1001);
  }
}

TEST_F(Chest, MenuScreenAndLeavingIt) {
  join(0, CLASS_FIGHTER);
  join(1, CLASS_FIGHTER);
  join(2, CLASS_FIGHTER);
  chest(NO_TRAP);
  ASSERT_TRUE(play(".x90"));
  // the menu as the player sees it, after a key it does not take
  const std::string& menu = frames_.back();
  EXPECT_NE(menu.find("宝箱をどうしますか ?"), std::string::npos);
  EXPECT_NE(menu.find("５  解除の呪文を唱える"), std::string::npos);
  EXPECT_EQ(row_text(scr(), 4), "");
  EXPECT_EQ(scr().cell(1, 18).ch, ' ');  // the position numbers are gone again
  EXPECT_FALSE(paid());
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(TT(TT_LIST + p), 0);
}

TEST_F(Chest, ForceOpen) {
  // no trap: opened, looted, paid
  join(0, CLASS_FIGHTER);
  chest(NO_TRAP, [](const Draws& d) { return d[0] * 100 > 90; });  // no loot
  ASSERT_TRUE(play(".1..", 2, 1));
  EXPECT_TRUE(shown("宝箱に罠は無かった"));
  EXPECT_TRUE(paid());
  // a trap goes off on the member who opens it; an unfit member is refused
  SetUp();
  join(0, CLASS_FIGHTER, 0, 10, STATUS_DEAD);
  join(1, CLASS_FIGHTER);
  chest(0, [](const Draws& d) { return d[0] * 100 > 90; });
  ASSERT_TRUE(play(".1" "1" "9" "2" "..", 2, 1));
  EXPECT_TRUE(shown("Hit 1 - 2 Key      0 で戻る"));
  EXPECT_TRUE(shown("誰が宝箱を開けますか ?"));
  EXPECT_TRUE(shown("毒針 の罠が作動してしまった !"));
  EXPECT_EQ(C(1, C_STATUS), 1001);
  EXPECT_EQ(C(0, C_STATUS), STATUS_DEAD);
  EXPECT_TRUE(paid());
  // 0 at the member question goes back to the menu
  SetUp();
  join(0, CLASS_FIGHTER);
  join(1, CLASS_FIGHTER);
  chest(0);
  ASSERT_TRUE(play(".10" "0"));
  EXPECT_EQ(C(0, C_STATUS), 1);
  EXPECT_FALSE(paid());
  // a lone member who cannot act goes back to the menu at once
  SetUp();
  join(0, CLASS_FIGHTER, 0, 10, 11);
  chest(0);
  ASSERT_TRUE(play(".1" "0"));
  EXPECT_EQ(C(0, C_STATUS), 11);
}

TEST_F(Chest, DisarmByName) {
  // d[0] is the disarm roll, or the loot's first when the chest has no trap
  const auto no_loot = [](const Draws& d) { return d[0] * 100 > 90 && d[1] * 100 > 90; };
  const struct {
    int cls, trap;
    float dex, luck;
    int typein;
    const char* keys;
    const char* message;
    bool opened;
  } cases[] = {
      // a thief with dexterity 20 always names the right trap away
      {CLASS_THIEF, 0, 20, 0, 0, ".2" "1{ENTER}" "." ".", "罠の解除に成功した", true},
      {CLASS_THIEF, 14, 20, 0, 0, ".2" "12{ENTER}" "." ".", "罠の解除に成功した", true},
      // the list asks again for a number outside it; 0 goes back
      {CLASS_THIEF, 0, 20, 0, 0, ".2" "13{ENTER}" "-1{ENTER}" "0{ENTER}" "0", "どの罠を解除しますか ?", false},
      // the number is rounded down before it is judged: a huge one or -0.5 is
      // outside the list, 12.5 is entry 12, and 0.5, letters or nothing go back
      {CLASS_THIEF, 14, 20, 0, 0, ".2" "1E999{ENTER}" "-0.5{ENTER}" "12.5{ENTER}" "." ".",
       "罠の解除に成功した", true},
      {CLASS_THIEF, 14, 20, 0, 0, ".2" "0.5{ENTER}" "2" "abc{ENTER}" "2" "{ENTER}" "2" "12{ENTER}" "." ".",
       "罠の解除に成功した", true},
      // typed names: blanks at the ends do not count
      {CLASS_THIEF, 3, 20, 0, 1, ".2" "  毒ガス {ENTER}" "." ".", "罠の解除に成功した", true},
      {CLASS_THIEF, 3, 20, 0, 1, ".2" "{ENTER}" "0", "何の罠を解除しますか ?", false},
      {CLASS_THIEF, 3, 20, 0, 1, ".2" "   {ENTER}" "0", "何の罠を解除しますか ?", false},
      // a wrong name with luck 110 never sets the trap off
      {CLASS_FIGHTER, 3, 20, 110, 1, ".2" "毒{ENTER}" "." "0", "罠は解除できなかった", false},
      {CLASS_FIGHTER, 0, 20, 110, 0, ".2" "2{ENTER}" "." "0", "罠は解除できなかった", false},
      // an unknown name counts as a wrong guess even against trap 2
      {CLASS_THIEF, 2, 20, 0, 1, ".2" "XYZ{ENTER}" "." "." ".", "爆薬 の罠が作動してしまった !", true},
      {CLASS_THIEF, 2, 20, 0, 0, ".2" "4{ENTER}" "." "." ".", "罠は 爆薬 だった", true},
      // no trap: opened whatever is named
      {CLASS_FIGHTER, NO_TRAP, 0, 0, 0, ".2" "7{ENTER}" "." ".", "宝箱に罠は無かった", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    SetUp();
    MM(MM_TYPEIN) = static_cast<float>(c.typein);
    join(0, c.cls, c.luck, c.dex);
    ZCd(0, ZC_HP) = 100;
    chest(c.trap, no_loot);
    ASSERT_TRUE(play(c.keys));
    EXPECT_TRUE(shown(c.message));
    EXPECT_EQ(paid(), c.opened);
  }
}

TEST_F(Chest, DisarmSkillFactors) {
  // right guesses: dexterity x factor against 200 draws
  const struct {
    int cls;
    float dex;
    double roll;
    bool done;
  } cases[] = {
      {CLASS_THIEF, 10, 0.49, true},        {CLASS_THIEF, 10, 0.51, false},
      {CLASS_FIGHTERTHIEF, 10, 0.44, true}, {CLASS_FIGHTERTHIEF, 10, 0.46, false},
      {CLASS_PRIEST, 10, 0.09, true},       {CLASS_PRIEST, 10, 0.11, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cls << " " << c.roll);
    SetUp();
    join(0, c.cls, 0, c.dex);
    chest(0, [&](const Draws& d) { return std::abs(d[0] - c.roll) < 0.005 && d[1] * 100 > 90; });
    ASSERT_TRUE(play(c.done ? ".21{ENTER}.." : ".21{ENTER}.0"));
    EXPECT_TRUE(shown(c.done ? "罠の解除に成功した" : "罠は解除できなかった"));
    EXPECT_EQ(C(0, C_STATUS), 1);  // a failed right guess never sets it off
  }
}

TEST_F(Chest, Inspection) {
  // a thief of dexterity 22 always learns the truth, noted in its row
  join(0, CLASS_THIEF, 0, 22);
  chest(10);
  ASSERT_TRUE(play(".3." "3" "0"));
  EXPECT_TRUE(shown("罠は 物盗りの霧 です"));
  EXPECT_EQ(cells(18, 67, 10), "物盗りの霧");
  EXPECT_EQ(scr().cell(67, 18).colour, 6);
  // a second inspection is refused: back at the menu, no draw
  EXPECT_EQ(TT(TT_LIST + 1), 1);
  // a failed inspection gives a random answer, never trap 0
  for (int t : {0, 4, NO_TRAP}) {
    SCOPED_TRACE(t);
    SetUp();
    join(0, CLASS_FIGHTER, 0, 0);
    join(1, CLASS_FIGHTER, 0, 0);
    chest(t);
    const Draws d = [] {
      const auto s = rnd_state();
      Draws v = peek_draws(12);
      rnd_set_state(s);
      return v;
    }();
    int a = 0;
    for (std::size_t i = 3; i < d.size(); ++i) {
      a = static_cast<int>(std::floor(d[i] * 15 + 1));
      if (!trap_gap(a)) break;
    }
    ASSERT_TRUE(play(".31." "32." "0"));
    const std::string note = a == NO_TRAP ? "罠は無い" : to_utf8(Ts(a));
    EXPECT_EQ(cells(18, 67, static_cast<int>(to_cp932(note).size())), note);
    EXPECT_NE(a, 0);
    EXPECT_EQ(TT(TT_LIST + 1), 1);
    EXPECT_EQ(TT(TT_LIST + 2), 1);
  }
}

TEST_F(Chest, NotesNeverSplitACharacter) {
  Ts(6) = to_cp932("ABC魔封じの光線");  // 3 + 2 x 7 bytes: byte 12 is a lead byte
  join(0, CLASS_THIEF, 0, 22);
  chest(6);
  ASSERT_TRUE(play(".3." "0"));
  EXPECT_EQ(cells(18, 67, 12), "ABC魔封じの ");
}

TEST_F(Chest, IdentifyingSpell) {
  const auto make_priest = [](int row) {
    C(row, C_SP_PRIEST + 1) = 2;
    set_spell_known(row, 7, true);
  };
  join(0, CLASS_PRIEST);
  make_priest(0);
  chest(1, [](const Draws& d) { return d[0] * 100 < 95 && d[1] * 100 < 95; });
  ASSERT_TRUE(play(".4." "4." "0"));  // party of one: no member question
  EXPECT_TRUE(shown("罠は 仕掛け矢 です"));
  EXPECT_EQ(cells(18, 67, 8), "仕掛け矢");
  EXPECT_EQ(scr().cell(67, 18).colour, 7);
  // the second cast is allowed while points last: the last one is spent
  EXPECT_EQ(C(0, C_SP_PRIEST + 1), 0);
  // refusals: no points, or the spell not known
  for (int variant = 0; variant < 2; ++variant) {
    SetUp();
    join(0, CLASS_PRIEST);
    make_priest(0);
    if (variant == 0) C(0, C_SP_PRIEST + 1) = 0;
    else set_spell_known(0, 7, false);
    chest(1);
    const auto before = rnd_draws();
    ASSERT_TRUE(play(".4" "0"));
    EXPECT_EQ(rnd_draws() - before, 2u);  // the chest's own two
    EXPECT_FALSE(shown("罠は 仕掛け矢 です"));
  }
  // an anti-magic square spends the point and shows nothing
  SetUp();
  join(0, CLASS_PRIEST);
  make_priest(0);
  F(5, 5, F_EVENT) = 105;
  chest(1);
  ASSERT_TRUE(play(".4" "0"));
  EXPECT_EQ(C(0, C_SP_PRIEST + 1), 1);
  EXPECT_FALSE(shown("です"));
}

TEST_F(Chest, DisarmingSpell) {
  const struct {
    double roll;
    float antimagic;
    bool done;
  } cases[] = {{0.49, 0, true}, {0.51, 0, false}, {0.1, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roll);
    SetUp();
    join(0, CLASS_FIGHTER);
    join(1, CLASS_MAGE, 0, 10, 1001);
    C(1, C_SP_MAGE + 3) = 1;
    set_spell_known(1, 42, true);
    FS_ANTIMAGIC = c.antimagic;
    chest(0, [&](const Draws& d) { return std::abs(d[0] - c.roll) < 0.005 && d[1] * 100 > 90; });
    const auto before = rnd_draws();
    ASSERT_TRUE(play(c.done ? ".5" "1" "2.." : ".5" "2." "0"));
    EXPECT_TRUE(shown(c.done ? "罠の解除に成功した" : "罠は解除できなかった"));
    if (!c.done) {
      EXPECT_EQ(rnd_draws() - before, 3u);
    }
    EXPECT_EQ(C(1, C_SP_MAGE + 3), 0);
    EXPECT_EQ(C(1, C_STATUS), 1001);  // the trap never goes off this way
    EXPECT_EQ(paid(), c.done);
  }
  FS_ANTIMAGIC = 0;
}

TEST_F(Chest, GoldForEveryMember) {
  // six members, two of them fit: each of the six gets floor(g / 2)
  for (int w = 0; w < 6; ++w) join(w, CLASS_FIGHTER, 0, 10, w < 2 ? STATUS_OK : STATUS_DEAD);
  ZCd(5, ZC_GOLD) = 3000000000000.0 - 5;  // the cap holds
  TK(0) = 5;
  P(P_FLOOR) = 3;  // g = 2 x 5 + 0 + 24 = 34
  arrange(2, [](const Draws& d) { return d[0] * 10 > 3 && d[1] * 10 <= 9; });
  ASSERT_TRUE(play(".", 1, 2));
  EXPECT_TRUE(shown("それぞれ  17  の金を手にいれた"));
  for (int w = 0; w < 5; ++w) EXPECT_EQ(ZCd(w, ZC_GOLD), 17) << w;
  EXPECT_EQ(ZCd(5, ZC_GOLD), 3000000000000.0);
  // a member the chest's trap killed is paid too
  SetUp();
  join(0, CLASS_FIGHTER);
  ZCd(0, ZC_HP) = 1;
  chest(1, [](const Draws& d) { return d[3] * 100 > 90; });  // d[0..2]: the trap's damage
  ASSERT_TRUE(play(".1.." "."));
  EXPECT_EQ(C(0, C_STATUS), STATUS_DEAD);
  EXPECT_TRUE(shown("HERO0 は死んだ"));
  EXPECT_TRUE(paid());
}

class Loot : public ChestTest {};

TEST_F(Loot, ReceiversAndTheItems) {
  join(0, CLASS_FIGHTER, 0, 10, STATUS_DEAD);  // unfit: passed over
  join(1, CLASS_FIGHTER);
  join(2, CLASS_FIGHTER);
  for (int k = 0; k < 7; ++k) add_item(1, 3, 100);
  P(P_FLOOR) = 200;
  arrange(20, [](const Draws& d) { return d[0] < 0.5; });
  LOOT();
  EXPECT_EQ(C(0, C_ITEM), 0);
  // the first item fills row 1's last slot, the rest go to row 2, unidentified
  EXPECT_GT(C(1, C_ITEM + 7), 0);
  EXPECT_EQ(C(1, C_ATTR + 7), 10);
  EXPECT_LE(C(1, C_ITEM + 7), 10000);
  for (int k = 0; k < 8; ++k) {
    if (C(2, C_ITEM + k) == 0) continue;
    EXPECT_EQ(C(2, C_ATTR + k), 10);
  }
}

TEST_F(Loot, RangeOnShallowFloors) {
  // on floor 1 a group of level 16 gives a range of 18 or more: codes 1 and 2
  join(0, CLASS_FIGHTER);
  P(P_FLOOR) = 1;
  TK(0) = 16;
  for (std::uint32_t seed = 1; seed < 200; ++seed) {
    for (int k = 0; k < 8; ++k) {
      C(0, C_ITEM + k) = 0;
      C(0, C_ATTR + k) = 10;
    }
    rnd_set_state(seed * 2654435761u);
    LOOT();
    ASSERT_LE(C(0, C_ITEM), 2);
  }
  // floors 1 to 5 never give codes 5, 6 and 7; a range of 10 gives the rest
  TK(0) = 0;
  std::vector<int> seen(11, 0);
  for (std::uint32_t seed = 1; seed < 600; ++seed) {
    C(0, C_ITEM) = 0;
    rnd_set_state(seed * 2654435761u);
    LOOT();
    const int v = static_cast<int>(C(0, C_ITEM));
    ASSERT_LE(v, 10);
    ++seen[v];
  }
  EXPECT_EQ(seen[5] + seen[6] + seen[7], 0);
  for (int v : {1, 2, 3, 4, 8, 9, 10}) EXPECT_GT(seen[v], 0) << v;
}

TEST_F(Loot, AHugeRangeEndsAtTheLargest) {
  // thousands of level-raising kills on a deep floor: no draw could end the loop
  join(0, CLASS_FIGHTER);
  P(P_FLOOR) = 30000;
  TK(0) = 1000000;
  arrange(6, [](const Draws& d) { return d[0] * 100 <= 90 && d[2] * 100 > 60; });
  const Draws d = peek_draws(2);
  const auto before = rnd_draws();
  LOOT();
  // one item: its test and its code only
  EXPECT_EQ(rnd_draws() - before, 3u);
  EXPECT_EQ(C(0, C_ITEM), std::floor(d[1] * 10000) + 1);
  // a range the loop can leave keeps every draw: the base of floor 30000
  // alone (1510) may be bumped, the start again is drawn
  TK(0) = 0;
  for (int k = 0; k < 8; ++k) C(0, C_ITEM + k) = 0;
  arrange(8, [](const Draws& d) {
    return d[0] * 100 <= 90 && d[1] * 6 <= 5 && d[2] * 11 + 1 >= 1.51 && d[4] * 100 > 60;
  });
  const Draws e = peek_draws(4);
  LOOT();
  EXPECT_EQ(C(0, C_ITEM), std::floor(e[3] * 1510) + 1);
}

TEST_F(Loot, ShallowFloorsStillDrawTheLaterTests) {
  join(0, CLASS_FIGHTER);
  P(P_FLOOR) = 3;
  // an item (no bump of its range of 10), then the second item's test
  arrange(6, [](const Draws& d) { return d[0] * 100 <= 90 && d[1] * 6 <= 5; });
  const auto before = rnd_draws();
  LOOT();
  EXPECT_EQ(rnd_draws() - before, 5u);
  EXPECT_GT(C(0, C_ITEM), 0);
  EXPECT_EQ(C(0, C_ITEM + 1), 0);
}

TEST_F(Loot, NoRoomNoItem) {
  join(0, CLASS_FIGHTER);
  for (int k = 0; k < 8; ++k) add_item(0, 3, 100);
  P(P_FLOOR) = 3;
  arrange(4, [](const Draws& d) { return d[0] * 100 <= 90 && d[1] * 6 <= 5 && d[2] * 11 + 1 >= 0.01; });
  const auto before = rnd_draws();
  LOOT();
  // the draws of the first item are taken before the receiver is sought
  EXPECT_EQ(rnd_draws() - before, 4u);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(C(0, C_ITEM + k), 3);
}

}  // namespace
}  // namespace tv::test
