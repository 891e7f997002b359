#pragma once
// The camp in the maze.
#include <optional>

#include "charmenu/menus.h"
#include "common/flow.h"
#include "platform/textkit.h"
#include "screens/screens.h"

namespace tv {

// The camp menu. Next::MAZE when the party resumes the exploration (the screen
// is cleared), Next::TOWNMENU after disbanding or when the character menu sent
// the party back to town, Next::PROGRAMEND after saving and suspending.
// The maze loop takes no further pass unless the result is Next::MAZE.
Next CAMPMENU();

// ---- The camp's own pieces (tests call them directly) ----------------------
namespace camp {

using tv::get_key;
using tv::key_value;
using tv::put;
using tv::answer_yes;
using tv::blank_rows;

// Entry 2: a new marching order.
void MARCHINGORDER();
// Entries 3 (disband) and 6 (save and suspend): the question and, on yes,
// the end of the camp: Next::TOWNMENU or Next::PROGRAMEND. No answer keeps
// everything as it was and gives nullopt (back to the camp menu).
std::optional<Next> LEAVECAMP(int choice);
// Entry 4: characters left on the party's square.
void PARTYSEARCH();
// Entry 7: the chest traps with what each does; any key ends it.
void TRAPCATALOGUE();
// Entry 9: the defeated monsters by number, 40 names a page.
void MONSTERLIST();

}  // namespace camp
}  // namespace tv
