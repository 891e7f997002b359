// The party's command input, its confirmation and the escape attempt.
#include "battle/fight_state.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "platform/platform.h"
#include "platform/textkit.h"

namespace tv::battle {
namespace {

// Collects one command per member and settles whether the party gets away. COMMANDS has
// start_input reset the counters, then runs member_turn for positions 1 upward; a restart from the
// menu or a No at the confirmation throws the choices away and begins again. Within a turn,
// availability fills TT_LIST, which show_menu and read_command both consult, so it has to run
// first. The choices land in A, indexed by position minus one, and ESCAPE reads them there before
// the monsters choose.
const char* const ENTRIES[] = {
    "1  直接戦闘  (F key)",   "2  呪文を唱える  (S)", "3  解呪を行う  (T)",
    "4  アイテムを使う  (U)", "5  防御に徹する  (G)", "6  逃走を試みる  (R)",
    "7  選択をやりなおす  (B)"};

// The command a key stands for: 1..7, 0 for the default, -1 ignored.
int key_command(int key) {
  switch (key) {
    case 'F': case 'f': return CMD_FIGHT;
    case 'S': case 's': return CMD_SPELL;
    case 'T': case 't': case 'D': case 'd': return CMD_DISPEL;
    case 'U': case 'u': return CMD_ITEM;
    case 'G': case 'g': case 'P': case 'p': return CMD_GUARD;
    case 'R': case 'r': return CMD_ESCAPE;
    case 'B': case 'b': return CMD_RESTART;
    default: break;
  }
  const int v = key_value(key);
  return v >= 8 ? -1 : v;
}

// The availability of commands 1..6 for the member at position s, in TT_LIST.
void availability(int s, int r) {
  TT(TT_LIST + CMD_FIGHT) = s <= 3;
  TT(TT_LIST + CMD_SPELL) =
      (C(r, C_SPMAX_PRIEST) > 0 || C(r, C_SPMAX_MAGE) > 0) && BT.SURPRISE != 1;
  TT(TT_LIST + CMD_DISPEL) = C(r, C_SPMAX_PRIEST) > 0;
  TT(TT_LIST + CMD_ITEM) = C(r, C_ITEM) > 0 || C(r, C_ATTR) > 99;
  TT(TT_LIST + CMD_GUARD) = 1;
  TT(TT_LIST + CMD_ESCAPE) = 1;
}

void show_menu(int r) {
  put(19, 7, 6, name_of(r) + J(" は どうしますか ?"));
  put(50, 8, "Hit 1 - 7 Key");
  for (int k = 1; k <= 7; ++k) {
    const bool on = k == CMD_RESTART || TT(TT_LIST + k) == 1;
    put(27, 8 + k, on ? 6 : 2, J(ENTRIES[k - 1]));
  }
  scr().colour(6);
}

// Keys until a command is taken: 1..6, or CMD_RESTART.
int read_command(int s) {
  for (;;) {
    int c = key_command(get_key());
    if (c < 0) continue;
    // Both defaults are open whenever they are used: fighting for positions 1 to 3, guarding for
    // everyone.
    if (c == 0) c = s <= 3 ? CMD_FIGHT : CMD_GUARD;
    if (c == CMD_RESTART || TT(TT_LIST + c) == 1) return c;
  }
}

void start_input() {
  scr().colour(6);
  // A restart must drop the rotation too, or the discarded choices would still shift the next
  // targets.
  for (int g = 0; g < 4; ++g) MT(g) = 0;
  party_columns();
  BT.STANDINGCOUNT = 0;
  const int size = party_size();
  for (int p = 1; p <= size; ++p) {
    const int r = member_row(p);
    if (ZCd(r, ZC_HP) > 0 && C(r, C_STATUS) < STATUS_LIVING_LIMIT) ++BT.STANDINGCOUNT;
  }
}

// One member's turn; false when the input restarts.
bool member_turn(int s) {
  const int r = member_row(s), slot = s - 1;
  // GROUPCHOICE sets the sweep only for some members, so last round's mark has to go first.
  A(slot, A_SWEEP) = 0;
  if (!member_can_act(s)) {
    A(slot, A_COMMAND) = 0;
    return true;
  }
  for (;;) {
    for (int y = 6; y <= 16; ++y) blank(9, y, 71);
    A(slot, A_CASTPARAM) = static_cast<float>(r * 1000 + 1);
    // After one member picks escape, the later ones who can act get it without a menu.
    int c = CMD_ESCAPE;
    if (BT.ESCAPEMARK == 0) {
      availability(s, r);
      show_menu(r);
      c = read_command(s);
      if (c == CMD_RESTART) return false;
    }
    A(slot, A_COMMAND) = static_cast<float>(c);
    const char* word = c == CMD_FIGHT    ? "Fight"
                       : c == CMD_DISPEL ? "Turning"
                       : c == CMD_GUARD  ? "Guard"
                       : c == CMD_ESCAPE ? "Escape"
                                         : nullptr;
    if (word) put(69, 17 + s, 6, word);
    if (c == CMD_ESCAPE) BT.ESCAPEMARK = 1;
    for (int y = 5; y <= 16; ++y) blank(12, y, 56);
    switch (c) {
      case CMD_FIGHT:
      case CMD_DISPEL: GROUPCHOICE(s, c); return true;
      case CMD_SPELL:
        if (SPELLCHOICE(s)) return true;
        // Backing out leaves only the switch; the loop shows the menu again and the next choice
        // overwrites A_COMMAND.
        break;
      case CMD_ITEM:
        if (ITEMCHOICE(s)) return true;
        break;
      default: return true;
    }
  }
}

// The confirmation: true when accepted.
bool confirmed() {
  for (int y = 6; y <= 15; ++y) blank(10, y, 70);
  put(27, 8, 6, J("よろしいですか　?"));
  put(32, 11, "Hit Y - N Key");
  for (;;) {
    const int k = get_key();
    if (k == 'Y' || k == 'y' || k == KEY_ENTER) break;
    if (k == 'N' || k == 'n') return false;
  }
  for (int y = 8; y <= 11; ++y) blank(12, y, 56);
  return true;
}

}  // namespace

void GROUPCHOICE(int s, int command) {
  int g = 0;
  if (MK(1) >= 1) {
    // This count holds because the groups in play have no gaps: the first empty one ends the
    // range.
    const int n = MK(2) < 1 ? 2 : MK(3) < 1 ? 3 : 4;
    put(19, 9, 6,
        J("どのモンスターグループを") +
            J(command == CMD_DISPEL ? "解呪しますか ?" : "攻撃しますか ?"));
    put(29, 12, "Hit 1 - " + std::to_string(n) + " Key");
    for (;;) {
      const int k = get_key();
      if (k == KEY_ENTER) break;
      const int v = key_value(k);
      if (v >= 1 && v <= n) {
        g = v - 1;
        break;
      }
    }
    put(77, 17 + s, field(g + 1, 2));
  }
  const int slot = s - 1;
  A(slot, A_TARGET) = static_cast<float>(g * 10 + MT(g));
  // Successive attackers spread over the group: with three monsters they get 0, 1, 2, then 0
  // again.
  MT(g) += 1;
  if (MT(g) >= MK(g)) MT(g) = 0;
  // Adding 100 keeps a sweep at target 0 (stored as 100) distinct from no sweep, which is 0.
  if (command != CMD_DISPEL && ZCd(member_row(s), ZC_LEVEL) >= 100)
    A(slot, A_SWEEP) = A(slot, A_TARGET) + 100;
}

At COMMANDS() {
  for (;;) {
    start_input();
    const int size = party_size();
    // start_input has to run even for a surprised party, since the monsters' melee rotation needs
    // STANDINGCOUNT.
    if (BT.SURPRISE == 2) {
      for (int s = 0; s < size; ++s) A(s, A_COMMAND) = 0;
      return At::CHOICE;
    }
    BT.ESCAPEMARK = 0;
    bool restart = false;
    for (int s = 1; s <= size && !restart; ++s) restart = !member_turn(s);
    if (restart) continue;
    if (confirmed()) return At::ESCAPE;
  }
}

At ESCAPE() {
  BT.ESCAPEFAILED = 0;
  const int size = party_size();
  bool chosen = false;
  for (int s = 0; s < size; ++s)
    if (A(s, A_COMMAND) == CMD_ESCAPE) chosen = true;
  if (!chosen) return At::CHOICE;

  bool escaped;
  // One try in twenty fails outright, even against monsters that have not noticed the party.
  if (draw() * 20 > 19) {
    escaped = false;
  } else if ((BT.SURPRISE == 1) | (draw() * 10 > 9)) {
    escaped = true;
  } else {
    escaped = true;
    for (int p = 1; p <= size && escaped; ++p) {
      const double agi = A(p - 1, A_ATTR + ATTR_AGILITY), luck = A(p - 1, A_ATTR + ATTR_LUCK);
      // A member holds the party back only by failing both draws. With agility and luck 18 outside
      // a swamp, each fails half the time, so that member stops the escape with chance 1 in 4.
      const bool slow = agi - 2 * BT.INSWAMP < draw() * 36;
      const bool unlucky = luck < draw() * 36;
      if (slow && unlucky) escaped = false;
    }
  }
  if (!escaped) {
    BT.ESCAPEFAILED = 1;
    for (int s = 0; s < 6; ++s) A(s, A_COMMAND) = 0;
    return At::CHOICE;
  }
  // The party returns to its previous square, and the one it fled becomes the previous.
  std::swap(P(P_FLOOR), P(P_PREVFLOOR));
  std::swap(P(P_POSITION), P(P_PREVPOS));
  for (int p = 1; p <= size; ++p) {
    const int r = member_row(p);
    const float st = C(r, C_STATUS);
    // Only the last two digits change: 302 becomes 300 plus STATUS_OK, so the hundreds survive.
    if (st < STATUS_LIVING_LIMIT)
      C(r, C_STATUS) = static_cast<float>(ffloor(st / 100) * 100 + STATUS_OK);
  }
  blank(27, 8, 20);
  blank(29, 11, 20);
  TT(TT_SPELL) = 0;
  return At::LOSSCHECK;
}

}  // namespace tv::battle
