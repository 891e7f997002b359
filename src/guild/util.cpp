// Screen, key and typed-line helpers of the guild's screens.
#include <string>

#include "common/numeric.h"
#include "common/tables.h"
#include "guild/guild_internal.h"
#include "platform/platform.h"

namespace tv::guild {

// Finds a character's place in the party, asks for typed lines and turns them into numbers. Party
// entries hold the roster row plus 1, hence the shift in the comparison.
int position_of(int r) {
  for (int k = 1; k <= cint(P(P_PARTYSIZE)); ++k)
    if (cint(P(P_MEMBER + k)) == r + 1) return k;
  return 0;
}

std::string ask_line(Question& q, int col, int row, std::string_view prompt) {
  put(col, row, prompt);
  // The answer starts where the prompt left the cursor, so prompts of different lengths need no
  // column of their own.
  const int start = scr().col();
  const int room = row_room(start, row);
  if (room == 0) return q.line(0);
  blank(start, row, room);
  scr().locate(start, row);
  return q.line(room);
}

int line_number(std::string_view line, int high) {
  const Floored v = floor_within(text_num(line), 0, high);
  return v.judged == Floored::WITHIN ? v.value : -1;
}

}  // namespace tv::guild
