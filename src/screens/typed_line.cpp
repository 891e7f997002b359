// The typed line at a prompt, and the question asked again.
#include <algorithm>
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

int row_room(int col, int row, int end) {
  const int last = row == TEXT_ROWS - 1 ? TEXT_COLS - 1 : TEXT_COLS;
  return std::max(std::min(end, last) - col, 0);
}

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
  written_.clear();
  return read(room);
}

std::string Question::read(int room) {
  Screen& s = scr();
  const int col = s.col(), row = s.row();
  std::string answer = line_input(room);
  // a character taken back was blanked by the line input: what stands is
  // one cell a byte
  wrote(col, row, static_cast<int>(answer.size()));
  return answer;
}

void Question::wrote(int col, int row, int width) {
  if (width > 0) written_.push_back({col, row, width, scr().colour()});
}

void Question::refuse() {
  Screen& s = scr();
  const int col = s.col(), row = s.row(), colour = s.colour();
  for (const Cells& c : written_) {
    s.colour(c.colour);
    s.locate(c.col, c.row);
    s.print(std::string(c.width, ' '));
  }
  s.colour(colour);
  s.locate(col, row);
  written_.clear();
}

std::string Question::typed(std::string_view prompt, LineRule rule) {
  Screen& s = scr();
  const int col0 = s.col(), row0 = s.row();
  written_.clear();
  for (;;) {
    // the first prompt is the place's; one shown again elsewhere is the ask's
    if (s.col() != col0 || s.row() != row0)
      wrote(s.col(), s.row(), static_cast<int>(prompt.size()));
    s.print(prompt);
    const std::string answer = read(row_room(s.col(), s.row()));
    std::string value;
    if (line_value(answer, rule, value)) return value;
    // The message at the cursor and the prompt again on the next row; a
    // message that does not fit the rest of the row starts the next one, or
    // on the bottom row ends before its last cell.
    const std::string& redo = J("もう一度入力してください");
    const int width = static_cast<int>(redo.size());
    if (s.col() + width > TEXT_COLS - 1) {
      if (s.row() < TEXT_ROWS - 1) s.locate(0, s.row() + 1);
      else s.locate(TEXT_COLS - 1 - width, s.row());
    }
    wrote(s.col(), s.row(), width);
    s.print(redo);
    if (s.row() < TEXT_ROWS - 1) {
      s.locate(0, s.row() + 1);
    } else {
      // no row below: back to the first prompt, its whole first line wiped
      s.locate(col0, row0);
      s.print(std::string(row_room(col0, row0), ' '));
      s.locate(col0, row0);
    }
  }
}

}  // namespace tv
