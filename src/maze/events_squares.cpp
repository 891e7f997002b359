// Square events: stairs, pits, teleporters and fountains.
#include <cstdio>
#include <string>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/square.h"
#include "common/tables.h"
#include "floors/floors.h"
#include "maze/explore.h"
#include "maze/maze.h"
#include "party/party.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace tv {
namespace maze {
namespace {

// Handles the squares that act on a party standing on them and tells the turn loop how to go on.
// prompt() goes on to the next command on the same square, new_pass() enters the square again
// after a move or a fountain's effect, and leave() ends the maze for the town. Both stairs share
// floor_change, except that floor 1's way up calls KIKAN.
int wait_key() {
  plat().present();
  return plat().wait_key();
}

// The stairs question; true for yes. Either way the maze screen is back.
bool stairs_ask() {
  MSGBOX();
  scr().colour(6);
  put(32, 9, MZ.STAIRWORD + J("階段があります"));
  put(26, 11, MZ.STAIRWORD + J("ますか ?  Hit Y - N Key"));
  YESNOKEY();
  MSGBOXERASE();
  VIEWREDRAW();
  return MV.KEY == 'Y';
}

// An arrival of 1 goes down and 2 goes up. The floor being left is noted in TT_MAPFLOOR before
// MV.FLOOR changes, and in P_PREVFLOOR before P_FLOOR does.
Go floor_change(int arrival) {
  TT(TT_MAPFLOOR) = static_cast<float>(MV.FLOOR);
  MV.FLOOR += arrival == 1 ? 1 : -1;
  TT(TT_ARRIVAL) = static_cast<float>(arrival);
  P(P_PREVPOS) = P(P_POSITION);
  P(P_PREVFLOOR) = P(P_FLOOR);
  P(P_FLOOR) = static_cast<float>(MV.FLOOR);
  TT(TT_GRACE) = 1;
  FLREAD();
  return new_pass();
}

}  // namespace

// 200 HP lose 30, or 15 when al beats the roll (a u of 0.5 asks for more than 30). At least 1 is
// lost but never more than h, so 2 HP leave 1 and 1 HP leaves none.
double pit_damage(double h, double al, float u) {
  double d = ffloor(h * 3 / 20);
  if (al > static_cast<double>(u) * 60) d = ffloor(d / 2);
  if (d < 1) d = 1;
  if (d > h) d = h;
  return d;
}

Go UPSTAIRS() {
  MZ.STAIRWORD = J("登り");
  if (!stairs_ask()) return prompt();
  if (MV.FLOOR == 1) {
    TT(TT_MAPFLOOR) = 1;
    KIKAN();
    return leave(Next::TOWNMENU);
  }
  return floor_change(2);
}

Go DOWNSTAIRS() {
  MZ.STAIRWORD = J("下り");
  if (!stairs_ask()) return prompt();
  return floor_change(1);
}

Go PITFALL() {
  Screen& s = scr();
  MSGBOX();
  s.colour(6);
  put(34, 9, J("落とし穴だ !"));
  put(34, 12, "Hit Any Key");
  MV.KEY = wait_key();
  const int size = cint(P(P_PARTYSIZE));
  for (int p = 1; p <= size; ++p) {
    const int r = member_row(p);
    const double h = ZCd(r, ZC_HP);
    const double al = A(p - 1, A_ATTR + ATTR_AGILITY) + A(p - 1, A_ATTR + ATTR_LUCK);
    ZCd(r, ZC_HP) = h - pit_damage(h, al, rnd());
    put(45, 17 + p, field(ZCd(r, ZC_HP), 9));
    // Members at STATUS_DEAD or above keep their status and get no message.
    if (ZCd(r, ZC_HP) < 1 && C(r, C_STATUS) < STATUS_DEAD) {
      C(r, C_STATUS) = STATUS_DEAD;
      put(26, 10, std::string(30, ' '));
      put(26, 10, CXs(r) + J(" は死んだ"));
      TMWAIT();
      TMWAIT();
    }
    put(24, 10, std::string(40, ' '));
  }
  MSGBOXERASE();
  VIEWREDRAW();
  // Not new_pass(), which would run the square's events and the pit again.
  return prompt();
}

Go TELEPORTER() {
  // The target stands above the last two digits: a wall value of 1207 gives 12.
  const int x = cint(F(MZ.CELLX, MZ.CELLY, F_WESTWALL)) / 100;
  const int y = cint(F(MZ.CELLX, MZ.CELLY, F_SOUTHWALL)) / 100;
  set_party_place(party_place().facing, x, y);
  P(P_PREVPOS) = P(P_POSITION);
  return new_pass();
}

Go FOUNTAIN() {
  Screen& s = scr();
  TT(TT_PANELROW) = 18;
  HYOJI();
  FOUNTAINNUMBERS();
  const int size = cint(P(P_PARTYSIZE));
  s.colour(6);
  put(34, 8, J("泉があります"));
  put(31, 10, J("だれが入りますか ?"));
  put(28, 12, "Hit 0 -" + num_print(static_cast<float>(size)) + J("Key   0 で戻る"));
  for (;;) {
    const int key = wait_key();
    MV.KEY = key;
    // A key that is no digit counts as 0 and leaves; a digit above the party size waits for
    // another key.
    MZ.CHOICE = key >= '0' && key <= '9' ? key - '0' : 0;
    if (MZ.CHOICE <= size) break;
  }
  put(34, 8, std::string(20, ' '));
  put(28, 10, std::string(26, ' '));
  put(28, 12, std::string(36, ' '));
  for (int k = 1; k <= size; ++k) put(10, 16 + k, " ");
  if (MZ.CHOICE == 0) {
    s.box(200, 140, 440, 260, 0);
    VIEWREDRAW();
    return prompt();
  }
  const int r = member_row(MZ.CHOICE);
  TT(TT_CHAR) = static_cast<float>(r);
  put(28, 10, CXs(r) + J(" に何かが起こった"));
  TMWAIT();
  MSGBOXERASE();
  // The hundreds of F_EVENT hold the kind, 305 giving 3; values outside 1 to 4 act as 1.
  int kind = cint(ffloor(F(MZ.CELLX, MZ.CELLY, F_EVENT) / 100));
  if (kind < 1 || kind > 4) kind = 1;
  switch (kind) {
    case 1: {
      const int a = rnd_int(rnd(), 3) + 1;
      const float code = C(r, C_CLASSCODE);
      // Only the hundreds digit changes: 2305 with a = 1 becomes 2105.
      C(r, C_CLASSCODE) = static_cast<float>(ffloor(code / 1000) * 1000 + a * 100 + imod(code, 100));
      break;
    }
    case 2: ZCd(r, ZC_HP) = ZCd(r, ZC_MAXHP); break;
    case 3:
      for (int l = 0; l < 8; ++l) {
        C(r, C_SP_PRIEST + l) = C(r, C_SPMAX_PRIEST + l);
        C(r, C_SP_MAGE + l) = C(r, C_SPMAX_MAGE + l);
      }
      break;
    default: {
      static constexpr float kStatus[6] = {STATUS_OK,     STATUS_OK + C_STATUS_PARALYSIS,
                                            STATUS_POISONED, C_STATUS_STONE,
                                            STATUS_DEAD,   STATUS_SOUL};
      // Replaces the whole status, so it can cure as well as kill; HP is left alone.
      C(r, C_STATUS) = kStatus[rnd_int(rnd(), 6)];
      break;
    }
  }
  return new_pass();
}

}  // namespace maze
}  // namespace tv
