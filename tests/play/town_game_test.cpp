// Whole games in town: the menu, the tavern and the shop, saved and started again.
#include <gtest/gtest.h>

#include "../startup/fixture.h"
#include "common/roster.h"
#include "support/fixtures.h"
#include "town/town.h"

namespace tv {
namespace {

class TownGame : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    put_scenario();
  }
  // A user-data file with these characters, written by the game's own save.
  void characters(std::initializer_list<int> aligns, double gold = 100, float deepest = 0) {
    ASSERT_TRUE(new_user_data_file());
    int r = 0;
    for (int a : aligns) {
      make_plain(r, {.align = a});
      ZCd(r, ZC_GOLD) = gold;
      ++r;
    }
    P(P_DEEPEST) = deepest;
    SAVEUSERDATA();
    new_run();
  }
  // Runs a game; the screen at the end of the script is kept in `last`.
  void play(const std::string& keys) {
    plat_.on_script_end = [this] {
      last = screen();
      throw ProgramExit{0};
    };
    run(keys);
  }
  int colour(int col, int r) { return plat_.screen().cell(col, r).colour; }
  // Starts the saved game again up to its town menu.
  void restart() {
    new_run();
    play("");
  }
  int code(int r, int slot) const { return static_cast<int>(C(r, C_ITEM + slot)); }

  std::string last;
};

TEST_F(TownGame, EmptyRosterOffersOnlyTheGuildAndSaving) {
  put_first_user_file();
  play("1234578");
  for (int row : {6, 8, 10, 12, 14}) EXPECT_EQ(colour(11, row), 2) << row;
  for (int row : {8, 10}) EXPECT_EQ(colour(41, row), 2) << row;
  EXPECT_EQ(colour(41, 6), 6);
  EXPECT_EQ(colour(41, 12), 6);
  EXPECT_NE(last.find("どこへ行きますか ?"), std::string::npos) << "still the town menu";
}

TEST_F(TownGame, TavernFormsThePartyAndTheMenuShowsIt) {
  characters({ALIGN_GOOD, ALIGN_EVIL, ALIGN_NEUTRAL});
  // HERO0 joins; HERO1 (evil) is refused; HERO2 joins; back to the town menu
  play("1" "21{ENTER}" "21{ENTER}" "0{ENTER}" "22{ENTER}" "0");
  EXPECT_EQ(P(P_PARTYSIZE), 2);
  EXPECT_EQ(P(P_MEMBER + 1), 1);
  EXPECT_EQ(P(P_MEMBER + 2), 3);
  EXPECT_NE(row(18).find("HERO0"), std::string::npos) << "the party table";
  EXPECT_NE(row(19).find("HERO2"), std::string::npos);
  for (int row : {6, 8, 14}) EXPECT_EQ(colour(11, row), 6) << row;
  EXPECT_EQ(colour(41, 8), 6) << "the maze is open";
  EXPECT_EQ(colour(41, 10), 2);
}

TEST_F(TownGame, ShoppingIsSavedAndComesBackAfterANewStart) {
  characters({ALIGN_NEUTRAL, ALIGN_NEUTRAL}, 100, 5000);
  const std::string keys =
      "1" "21{ENTER}" "21{ENTER}" "0"  // both join
      "2" "1"                          // HERO0 shops
      "1" "2{ENTER}"                   // buys row 2 (code 2, 20 gold)
      "{ENTER}" "{ENTER}" "B{ENTER}"   // page 3, back to page 2
      "1{ENTER}"                       // row 1 of page 2: code 15 (GLOVES, 50 gold)
      "2{ENTER}"                       // code 16, SHOES at 40: too little gold
      "0{ENTER}"
      "2" "1" "0"                      // sells the DAGGER for 10
      "3"                              // pools: 40 + 100
      "0" "0"                          // leaves the shop
      "0";                             // saves and ends
  play(keys);
  EXPECT_NE(user_bytes().size(), 0u);
  EXPECT_EQ(ZCd(0, ZC_GOLD), 140);
  EXPECT_EQ(ZCd(1, ZC_GOLD), 0);
  EXPECT_EQ(code(0, 0), 15);
  EXPECT_TRUE(slot_free(0, 1));
  const float stock[] = {B(0), B(3)};
  EXPECT_EQ(STOCKDIGIT(15), 1) << "count 2 of a fresh file, one bought";
  EXPECT_EQ(STOCKDIGIT(2), 5);

  restart();
  EXPECT_EQ(code(0, 0), 15);
  EXPECT_EQ(slot_flag(0, 0, C_ITEM_IDENT), 1);
  EXPECT_EQ(ZCd(0, ZC_GOLD), 140);
  EXPECT_EQ(P(P_PARTYSIZE), 2);
  EXPECT_EQ(B(0), stock[0]);
  EXPECT_EQ(B(3), stock[1]);
  EXPECT_EQ(STOCKDIGIT(15), 1);
}

