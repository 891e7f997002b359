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

Go PASS();
Go COMMANDKEY();
// Square events.
Go UPSTAIRS();
Go DOWNSTAIRS();
Go PITFALL();
Go TELEPORTER();
Go FOUNTAIN();
// Battles: encounter types 4, 3 and 1 or 2.
Go GUARDEDBATTLE();
Go FIXEDBATTLE();
Go RANDOMBATTLE();

// Text at a cell in the current colour.
using tv::put;

}  // namespace tv::maze
