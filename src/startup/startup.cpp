/*
 * Draws the title banner, ends the program by throwing ProgramExit, and runs the loading steps.
 * Those steps share the global tables, so their order counts: the user data is read before it is
 * tested, and its pieces are rebuilt after that.
 */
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

void PROGRAMEND() {
  scr().cls();
  plat().present();
  throw ProgramExit{0};
}

void load_game() {
  TT(TT_FILEOP) = 0;
  LOADSCENARIO();
  READUSERDATA();
  TESTUSERDATA();
  CHECKUSERRANGES();
  REBUILDPIECES();
  RESETSTOCK();
  BUILDCLASSTABLES();
  BUILDSPELLTABLES();
}

void LOADTAIL() {
  for (int r = 0; r < 20; ++r)
    if (ZCd(r, ZC_HP) > ZCd(r, ZC_MAXHP)) ZCd(r, ZC_HP) = ZCd(r, ZC_MAXHP);
  float t = P(P_MSGTIME);
  // Both ends are kept: 0 and 10000 pass, while -1 or 10001 becomes 777.
  TT(TT_MSGTIME) = (t < 0 || t > 10000) ? 777.0f : t;
  // The count is stored in two parts, so 3 and 25 give 30025.
  ZTd(ZT_ADVENTURES) = static_cast<double>(C(C_GLOBAL_ADV_HI, C_GLOBAL)) * 10000 +
                       static_cast<double>(C(C_GLOBAL_ADV_LO, C_GLOBAL));
}

}  // namespace tv
