// The message box over the maze view, and blank rows.
#include <string>

#include "platform/platform.h"
#include "screens/screens.h"

namespace tv {
namespace {

constexpr int GC_BLACK = 0, GC_YELLOW = 13;

void box_outline(int c) { scr().box(200, 140, 440, 260, c); }

}  // namespace

void MSGBOX() {
  box_outline(GC_YELLOW);
  scr().fill_box(201, 141, 439, 259, GC_BLACK);
}

void MSGBOXERASE() {
  box_outline(GC_BLACK);
  Screen& s = scr();
  for (int row = 8; row <= 13; ++row) {
    s.locate(19, row);
    s.print(std::string(50, ' '));
  }
}

void blank_rows(int from, int to) {
  Screen& s = scr();
  for (int r = from; r <= to; ++r) {
    s.locate(0, r);
    s.print(std::string(79, ' '));
  }
}

}  // namespace tv
