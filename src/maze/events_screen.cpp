// The maze screen and the fountain's member numbers.
#include <string>

#include "common/numeric.h"
#include "common/square.h"
#include "common/tables.h"
#include "maze/maze.h"
#include "maze/view.h"
#include "party/party.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace tv {
namespace {

constexpr int GC_GREY = 1, GC_WHITE = 15;

}  // namespace

void VIEWREDRAW() {
  Screen& s = scr();
  s.cls();
  s.box(5, 17, 635, 413, GC_WHITE);
  for (int row : {22, 23}) {
    s.locate(0, row);
    s.print(std::string(79, ' '));
  }
  if (MZ.CELLEVENT == EV_DARK) {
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

}  // namespace tv
