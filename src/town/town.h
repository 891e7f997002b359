#pragma once
// The town: the main menu, the tavern and the shop, and the prompts, the item
// list and the price rule that the town's places share.
#include <string>
#include <string_view>

#include "common/flow.h"
#include "common/table.h"

namespace tv {

// ---- The town menu -----------------------------------------------------------------
// The full town menu (banner, frame, party table, entries) and its key.
// Returns where the main program goes on: Next::TOWNMENU after a place or the
// guild, NEWEXPEDITION or RESUME for keys 7 and 8; key 0 saves and ends the
// program (it never returns then).
Next TOWNMENU();
// Only the question, the entries and the key, over the present screen.
Next TOWNMENUTEXT();

// ---- Places ------------------------------------------------------------------------
// Each runs until the player leaves it, then the town menu follows.
Next TAVERN();
// The shop: a customer (TT_CHAR), buying, selling, pooling gold, identifying.
Next SHOPENTRY();
// The inn: one member at a time rests in the lobby or stays night by night.
Next INN();
// The temple: raising and cures for gold, and uncursing a member's items.
Next TEMPLE();
// The training hall: a member with the experience gains a level (LVCALC, SPM).
Next TRAININGHALL();

// ---- Shared pieces of the town's places ---------------------------------------------
// The price of the item code in TT_ITEM into MV.PRICE (0 for code 0, which
// stands for an empty slot or a broken item).
void ITEMPRICE();
// Clears the screen and lists the eight slots of roster row TT_CHAR with half
// prices, the name and the gold; MV.ITEMCOUNT = the slots listed.
void INVENTORYLIST();
// Numbers the characters free to join the party (column 0, from row 2) in
// the current colour; their count in MV.BANNERROW.
void WAITINGNUMBERS();
// Numbers the party positions in column 45 (rows 6, 8, ... 16).
void PARTYNUMBERS();
// "誰が入りますか ?" and its key prompt; the caller reads the key.
void WHOENTERS();

// Free to join the party: well, in town and not a member.
bool waiting(int row);

// ---- Shop stock ----------------------------------------------------------------------
// Stock digit of item code n (1..10000): 0 not for sale, 1..4 a count, 5 unlimited.
int STOCKDIGIT(int n);
// Sets the stock digit of item code n to d in B.
void SETSTOCKDIGIT(int n, int d);
// A purchase takes one from a count, a sale adds one; unlimited stays unlimited.
void stock_bought(int n);
void stock_sold(int n);

// The main program's town variables.
struct TownVars {
  int CHOICE = 0;      // the last menu key as a number
  int MEMBERPICK = 0;  // the customer's (or chosen member's) party position
  // the buy list's paging, while it is open
  int BUYPAGENO = 1;
  int PAGESTART = 1;
  int LISTEND = 0;
  Table<float, 716> PAGESTARTS;
  // the shop menu's counts, from its last full redraw
  int SELLABLE = 0;
  int UNIDENTIFIED = 0;
  double BASEPRICE = 0;
};
inline TownVars TW;

// ---- The buy page's typed line ---------------------------------------------------------
struct BuyLine {
  enum Kind { LEAVE, NEXT, PREVIOUS, FIRST, ROW, REFUSE } kind;
  int row = 0;  // for ROW: 1..15
};
// What a line typed at the buy page asks for on page `pageno`. Every value
// that is no page key and no row 1..15 is refused, huge ones included.
BuyLine parse_buy_line(std::string_view line, int pageno);

}  // namespace tv
