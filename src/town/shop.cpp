// The shop: the customer, the menu, selling, pooling gold and identifying.
#include <cmath>
#include <string>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "party/party.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "town/town.h"
#include "town/town_internal.h"

namespace tv {
namespace town {
namespace {

// Stores a party position in TW.MEMBERPICK, which customer() turns into a roster row for the later
// steps. A party of one is picked without a question; otherwise keys above the party size are
// ignored and 0 leaves the shop.
ShopAt choose_customer() {
  if (party_size() == 1) {
    TW.MEMBERPICK = 1;
    return ShopAt::MENU;
  }
  scr().cls();
  const std::string& name = SNs(2);
  put(centred_col(38, name), 4, 6, name);
  TT(TT_PANELROW) = 18;
  HYOJI();
  HYOJI3();
  WHOENTERS();
  for (;;) {
    const int key = get_key();
    MV.KEY = key;
    TW.MEMBERPICK = key_value(key);
    if (TW.MEMBERPICK > party_size()) continue;
    return TW.MEMBERPICK == 0 ? ShopAt::TOWN : ShopAt::MENU;
  }
}

// Borrows INVENTORYLIST for the names, then wipes its heading and prices, and counts what the menu
// entries depend on. TT_CHAR has to be set first because the list reads its row from there.
ShopAt shop_menu() {
  scr().cls();
  TT(TT_CHAR) = static_cast<float>(customer());
  INVENTORYLIST();
  blank(9, 2, 70);
  const int r = customer();
  TW.SELLABLE = TW.UNIDENTIFIED = 0;
  int count = 0;
  for (int k = 0; k < INVENTORY_SLOTS; ++k) {
    if (!holds_item(r, k)) continue;
    ++count;
    // An unidentified item counts here even when equipped, and an equipped identified one counts
    // in neither total. One equipped and identified, one loose and identified and one loose
    // unidentified item give SELLABLE 1 and UNIDENTIFIED 1.
    if (slot_flag(r, k, C_ITEM_IDENT) == 0) ++TW.UNIDENTIFIED;
    else if (slot_flag(r, k, C_ITEM_EQUIP) == 0) ++TW.SELLABLE;
    blank(59, 4 + k, 20);
  }
  MV.ITEMCOUNT = count;
  if (count > 0) put(24, 2, 7, J("所持アイテム"));
  return ShopAt::MENUTEXT;
}

// Needs a free slot and at least 1 gold. The item count dates from the last list drawn, while the
// gold is read afresh, so pooling can open this entry without a full redraw.
bool can_buy() { return MV.ITEMCOUNT < INVENTORY_SLOTS && ZCd(customer(), ZC_GOLD) >= 1; }

bool entry_open(int e) {
  switch (e) {
    case 1: return can_buy();
    case 2: return TW.SELLABLE > 0;
    case 3: return party_size() > 1;
    case 4: return TW.UNIDENTIFIED > 0;
    default: return true;
  }
}

ShopAt shop_menu_text() {
  const int r = customer();
  put(14, 17, 7, CXs(r) + J(" は何をしますか ?"));
  const struct {
    int col;
    const char* text;
  } entries[] = {{9, "１　買う"}, {19, "２　売る"}, {29, "３　金を集める"}, {45, "４　鑑別する　"}};
  for (int e = 1; e <= 4; ++e)
    put(entries[e - 1].col, 20, entry_open(e) ? 6 : 2, J(entries[e - 1].text));
  put(59, 20, 6, J("０　外に出る"));
  put(30, 22, 6, "Hit 0 - 4 Key");
  for (;;) {
    const int key = get_key();
    MV.KEY = key;
    TW.CHOICE = key_value(key);
    if (TW.CHOICE > 4) continue;
    // For a party of one, ENTRY would pick the same member again and come straight back to this
    // menu, so 0 has to go to TOWN.
    if (TW.CHOICE == 0) return party_size() == 1 ? ShopAt::TOWN : ShopAt::ENTRY;
    if (!entry_open(TW.CHOICE)) continue;
    static constexpr ShopAt to[] = {ShopAt::BUYLIST, ShopAt::SELL, ShopAt::POOL, ShopAt::IDENTIFY};
    return to[TW.CHOICE - 1];
  }
}

// The shop pays and charges half the price, rounded down.
double half_price(int code) {
  // Overwrites TT_ITEM and MV.PRICE. Code 22, if its kind is not the scroll's, has base 20, price
  // 20 * 1 * 10 = 200, and gives 100 here.
  TT(TT_ITEM) = static_cast<float>(code);
  ITEMPRICE();
  MV.PRICE = std::floor(MV.PRICE / 2);
  return MV.PRICE;
}

// A list number 1..ITEMCOUNT from the keys; 0 when the player leaves.
int list_choice() {
  for (;;) {
    const int key = get_key();
    MV.KEY = key;
    TW.CHOICE = key_value(key);
    if (TW.CHOICE == 0 || TW.CHOICE <= MV.ITEMCOUNT) return TW.CHOICE;
  }
}

// Also wipes a refusal on the same row: with full-width characters taking two columns, the
// question spans columns 14 to 49, and the longest refusal text ends at 48.
void sell_question() {
  put(14, 19, 6, J("          どのアイテムを売りますか ?"));
}

ShopAt sell() {
  INVENTORYLIST();
  scr().colour(6);
  put(29, 21, "Hit 0 -" + num_print(static_cast<float>(MV.ITEMCOUNT)) + "Key");
  sell_question();
  const int r = customer();
  for (;;) {
    const int n = list_choice();
    if (n == 0) return ShopAt::MENU;
    const int s = n - 1;
    const char* refusal = nullptr;
    // The first reason that applies is shown, so an item both equipped and unidentified is refused
    // as equipped.
    if (slot_flag(r, s, C_ITEM_EQUIP) == 1) refusal = "装備している";
    else if (slot_flag(r, s, C_ITEM_IDENT) == 0) refusal = "鑑別していない";
    else if (C(r, C_ITEM + s) == 0) refusal = "その";
    if (refusal) {
      put(15, 19, 3, J(refusal) + J("アイテムは売れません                 "));
      TMWAIT();
      sell_question();
      continue;
    }
    // The code is kept before remove_item changes the slot, since the price and the stock digit
    // both need it afterwards.
    const int code = cint(C(r, C_ITEM + s));
    remove_item(r, s);
    double& gold = ZCd(r, ZC_GOLD);
    gold += half_price(code);
    // Gold beyond the ceiling is lost; the sale itself still goes through.
    if (gold > GOLD_CEILING) gold = GOLD_CEILING;
    stock_sold(code);
    return C(r, C_ITEM) == 0 ? ShopAt::MENU : ShopAt::SELL;
  }
}

// Moves the whole party's gold to the customer. The total is checked before anything is written,
// so a sum above the ceiling leaves every purse as it was.
ShopAt pool() {
  double total = 0;
  const int n = party_size();
  for (int p = 1; p <= n; ++p) total += ZCd(member_row(p), ZC_GOLD);
  if (total > GOLD_CEILING) return ShopAt::MENU;
  // The customer's purse is cleared too, so the total must be stored after this loop. Purses of
  // 300, 200 and 50 leave the customer with 550.
  for (int p = 1; p <= n; ++p) ZCd(member_row(p), ZC_GOLD) = 0;
  ZCd(customer(), ZC_GOLD) = total;
  put(49, 17, 7, J("所持金    ") + num_print_d(total));
  return ShopAt::MENUTEXT;
}

ShopAt identify() {
  INVENTORYLIST();
  put(62, 2, 7, J("鑑別料"));
  scr().colour(6);
  put(24, 21, "Hit 0 -" + num_print(static_cast<float>(MV.ITEMCOUNT)) + "Key");
  put(20, 19, J("どのアイテムを鑑別しますか ?"));
  const int r = customer();
  for (;;) {
    const int n = list_choice();
    if (n == 0) return ShopAt::MENU;
    const int s = n - 1;
    if (slot_flag(r, s, C_ITEM_IDENT) == 1) continue;
    // A fee equal to the purse is accepted; a higher one is ignored and another key is awaited.
    const double fee = half_price(cint(C(r, C_ITEM + s)));
    if (ZCd(r, ZC_GOLD) < fee) continue;
    set_slot_flag(r, s, C_ITEM_IDENT, 1);
    ZCd(r, ZC_GOLD) -= fee;
    return ShopAt::IDENTIFY;
  }
}

}  // namespace

// Valid only once TW.MEMBERPICK holds a position from 1 up to the party size.
int customer() { return member_row(TW.MEMBERPICK); }

}  // namespace town

// Each step returns the step to run next, so moving between screens never nests calls, and TOWN is
// the only way out of the loop.
Next SHOPENTRY() {
  using town::ShopAt;
  ShopAt at = ShopAt::ENTRY;
  for (;;) {
    switch (at) {
      case ShopAt::ENTRY: at = town::choose_customer(); break;
      case ShopAt::MENU: at = town::shop_menu(); break;
      case ShopAt::MENUTEXT: at = town::shop_menu_text(); break;
      case ShopAt::BUYLIST: at = town::buy_list(); break;
      case ShopAt::BUYSCREEN: at = town::buy_screen(); break;
      case ShopAt::BUYPAGE: at = town::buy_page(); break;
      case ShopAt::BUYPROMPT: at = town::buy_prompt(); break;
      case ShopAt::SELL: at = town::sell(); break;
      case ShopAt::POOL: at = town::pool(); break;
      case ShopAt::IDENTIFY: at = town::identify(); break;
      case ShopAt::TOWN: return Next::TOWNMENU;
    }
  }
}

}  // namespace tv
