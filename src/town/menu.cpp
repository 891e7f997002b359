// The town menu: the outer loop of play while no expedition is under way.
#include <string>

#include "common/cp932.h"
#include "common/roster.h"
#include "common/tables.h"
#include "guild/guild.h"
#include "party/party.h"
#include "platform/platform.h"
#include "startup/startup.h"
#include "town/town.h"
#include "town/town_internal.h"

namespace tv {
namespace {

using town::put;

// The conditions are read from the tables every time: the menu keeps nothing.
bool suspended() { return P(P_FLOOR) > 0; }
// Looks only at roster row 0, so it tells an empty roster only while characters fill the rows from
// the top.
bool roster_empty() { return C(0, C_STATUS) == STATUS_EMPTY; }
bool party_empty() { return P(P_PARTYSIZE) == 0; }
// Searches the whole roster, not the party, so entry 1 can open while the party is still empty.
bool someone_fit_in_town() {
  for (int r = 0; r < ROSTER_ROWS; ++r)
    if (can_act(r) && C(r, C_FLOOR) < 1) return true;
  return false;
}

// Decides both the colour of an entry and whether its key is accepted, so the two always agree.
// With P_FLOOR at 3 and a party formed, only 0, 6 and 8 are open.
bool available(int entry) {
  switch (entry) {
    case 1: return !suspended() && !roster_empty() && someone_fit_in_town();
    case 2: case 3: case 4: case 5: case 7:
      return !suspended() && !roster_empty() && !party_empty();
    case 0: case 6: return true;
    case 8: return suspended() && !party_empty();
    default: return false;
  }
}

void entry(int col, int row, int e, const std::string& text) {
  put(col, row, available(e) ? 6 : 2, text);
}

}  // namespace

Next TOWNMENU() {
  TT(TT_DISPLAY) = 0;
  MV.BANNERROW = 1;
  TITLEBANNER();
  scr().box(6, 320, 634, 431, 13);
  if (P(P_PARTYSIZE) >= 1) {
    TT(TT_PANELROW) = 18;
    HYOJI();
  }
  return TOWNMENUTEXT();
}

Next TOWNMENUTEXT() {
  put(29, 4, 7, J("どこへ行きますか ?"));
  entry(11, 6, 1, J("１　") + SNs(1));
  entry(11, 8, 2, J("２　") + SNs(2));
  entry(11, 10, 3, J("３　") + SNs(3));
  entry(11, 12, 4, J("４　") + SNs(4));
  entry(11, 14, 5, J("５　") + SNs(5));
  entry(41, 6, 6, J("６　冒険者ギルド"));
  entry(41, 8, 7, J("７　地下迷宮に入る"));
  entry(41, 10, 8, J("８　迷宮内でＳＡＶＥしたところから再開"));
  entry(41, 12, 0, J("０　ＳＡＶＥしてプログラムを終了する"));
  put(32, 16, 6, "Hit 0 - 8 Key");

  for (;;) {
    const int key = town::get_key();
    MV.KEY = key;
    if (key == '0') {
      SAVEUSERDATA();
      PROGRAMEND();
    }
    TW.CHOICE = town::key_value(key);
    // available(0) is true, so the lower bound is what keeps a value of 0 out of the code below.
    if (TW.CHOICE < 1 || TW.CHOICE > 8 || !available(TW.CHOICE)) continue;
    // Setting P_FLOOR to 1 makes suspended() true, which shuts entries 1 to 5 and 7 until the
    // floor is back at 0.
    if (TW.CHOICE == 7) {
      MV.RESUMING = 0;
      MV.FLOOR = 1;
      P(P_PREVFLOOR) = 0;
      P(P_FLOOR) = 1;
      P(P_LIGHT) = P(P_PROTECT) = P(P_IDENTIFY) = 0;
      return Next::NEWEXPEDITION;
    }
    if (TW.CHOICE == 8) return Next::RESUME;
    if (TW.CHOICE == 6) {
      TRAIN();
      return Next::TOWNMENU;
    }
    // Reached only by entries 1 to 5, which need suspended() to be false. Entry 6 can be chosen
    // during a suspended expedition and has returned above, so these cells survive a visit to the
    // guild.
    for (int e = P_PREVFLOOR; e <= P_IDENTIFY; ++e) P(e) = 0;
    switch (TW.CHOICE) {
      case 1: return TAVERN();
      case 2: return SHOPENTRY();
      case 3: return INN();
      case 4: return TEMPLE();
      case 5: return TRAININGHALL();
      default: return Next::TOWNMENU;  // only 1 to 5 get this far
    }
  }
}

}  // namespace tv
