// The maze screen, its message box and the yes/no key.
#include <string>

#include "common/numeric.h"
#include "common/tables.h"
#include "maze/maze.h"
#include "maze/view.h"
#include "party/party.h"
#include "platform/platform.h"

namespace tv {
namespace {

constexpr int GC_BLACK = 0, GC_GREY = 1, GC_YELLOW = 13, GC_WHITE = 15;
constexpr int EVENT_DARK = 6;

void box_outline(int c) { scr().box(200, 140, 440, 260, c); }

}  // namespace

void VIEWREDRAW() {
  Screen& s = scr();
  s.cls();
  s.box(5, 17, 635, 413, GC_WHITE);
  for (int row : {22, 23}) {
    s.locate(0, row);
    s.print(std::string(79, ' '));
  }
  if (MZ.CELLEVENT == EVENT_DARK) {
    // No view at all in the dark, and the light goes out.
    s.cls();
    for (int i = 0; i <= 4; ++i) s.box(7 + 50 * i, 17 + 40 * i, 633 - 50 * i, 413 - 40 * i, GC_GREY);
    P(P_LIGHT) = 0;
  } else {
    MAP3D();
  }
  if (TT(TT_DISPLAY) < 2) {
    TT(TT_PANELROW) = 18;
    HYOJI();
  }
}

void MSGBOX() {
  box_outline(GC_YELLOW);
  scr().fill_box(201, 141, 439, 259, GC_BLACK);
}

void FOUNTAINNUMBERS() {
  Screen& s = scr();
  s.colour(7);
  const int size = cint(P(P_PARTYSIZE));
  for (int k = 1; k <= size; ++k) {
    s.locate(10, 16 + k);
    s.print(std::to_string(k % 10));
  }
  MSGBOX();
}

void MSGBOXERASE() {
  box_outline(GC_BLACK);
  Screen& s = scr();
  for (int row = 8; row <= 13; ++row) {
    s.locate(19, row);
    s.print(std::string(50, ' '));
  }
}

void YESNOKEY() {
  for (;;) {
    plat().present();
    int k = plat().wait_key();
    if (k == 'y' || k == '+') k = 'Y';
    if (k == 'n' || k == '-') k = 'N';
    if (k == 'Y' || k == 'N') {
      MV.KEY = k;
      return;
    }
  }
}

}  // namespace tv
