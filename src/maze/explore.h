#pragma once
// The labels of the maze turn loop: every handler says where the loop goes on.
#include <string>

#include "common/flow.h"
#include "platform/textkit.h"

namespace tv::maze {

struct Go {
  enum At { PASS, COMMANDKEY, LEAVE } at;
  Next next = Next::MAZE;  // with LEAVE: where the main program goes on
};
inline Go new_pass() { return {Go::PASS}; }
inline Go prompt() { return {Go::COMMANDKEY}; }
inline Go leave(Next n) { return {Go::LEAVE, n}; }

// P_POSITION -> MZ's square, visited in D, spinner, teleporter, the view; then its events.
Go PASS();
// A key (or the walk's step) -> move, turn, open, camp, walk or the remembered map.
Go COMMANDKEY();
// Square events.
// Asked: floor 1's stairs lead to town (KIKAN), others up a floor (FLREAD, TT_ARRIVAL 2).
Go UPSTAIRS();
// Asked: down a floor (FLREAD, TT_ARRIVAL 1).
Go DOWNSTAIRS();
// A key, then each member's ZC_HP loses the pit's damage (death: C_STATUS 20000).
Go PITFALL();
// P_POSITION, P_PREVPOS := the target the square's walls hold (the facing kept).
Go TELEPORTER();
// A member chosen (TT_CHAR), then the fountain's kind: alignment, HP, spell points, status.
Go FOUNTAIN();
// Battles: encounter types 4, 3 and 1 or 2.
// FIGHT with TT_BATTLETYPE 4; then the town (OUTCOME_TOWN), a new pass or the wipe-out.
Go GUARDEDBATTLE();
// The same with type 3.
Go FIXEDBATTLE();
// The same with type 1, or 2 when the square's zone is cleared.
Go RANDOMBATTLE();

// Text at a cell in the current colour.
using tv::put;

}  // namespace tv::maze
