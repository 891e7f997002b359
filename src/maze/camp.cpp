// The camp menu: where every expedition begins and the party rests.
#include "maze/camp.h"

#include "charmenu/charmenu.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "maze/maze.h"
#include "party/party.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace tv {

using camp::blank_rows;
using camp::put;

namespace {

// Runs the camp as a loop: the party table and menu are redrawn, a digit is read, its entry runs,
// and the menu comes back. The loop ends only when the exploration resumes, LEAVECAMP returns a
// result or the character menu leaves the party on floor 0.
void draw_menu() {
  Screen& s = scr();
  const int size = cint(P(P_PARTYSIZE));
  put(23, 16, J("パーティーは休息しています"));
  put(29, 18, J("何をしますか ?"));
  put(9, 20, J("0 行動を再開する       1 キャラクターを見る"));
  // Colour 2 marks an entry with nothing to do; its key is still taken, and MARCHINGORDER returns
  // at once for a party of one.
  if (size == 1) s.colour(2);
  put(56, 20, J("2 順番を変える"));
  s.colour(6);
  put(9, 21, J("3 パーティを解散する"));
  if (size == 6) s.colour(2);
  put(32, 21, J("4 キャラクターを探す"));
  s.colour(6);
  put(56, 21, J("5 呪文の効果を見る"));
  put(9, 22, J("6 現在の状態をＳＡＶＥしゲームを中断する       7 罠の効果を見る"));
  put(9, 23, J("8 設定を変更する       9 倒したモンスターを見る"));
  s.colour(7);
  put(64, 23, "Hit 0 - 9 Key");
}

// The exploration goes on: the levels to lose that a battle announced are
// forgotten.
Next resume() {
  const int size = cint(P(P_PARTYSIZE));
  // A rows follow marching positions, so the first size rows are the whole party's.
  for (int k = 0; k < size; ++k) A(k, A_LEVELLOSS) = 0;
  scr().cls();
  return Next::MAZE;
}

}  // namespace

Next CAMPMENU() {
  Screen& s = scr();
  for (;;) {
    s.cls();
    s.colour(6);
    TT(TT_PANELROW) = 4;
    HYOJI();
    CCHEC3();
    draw_menu();

    int choice = 0;
    for (;;) {
      const int key = camp::get_key();
      if (key == '0') return resume();
      if (key >= '1' && key <= '9') {
        choice = key - '0';
        MZ.CHOICE = choice;
        break;
      }
    }

    if (choice <= 2) {
      HYOJI3();
      if (choice == 2) {
        camp::MARCHINGORDER();
        continue;
      }
      blank_rows(15, 20);
      CHARA();
      // CHARA may have changed the party's floor, so MV.FLOOR is read afresh; 0 means town.
      MV.FLOOR = cint(P(P_FLOOR));
      if (MV.FLOOR == 0) return Next::TOWNMENU;
      continue;
    }

    blank_rows(20, 23);
    switch (choice) {
      case 3:
      case 6:
        // An empty result means the player declined, and the menu is drawn again.
        if (auto end = camp::LEAVECAMP(choice)) return *end;
        break;
      case 4:
        camp::PARTYSEARCH();
        break;
      case 5:
        SPELLCATALOGUE();
        break;
      case 7:
        camp::TRAPCATALOGUE();
        break;
      case 8:
        MV.SETTINGSFROMTOWN = 0;
        SETTINGSMENU();
        break;
      case 9:
        camp::MONSTERLIST();
        break;
      default:
        break;
    }
  }
}

}  // namespace tv
