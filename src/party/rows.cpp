/*
 * Exchanges marching positions and draws the rows of the party table. A position leads through
 * member_row to the member's row in C, while A is indexed by position less one, so both must be
 * kept in step. Drawing a row blanks it first, then lays out fixed columns, with hit points and
 * condition as separate steps.
 */
#include "party/rows.h"

#include <cmath>
#include <utility>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/tables.h"
#include "platform/platform.h"

namespace tv {

// A rows follow the position, not the member, so they have to move along with the P_MEMBER
// entries.
void swap_positions(int i, int j) {
  std::swap(P(P_MEMBER + i), P(P_MEMBER + j));
  for (int c = 0; c < A_COLS; ++c) std::swap(A(i - 1, c), A(j - 1, c));
}

std::string hp_field(double hp) { return field(hp, 9) + " /"; }

void draw_hit_points(int y, int pos) {
  Screen& s = scr();
  const int r = member_row(pos);
  s.locate(45, y);
  // The field normally fills columns 45 to 55, nine for the number and two for the slash, so the
  // maximum starts at 56.
  s.print(hp_field(ZCd(r, ZC_HP)));
  s.locate(56, y);
  s.print(num_print_d(ZCd(r, ZC_MAXHP)));
}

namespace {

// The condition words from column 70 and the poison mark at column 68.
void draw_condition(int y, float status) {
  Screen& s = scr();
  auto put = [&](int col, const Str& text) {
    s.locate(col, y);
    s.print(text);
  };
  if (status == STATUS_LOST) return put(70, Ss(8));
  if (status == STATUS_SOUL) return put(70, Ss(7));
  if (status == STATUS_DEAD) return put(70, Ss(6));
  const bool poisoned = digit(status, STATUS_DIGIT_POISON) == 1;
  int col = 70;
  if (poisoned) {
    put(70, Ss(4));
    col = 73;
  }
  if (status >= C_STATUS_STONE) return put(col, Ss(5));  // stone hides the poison mark
  if (digit(status, STATUS_DIGIT_PARALYSIS) == 1) put(col, Ss(3));
  else if (status == STATUS_OK) put(70, Ss(1));
  if (poisoned) put(68, J("－"));
}

}  // namespace

void draw_member_row(int y, int pos, int align_col, bool condition) {
  Screen& s = scr();
  const int r = member_row(pos);
  s.locate(0, y);
  s.print(std::string(79, ' '));
  s.locate(3, y);
  s.print(CXs(r));
  s.locate(align_col, y);
  s.print(AXs(align_of(r)));
  s.locate(24, y);
  s.print(LXs(class_of(r)));
  s.locate(38, y);
  s.print(num_print(A(pos - 1, A_AC) - C(r, C_ACBONUS)));
  draw_hit_points(y, pos);
  if (condition) draw_condition(y, C(r, C_STATUS));
}

}  // namespace tv
