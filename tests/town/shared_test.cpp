// The town's price rule, stock digits, buy-page line and member prompts.
#include <cmath>
#include <limits>

#include "fixture.h"

namespace tv::test {
namespace {

// Checks the routines that the town's places share, calling them directly except in the last test,
// which enters five places. Arguments and results pass through shared tables: a test writes a code
// to TT or a stock element to B, calls the routine, then reads MV, TW, B or the screen cells. One
// element of B holds the stock of five codes, a decimal digit for each.
class Shared : public TownTest {};

// ITEMPRICE takes its code from TT_ITEM and leaves the price in MV.PRICE.
double price_of(int code) {
  TT(TT_ITEM) = static_cast<float>(code);
  ITEMPRICE();
  return MV.PRICE;
}

// Codes 1 and 21, 16 and 36, and 20 and 40 lie twenty apart and cost 30 and 300, 40 and 400, 300
// and 3000, so for these kinds the step from tier 0 to tier 1 is tenfold.
TEST_F(Shared, ItemPriceFollowsKindAndTier) {
  const struct {
    int code;
    double price;
  } cases[] = {{1, 30},     {2, 20},    {16, 40},   {18, 100},  {20, 300},
               {21, 300},   {36, 400},  {40, 3000}, {218, 100}, {238, 110},
               {9998, 4990}, {9999, 1497000}, {10000, 1497000}};
  for (const auto& c : cases) {
    EXPECT_EQ(price_of(c.code), c.price) << "code " << c.code;
    EXPECT_EQ(TT(TT_ITEM), c.code) << "the argument stays";
  }
}

TEST_F(Shared, CodeZeroCostsNothingWhateverWasPricedBefore) {
  // Pricing 10000 first puts 1497000 in MV.PRICE; a routine that skipped code 0 without resetting
  // it would still show that.
  price_of(10000);
  EXPECT_EQ(price_of(0), 0);
  EXPECT_EQ(TW.BASEPRICE, 0);
}

// The digits are those of 25555 minus the element, units first. An element of 0 gives 25555, so
// code 36 has digit 5 and code 40 digit 2; -30000 gives 55555, all unlimited, and 25555 gives
// 00000, none for sale.
TEST_F(Shared, StockDigitsReadTheElementAsFiveDigits) {
  B(7) = 0;  // codes 36..39 unlimited, 40 two in stock
  B(8) = -30000;
  B(9) = 25555;
  B(10) = 25555 - 41320;  // a damaged element: digits 0, 2, 3, 1, 4
  const int want[][5] = {{5, 5, 5, 5, 2}, {5, 5, 5, 5, 5}, {0, 0, 0, 0, 0}, {0, 2, 3, 1, 4}};
  for (int e = 0; e < 4; ++e)
    for (int j = 0; j < 5; ++j)
      EXPECT_EQ(STOCKDIGIT(5 * (7 + e) + j + 1), want[e][j]) << "element " << 7 + e << " digit " << j;
  EXPECT_THROW(STOCKDIGIT(0), GameError);
  EXPECT_THROW(STOCKDIGIT(10001), GameError);
}

TEST_F(Shared, PurchasesAndSalesMoveOneDigitByOne) {
  B(20) = 25555;  // codes 101..105 not for sale
  // Code 103 is the third of its element and has the hundreds digit, so one in stock lowers 25555
  // by 100.
  SETSTOCKDIGIT(103, 1);
  EXPECT_EQ(B(20), 25455);
  stock_bought(103);  // the last one goes
  EXPECT_EQ(STOCKDIGIT(103), 0);
  stock_bought(103);  // nothing is taken from a code not for sale
  EXPECT_EQ(B(20), 25555);
  for (int d = 1; d <= 5; ++d) {
    stock_sold(104);
    EXPECT_EQ(STOCKDIGIT(104), d);
  }
  // Digit 5 means unlimited: a sale must not carry into the digit of code 105, nor a purchase
  // start a countdown.
  stock_sold(104);  // unlimited stays unlimited
  stock_bought(104);
  EXPECT_EQ(STOCKDIGIT(104), 5);
  EXPECT_EQ(B(20), 25555 - 5000);
  for (int n : {101, 102, 103, 105}) EXPECT_EQ(STOCKDIGIT(n), 0) << n;
  stock_bought(3);
  stock_sold(3);
  EXPECT_EQ(B(0), -30000);
}

// A plain 0 leaves, while 00 and 0.0 are refused. Numbers are cut to whole ones, so 3.9 is row 3
// and 99.5 turns the page; 2E1 reads as 20, beyond row 15.
TEST_F(Shared, BuyLineCases) {
  using K = BuyLine;
  const struct {
    const char* line;
    int page;
    K::Kind kind;
    int row;
  } cases[] = {
      {"0", 1, K::LEAVE, 0},      {"", 1, K::NEXT, 0},        {"N", 1, K::NEXT, 0},
      {"n", 2, K::NEXT, 0},       {"99", 1, K::NEXT, 0},      {"99.5", 1, K::NEXT, 0},
      {"B", 2, K::PREVIOUS, 0},   {"b", 3, K::PREVIOUS, 0},   {"88", 2, K::PREVIOUS, 0},
      {"B", 1, K::REFUSE, 0},     {"88", 1, K::REFUSE, 0},    {"J", 4, K::FIRST, 0},
      {"j", 1, K::FIRST, 0},      {"77", 3, K::FIRST, 0},     {"3", 1, K::ROW, 3},
      {"3.9", 1, K::ROW, 3},      {"15", 1, K::ROW, 15},      {" 7", 1, K::ROW, 7},
      {"16", 1, K::REFUSE, 0},    {"-1", 1, K::REFUSE, 0},    {"0.5", 1, K::REFUSE, 0},
      {"00", 1, K::REFUSE, 0},    {"0.0", 1, K::REFUSE, 0},   {"X", 1, K::REFUSE, 0},
      {"1E99", 1, K::REFUSE, 0},  {"-1E999", 1, K::REFUSE, 0}, {"1E999", 1, K::REFUSE, 0},
      {"99999999999999999999999", 1, K::REFUSE, 0},         {"2E1", 1, K::REFUSE, 0},
  };
  for (const auto& c : cases) {
    const BuyLine b = parse_buy_line(c.line, c.page);
    EXPECT_EQ(b.kind, c.kind) << '"' << c.line << "\" on page " << c.page;
    if (c.kind == K::ROW) {
      EXPECT_EQ(b.row, c.row) << c.line;
    }
  }
}

TEST_F(Shared, WaitingNumbersCountOnlyWellCharactersInTownOutsideTheParty) {
  make(0, true);                             // a member
  make(1, false);                            // waiting
  make(2, false, ALIGN_GOOD, 1001);          // poisoned
  make(3, false);                            // waiting
  make(4, false);                            // left in the maze
  C(4, C_FLOOR) = 2;
  make(5, false, ALIGN_GOOD, STATUS_DEAD);
  scr().colour(3);
  WAITINGNUMBERS();
  EXPECT_EQ(MV.BANNERROW, 2);
  EXPECT_EQ(row(2), " 1");
  EXPECT_EQ(row(3), " 2");
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(colour(1, 2), 3);
}

TEST_F(Shared, WaitingNumbersFillTwentyRows) {
  for (int r = 0; r < 20; ++r) make(r, false);
  WAITINGNUMBERS();
  EXPECT_EQ(MV.BANNERROW, 20);
  EXPECT_EQ(row(21), "20");
}

TEST_F(Shared, PartyNumbersAndWhoEnters) {
  PARTYNUMBERS();
  EXPECT_EQ(row(6), "") << "nothing for an empty party";
  for (int r = 0; r < 6; ++r) make(r, true);
  PARTYNUMBERS();
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(cells(45, 2 * p + 4, 2), " " + std::to_string(p));
  WHOENTERS();
  EXPECT_EQ(cells(28, 9, 16), "誰が入りますか ?");
  EXPECT_EQ(cells(32, 11, 13), "Hit 0 - 6 Key");
}

TEST_F(Shared, InventoryListShowsHalfPricesBrokenAndUnidentifiedItems) {
  make(0, true, ALIGN_NEUTRAL, STATUS_OK, 1234567890123.0);
  give(0, 40, true, true);   // AMULET, 3000
  add_item(0, 0, 1100);      // broken, equipped digit set
  give(0, 21, false, true);  // STAFF not identified, 300
  C(0, C_ATTR + 3) = 1000;   // code 0, not identified: empty whatever its other flags
  TT(TT_CHAR) = 0;
  INVENTORYLIST();
  // Code 0 without the identified digit is an empty slot and is not counted; code 0 with it is a
  // broken item and is.
  EXPECT_EQ(MV.ITEMCOUNT, 3);
  EXPECT_EQ(row(7), "");
  EXPECT_EQ(cells(20, 4, 4), " 1 *");
  EXPECT_EQ(cells(59, 4, 9), "     1500");
  EXPECT_EQ(cells(20, 5, 15), " 2  BROKEN ITEM");
  // A broken item gets neither a price nor the star, though its equipped digit is set.
  EXPECT_EQ(cells(59, 5, 9), "         ");
  EXPECT_EQ(cells(23, 6, 1), "*");
  EXPECT_EQ(cells(24, 6, 7), "STAFF ?");
  EXPECT_EQ(cells(59, 6, 9), "      150");
  EXPECT_EQ(cells(20, 2, 2), "No");
  EXPECT_EQ(cells(64, 2, 4), "価格");
  EXPECT_EQ(cells(14, 17, 5), "HERO0");
  EXPECT_EQ(cells(49, 17, 25), "所持金     1234567890123 ");
  EXPECT_EQ(scr().colour(), 7);
}

TEST_F(Shared, APlaceNameWiderThanTheScreenStartsAtColumn0) {
  const struct {
    int place, row;
    Next (*entry)();
  } places[] = {{1, 0, TAVERN}, {2, 4, SHOPENTRY}, {3, 4, INN}, {4, 4, TEMPLE},
                {5, 3, TRAININGHALL}};
  for (const auto& p : places) {
    SCOPED_TRACE(p.place);
    SetUp();
    make(0, true);
    // A second member keeps the shop and the inn at the question of who enters, which a party of
    // one skips.
    make(1, true);
    SNs(p.place) = std::string(90, 'W');
    EXPECT_FALSE(run("", p.entry)) << "the place waits for its first key";
    EXPECT_EQ(cells(0, p.row, 80), std::string(80, 'W'));
  }
}

}  // namespace
}  // namespace tv::test
