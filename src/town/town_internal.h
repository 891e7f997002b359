#pragma once
// Screen and key helpers of the town's screens.
#include <string>
#include <string_view>

#include "common/roster.h"
#include "platform/textkit.h"
#include "screens/screens.h"

namespace tv::town {

using tv::blank;
using tv::field;
using tv::get_key;
using tv::key_value;
using tv::put;
// A typed line at the cursor, at most to the end of the row; as an answer to
// q, which its place may ask again.
std::string read_line(Question& q);
using tv::member_row;
using tv::party_size;
// The column that centres `name` on column `centre`; a name wider than the
// screen starts at column 0.
inline int centred_col(int centre, const std::string& name) {
  const int col = centre - static_cast<int>(name.size()) / 2;
  return col < 0 ? 0 : col;
}
// Clears the screen and centres a place's name on row 4 in colour 6.
void place_title(const std::string& name);
inline bool holds_item(int row, int k) { return slot_holds_item(row, k); }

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
