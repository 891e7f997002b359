// Into the maze from the town: the entry screen, the floor and the first camp.
#include <string>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "floors/floors.h"
#include "maze/camp.h"
#include "maze/explore.h"
#include "maze/maze.h"
#include "platform/platform.h"

namespace tv {
namespace {

constexpr double ADVENTURES_MAX = 99999999;

void entry_screen() {
  Screen& s = scr();
  s.cls();
  s.colour(7);
  maze::put(31, 3, J("パーティーは"));
  maze::put(25, 6, J("｢蒼環の回廊｣ に入っていきます"));
  const double number = ZTd(ZT_ADVENTURES) + 1 - MV.RESUMING;
  maze::put(28, 9, num_print(static_cast<float>(number)) + J("回目の冒険です"));
  s.colour(6);
  maze::put(29, 13, J("移動中に使用する Ｋｅｙ"));
  maze::put(15, 15, J("８･Ｆ  前進する　  ６･Ｒ　右を向く　  ４･Ｌ　左を向く"));
  maze::put(15, 17, J("２･Ｂ　後を向く    Ｐ･Ｋ  扉を開く　  Ｚ･Ｃ　休息する"));
  maze::put(15, 19, J("Ｇ･／　直進する"));
}

Next enter() {
  entry_screen();
  if (TT(TT_MSGTIME) == 777) MSGTIMEPROMPT();
  MZ.MOVED = 1;
  MZ.AUTOWALK = 0;
  TT(TT_MAPFLOOR) = 0;
  plat().present();
  FLREAD();
  plat().sleep_cs(50);
  if (MV.RESUMING == 0) {
    P(P_PREVPOS) = 0;
    P(P_POSITION) = 0;
    P(P_PREVFLOOR) = 1;
    P(P_FLOOR) = 1;
    const int size = cint(P(P_PARTYSIZE));
    for (int p = 1; p <= size; ++p) {
      const int r = member_row(p);
      C(r, C_FLOOR) = 1;
      C(r, C_POS) = 0;
    }
    ZTd(ZT_ADVENTURES) += 1;
    if (ZTd(ZT_ADVENTURES) > ADVENTURES_MAX) ZTd(ZT_ADVENTURES) = ADVENTURES_MAX;
  }
  return CAMPMENU();
}

}  // namespace

// The town's key 7 has set floor 1 and ended the party effects.
Next MAZEENTRY_NEW() { return enter(); }

Next MAZEENTRY_RESUME() {
  // The saved square must lie on the floor before anything stands on it.
  maze::locate_party();
  MV.FLOOR = cint(P(P_FLOOR));
  MV.RESUMING = 1;
  return enter();
}

}  // namespace tv
