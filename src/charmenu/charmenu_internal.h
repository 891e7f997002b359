#pragma once
// The character menu's own pieces: the locals its screens share and the
// actions the menu's keys lead to.
#include <string>

#include "common/roster.h"

namespace tv::chara {

// Locals of CHARA that its actions share (they start at 0 on every call of CHARA).
struct CharaVars {
  int CHARAACTION = 0;  // the action number of the last menu key
  int CHARAKEY = 0;     // the key just read by the menu's key wait
  int MEMBERCLASS = 0;  // C_CLASSCODE mod 100 of the member TT_CHAR
  int CHARASLOT = 0;   // the member's party slot: marching position - 1, its row of A
  int ITEMSLOT = 0;    // the inventory slot (1 to 8) an item action works on
  int CASTSPELL = 0;   // the spell being cast, 1..60
  int CASTSCHOOL = 0;  // 0 priest (1..30), 1 mage (31..60)
  int CASTKIND = 0;    // W_KIND of CASTSPELL
  int CASTPOS = 0;     // the marching position chosen at the target question
  int CASTMULT = 0;    // the multiplier answered in this cast; 0 when none was asked
};
inline CharaVars CV;

// Where an action goes on: the menu screen again (CHARAMENU), or out of the
// character menu (CHARAEND, after a cast that moved the party).
enum class After { MENU, END };

// Casting (key 1 of the menu): the spell, its target, the multiplier, the
// payment, the effect and the rules after it.
After CHARACAST();
// The rules after a cast (CASTSPELL by TT_CHAR): a level-costing spell costs
// the experience gathered since the caster reached its level, a single-use
// spell is forgotten; true when the menu closes (a teleport moved the party,
// or it is in town).
bool AFTERCAST();
// The miracle spells' way: the miracle choice, the payment, the effect.
void CASTMIRACLE();
// The equipment and item actions (keys 4 to 8 of the menu).
After CHARAEQUIP();
After CHARAUSE();  // item use (5) and special powers (6), by CV.CHARAACTION
// Key 7: an unequipped slot of TT_CHAR emptied (asked unless TT_NOCONFIRM is 1).
After CHARADISCARD();
// Key 8: one roll on an unidentified slot: known, a failure, or bound by its curse.
After CHARAIDENTIFY();

// Pieces the item actions share.
void clear_work_area();               // rows 10 to 22, and row 23 but its last cell
int name_code(int row, int k);        // slot k's code, + 10000 while unidentified
bool broken_item(int row, int k);     // code 0 with the identified digit
inline bool empty_slot(int row, int k) { return !slot_holds_item(row, k); }      // code 0 without it: no list row
After sheet_and_menu();               // LOOK, then the menu head
// The item in slot CV.ITEMSLOT of TT_CHAR becomes a broken item; the
// attribute digits stay.
void ITEMBREAK();
// CV.CHARASLOT found again from TT_CHAR: after a return to town members may
// have left ahead of the menu's member.
void find_member_slot();


// Giving to another member (keys 2 and 3 of the menu).
After CHARAGIVEGOLD();
// Key 3: items of TT_CHAR to another member, one by one, until the player stops.
After CHARAGIVEITEM();

}  // namespace tv::chara
