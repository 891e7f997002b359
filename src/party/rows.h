#pragma once
// Helpers shared by the party routines: members by marching position and the
// party row that the table, the upkeep and the tidying draw on.
#include <string>

#include "common/roster.h"

namespace tv {

// Exchanges the members at positions i and j together with their A rows.
void swap_positions(int i, int j);
// Takes the member at position k out of the party: the later members and
// their A rows move up, the freed last row is cleared, and the member's entry
// leaves the battle's recorded order (TR) so that the restore still matches.
void leave_party(int k);

// The hit-point field: the value rounded, right-aligned in nine positions,
// then " /"; a value too wide for it is printed whole behind "%".
std::string hp_field(double hp);
// Current and maximum hit points of the member at position pos on row y.
void draw_hit_points(int y, int pos);
// One whole row of the party table for position pos on screen row y, in the
// current colour; the condition words only when `condition` is set.
void draw_member_row(int y, int pos, int align_col, bool condition);

}  // namespace tv
