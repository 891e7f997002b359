#pragma once
// Screen and key helpers of the town's screens.
#include <string>
#include <string_view>

#include "platform/textkit.h"

namespace tv::town {

using tv::blank;
using tv::field;
using tv::get_key;
using tv::key_value;
using tv::put;
// A typed line at the cursor, at most to the end of the row.
std::string read_line();
// The roster row of the member at marching position p.
int member_row(int p);
int party_size();
// Clears the screen and centres a place's name on row 4 in colour 6.
void place_title(const std::string& name);
// Slot k holds an item unless its code is 0 and it is not identified (code 0
// identified is a broken item); the other flag digits do not count.
bool holds_item(int row, int k);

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
