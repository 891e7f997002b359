// The remembered map and the position report.
#include <cmath>
#include <cstdio>
#include <string>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/square.h"
#include "common/tables.h"
#include "magic/mage.h"
#include "platform/platform.h"
#include "platform/textkit.h"
#include "screens/screens.h"

namespace tv::mage {
namespace {

constexpr int WHITE = 15, BLACK = 0, PARTY_MARK = 11;

// Only the low two digits of a map value are the code; anything above them is dropped.
int code(int x, int y, int layer) { return imod(F(x, y, layer), 100); }

std::string two(int v) { return field(v, 2); }

// One visited square: its centre, its own four edges, door marks, event mark.
void draw_square(int x, int y) {
  Screen& s = scr();
  // A square is 16 pixels wide and 18 high. Rows are turned over so that north is up: y = 19
  // starts at pixel 36 and y = 0 at 378.
  const int L = 16 * x, T = 18 * (21 - y);
  s.pset(L + 27, T + 9, WHITE);
  // A square stores only its west and south walls. Its east edge is the west wall of the next
  // column, and column 19 wraps round to column 0.
  const int w = code(x, y, F_WESTWALL), e = code((x + 1) % 20, y, F_WESTWALL);
  // Some walls look different from each side. Code 9 is blank from the square that stores it but
  // drawn from its western neighbour, and code 8 is the reverse. The two squares draw their lines
  // on neighbouring pixel columns, so neither erases the other.
  s.line(L + 19, T, L + 19, T + 17, w == 0 || w == 9 || w == 16 ? BLACK : WHITE);
  s.line(L + 34, T, L + 34, T + 17, e == 0 || e == 8 || e == 16 ? BLACK : WHITE);
  // Code 2 marks a door on both sides, code 5 only on this side and code 4 only on the
  // neighbour's.
  if (w == 2 || w == 5) s.box(L + 19, T + 14, L + 21, T + 3, WHITE);
  if (e == 2 || e == 4) s.box(L + 32, T + 14, L + 34, T + 3, WHITE);
  // The north edge is the south wall of the row above, wrapping from 19 to 0, with its own pair of
  // one-sided codes.
  const int so = code(x, y, F_SOUTHWALL), no = code(x, (y + 1) % 20, F_SOUTHWALL);
  s.line(L + 20, T + 17, L + 35, T + 17, so == 0 || so == 11 || so == 16 ? BLACK : WHITE);
  s.line(L + 20, T, L + 35, T, no == 0 || no == 10 || no == 16 ? BLACK : WHITE);
  if (so == 2 || so == 7) s.box(L + 23, T + 15, L + 31, T + 17, WHITE);
  if (no == 2 || no == 6) s.box(L + 23, T, L + 31, T + 2, WHITE);
  const int ev = code(x, y, F_EVENT);
  const char* mark = ev == 3 || ev == 4 || ev == 6 || ev == 14 ? "?"
                     : ev == 7                                 ? "U"
                     : ev == 8                                 ? "D"
                                                               : nullptr;
  if (mark) put(2 * x + 3, 21 - y, mark);
}

}  // namespace

void POSITIONREPORT(int a, int r, bool memory_view) {
  const Place here = party_place();
  // Despite its letter, f is the facing, used for the direction name; the floor is read from
  // P_FLOOR.
  const int f = here.facing, x = here.x, y = here.y;
  put(a - 1, r - 1, J("地下") + num_print(P(P_FLOOR)) + J("階"));
  put(a - 1, r + 1, J("北に") + num_print(static_cast<float>(y)));
  put(a - 1, r + 2, J("東に") + num_print(static_cast<float>(x)));
  put(a + 7, r + 3, J("の所にいます"));
  put(a - 1, r + 5, DXs(f) + J("を向いています"));
  if (memory_view)
    put(a - 5, r + 8, J("MEMORY 呪文の効果 残り") + num_print(TT(TT_MEMORY) - 1) + J("回"));
  put(31, 23, 4, "Hit Any Key");
  get_key();
  scr().cls();
  if (memory_view) {
    TT(TT_MEMORY) -= 1;
    TT(TT_MEMORYVIEW) = 0;
  }
}

void MAPVIEW(bool memory_view) {
  Screen& s = scr();
  s.cls();
  for (int k = 0; k < 20; ++k) {
    put(0, k + 2, two(19 - k));
    put(43, k + 2, two(19 - k));
    put(2 * k + 2, 1, two(k));
    put(2 * k + 2, 22, two(k));
  }
  // Ten floors have their own slot and the slots then repeat: floor 1 uses 0, floor 10 uses 9 and
  // floor 11 uses 0 again.
  const int slot = imod(P(P_FLOOR) + 9, 10);
  bool valid = true;
  for (int y = 0; y < 20 && valid; ++y)
    for (int x = 0; x < 20; ++x) {
      // Five squares share one stored number, one digit each: x = 13 is digit 3 of number 2.
      const int d = digit(D(slot, y, x / 5), x % 5);
      if (d > 1) {
        // a damaged block: this floor's visited marks are forgotten
        for (int row = 0; row < 20; ++row)
          for (int j = 0; j < 4; ++j) D(slot, row, j) = 0;
        // This ends the outer loop as well and keeps the party mark off. Squares already drawn
        // stay on the screen, and the position report still follows.
        valid = false;
        break;
      }
      if (d == 1) draw_square(x, y);
    }
  if (valid) {
    const Place here = party_place();
    const int x = here.x, y = here.y, T = 18 * (21 - y);
    // The box is 5 by 5 pixels around the centre dot that draw_square puts at the same square.
    s.fill_box(16 * x + 25, T + 7, 16 * x + 29, T + 11, PARTY_MARK);
  }
  POSITIONREPORT(55, 9, memory_view);
}

void POSITIONORMAP(int scope) {
  // Scope 1 or less gives mode 0, the text report; scope 2 gives mode 1, the map.
  TT(TT_MAPMODE) = static_cast<float>(scope > 1 ? scope - 1 : 0);
  scr().colour(6);
  if (TT(TT_MAPMODE) == 0)
    POSITIONREPORT(35, 17, false);
  else
    MAPVIEW(false);
}

double ask_number(Question& q, int col, int row, std::string_view prompt) {
  Screen& s = scr();
  s.locate(col, row);
  s.print(prompt);
  // The position is read back from the screen after printing, so the blanking starts where the
  // prompt really ended.
  const int from = s.col(), at = s.row();
  const int room = row_room(from, at);
  if (room > 0) blank(from, at, room);
  s.locate(col, row);
  // these prompts belong to the character menu's casts and scrolls
  return text_num(q.typed(prompt, LineRule::FIRST_VALUE));
}

}  // namespace tv::mage
