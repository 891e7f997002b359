// Screen printing and the screen dump.
#include <gtest/gtest.h>

#include "common/cp932.h"
#include "common/error.h"
#include "platform/headless/headless.h"
#include "platform/screen.h"

namespace tv {
namespace {

TEST(ScreenPrint, ADoubleByteCharacterTakesTwoCells) {
  Screen s;
  s.locate(10, 3);
  s.print(J("A体B"));
  const std::string& k = J("体");
  EXPECT_EQ(s.cell(10, 3).ch, 'A');
  EXPECT_EQ(s.cell(11, 3).ch, static_cast<unsigned char>(k[0]));
  EXPECT_EQ(s.cell(12, 3).ch, static_cast<unsigned char>(k[1]));
  EXPECT_EQ(s.cell(13, 3).ch, 'B');
  EXPECT_EQ(s.col(), 14);
  EXPECT_EQ(row_text(s, 3), "          A体B");
}

TEST(ScreenPrint, ADoubleByteCharacterDoesNotSplitAtColumn79) {
  Screen s;
  s.locate(78, 5);
  s.print(J("AB体"));  // A at 78, B at 79, 体 goes to the next row
  EXPECT_EQ(s.cell(78, 5).ch, 'A');
  EXPECT_EQ(s.cell(79, 5).ch, 'B');
  EXPECT_EQ(row_text(s, 6), "体");
  s.locate(79, 8);
  s.print(J("体"));  // only one cell left in the row: the character moves on
  EXPECT_EQ(s.cell(79, 8).ch, ' ');
  EXPECT_EQ(row_text(s, 9), "体");
  EXPECT_EQ(s.col(), 2);
  EXPECT_EQ(s.row(), 9);
  s.locate(78, 10);
  s.print(J("体"));  // two cells left: it fits
  EXPECT_EQ(row_text(s, 10), std::string(78, ' ') + "体");
  EXPECT_EQ(s.row(), 11);
  EXPECT_EQ(s.col(), 0);
}

TEST(ScreenPrint, WritingIntoHalfADoubleByteCharacterBlanksItsOtherHalf) {
  // 戦 is 0x90 0xED: its second byte is in the lead range, so pairing the row
  // again after a blank would run through it.
  const struct {
    const char* before;
    int at;  // where `before` is printed; `after` is read from there too
    int col;
    const char* write;
    const char* after;  // the row as the frame shows it
  } cases[] = {
      {"神官戦士", 0, 7, "G", "神官戦 G"},    // a mark on the last character's second half
      {"神官戦士", 0, 6, "G", "神官戦G"},     // ... and on its first half
      {"神官戦士", 15, 20, "Ｇ", "神官 Ｇ"},  // across 戦 and 士
      {"体体体", 0, 1, "X", " X体体"},
      {"体体体", 0, 1, "字", " 字 体"},       // across two characters
      {"体体体", 0, 2, "字", "体字体"},       // exactly over one
      {"体体体", 0, 4, "AB", "体体AB"},
      {"メメ", 0, 0, "X", "X メ"},            // a second half that is also a first-half byte
      {"AB", 0, 1, "体", "A体"},
      {"戦戦戦", 0, 1, "ＧＧ", " ＧＧ"},      // each character cuts its own neighbour
      // the same four cuts at the start of the row and at its end
      {"戦士", 0, 0, "G", "G 士"},
      {"戦士", 0, 1, "G", " G士"},
      {"戦士", 0, 1, "Ｇ", " Ｇ"},
      {"体体", 0, 1, "字", " 字"},
      {"戦士", 76, 78, "G", "戦G"},
      {"戦士", 76, 79, "G", "戦 G"},
      {"戦士", 76, 77, "Ｇ", " Ｇ"},
      {"体体", 76, 77, "字", " 字"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " at " + std::to_string(c.at) + " / " + c.write +
                 " at " + std::to_string(c.col));
    Screen s;
    s.locate(c.at, 2);
    s.print(J(c.before));
    s.locate(c.col, 2);
    s.print(J(c.write));
    EXPECT_EQ(row_text(s, 2), std::string(c.at, ' ') + c.after);
    // the frame shows what a fresh print of the result shows
    Screen fresh;
    fresh.locate(c.at, 2);
    fresh.print(J(c.after));
    std::vector<std::uint32_t> got, want;
    s.render(got);
    fresh.render(want);
    EXPECT_TRUE(got == want);
  }
}

// The print with no bookkeeping: every character pairs its row from column 0
// again to find what it cuts, on the row as it stood before the cut.
struct ScanningScreen {
  TextCell t[TEXT_ROWS][TEXT_COLS];
  int col = 0, row = 0, colour = 7;