TEST_F(TownGame, BuyingStopsAtAFullInventory) {
  characters({ALIGN_NEUTRAL}, 1000);
  play("1" "21{ENTER}" "0" "2" "1" "1{ENTER}1{ENTER}1{ENTER}1{ENTER}1{ENTER}1{ENTER}1{ENTER}"
       "1{ENTER}");
  for (int s = 0; s < 8; ++s) EXPECT_EQ(code(0, s), 1) << s;
  EXPECT_EQ(ZCd(0, ZC_GOLD), 1000 - 8 * 30);
  EXPECT_EQ(colour(9, 20), 2) << "back in the shop menu, buying grey";
  EXPECT_NE(last.find("HERO0 は何をしますか ?"), std::string::npos);
}

TEST_F(TownGame, SellingRefusesEquippedUnidentifiedAndBrokenItemsThenIdentifies) {
  ASSERT_TRUE(new_user_data_file());
  C(0, C_STATUS) = STATUS_OK;
  C(0, C_CLASSCODE) = ALIGN_NEUTRAL * 100;
  CXs(0) = "HERO0";
  ZCd(0, ZC_LEVEL) = 1;
  ZCd(0, ZC_HP) = ZCd(0, ZC_MAXHP) = 10;
  ZCd(0, ZC_GOLD) = 100;
  add_item(0, 41, 1100);  // equipped
  add_item(0, 42, 0);     // not identified
  add_item(0, 0, 100);    // broken
  add_item(0, 43, 100);   // sellable
  add_member(0);
  SAVEUSERDATA();
  new_run();
  // three refusals, the sale of slot 4 (a MACE of tier 2: 500), then the
  // identification of slot 2 (a DAGGER of tier 2: fee 200)
  play("2" "2" "1" "2" "3" "4" "0" "4" "2");
  const int want[] = {41, 42, 0, 0};
  for (int s = 0; s < 4; ++s) EXPECT_EQ(code(0, s), want[s]) << s;
  EXPECT_EQ(slot_flag(0, 2, C_ITEM_IDENT), 1) << "the broken item stays";
  EXPECT_TRUE(slot_free(0, 3));
  EXPECT_EQ(slot_flag(0, 1, C_ITEM_IDENT), 1);
  EXPECT_EQ(ZCd(0, ZC_GOLD), 100 + 500 - 200);
  EXPECT_EQ(STOCKDIGIT(43), 1);
}

TEST_F(TownGame, TavernSpellCatalogueShowsASpellThenTheTavernComesBack) {
  characters({ALIGN_GOOD});
  play("1" "4" "37{ENTER}");
  EXPECT_NE(last.find("魔法呪文"), std::string::npos);
  EXPECT_NE(last.find("火炎でダメージを与える(戦闘中)"), std::string::npos);
  EXPECT_NE(last.find("Hit Any Key"), std::string::npos);
  new_run();
  play("1" "4" "37{ENTER}" "x" "0{ENTER}");
  EXPECT_NE(last.find("4 呪文の効果を見る"), std::string::npos) << "the tavern again";
  EXPECT_EQ(last.find("Input  0  -"), std::string::npos);
}

}  // namespace
}  // namespace tv
