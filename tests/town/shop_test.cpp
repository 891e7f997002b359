// The shop: its menu, the buy list, selling, pooling and identifying.
#include "fixture.h"
#include "party/party.h"

namespace tv::test {
namespace {

// Drives the shop through key scripts: run returns false while the place still waits for a key,
// and result_of gives the place that follows. A party of one starts at the menu, a larger one
// names its customer first; then 1 buys, 2 sells, 3 pools the gold, 4 identifies and 0 leaves. The
// tests then read the roster, the stock and the screen. A second fixture stocks codes 1 to 50, so
// that the buy list has pages to turn.
class Shop : public TownTest {
 protected:
  // One customer, HERO0, alone in the party.
  void alone(double gold) { make(0, true, ALIGN_NEUTRAL, STATUS_OK, gold); }
  void fill(int row, int n) {
    for (int i = 0; i < n; ++i) give(row, 1);
  }
  int code(int slot) const { return static_cast<int>(C(0, C_ITEM + slot)); }
};

TEST_F(Shop, MenuGreysWhatTheCustomerCannotDo) {
  alone(0);
  give(0, 41, true, true);  // identified and equipped: nothing to sell
  C(0, C_ATTR + 1) = 1000;  // an empty slot, although a flag digit is set
  EXPECT_FALSE(run("5", SHOPENTRY));
  EXPECT_EQ(cells(24, 2, 12), "所持アイテム");
  EXPECT_EQ(cells(14, 17, 22), "HERO0 は何をしますか ?");
  const struct {
    int col, colour;
  } entries[] = {{9, 2}, {19, 2}, {29, 2}, {45, 2}, {59, 6}};
  // Colour 2 marks an entry whose key is refused, 6 one that is open.
  for (const auto& e : entries) EXPECT_EQ(colour(e.col, 20), e.colour) << "column " << e.col;
  EXPECT_EQ(cells(30, 22, 13), "Hit 0 - 4 Key");
  // grey entries are refused, 0 leaves a one-member party's shop for the town
  EXPECT_EQ(result_of("12340", SHOPENTRY), Next::TOWNMENU);
}

TEST_F(Shop, CustomerQuestionForALargerParty) {
  alone(0);
  make(1, true);
  EXPECT_FALSE(run("9", SHOPENTRY)) << "a digit above the party size is ignored";
  EXPECT_EQ(cells(28, 9, 16), "誰が入りますか ?");
  EXPECT_EQ(cells(32, 11, 13), "Hit 0 - 2 Key");
  // 0 in the menu asks again; a letter at the question leaves
  EXPECT_EQ(result_of("20X", SHOPENTRY), Next::TOWNMENU);
}

// The second item is sold. The hundreds and thousands digits travel with the items, the last two
// stay with the slot: 17 takes the identified digit of 111 and becomes 117, 109 loses its own and
// becomes 9, and the emptied slot keeps 11.
TEST_F(Shop, SaleClosesUpTheSlotsAndKeepsTheAttributes) {
  alone(0);
  const float codes[] = {41, 62, 83, 104, 0, 0, 0, 0};
  const float attrs[] = {1114, 109, 17, 111, 8, 12, 10, 13};
  for (int k = 0; k < 8; ++k) {
    C(0, C_ITEM + k) = codes[k];
    C(0, C_ATTR + k) = attrs[k];
  }
  EXPECT_EQ(result_of("2200", SHOPENTRY), Next::TOWNMENU);
  const float want_codes[] = {41, 83, 104, 0, 0, 0, 0, 0};
  const float want_attrs[] = {1114, 9, 117, 11, 8, 12, 10, 13};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(C(0, C_ITEM + k), want_codes[k]) << "slot " << k;
    EXPECT_EQ(C(0, C_ATTR + k), want_attrs[k]) << "slot " << k;
  }
  EXPECT_EQ(ZCd(0, ZC_GOLD), 300);
  EXPECT_EQ(STOCKDIGIT(62), 1) << "a code not for sale goes on sale";
}

// An item both equipped and unidentified gets the equipped message, so that rule takes precedence.
// Code 0 with the identified digit is a broken item and gets a wording of its own.
TEST_F(Shop, SaleRefusals) {
  const struct {
    bool identified, equipped;
    int code;
    const char* word;
  } cases[] = {{false, true, 30, "装備している"},
               {false, false, 30, "鑑別していない"},
               {true, false, 0, "その"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    SetUp();
    alone(0);
    give(0, 42);  // something sellable, so that selling opens
    add_item(0, c.code, (c.identified ? 100 : 0) + (c.equipped ? 1000 : 0));
    TT(TT_MSGTIME) = 10000;  // the message stays until a key
    EXPECT_FALSE(run("22", SHOPENTRY));
    const std::string want = std::string(c.word) + "アイテムは売れません";
    EXPECT_EQ(row(19).substr(0, 15 + want.size()), std::string(15, ' ') + want);
    EXPECT_EQ(colour(15, 19), 3);
    EXPECT_EQ(code(1), c.code) << "nothing sold";
    EXPECT_EQ(ZCd(0, ZC_GOLD), 0);
  }
}

// Half of 300 would take the purse to 3000000000050, so the sale cuts it to GOLD_CEILING and still
// takes the item. The script needs only one 0: the selling list closes by itself once slot 0 is
// empty, and the 0 leaves the shop.
TEST_F(Shop, SaleStopsAtTheGoldCeilingAndLeavesWhenSlotZeroEmpties) {
  alone(2999999999900.0);
  give(0, 21);  // STAFF of tier 1: 300, half 150
  EXPECT_EQ(result_of("210", SHOPENTRY), Next::TOWNMENU);
  EXPECT_EQ(ZCd(0, ZC_GOLD), GOLD_CEILING);
  EXPECT_EQ(code(0), 0);
}

TEST_F(Shop, PoolingGathersTheGoldUnlessItPassesTheCeiling) {
  alone(0);
  make(1, true, ALIGN_NEUTRAL, STATUS_OK, 1000);
  // The dead member's gold is gathered too: 1000 + 500 = 1500.
  make(2, true, ALIGN_NEUTRAL, STATUS_DEAD, 500);
  EXPECT_FALSE(run("13", SHOPENTRY));
  EXPECT_EQ(ZCd(0, ZC_GOLD), 1500);
  EXPECT_EQ(ZCd(1, ZC_GOLD), 0);
  EXPECT_EQ(ZCd(2, ZC_GOLD), 0);
  EXPECT_EQ(cells(49, 17, 15), "所持金     1500");
  EXPECT_EQ(colour(9, 20), 6) << "buying opens with the pooled gold";

  SetUp();
  make(0, true, ALIGN_NEUTRAL, STATUS_OK, 2000000000000.0);
  make(1, true, ALIGN_NEUTRAL, STATUS_OK, 1000000000001.0);
  // The sum of 3000000000001 is too much, and the refusal leaves both purses whole instead of
  // filling the first up to the limit.
  EXPECT_FALSE(run("13", SHOPENTRY));
  EXPECT_EQ(ZCd(0, ZC_GOLD), 2000000000000.0);
  EXPECT_EQ(ZCd(1, ZC_GOLD), 1000000000001.0);
}

TEST_F(Shop, IdentifyingChargesHalfThePriceWhenTheGoldCovers) {
  alone(149);
  give(0, 21, false, true);  // fee 150
  give(0, 22, false);        // DAGGER of tier 1: 200, fee 100
  C(0, C_ATTR) += 7;         // attribute digits stay
  // The first item's fee of 150 is one more than the purse holds, so key 1 changes nothing; key 2
  // then pays 100 and leaves 49.
  EXPECT_FALSE(run("4" "1" "2", SHOPENTRY));
  EXPECT_EQ(cells(62, 2, 6), "鑑別料");
  EXPECT_EQ(cells(24, 21, 13), "Hit 0 - 2 Key");
  EXPECT_EQ(slot_flag(0, 0, C_ITEM_IDENT), 0) << "149 does not pay 150";
  EXPECT_EQ(slot_flag(0, 1, C_ITEM_IDENT), 1);
  EXPECT_EQ(ZCd(0, ZC_GOLD), 49);
  EXPECT_EQ(C(0, C_ATTR), 1007) << "equipped and attribute digits kept";
  EXPECT_NE(row(5).find("DAGGER"), std::string::npos) << "its full name now";
  EXPECT_EQ(row(5).find("?"), std::string::npos);
}

class Buy : public Shop {
 protected:
  // An element of -30000 has 5 in all five digits, and ten elements of five codes cover 1 to 50.
  // The base setup runs first, so that it cannot overwrite this stock.
  void SetUp() override {
    Shop::SetUp();
    for (int k = 0; k < 10; ++k) B(k) = -30000;  // codes 1 to 50 unlimited
  }
  // BY holds the codes of the page on show, indexed by row from 1.
  int first_row_code() const { return static_cast<int>(BY(1)); }
};

TEST_F(Buy, PurchaseFillsTheFirstFreeSlotAndTakesFromTheStock) {
  alone(1000);
  give(0, 21, false, true);
  C(0, C_ATTR + 1) = 10007;  // empty (code 0, not identified): bought into, digits kept
  // Code 10 has the ten-thousands digit of element 1, so the page lists 1 to 5 and then 10, on row
  // 6.
  B(1) = 25555 - 10000;  // code 10 alone, one in stock
  B(0) = -30000;
  for (int k = 2; k < 10; ++k) B(k) = 25555;
  EXPECT_FALSE(run("1" "6{ENTER}", SHOPENTRY));
  EXPECT_EQ(code(1), 10);
  // Buying adds the identified digit, 100, to the 10007 already there.
  EXPECT_EQ(C(0, C_ATTR + 1), 10107);
  EXPECT_EQ(ZCd(0, ZC_GOLD), 1000 - 40);
  EXPECT_EQ(STOCKDIGIT(10), 0);
  EXPECT_EQ(BY(6), 0) << "the last one left the page";
  EXPECT_EQ(cells(1, 18, 8), "*STAFF ?");
  EXPECT_NE(row(19).find("LEATHER"), std::string::npos) << row(19);
  EXPECT_EQ(cells(28, 0, 8), "Page  1 ");
  EXPECT_EQ(cells(57, 22, 13), "所持金   960 ");
}

// Pages begin 14 codes apart: 1, 15, 29. The script grows by one line per step and is replayed
// from a fresh fixture, so a step checks the whole route up to it; the last b is refused on page
// 1.
TEST_F(Buy, PagesTurnForwardAndBack) {
  alone(1000);
  const struct {
    const char* keys;
    int page, first;
  } steps[] = {{"{ENTER}", 2, 15}, {"B{ENTER}", 1, 1},  {"99{ENTER}", 2, 15},
               {"n{ENTER}", 3, 29}, {"88{ENTER}", 2, 15}, {"J{ENTER}", 1, 1},
               {"N{ENTER}", 2, 15}, {"77{ENTER}", 1, 1}, {"b{ENTER}", 1, 1}};
  std::string keys = "1";
  for (const auto& s : steps) {
    keys += s.keys;
    SetUp();
    alone(1000);
    EXPECT_FALSE(run(keys, SHOPENTRY));
    EXPECT_EQ(TW.BUYPAGENO, s.page) << keys;
    EXPECT_EQ(first_row_code(), s.first) << keys;
    EXPECT_EQ(cells(28, 0, 8), "Page  " + std::to_string(s.page) + " ");
  }
}

// Twenty codes reach into page 2 but not beyond it, so the second ENTER shows page 1 again.
TEST_F(Buy, TheLastPageTurnsBackToTheFirst) {
  alone(1000);
  for (int k = 4; k < 10; ++k) B(k) = 25555;  // codes 1 to 20
  EXPECT_FALSE(run("1" "{ENTER}" "{ENTER}", SHOPENTRY));
  EXPECT_EQ(TW.BUYPAGENO, 1);
  EXPECT_EQ(first_row_code(), 1);
  EXPECT_EQ(BY(6), 6);
}

TEST_F(Buy, RefusedLinesChangeNothing) {
  alone(1000);
  // 1E99 and 99999999999 do not fit a 32-bit int, so they have to be refused by range and not by a
  // converted value.
  EXPECT_FALSE(run("1" "1E99{ENTER}" "-1{ENTER}" "16{ENTER}" "00{ENTER}" "99999999999{ENTER}",
                   SHOPENTRY));
  EXPECT_EQ(ZCd(0, ZC_GOLD), 1000);
  EXPECT_TRUE(slot_free(0, 0));
  EXPECT_EQ(TW.BUYPAGENO, 1);
}

TEST_F(Buy, TooLittleGoldIsRefusedWithAMessage) {
  alone(29);
  TT(TT_MSGTIME) = 10000;
  EXPECT_FALSE(run("1" "1{ENTER}", SHOPENTRY));
  EXPECT_EQ(cells(15, 22, 28), "HERO0 の所持金では買えません");
  EXPECT_EQ(ZCd(0, ZC_GOLD), 29);
  EXPECT_TRUE(slot_free(0, 0));
}

TEST_F(Buy, TheEighthItemReturnsToTheMenu) {
  alone(1000);
  fill(0, 7);
  // Filling the eighth slot closes the list without a further key. Code 2 costs 20 and 980 gold
  // remains, so the grey entry comes from the full slots, not the purse.
  EXPECT_FALSE(run("1" "2{ENTER}", SHOPENTRY));
  EXPECT_EQ(code(7), 2);
  EXPECT_EQ(cells(14, 17, 22), "HERO0 は何をしますか ?");
  EXPECT_EQ(colour(9, 20), 2) << "a full inventory cannot buy";
}

// The AC column: an uncursed item lowers the armour class by its value, a
// cursed one raises it by a tenth of its stored value, plus one.
TEST_F(Buy, ACursedItemShowsItsPenaltyInTheArmourColumn) {
  alone(1000);
  for (int k = 0; k < 10; ++k) B(k) = 25555;
  B(362) = B(370) = -30000;  // codes 1811 to 1815, and their cursed kin 1851 to 1855
  EXPECT_FALSE(run("1", SHOPENTRY));
  EXPECT_EQ(first_row_code(), 1811);
  // Entry n of the page stands on screen row n + 1: code 1812 is the second and lies on row 3,
  // code 1852 the seventh and lies on row 8.
  EXPECT_EQ(cells(62, 3, 4), "-132") << "code 1812";
  EXPECT_EQ(cells(62, 8, 4), "2   ") << "code 1852, stored as 13";
}

TEST_F(Buy, ListRowsAndHeader) {
  alone(1000);
  EXPECT_FALSE(run("1", SHOPENTRY));
  EXPECT_EQ(cells(0, 1, 77), "No     名称 　      　　　              ＴＹＰＥ  価格  装備  ＡＣ   ダメージ");
  EXPECT_EQ(cells(0, 2, 8), " 1 STAFF");
  EXPECT_EQ(cells(41, 2, 6), "WEAPON");
  EXPECT_EQ(cells(48, 2, 8), "      30");
  EXPECT_EQ(cells(41, 10, 6), "ARMOUR") << "code 9, LEATHER";
  EXPECT_EQ(colour(0, 2), 7);
  EXPECT_EQ(colour(3, 2), 6);

  SetUp();
  alone(1000);
  MV.SHOPBRIEF = 1;
  EXPECT_FALSE(run("1", SHOPENTRY));
  EXPECT_EQ(cells(39, 1, 15), std::string(11, ' ') + "価格") << "the type label goes";
  // The brief row leaves out the type but keeps the price field at column 48: 8 characters of
  // number and name, then 40 blanks.
  EXPECT_EQ(row(2), " 1 STAFF" + std::string(40, ' ') + "      30");
}

}  // namespace
}  // namespace tv::test