  int char_start(int c, int r) const {
    for (int k = 0;;) {
      const int w = is_lead_byte(t[r][k].ch) && k + 1 < TEXT_COLS ? 2 : 1;
      if (c < k + w) return k;
      k += w;
    }
  }
  void cls() {
    for (auto& r : t)
      for (auto& x : r) x = TextCell{' ', static_cast<std::uint8_t>(colour)};
    col = row = 0;
  }
  void newline() {
    col = 0;
    if (++row < TEXT_ROWS) return;
    for (int r = 1; r < TEXT_ROWS; ++r)
      for (int c = 0; c < TEXT_COLS; ++c) t[r - 1][c] = t[r][c];
    for (auto& x : t[TEXT_ROWS - 1]) x = TextCell{' ', static_cast<std::uint8_t>(colour)};
    row = TEXT_ROWS - 1;
  }
  void put(const std::uint8_t* b, int w) {
    const int first = col, last = col + w - 1;
    const int s = char_start(first, row);
    const bool last_starts = char_start(last, row) == last;
    if (s < first) t[row][s].ch = ' ';
    if (last_starts && last + 1 < TEXT_COLS && is_lead_byte(t[row][last].ch))
      t[row][last + 1].ch = ' ';
    for (int k = 0; k < w; ++k)
      t[row][first + k] = TextCell{b[k], static_cast<std::uint8_t>(colour)};
    col += w;
    if (col >= TEXT_COLS) newline();
  }
  void print(const std::string& s) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(s.data());
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (is_lead_byte(b[i]) && i + 1 < s.size()) {
        if (col == TEXT_COLS - 1) newline();
        put(b + i++, 2);
      } else {
        put(b + i, 1);
      }
    }
  }
};

TEST(ScreenPrint, RandomWritesShowWhatPairingEveryRowFromColumn0Shows) {
  // Bytes heavy in the lead range, second bytes that are lead bytes too
  // (戦 = 0x90 0xED, メ = 0x83 0x81) and lone lead bytes at a print's end
  // build long runs whose pairing a single cut can flip to the row's end.
  const std::uint8_t bytes[] = {'A', ' ', 0x90, 0xED, 0x83, 0x81, 0x9F, 0xE0, 0xFC, 0xA0, 0x40};
  std::uint32_t state = 2024;
  auto next = [&](int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
  };
  Screen s;
  ScanningScreen want;
  want.cls();
  const int rows[] = {0, 1, 2, 22, 23};
  for (int op = 0; op < 2000; ++op) {
    const int kind = next(100);
    if (kind < 20) {
      int c = next(3) ? next(TEXT_COLS) : TEXT_COLS - 1 - next(3);
      int r = rows[next(5)];
      s.locate(c, r);
      want.col = c;
      want.row = r;
    } else if (kind < 24) {
      s.newline();
      want.newline();
    } else if (kind < 25) {
      s.cls_text();
      want.cls();
    } else if (kind < 28) {
      int c = next(8);
      s.colour(c);
      want.colour = c;
    } else {
      std::string text(next(10) ? next(12) : 80 + next(120), ' ');
      for (auto& b : text) b = static_cast<char>(bytes[next(sizeof bytes)]);
      s.print(text);
      want.print(text);
    }
    ASSERT_EQ(s.col(), want.col) << "op " << op;
    ASSERT_EQ(s.row(), want.row) << "op " << op;
    for (int r = 0; r < TEXT_ROWS; ++r)
      for (int c = 0, next_start = 0; c < TEXT_COLS; ++c) {
        const TextCell &got = s.cell(c, r), &w = want.t[r][c];
        const bool starts = c == next_start;
        if (starts) next_start += is_lead_byte(w.ch) && c + 1 < TEXT_COLS ? 2 : 1;
        if (got.ch != w.ch || got.colour != w.colour || s.starts_char(c, r) != starts)
          FAIL() << "op " << op << " at " << c << "," << r << ": " << int(got.ch) << " vs "
                 << int(w.ch) << ", starts " << s.starts_char(c, r);
      }
  }
}

