// The maze turn loop: the pass, the command keys and the party's moves.
#include <string>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/square.h"
#include "common/tables.h"
#include "magic/magic.h"
#include "maze/camp.h"
#include "maze/explore.h"
#include "maze/maze.h"
#include "maze/view.h"
#include "party/party.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace tv {
namespace maze {
namespace {

constexpr int WALL_DOOR = 0, WALL_SECRET = 1, WALL_OPEN = 2;
constexpr int GC_BLACK = 0, GC_YELLOW = 13;

int facing() { return party_place().facing; }
void set_facing(int f) {
  const Place here = party_place();
  set_party_place(f, here.x, here.y);
}

// A zone value ending in 01 forces the fixed battle before any random roll. PASS has turned a
// running AUTOWALK from 1 into 2; getting past both battles puts it back to 1, so COMMANDKEY steps
// on without a key. Outcomes that leave it at 2 end the walk, since the next PASS clears it.
Go encounter_checks() {
  // Just off the stairs the party meets nobody for a while.
  if (TT(TT_GRACE) > 0) return prompt();
  if (imod(F(MZ.CELLX, MZ.CELLY, F_ZONE), 100) == 1) return FIXEDBATTLE();
  if (encounter_roll()) return RANDOMBATTLE();
  if (MZ.AUTOWALK == 2) MZ.AUTOWALK = 1;
  return prompt();
}

Go square_event() {
  switch (MZ.CELLEVENT) {
    case EV_PIT: return PITFALL();
    case EV_ANTIMAGIC:
      // Event values of 100 and above leave FS_ANTIMAGIC alone; encounters are checked either way.
      if (F(MZ.CELLX, MZ.CELLY, F_EVENT) < 100) FS_ANTIMAGIC = 1;
      return encounter_checks();
    case EV_UP: return UPSTAIRS();
    case EV_DOWN: return DOWNSTAIRS();
    case EV_FOUNTAIN: return FOUNTAIN();
    case EV_GUARDED:
    case EV_GUARDED_ONCE: return GUARDEDBATTLE();
    case EV_FIXED: return FIXEDBATTLE();
    default: return encounter_checks();
  }
}

// The enlarged word in the middle of the view, and its pause.
void word(int x, const char* text, int centis) {
  scr().gtext(x, 206, text, GC_YELLOW);
  plat().sleep_cs(centis);
}

// Shared by walking and opening doors. The old floor and position are saved before step_ahead
// moves the party. Grace drops first, so a count of 1 is already 0 when the new square is checked.
Go PARTYSTEP() {
  if (TT(TT_GRACE) > 0) TT(TT_GRACE) -= 1;
  P(P_PREVFLOOR) = P(P_FLOOR);
  P(P_PREVPOS) = P(P_POSITION);
  CCHEC();
  light_countdown();
  step_ahead();
  return new_pass();
}

Go BLOCKEDMOVE() {
  scr().fill_box(293, 206, 350, 230, GC_BLACK);
  if (MZ.AUTOWALK == 1) {
    MZ.AUTOWALK = 0;  // a walk ends quietly at the wall
    return prompt();
  }
  put(34, 12, J("通れません ！"));
  plat().flush_keys();
  TMWAIT();
  put(34, 12, std::string(14, ' '));
  return prompt();
}

// CALC takes its slot from TT_SELECT and leaves the wall class in U; slot 0 is the edge straight
// ahead of the party.
int wall_ahead() {
  TT(TT_SELECT) = 0;
  CALC();
  return cint(U(U_WALL + 0));
}

// Only an open edge lets the party through; doors and secret doors block it here and need the P
// key group.
Go FORWARDMOVE() {
  put(29, 12, std::string(20, ' '));
  return wall_ahead() == WALL_OPEN ? PARTYSTEP() : BLOCKEDMOVE();
}

int upper(int k) { return k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k; }
bool one_of(int k, const char* keys) {
  for (const char* c = keys; *c; ++c)
    if (k == static_cast<unsigned char>(*c)) return true;
  return false;
}

}  // namespace

void locate_party() {
  // A negative position leaves at least one of the three negative.
  const Place here = party_place();
  const int f = here.facing, x = here.x, y = here.y;
  if (f < 0 || x < 0 || y < 0 || f > 3 || x > 19 || y > 19) raise_error(ERR_SUBSCRIPT);
  MZ.CELLX = x;
  MZ.CELLY = y;
  MZ.CELLEVENT = cell_event(x, y);
}

void mark_visited() {
  // Floors ten apart share a slot: 1 and 11 both give 0, 10 gives 9. Each word packs five squares
  // as decimal digits, so x 13 is digit 3 of word 2.
  const int slot = imod(P(P_FLOOR) + 9, 10);
  float& word = D(slot, MZ.CELLY, MZ.CELLX / 5);
  const int w = MZ.CELLX % 5;
  if (digit(word, w) == 0) word = static_cast<float>(set_digit(word, w, 1));
}

bool encounter_roll() { return static_cast<double>(rnd()) * 420 < 10; }

Go PASS() {
  plat().flush_keys();
  locate_party();
  // Tested before the 1 below; in the other order a fresh 1 would become 2 and then 0 within one
  // pass.
  if (MZ.AUTOWALK == 2) MZ.AUTOWALK = 0;
  if (MZ.AUTOWALK == 1) MZ.AUTOWALK = 2;
  mark_visited();
  // Spun before the redraw, so the view shows the new direction.
  if (MZ.CELLEVENT == EV_SPINNER && MZ.MOVED == 1) set_facing(rnd_int(rnd(), 4));
  if (MZ.MOVED == 1 && MZ.CELLEVENT == EV_TELEPORTER) {
    // This return skips the reset further down, so MOVED is cleared here.
    MZ.MOVED = 0;
    return TELEPORTER();
  }
  VIEWREDRAW();
  if (MZ.CELLEVENT == EV_SWAMP) put(36, 9, J("泥沼だ !"));
  if (MZ.MOVED == 0) return prompt();
  MZ.MOVED = 0;
  return square_event();
}

Go COMMANDKEY() {
  for (;;) {
    int key = '8';
    if (MZ.AUTOWALK != 1) {
      plat().present();
      key = plat().wait_key();
    }
    MV.KEY = key;
    const int k = upper(key);
    if (one_of(k, "8F") || k == KEY_UP) {
      word(297, "  Go  ", 6);
      MZ.MOVED = 1;
      return FORWARDMOVE();
    }
    int turn = 0;
    if (one_of(k, "6R") || k == KEY_RIGHT) {
      word(293, " Right ", 10);
      turn = 1;
    } else if (one_of(k, "4L") || k == KEY_LEFT) {
      word(297, " Left ", 10);
      turn = 3;
    } else if (one_of(k, "2BA") || k == KEY_DOWN) {
      word(297, "Around", 10);
      turn = 2;
    }
    if (turn != 0) {
      // Left counts as three right turns, which keeps the remainder from going negative: facing 0
      // becomes 3.
      set_facing((facing() + turn) % 4);
      return new_pass();
    }
    if (one_of(k, "PQOK*")) {
      MZ.MOVED = 1;
      const int w = wall_ahead();
      if (w == WALL_OPEN) continue;  // nothing to open
      return w == WALL_DOOR || w == WALL_SECRET ? PARTYSTEP() : BLOCKEDMOVE();
    }
    if (one_of(k, "ZXCSD=")) {
      // With MOVED set, the square's event runs again when the camp returns to the maze.
      MZ.MOVED = 1;
      const Next n = CAMPMENU();
      return n == Next::MAZE ? new_pass() : leave(n);
    }
    if (one_of(k, "G/")) {
      MZ.AUTOWALK = 1;
      word(297, "  Go  ", 6);
      MZ.MOVED = 1;
      return FORWARDMOVE();
    }
    if (k == 'M' && TT(TT_MEMORY) > 0) {
      TT(TT_MEMORYVIEW) = 1;
      SPL();
      VIEWREDRAW();
      return new_pass();
    }
    // every other key is ignored
  }
}

}  // namespace maze

// The stages return a Go naming the next one instead of calling each other, so the stack does not
// grow with the length of the expedition.
Next MAZELOOP() {
  maze::Go go = maze::new_pass();
  for (;;) {
    switch (go.at) {
      case maze::Go::PASS: go = maze::PASS(); break;
      case maze::Go::COMMANDKEY: go = maze::COMMANDKEY(); break;
      case maze::Go::LEAVE: return go.next;
    }
  }
}

}  // namespace tv
