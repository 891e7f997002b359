// Using items: the list, the refusals, scrolls and special powers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "charmenu_items/fixture.h"
#include "common/numeric.h"
#include "platform/files_memory.h"
#include "startup/startup.h"

namespace tv::test {
namespace {

using chara::After;
using chara::CV;

class ItemUse : public ItemActionTest {
 protected:
  void SetUp() override {
    ItemActionTest::SetUp();
    install_memory_files(plat_);
    P(P_FLOOR) = 3;
    P(P_POSITION) = 505;
  }
  // A scroll of `spell` whose break chance is `chance`.
  static int scroll(int spell, int chance = 100) {
    return code_where([&] {
      return imod(I(I_SCROLL), 100) == spell && std::floor(I(I_SCROLL) / 100) == chance;
    });
  }
  // An item of slot type `type` with the special power `effect`.
  static int power_item(int effect, int type = 5) {
    return code_where([&] { return imod(I(I_POWER), 100) == effect && imod(I(I_TYPE), 10) == type; });
  }
  void entry(int action) { CV.CHARAACTION = action; }
  // Runs the use with the keys; true when it came back to the menu.
  bool use(std::string_view keys) {
    return run_keys(plat_, keys, [] { EXPECT_EQ(chara::CHARAUSE(), After::MENU); });
  }
  std::string text(int row) const { return row_text(scr(), row); }
};

TEST_F(ItemUse, TheListNumbersEveryItemAndMarksWhatIsWorn) {
  member(CLASS_FIGHTER);
  give(0, ITEM_DAGGER3, true);
  C(0, C_ATTR + 1) += 100;  // a broken item
  const int sc = scroll(1);
  give(0, sc, false, false);
  entry(5);
  EXPECT_FALSE(use(""));
  EXPECT_EQ(text(12).substr(24, 3), " 1 ");
  EXPECT_EQ(text(12).substr(27, 1), "*");
  EXPECT_EQ(text(12).substr(29), name_of(ITEM_DAGGER3));
  EXPECT_EQ(text(13).substr(24), " 2   BROKEN ITEM");
  EXPECT_EQ(text(14).substr(29), "SCROLL ?");
  EXPECT_EQ(text(23).substr(25), "Hit 0 -  3 Key    0 で戻る");
  EXPECT_EQ(text(22).substr(21), "どのアイテムを使いますか ?");
  // 9 is above the list; a letter goes back to the sheet and the menu
  EXPECT_TRUE(use("9u"));
  EXPECT_TRUE(plat_.script_done());
}

TEST_F(ItemUse, WhatMustBeWornIsRefusedWithAMessage) {
  member(CLASS_FIGHTER);
  give(0, ITEM_DAGGER3);
  C(0, C_ATTR + 1) += 100;
  for (int action : {5, 6})
    for (const char* key : {"1", "2"}) {
      entry(action);
      EXPECT_FALSE(use(key));
      EXPECT_EQ(text(22), "");  // the message stood 30 hundredths and is gone
      EXPECT_EQ(text(23).substr(25, 10), "Hit 0 -  2");
    }
  entry(5);
  const auto t0 = plat_.virtual_cs();
  EXPECT_TRUE(use("10"));
  EXPECT_GE(plat_.virtual_cs() - t0, 30);
}

TEST_F(ItemUse, OnlyFewScrollsPassInTown) {
  member(CLASS_FIGHTER);
  std::set<int> passed_town, passed_maze;
  std::set<int> carried;
  for (int c = 1; c <= 10000; ++c) {
    TT(TT_ITEM) = static_cast<float>(c);
    ICAL();
    if (imod(I(I_SCROLL), 100) != 0) carried.insert(imod(I(I_SCROLL), 100));
  }
  for (int spell : carried) {
    for (float floor : {0.0f, 3.0f}) {
      for (int k = 0; k < 8; ++k) C(0, C_ITEM + k) = C(0, C_ATTR + k) = 0;
      give(0, scroll(spell, 50));
      P(P_FLOOR) = floor;
      entry(5);
      scr().cls();
      use("1");
      if (text(22).find("どのアイテムを使いますか") == std::string::npos)
        (floor == 0 ? passed_town : passed_maze).insert(spell);
    }
  }
  EXPECT_EQ(passed_town, (std::set<int>{1, 11, 14, 16, 18}));
  EXPECT_EQ(passed_maze,
            (std::set<int>{1, 3, 4, 5, 8, 10, 11, 12, 13, 14, 16, 17, 18, 26, 33, 42, 46, 51}));
}

TEST_F(ItemUse, AScrollAsksForItsTargetAndMayBeLeftUnread) {
  member(CLASS_FIGHTER);
  join(4, CLASS_PRIEST);
  const int sc = scroll(1);
  give(0, sc);
  give(0, ITEM_DAGGER3, true);
  P(P_FLOOR) = 0;
  entry(5);
  EXPECT_FALSE(use("1"));
  EXPECT_EQ(text(22).substr(23), "呪文の対象はだれにしますか ?");
  EXPECT_EQ(text(23).substr(39), "Hit 0 - 2 Key");
  EXPECT_EQ(text(14).substr(0, 1), "1");
  // 3 is no member; 0 goes back to a fresh list, where a worn weapon does nothing
  EXPECT_FALSE(use("130" "2"));
  EXPECT_EQ(CV.CHARAACTION, 0);
  EXPECT_EQ(text(22).substr(21), "どのアイテムを使いますか ?");
  EXPECT_EQ(C(0, C_ITEM), sc);
}

TEST_F(ItemUse, AScrollAtChanceHundredBreaksAndKeepsTheAttribute) {
  member(CLASS_FIGHTER);
  join(4, CLASS_PRIEST, 3, 20);
  C(0, C_ATTR) = 14;
  give(0, scroll(1), false, false);
  P(P_FLOOR) = 0;
  entry(5);
  const auto before = rnd_draws();
  EXPECT_TRUE(use("12"));
  EXPECT_EQ(C(0, C_ITEM), 0);
  EXPECT_EQ(C(0, C_ATTR), 114);
  EXPECT_GE(rnd_draws() - before, 1u);
  EXPECT_EQ(TT(TT_TARGET), 0 * 100 + 4);
  EXPECT_EQ(TT(TT_MULT), 0);  // the spell was cast and ended
}

TEST_F(ItemUse, OnAnAntiMagicSquareTheScrollDoesNothingButMayBreak) {
  member(CLASS_FIGHTER);
  give(0, scroll(5, 100));  // kind 3, one target: the reader
  F(5, 5, F_EVENT) = 5;
  entry(5);
  EXPECT_TRUE(use("1"));
  EXPECT_EQ(TT(TT_MULT), 1);  // the spell never ran
  EXPECT_EQ(A(0, A_CASTPARAM), 1);
  EXPECT_EQ(TT(TT_TARGET), 0);
  EXPECT_EQ(C(0, C_ITEM), 0);
}

TEST_F(ItemUse, ScrollsThatMoveThePartyKeepTheMenuOpen) {
  join(1, CLASS_FIGHTER, 0, 10, STATUS_DEAD);  // ahead of the reader; stays in town
  member(CLASS_FIGHTER);
  CV.CHARASLOT = 1;
  P(P_DEEPEST) = 30;
  give(0, scroll(51, 10));
  give(0, scroll(26, 10));
  entry(5);
  next_draw(0.5f);  // the first break roll spares the scroll
  EXPECT_TRUE(use("1" "3{ENTER}4{ENTER}5{ENTER}"));  // to floor 3, square (5, 4)
  EXPECT_EQ(P(P_POSITION), 504);
  EXPECT_EQ(TT(TT_SPELL), 1000);
  EXPECT_EQ(TT(TT_CHAR), 0);
  EXPECT_EQ(C(0, C_ITEM), scroll(51, 10));
  entry(5);
  EXPECT_TRUE(use("2"));  // home: the menu stays open for the same member
  EXPECT_EQ(P(P_FLOOR), 0);
  EXPECT_EQ(party_size(), 1);
  EXPECT_EQ(CV.CHARASLOT, 0);
  EXPECT_EQ(TT(TT_CHAR), 0);
}

TEST_F(ItemUse, APowerWorksOnceAndBreaksWithOneDraw) {
  member(CLASS_FIGHTER);
  C(0, C_STATUS) = 1001;
  join(2, CLASS_FIGHTER, 5, 10, 11);
  give(0, power_item(3), true);
  entry(6);
  const auto before = rnd_draws();
  EXPECT_TRUE(use("1"));
  EXPECT_EQ(rnd_draws() - before, 1u);
  EXPECT_EQ(C(0, C_STATUS), 1);
  EXPECT_EQ(C(2, C_STATUS), 1);
  EXPECT_EQ(C(0, C_ITEM), 0);
  EXPECT_EQ(C(0, C_ATTR), 100);
}

TEST_F(ItemUse, PowersTurnedDownOrLeftUndone) {
  member(CLASS_FIGHTER);
  give(0, scroll(1));
  give(0, ITEM_DAGGER3, true);  // worn, without a power
  entry(6);
  EXPECT_FALSE(use("12"));
  EXPECT_EQ(text(22).substr(21), "どのアイテムを使いますか ?");
  // home from town is not carried out, and the item breaks all the same
  for (int k = 0; k < 8; ++k) C(0, C_ITEM + k) = C(0, C_ATTR + k) = 0;
  give(0, power_item(9), true, false);
  P(P_FLOOR) = 0;
  entry(6);
  const auto before = rnd_draws();
  EXPECT_TRUE(use("1"));
  EXPECT_EQ(rnd_draws() - before, 1u);
  EXPECT_EQ(C(0, C_ATTR), 100);
  EXPECT_EQ(P(P_FLOOR), 0);
}

TEST_F(ItemUse, APowerActsOnItsUserAndTheMenuFollowsItHome) {
  join(1, CLASS_FIGHTER, 0, 10, STATUS_DEAD);  // ahead in the order; stays in town
  member(CLASS_FIGHTER);
  CV.CHARASLOT = 1;
  give(0, power_item(10), true);
  give(0, power_item(9), true);
  entry(6);
  next_draw(0.99f);
  EXPECT_TRUE(use("1"));
  EXPECT_EQ(ZCd(0, ZC_MAXHP), 10 + 20);
  EXPECT_EQ(ZCd(1, ZC_MAXHP), 10);
  entry(6);
  EXPECT_TRUE(use("2"));
  EXPECT_EQ(P(P_FLOOR), 0);
  EXPECT_EQ(party_size(), 1);
  EXPECT_EQ(CV.CHARASLOT, 0);
  EXPECT_EQ(C(0, C_ATTR + 1), 100);
}

}  // namespace
}  // namespace tv::test
