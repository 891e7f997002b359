// What the town's places share: screen helpers, the price rule, the item list,
// the member prompts and the shop's stock digits.
#include <cmath>
#include <string>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "items/items.h"
#include "platform/platform.h"
#include "town/town.h"
#include "town/town_internal.h"

namespace tv {
namespace town {

std::string read_line(Question& q) {
  // the last cell of every row stays free so that the echo never wraps
  return q.line(row_room(scr().col(), scr().row(), TEXT_COLS - 1));
}


}  // namespace town

using town::put;

// ---- Price -------------------------------------------------------------------------

void ITEMPRICE() {
  static constexpr int BASE[20] = {30, 20, 50, 60, 90, 70, 100, 80, 20,  40,
                                   80, 100, 50, 60, 50, 40, 100, 100, 300, 300};
  const double code = TT(TT_ITEM);
  const int kind = imod(code - 1, 20);
  // Code 0 (an empty slot, a broken item) has no kind and costs nothing.
  TW.BASEPRICE = kind >= 0 ? BASE[kind] : 0;
  double price = TW.BASEPRICE;
  if (code >= 21) price = TW.BASEPRICE * std::floor((code - 1) / 20) * 10;
  if (kind == KIND_SCROLL) {
    price = std::floor(price / 100);
    if (price < 100) price = 100;
  }
  MV.PRICE = store_whole(price);
}

// ---- Item list ---------------------------------------------------------------------

void INVENTORYLIST() {
  Screen& s = scr();
  s.cls();
  MV.ITEMCOUNT = 0;
  const int r = cint(TT(TT_CHAR));
  for (int k = 0; k < INVENTORY_SLOTS; ++k) {
    if (!town::holds_item(r, k)) continue;
    const int code = cint(C(r, C_ITEM + k));
    const int row = 4 + k;
    put(20, row, 7, town::field(k + 1, 2));
    s.colour(6);
    std::string name = "BROKEN ITEM";
    if (code != 0) {
      if (slot_flag(r, k, C_ITEM_EQUIP) != 0) put(23, row, "*");
      TT(TT_ITEM) = static_cast<float>(code);
      ITEMPRICE();
      MV.PRICE = std::floor(MV.PRICE / 2);
      put(59, row, town::field(MV.PRICE, 9));
      TT(TT_ITEM) = slot_name_value(r, k);
      INAME();
      name = SNs(SN_ITEMNAME);
    }
    ++MV.ITEMCOUNT;
    put(24, row, 6, name);
  }
  s.colour(7);
  if (MV.ITEMCOUNT > 0) put(20, 2, J("No    名称 　  　　　　　　                 価格"));
  put(14, 17, CXs(r));
  put(49, 17, J("所持金    ") + num_print_d(ZCd(r, ZC_GOLD)));
}

// ---- Member prompts -------------------------------------------------------------------

bool waiting(int row) {
  if (C(row, C_STATUS) != STATUS_OK || C(row, C_FLOOR) > 0) return false;
  for (int i = 1; i <= PARTY_MAX; ++i)
    if (P(P_MEMBER + i) == row + 1) return false;
  return true;
}

void WAITINGNUMBERS() {
  MV.BANNERROW = 0;
  for (int r = 0; r < ROSTER_ROWS; ++r) {
    if (!waiting(r)) continue;
    ++MV.BANNERROW;
    put(0, MV.BANNERROW + 1, town::field(MV.BANNERROW, 2));
  }
}

void PARTYNUMBERS() {
  const int n = town::party_size();
  for (int i = 1; i <= n; ++i) put(45, 2 * i + 4, town::field(i, 2));
}

void WHOENTERS() {
  put(28, 9, J("誰が入りますか ?"));
  put(32, 11, "Hit 0 -" + num_print(P(P_PARTYSIZE)) + "Key");
}

// ---- Stock ------------------------------------------------------------------------------

namespace {
struct StockPlace {
  int k;
  double unit;
};
StockPlace stock_place(int n) {
  // element 2000 is the file's check value, not stock
  if (n < 1 || n > 10000) raise_error(ERR_SUBSCRIPT);
  const int k = static_cast<int>(std::floor((n - 1) / 5.0));
  return {k, std::pow(10.0, imod(n - 1, 5))};
}
}  // namespace

int STOCKDIGIT(int n) {
  const StockPlace at = stock_place(n);
  const double v = 25555 - store_whole(B(at.k));
  return imod(std::floor(v / at.unit), 10);
}

void SETSTOCKDIGIT(int n, int d) {
  const StockPlace at = stock_place(n);
  const int old = STOCKDIGIT(n);
  B(at.k) = static_cast<float>(B(at.k) - (d - old) * at.unit);
}

void stock_bought(int n) {
  const int d = STOCKDIGIT(n);
  // a listed code holds 1 to 5; nothing is taken from a code not for sale
  if (d >= 1 && d < 5) SETSTOCKDIGIT(n, d - 1);
}

void stock_sold(int n) {
  const int d = STOCKDIGIT(n);
  if (d >= 0 && d < 5) SETSTOCKDIGIT(n, d + 1);
}

}  // namespace tv