TEST(ScreenPrint, TextColourIsKeptPerCell) {
  Screen s;
  s.colour(3);
  s.locate(0, 0);
  s.print("X");
  s.colour(6);
  s.print("Y");
  EXPECT_EQ(s.cell(0, 0).colour, 3);
  EXPECT_EQ(s.cell(1, 0).colour, 6);
  std::string c = dump_colours(s);
  EXPECT_EQ(c.substr(0, 3), "367");
}

TEST(ScreenPrint, PastTheLastRowTheGridScrolls) {
  Screen s;
  s.locate(0, 0);
  s.print("top");
  s.locate(0, 23);
  s.print(std::string(80, 'z'));  // fills the last row and moves on: scroll
  EXPECT_EQ(row_text(s, 22), std::string(80, 'z'));
  EXPECT_EQ(row_text(s, 23), "");
  EXPECT_EQ(s.row(), 23);
}

TEST(ScreenPrint, LocateOutsideTheGridIsError5) {
  Screen s;
  for (auto [c, r] : {std::pair{80, 0}, {0, 24}, {-1, 0}, {0, -1}}) {
    try {
      s.locate(c, r);
      ADD_FAILURE() << c << "," << r;
    } catch (const GameError& e) {
      EXPECT_EQ(e.number(), ERR_ARGUMENT);
    }
  }
}

TEST(DumpScreen, Is24LinesOf80Bytes) {
  Screen s;
  s.locate(0, 0);
  s.print(J("ＤＩＳＫがセットされてません"));
  s.locate(70, 23);
  s.print("end");
  std::string d = dump_screen(s);
  ASSERT_EQ(d.size(), 24u * 81);
  for (int r = 0; r < 24; ++r) EXPECT_EQ(d[r * 81 + 80], '\n') << r;
  EXPECT_EQ(d.substr(0, J("ＤＩＳＫがセットされてません").size()), J("ＤＩＳＫがセットされてません"));
  EXPECT_EQ(d.substr(23 * 81 + 70, 3), "end");
  // the column of a cell is its byte offset in the line
  EXPECT_EQ(d.substr(23 * 81, 70), std::string(70, ' '));
  std::string t = dump_text(s);
  EXPECT_EQ(t.substr(0, t.find('\n')), "ＤＩＳＫがセットされてません");
}

}  // namespace
}  // namespace tv

namespace {

// The plain 4-connected flood fill the span fill must agree with.
std::vector<std::uint8_t> reference_paint(const tv::Screen& s, int x, int y, int c, int border) {
  std::vector<std::uint8_t> px = s.pixels();
  int seed = px[y * tv::GFX_W + x];
  auto inside = [&](int v) { return border >= 0 ? (v != border && v != c) : (v == seed && v != c); };
  if (!inside(seed)) return px;
  std::vector<std::pair<int, int>> todo{{x, y}};
  while (!todo.empty()) {
    auto [qx, qy] = todo.back();
    todo.pop_back();
    if (qx < 0 || qy < 0 || qx >= tv::GFX_W || qy >= tv::GFX_H) continue;
    std::uint8_t& v = px[qy * tv::GFX_W + qx];
    if (!inside(v)) continue;
    v = static_cast<std::uint8_t>(c);
    todo.push_back({qx + 1, qy});
    todo.push_back({qx - 1, qy});
    todo.push_back({qx, qy + 1});
    todo.push_back({qx, qy - 1});
  }
  return px;
}

}  // namespace

TEST(ScreenPaint, FillsExactlyTheRegionAPlainFloodFillReaches) {
  std::uint32_t state = 12345;
  auto next = [&](int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
  };
  for (int round = 0; round < 10; ++round) {
    tv::Screen s;
    // a tangle of lines and boxes in a few colours, with holes and spirals
    for (int k = 0; k < 60; ++k) {
      int c = 1 + next(3);
      if (k % 3 == 0)
        s.box(next(640), next(432), next(640), next(432), c);
      else
        s.line(next(640), next(432), next(640), next(432), c);
    }
    int x = next(640), y = next(432);
    int border = round % 2 ? 1 : -1;
    int c = round % 4 < 2 ? 1 : 4;
    auto want = reference_paint(s, x, y, c, border);
    s.paint(x, y, c, border);
    ASSERT_EQ(s.pixels(), want) << "round " << round;
  }
}
