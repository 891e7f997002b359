#pragma once
// Screen and key helpers of the town's screens.
#include <string>
#include <string_view>

namespace tv::town {

void put(int col, int row, std::string_view s);
void put(int col, int row, int colour, std::string_view s);
void blank(int col, int row, int n);
// A numeric field of n positions: right-aligned, "%" in front when too wide.
std::string field(double v, int n);
// Waits for a key.
int get_key();
// A key taken as a number: a digit's value, 0 for any other key.
int key_value(int key);
// A typed line at the cursor, at most to the end of the row.
std::string read_line();
// The roster row of the member at marching position p.
int member_row(int p);
int party_size();

// The shop's continuation points.
enum class ShopAt {
  ENTRY, MENU, MENUTEXT, BUYLIST, BUYSCREEN, BUYPAGE, BUYPROMPT, SELL, POOL, IDENTIFY, TOWN
};
ShopAt buy_list();
ShopAt buy_screen();
ShopAt buy_page();
ShopAt buy_prompt();
// The customer's roster row.
int customer();

}  // namespace tv::town
