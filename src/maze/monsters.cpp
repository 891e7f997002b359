// Camp entry 9: the monster numbers the party has defeated, 40 names a page.
#include "battle/battle.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/tables.h"
#include "maze/camp.h"
#include "platform/platform.h"

namespace tv::camp {

namespace {

constexpr int PAGE = 40, COLUMN = 20;
constexpr int NAME_CELLS = 34;

// The page prompt: true to turn the page, false to leave the list. Only the
// capital letters answer it.
bool next_page() {
  scr().colour(6);
  put(32, 22, J("次を見ますか ?"));
  put(36, 23, "Hit Y - N Key");
  for (;;) {
    const int key = get_key();
    if (key == 'Y') return true;
    if (key == 'N') return false;
  }
}

}  // namespace

void MONSTERLIST() {
  Screen& s = scr();
  s.cls();
  TT(TT_MONGROUP) = 0;
  int number = 1, on_page = 0;
  for (int i = 0; i < MM_CELLS; ++i) {
    const double cell = MM(i);
    if (cell == 0) continue;
    double bits = cell;
    for (int j = 0; j < MM_FLAGS; ++j, bits = ffloor(bits / 2)) {
      if (imod(bits, 2) != 1) continue;
      TT(TT_MONSTER) = static_cast<float>(MM_FLAGS * i + j);
      battle::MNAME();
      const int col = 40 * (on_page / COLUMN), row = on_page % COLUMN + 1;
      put(col, row, 7, field(number, 5));
      put(col + 6, row, 6, MXs(0, MX_FULL).substr(0, NAME_CELLS));
      ++number;
      if (++on_page < PAGE) continue;
      if (!next_page()) return;
      s.cls();
      on_page = 0;
    }
  }
  put(35, 23, 6, "Hit Any Key");
  get_key();
}

}  // namespace tv::camp
