#pragma once
// Screen services that every place of the game shares: the yes/no key, the
// typed line, the message box over the maze view, blank rows and the pause
// after a message.
#include <string>
#include <string_view>

namespace tv {

// Waits for a yes or no key ("Y", "y", "+" / "N", "n", "-"); every other key
// is consumed. Leaves 'Y' or 'N' in MV.KEY and prints nothing.
void YESNOKEY();
// The yes/no key (YESNOKEY): true for yes.
bool answer_yes();

// The prompt at the cursor, then a typed line as one value: leading and
// trailing blanks dropped, a leading double quote running to the next one.
// A comma or colon outside double quotes is refused with the redo message
// and the prompt is shown again on the next row.
std::string typed_line(std::string_view prompt);

// Rows from..to blanked with 79 blanks from column 0.
void blank_rows(int from, int to);

// The message box over the middle of the maze view, black inside.
void MSGBOX();
// The box outline blackened and its six message rows blanked.
void MSGBOXERASE();

// The pause after a message: TT_MSGTIME hundredths of a second times five,
// none at 0, a blinking key wait at 10000.
void TMWAIT();

}  // namespace tv
