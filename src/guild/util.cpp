// Screen, key and typed-line helpers of the guild's screens, and the rule
// that keeps a typed name storable.
#include <string>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/tables.h"
#include "guild/guild_internal.h"
#include "platform/platform.h"

namespace tv::guild {

int position_of(int r) {
  for (int k = 1; k <= cint(P(P_PARTYSIZE)); ++k)
    if (cint(P(P_MEMBER + k)) == r + 1) return k;
  return 0;
}

std::string ask_line(Question& q, int col, int row, std::string_view prompt) {
  put(col, row, prompt);
  // room to the end of the row; the bottom row keeps its last cell free
  // so that the echo never scrolls the screen
  const int start = scr().col();
  const int room = TEXT_COLS - start - (row == TEXT_ROWS - 1 ? 1 : 0);
  if (room <= 0) return q.line(0);
  blank(start, row, room);
  scr().locate(start, row);
  return q.line(room);
}

int line_number(std::string_view line, int high) {
  const Floored v = floor_within(text_num(line), 0, high);
  return v.judged == Floored::WITHIN ? v.value : -1;
}

std::string clean_name(std::string_view typed) {
  // The user-data file ends a value at a comma or colon, treats a double
  // quote specially and trims blanks: keep all of them out of a name.
  std::string s;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    if (is_lead_byte(static_cast<unsigned char>(c)) && i + 1 < typed.size()) {
      s += c;
      s += typed[++i];
    } else if (c != ',' && c != ':' && c != '"') {
      s += c;
    }
  }
  auto trim = [](std::string t) {
    const auto b = t.find_first_not_of(' ');
    if (b == std::string::npos) return std::string();
    return t.substr(b, t.find_last_not_of(' ') - b + 1);
  };
  return trim(cut_bytes(trim(s), 12));
}

}  // namespace tv::guild
