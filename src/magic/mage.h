#pragma once
// The mage's effects out of battle, the remembered map and the miracles'
// pieces, as the spell engine and the character menu call them.
#include <string_view>

#include "screens/screens.h"

namespace tv::mage {

// The party's floor, square and facing as text, anchored at (a, r); the
// remembered map's uses are shown too when `memory_view`. Ends with the key
// wait and the cleared screen; the M key's view also takes one use.
void POSITIONREPORT(int a, int r, bool memory_view);

// The remembered map of the current floor, then the position report.
void MAPVIEW(bool memory_view);

// Kind 17 out of battle: the position report (scope 1) or the map.
void POSITIONORMAP(int scope);

// Kind 14 out of battle: the camp teleport cast by roster row `caster`.
void CAMPTELEPORT(int caster);

// A typed number at (col, row) after `prompt`, as an answer to q, which its
// place may ask again: the row after the prompt is blanked and the line read
// by the character menu's rule; the value is the game's text-to-number
// result (0 for a line that is no number, infinite for one that overflows).
double ask_number(Question& q, int col, int row, std::string_view prompt);

}  // namespace tv::mage
