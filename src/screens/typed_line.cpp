// The typed line at a prompt, and the question asked again.
#include <string>

#include "common/cp932.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace tv {
namespace {

bool is_blank(char c) { return c == ' '; }
bool is_separator(char c) { return c == ',' || c == ':'; }

// Whether anything but blanks stands in `rest`.
bool has_value(std::string_view rest) {
  for (char c : rest)
    if (!is_blank(c)) return true;
  return false;
}

}  // namespace

bool line_value(std::string_view line, LineRule rule, std::string& out) {
  const bool one = rule == LineRule::ONE_VALUE;
  std::size_t i = 0;
  while (i < line.size() && is_blank(line[i])) ++i;
  if (i < line.size() && line[i] == '"') {
    const std::size_t close = line.find('"', i + 1);
    out = std::string(line.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
    if (close == std::string_view::npos) return true;
    for (std::size_t k = close + 1; k < line.size(); ++k)
      if (is_separator(line[k])) return !one && !has_value(line.substr(k + 1));
    return true;
  }
  std::string v;
  for (; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (is_lead_byte(c) && i + 1 < line.size()) {
      v += line[i];
      v += line[++i];
      continue;
    }
    if (is_separator(line[i])) {
      if (one || has_value(line.substr(i + 1))) return false;
      out = v;
      return true;
    }
    v += line[i];
  }
  while (!v.empty() && is_blank(v.back())) v.pop_back();
  out = v;
  return true;
}


std::string Question::line(int room) {
  Screen& s = scr();
  col_ = s.col();
  row_ = s.row();
  colour_ = s.colour();
  std::string answer = line_input(room);
  // a character taken back was blanked by the line input: what stands is
  // one cell a byte
  width_ = static_cast<int>(answer.size());
  return answer;
}

void Question::refuse() {
  if (width_ == 0) return;
  Screen& s = scr();
  const int col = s.col(), row = s.row(), colour = s.colour();
  s.colour(colour_);
  s.locate(col_, row_);
  s.print(std::string(width_, ' '));
  s.colour(colour);
  s.locate(col, row);
  width_ = 0;
}

std::string Question::typed(std::string_view prompt, LineRule rule) {
  Screen& s = scr();
  const int col0 = s.col(), row0 = s.row();
  for (;;) {
    s.print(prompt);
    // room to the end of the row; the bottom row keeps its last cell, so
    // that the echo never scrolls the screen
    const int room = TEXT_COLS - s.col() - (s.row() == TEXT_ROWS - 1 ? 1 : 0);
    const std::string answer = line(room > 0 ? room : 0);
    std::string value;
    if (line_value(answer, rule, value)) return value;
    // The message at the cursor and the prompt again on the next row. The
    // screen never scrolls: on the last row the prompt goes back to where
    // it stood, the old answer wiped.
    const std::string& redo = J("もう一度入力してください");
    if (s.col() + static_cast<int>(redo.size()) > TEXT_COLS - 1 && s.row() < TEXT_ROWS - 1)
      s.locate(0, s.row() + 1);
    s.print(redo);
    if (s.row() < TEXT_ROWS - 1) {
      s.locate(0, s.row() + 1);
    } else {
      s.locate(col0, row0);
      s.print(std::string(TEXT_COLS - 1 - col0, ' '));
      s.locate(col0, row0);
    }
  }
}

}  // namespace tv
