// IHYJ: the eight inventory slots of character TT_CHAR, rows 6 to 9.
#include <string_view>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/tables.h"
#include "items/items.h"
#include "platform/platform.h"

namespace tv {

namespace {
constexpr int FIRST_ROW = 6, SLOTS = 8;

// Text that would pass the last column is cut there rather than wrapping onto
// the next row, where it would overwrite another slot's name.
void print_in_row(std::string_view text) {
  scr().print(cut_bytes(text, static_cast<std::size_t>(TEXT_COLS - scr().col())));
}
}  // namespace

void IHYJ() {
  const int t = cint(TT(TT_CHAR));
  static const std::string blanks(TEXT_COLS, ' ');
  for (int row = FIRST_ROW; row < FIRST_ROW + 4; ++row) {
    scr().locate(0, row);
    scr().print(blanks);
  }
  scr().colour(7);
  for (int k = 0; k < SLOTS; ++k) {
    const float code = C(t, C_ITEM + k);
    const float flags = C(t, C_ATTR + k);
    const bool identified = digit(flags, C_ITEM_IDENT) == 1;
    TT(TT_ITEM) = slot_name_value(t, k);
    if (code == 0 && !identified) continue;  // empty
    const int col = 3 + 40 * (k / 4), row = FIRST_ROW + k % 4;
    scr().locate(col, row);
    if (TT(TT_ITEM) == 0) {  // broken: no name and no mark
      print_in_row("BROKEN ITEM");
      continue;
    }
    INAME();
    print_in_row(SNs(SN_ITEMNAME));
    if (digit(flags, C_ITEM_EQUIP) == 1) {
      scr().locate(col - 1, row);
      scr().print("*");
    }
  }
}

}  // namespace tv
