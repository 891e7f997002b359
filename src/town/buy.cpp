// The shop's buy list: the customer's slots, one page of the stock at a
// time, and the typed line that turns the pages or buys a row.
#include <cmath>
#include <string>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "items/items.h"
#include "party/party.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "town/town.h"
#include "town/town_internal.h"

namespace tv {

// The exact letter commands are tried first, then the number. B and 88 count only past page 1,
// because page 1 has no recorded predecessor; there 88 falls through to the test against 15 and is
// refused, as 16 to 76 are on every page.
BuyLine parse_buy_line(std::string_view line, int pageno) {
  if (line == "0") return {BuyLine::LEAVE};
  if (line.empty() || line == "N" || line == "n") return {BuyLine::NEXT};
  if ((line == "B" || line == "b") && pageno > 1) return {BuyLine::PREVIOUS};
  if (line == "J" || line == "j") return {BuyLine::FIRST};
  // The line is outside input: its value is range-checked before it becomes
  // an index ("1E99" reads as a huge number, not as a row).
  const Floored v = floor_within(text_num(line), 1, 99);
  if (v.judged != Floored::WITHIN) return {BuyLine::REFUSE};
  if (v.value == 99) return {BuyLine::NEXT};
  if (v.value == 88 && pageno > 1) return {BuyLine::PREVIOUS};
  if (v.value == 77) return {BuyLine::FIRST};
  if (v.value > 15) return {BuyLine::REFUSE};
  return {BuyLine::ROW, v.value};
}

namespace town {
namespace {

constexpr int LAST_CODE = 10000, PAGE_ROWS = 15;

// The type names by slot type (weapon, armour, helmet, shield, gloves, ring,
// used without equipping, shoes).
constexpr int TYPE_NAME[8] = {6, 7, 8, 9, 10, 12, 13, 11};

// Each ban cell holds one decimal digit for each of four classes, the first of them at digit index
// 3: class 5 reads cell I_BAN1 + 1 at index 2. Type 6 is used without equipping, so it never
// passes.
bool may_equip(int cls) {
  const int ban = digit(I(I_BAN1 + cls / 4), 3 - cls % 4);
  return ban == 0 && imod(I(I_TYPE), 10) != 6;
}

void draw_details(int row, int code) {
  TT(TT_ITEM) = static_cast<float>(code);
  ICAL();
  const int type = imod(I(I_TYPE), 10);
  put(41, row, cut_bytes(SNs(TYPE_NAME[type]), 6));
  if (may_equip(class_of(customer()))) put(58, row, J("可"));
  // The digits above the type digit give the armour value: an I_TYPE of 253 is type 3 with ac 25,
  // shown as -25, or as 25 / 10 + 1 = 3 when the item is cursed.
  const int ac = imod(std::floor(I(I_TYPE) / 10), 1000);
  if (ac != 0) {
    const int shown = I_TYPE_CURSE() ? ac / 10 + 1 : -ac;
    put(62, row, std::to_string(shown));
  }
  const int die = imod(I(I_SWING), 1000), dice = imod(I(I_DICE), 100), bonus = imod(I(I_BONUS), 100);
  if (die == 0 && dice == 0 && bonus == 0) return;
  put(66, row, field(dice, 3) + " D");
  std::string d = std::to_string(die);
  if (bonus > 0) d += " + " + std::to_string(bonus);
  put(72, row, d);
}

void draw_row(int r, int code) {
  const int row = r + 1;
  put(0, row, 7, field(r, 2));
  TT(TT_ITEM) = static_cast<float>(code);
  INAME();
  put(3, row, 6, SNs(SN_ITEMNAME));
  // Remembers which item stands on this row, so that the typed row number can be turned back into
  // a code by the purchase.
  BY(r) = static_cast<float>(code);
  ITEMPRICE();
  put(48, row, field(MV.PRICE, 8));
  if (MV.SHOPBRIEF == 0) draw_details(row, code);
}

// Records where the page being left began, at index page - 1, before moving on: going from page 1
// to 2 fills index 0. LISTEND is the code that filled the last row, so the new page opens with
// that same item.
void next_page() {
  ++TW.BUYPAGENO;
  TW.PAGESTARTS(TW.BUYPAGENO - 2) = static_cast<float>(TW.PAGESTART);
  TW.PAGESTART = TW.LISTEND;
  // The stock ran out on this page, so the list wraps round to page 1.
  if (TW.LISTEND > LAST_CODE) {
    TW.BUYPAGENO = 1;
    TW.PAGESTART = 1;
  }
}

// Needs a page number above 1, which parse_buy_line ensures. From page 3 it reads index 1, written
// when page 2 was left.
void previous_page() {
  --TW.BUYPAGENO;
  TW.PAGESTART = cint(TW.PAGESTARTS(TW.BUYPAGENO - 1));
}

void close_list() { TW.PAGESTARTS.clear(); }

// The purchase of row r; false when the customer cannot pay.
bool purchase(int r) {
  const int row = customer();
  const int code = cint(BY(r));
  TT(TT_ITEM) = static_cast<float>(code);
  // Priced again because MV.PRICE still holds the price of the row drawn last, not of the chosen
  // one.
  ITEMPRICE();
  if (MV.PRICE > ZCd(row, ZC_GOLD)) {
    put(15, 22, CXs(row) + J(" の所持金では買えません"));
    TMWAIT();
    return false;
  }
  ZCd(row, ZC_GOLD) -= MV.PRICE;
  // the first free slot: identified, its other flag and attribute digits kept
  const int s = MV.ITEMCOUNT;
  // ITEMCOUNT, counted by buy_screen, serves as the slot index; this relies on the held slots
  // having no gap before it.
  C(row, C_ITEM + s) = static_cast<float>(code);
  set_slot_flag(row, s, C_ITEM_IDENT, 1);
  stock_bought(code);
  return true;
}

}  // namespace

// Starts the cycle BUYSCREEN, BUYPAGE, BUYPROMPT. The page number and start are set only here, so
// a purchase, which goes back to BUYSCREEN, returns to the same page.
ShopAt buy_list() {
  close_list();
  TW.PAGESTARTS(0) = 1;
  TW.BUYPAGENO = 1;
  TW.PAGESTART = 1;
  return ShopAt::BUYSCREEN;
}

ShopAt buy_screen() {
  scr().cls();
  MV.ITEMCOUNT = 0;
  const int r = customer();
  scr().colour(6);
  for (int k = 0; k < INVENTORY_SLOTS; ++k) {
    if (!holds_item(r, k)) continue;
    // Two columns of four: slot 5 goes to x 40, row 19.
    const int x = 40 * (k / 4), row = 18 + k % 4;
    ++MV.ITEMCOUNT;
    const int code = cint(C(r, C_ITEM + k));
    // A broken item has code 0 yet still occupies its slot, so it has been counted already.
    if (code == 0) {
      put(x + 2, row, "BROKEN ITEM");
      continue;
    }
    if (slot_flag(r, k, C_ITEM_EQUIP) == 1) put(x + 1, row, "*");
    TT(TT_ITEM) = slot_name_value(r, k);
    INAME();
    put(x + 2, row, SNs(SN_ITEMNAME));
  }
  // With no free slot nothing can be bought; leaving here also keeps the index used by purchase
  // within the inventory.
  if (MV.ITEMCOUNT == INVENTORY_SLOTS) {
    close_list();
    return ShopAt::MENU;
  }
  put(0, 1, 7, J("No     名称 　      　　　              ＴＹＰＥ  価格"));
  if (MV.SHOPBRIEF == 0) put(54, 1, J("  装備  ＡＣ   ダメージ"));
  else blank(39, 1, 10);
  return ShopAt::BUYPAGE;
}

ShopAt buy_page() {
  for (int r = 1; r <= PAGE_ROWS; ++r) {
    // Rows left unfilled on a short page keep 0, which the prompt takes as nothing to buy.
    BY(r) = 0;
    blank(0, r + 1, 80);
  }
  int r = 1;
  // Stays beyond the last code unless the page fills up, which tells next_page that the end was
  // reached.
  TW.LISTEND = LAST_CODE + 1;
  for (int n = TW.PAGESTART; n <= LAST_CODE; ++n) {
    const int d = STOCKDIGIT(n);
    if (d < 1 || d > 5) continue;
    draw_row(r, n);
    if (++r > PAGE_ROWS) {
      TW.LISTEND = n;
      break;
    }
  }
  return ShopAt::BUYPROMPT;
}

ShopAt buy_prompt() {
  Screen& s = scr();
  const int r = customer();
  put(0, 23, J("９９　次ページを見る　 ８８　前ページに戻る   ７７  最初に戻る　 ０　買い物終了"));
  put(28, 0, 4, "Page " + num_print(static_cast<float>(TW.BUYPAGENO)));
  s.colour(7);
  blank(0, 22, 79);
  put(57, 22, J("所持金  ") + num_print_d(ZCd(r, ZC_GOLD)));
  put(13, 22, CXs(r) + J(" はどれを買いますか ?  "));
  Question once;  // asked again by the shop's own loop, which blanks the row
  const std::string line = read_line(once);
  s.colour(6);
  const BuyLine b = parse_buy_line(line, TW.BUYPAGENO);
  switch (b.kind) {
    case BuyLine::LEAVE:
      close_list();
      return ShopAt::MENU;
    case BuyLine::NEXT:
      next_page();
      return ShopAt::BUYPAGE;
    case BuyLine::PREVIOUS:
      previous_page();
      return ShopAt::BUYPAGE;
    case BuyLine::FIRST:
      TW.BUYPAGENO = 1;
      TW.PAGESTART = 1;
      return ShopAt::BUYPAGE;
    case BuyLine::ROW:
      if (BY(b.row) == 0) return ShopAt::BUYPROMPT;
      // A sale redraws the whole screen to recount the slots; a refusal for lack of gold leaves
      // the page standing and only asks again.
      return purchase(b.row) ? ShopAt::BUYSCREEN : ShopAt::BUYPROMPT;
    case BuyLine::REFUSE:
      break;
  }
  return ShopAt::BUYPROMPT;
}

}  // namespace town
}  // namespace tv
