#pragma once
// The camp in the maze, the message-time prompt and the settings menu.
#include <optional>
#include <string>
#include <string_view>

#include "common/flow.h"
#include "platform/textkit.h"

namespace tv {

// The camp menu. Next::MAZE when the party resumes the exploration (the screen
// is cleared), Next::TOWNMENU after disbanding or when the character menu sent
// the party back to town, Next::PROGRAMEND after saving and suspending.
// The maze loop takes no further pass unless the result is Next::MAZE.
Next CAMPMENU();

// Asks for the message time on rows 21 to 23 (the caller hands them over
// blank) until a value from 0 to 10000 is typed, and stores it in TT_MSGTIME.
// The maze entry calls it while TT_MSGTIME is 777.
void MSGTIMEPROMPT();

// The settings menu on rows 18 to 23; MV.SETTINGSFROMTOWN is 1 from the
// tavern, 0 from the camp (only the camp offers the screen mode). Returns
// when the player leaves it; the caller redraws its own screen.
void SETTINGSMENU();

// The spell catalogue (camp entry 5, tavern entry 4): every spell listed,
// then a typed number shows that spell's school, level and effect, until 0.
// The caller redraws its own screen.
void SPELLCATALOGUE();

// ---- The camp's own pieces (tests call them directly) ----------------------
namespace camp {

using tv::get_key;
using tv::key_value;
using tv::put;
// Rows from..to blanked with 79 blanks from column 0.
void blank_rows(int from, int to);
// The yes/no key (YESNOKEY): true for yes.
bool answer_yes();
// The prompt at the cursor, then a typed line as one value: leading and
// trailing blanks dropped, a leading double quote running to the next one.
// A comma or colon outside double quotes is refused with the redo message
// and the prompt is shown again on the next row.
std::string typed_line(std::string_view prompt);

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
