#include "startup/startup.h"

#include "common/cp932.h"
#include "common/tables.h"
#include "platform/platform.h"

namespace tv {

void TITLEBANNER() {
  Screen& s = scr();
  s.cls();
  int r = MV.BANNERROW;
  s.locate(17, r - 1);
  s.colour(6);
  s.print(J("ＤＵＮＧＥＯＮ　ｏｆ  ＴＯＲＶＥＮＩＡ"));
  s.locate(63, r - 1);
  s.colour(7);
  s.print("Ver. 3.1D");
  if (r < 23) {
    s.locate(33, r + 1);
    s.colour(6);
    s.print("for  Windows 95");
    s.locate(69, r + 1);
    s.colour(5);
    s.print("by  Quib.");
  }
}

void run_game() {
  MV.BANNERROW = 23;
  TITLEBANNER();
  MV.BANNERROW = 21;
  TITLEBANNER();
  plat().present();
  plat().wait_key();
  throw ProgramExit{0};
}

bool new_user_data_file() { return false; }

}  // namespace tv
