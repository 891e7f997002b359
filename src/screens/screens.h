#pragma once
// Screen services that every place of the game shares: the yes/no key, the
// typed line and the question asked again, the message box over the maze
// view, blank rows and the pause after a message.
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace tv {

// Waits for a yes or no key ("Y", "y", "+" / "N", "n", "-"); every other key
// is consumed. Leaves 'Y' or 'N' in MV.KEY and prints nothing.
void YESNOKEY();
// The yes/no key (YESNOKEY): true for yes.
bool answer_yes();

// How a typed line becomes its value. Both drop the leading blanks and take
// a value that begins with a double quote up to the next one, quotes lost.
enum class LineRule {
  // The camp's prompts: the trailing blanks go too, and a comma or colon
  // outside double quotes refuses the line.
  ONE_VALUE,
  // The character menu's prompts: a comma or colon outside double quotes
  // ends the value; the line is refused only when a further value follows
  // it. Trailing blanks go when the value runs to the end of the line.
  FIRST_VALUE,
};
// The value of `line` by `rule` into `out`; false when the rule refuses it.
bool line_value(std::string_view line, LineRule rule, std::string& out);

// The cells a typed line at (col, row) may fill, up to column `end` (not
// included) but never the bottom row's last cell, whose echo would scroll the
// screen; 0 when col stands at or past them.
int row_room(int col, int row, int end = TEXT_COLS);

// A question at the cursor, which its place may ask again. Its answers are
// typed through it, and when the place refuses one, refuse() blanks every
// cell that the ask wrote after its first prompt: each line typed and, at a
// typed line, each redo message and each prompt shown again. The question
// asked again shows only the new answer, beside whatever the place blanks
// itself. Where every way round a place's loop is a refusal, the loop reads
// `for (Question q;; q.refuse())`.
class Question {
 public:
  // The platform's line input at the cursor, at most `room` bytes.
  std::string line(int room);
  // The typed line: the prompt at the cursor, then a line and its value by
  // `rule`. A line the rule refuses gets the redo message at the cursor, and
  // the prompt is shown again on the next row; that line and its message
  // stay while the ask goes on. The screen never scrolls: on the bottom row
  // the prompt goes back to where it first stood, its first answer wiped.
  std::string typed(std::string_view prompt, LineRule rule);
  // Blanks the ask's cells, each in the colour it was written in; the cursor
  // and the colour stay.
  void refuse();

 private:
  // A run of cells on one row that the ask wrote.
  struct Cells {
    int col, row, width, colour;
  };
  std::string read(int room);
  void wrote(int col, int row, int width);
  std::vector<Cells> written_;
};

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
