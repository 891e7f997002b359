#pragma once
// The game's screen as the rest of the program sees it: an 80 x 24 grid of
// CP932 text cells (8 x 18 pixels each) over a 640 x 432 graphics layer of
// 16 colours. Both backends keep this model and show it.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tv {

constexpr int TEXT_COLS = 80, TEXT_ROWS = 24;
constexpr int CELL_W = 8, CELL_H = 18;
constexpr int GFX_W = 640, GFX_H = 432;

struct TextCell {
  std::uint8_t ch = ' ';
  std::uint8_t colour = 7;
};

class Screen {
 public:
  Screen();

  // ---- text grid
  void locate(int col, int row);  // error 5 outside the grid
  int col() const { return col_; }
  int row() const { return row_; }
  void colour(int c);  // text colour 0..7
  int colour() const { return colour_; }
  // Bytes at the cursor; a double-byte character takes two cells and never
  // splits over the end of a row. Past column 79 the text goes on in the next
  // row; past the last row the text grid scrolls up.
  void print(std::string_view cp932);
  void newline();
  void cls_text();

  // ---- graphics layer (colours 0..15; points outside are clipped)
  void pset(int x, int y, int c);
  int point(int x, int y) const;  // -1 outside
  void line(int x1, int y1, int x2, int y2, int c);
  void box(int x1, int y1, int x2, int y2, int c);       // outline
  void fill_box(int x1, int y1, int x2, int y2, int c);  // filled
  // Flood fill from (x, y) with colour c up to pixels of colour border
  // (border < 0: the region of the seed's own colour).
  void paint(int x, int y, int c, int border = -1);
  // Text drawn into the graphics layer with its top-left pixel at (x, y).
  void gtext(int x, int y, std::string_view cp932, int c);
  void cls_gfx();

  void cls() { cls_text(); cls_gfx(); }

  const TextCell& cell(int col, int row) const { return text_[row * TEXT_COLS + col]; }
  // Whether cell `col` starts a character, the row paired from its first
  // column as the frame pairs it.
  bool starts_char(int col, int row) const { return !tail_[row * TEXT_COLS + col]; }
  const std::vector<std::uint8_t>& pixels() const { return gfx_; }

  // The whole frame as 0xRRGGBB pixels, graphics with the text over them.
  void render(std::vector<std::uint32_t>& rgb) const;
  // A change counter, so a backend repaints only when something changed.
  std::uint64_t version() const { return version_; }

 private:
  void scroll();
  std::array<TextCell, TEXT_COLS * TEXT_ROWS> text_;
  // tail_[i]: cell i is the second byte of a double-byte character. Kept by
  // every write to text_, so a print finds the character under the cursor
  // without pairing the row from column 0.
  std::array<bool, TEXT_COLS * TEXT_ROWS> tail_{};
  std::vector<std::uint8_t> gfx_;
  int col_ = 0, row_ = 0, colour_ = 7;
  std::uint64_t version_ = 0;
};

// 0xRRGGBB of text colour c (0..7) and of graphics colour c (0..15).
std::uint32_t text_rgb(int c);
std::uint32_t gfx_rgb(int c);

// Writes rgb (GFX_W x GFX_H) as a PNG file; false on failure.
bool write_png(const char* path, const std::vector<std::uint32_t>& rgb, int w = GFX_W,
               int h = GFX_H);

}  // namespace tv
