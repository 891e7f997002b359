#include "platform/screen.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/cp932.h"
#include "common/error.h"
#include "platform/font.h"

namespace tv {

std::uint32_t text_rgb(int c) {
  static const std::uint32_t k[8] = {0x000000, 0x0000FF, 0xFF0000, 0xFF00FF,
                                     0x00FF00, 0x00FFFF, 0xFFFF00, 0xFFFFFF};
  return k[c & 7];
}

std::uint32_t gfx_rgb(int c) {
  static const std::uint32_t k[16] = {0x000000, 0x808080, 0x000080, 0x0000FF,
                                      0x800000, 0xFF0000, 0x800080, 0xFF00FF,
                                      0x008000, 0x00FF00, 0x008080, 0x00FFFF,
                                      0x808000, 0xFFFF00, 0xC0C0C0, 0xFFFFFF};
  return k[c & 15];
}

Screen::Screen() : gfx_(GFX_W * GFX_H, 0) {}

void Screen::locate(int col, int row) {
  if (col < 0 || col >= TEXT_COLS || row < 0 || row >= TEXT_ROWS) raise_error(ERR_ARGUMENT);
  col_ = col;
  row_ = row;
}

void Screen::colour(int c) {
  if (c < 0 || c > 7) raise_error(ERR_ARGUMENT);
  colour_ = c;
}

void Screen::scroll() {
  std::move(text_.begin() + TEXT_COLS, text_.end(), text_.begin());
  std::fill(text_.end() - TEXT_COLS, text_.end(), TextCell{' ', static_cast<std::uint8_t>(colour_)});
  std::move(tail_.begin() + TEXT_COLS, tail_.end(), tail_.begin());
  std::fill(tail_.end() - TEXT_COLS, tail_.end(), false);
  row_ = TEXT_ROWS - 1;
}

void Screen::newline() {
  col_ = 0;
  if (++row_ >= TEXT_ROWS) scroll();
  ++version_;
}

void Screen::print(std::string_view s) {
  const auto* b = reinterpret_cast<const std::uint8_t*>(s.data());
  const std::size_t n = s.size();
  const auto colour = static_cast<std::uint8_t>(colour_);
  auto pair_at = [&](std::size_t i) { return is_lead_byte(b[i]) && i + 1 < n; };
  for (std::size_t i = 0; i < n;) {
    // A double-byte character with one cell left goes on in the next row.
    if (col_ == TEXT_COLS - 1 && pair_at(i)) newline();
    // The whole characters that fit in the rest of the row go in as one run.
    // Each starts where the one before it ended, so only the run's two ends
    // can cut a character that stays. Both are judged on the row as it stood:
    // a blank put in first would make the pairing run through a second byte
    // that is itself in the lead range (戦 = 0x90 0xED), and the cell after
    // the run keeps its old pairing while the run is written.
    const int base = row_ * TEXT_COLS;
    int c = col_;
    if (tail_[base + c]) text_[base + c - 1].ch = ' ';
    while (i < n) {
      const int w = pair_at(i) ? 2 : 1;
      if (c + w > TEXT_COLS) break;
      text_[base + c] = TextCell{b[i], colour};
      tail_[base + c] = false;
      if (w == 2) {
        text_[base + c + 1] = TextCell{b[i + 1], colour};
        tail_[base + c + 1] = true;
      }
      c += w;
      i += w;
    }
    if (c < TEXT_COLS && tail_[base + c]) text_[base + c].ch = ' ';
    // The cells after the run pair anew, up to the first that pairs as
    // before (only a lone first byte at the end of the text goes further).
    // A blanked second half changes no pairing past it: the cell after it
    // starts a character either way.
    for (int k = c; k < TEXT_COLS; ++k) {
      const bool t = !tail_[base + k - 1] && is_lead_byte(text_[base + k - 1].ch);
      if (t == tail_[base + k]) break;
      tail_[base + k] = t;
    }
    col_ = c;
    if (col_ >= TEXT_COLS) newline();
  }
  ++version_;
}

void Screen::cls_text() {
  text_.fill(TextCell{' ', static_cast<std::uint8_t>(colour_)});
  tail_.fill(false);
  col_ = row_ = 0;
  ++version_;
}

void Screen::cls_gfx() {
  std::fill(gfx_.begin(), gfx_.end(), 0);
  ++version_;
}

void Screen::pset(int x, int y, int c) {
  if (x < 0 || y < 0 || x >= GFX_W || y >= GFX_H) return;
  gfx_[y * GFX_W + x] = static_cast<std::uint8_t>(c & 15);
  ++version_;
}

int Screen::point(int x, int y) const {
  if (x < 0 || y < 0 || x >= GFX_W || y >= GFX_H) return -1;
  return gfx_[y * GFX_W + x];
}

void Screen::line(int x1, int y1, int x2, int y2, int c) {
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    pset(x1, y1, c);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x1 += sx; }
    if (e2 <= dx) { err += dx; y1 += sy; }
  }
}

void Screen::box(int x1, int y1, int x2, int y2, int c) {
  line(x1, y1, x2, y1, c);
  line(x2, y1, x2, y2, c);
  line(x2, y2, x1, y2, c);
  line(x1, y2, x1, y1, c);
}

void Screen::fill_box(int x1, int y1, int x2, int y2, int c) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int y = std::max(y1, 0); y <= std::min(y2, GFX_H - 1); ++y)
    for (int x = std::max(x1, 0); x <= std::min(x2, GFX_W - 1); ++x) gfx_[y * GFX_W + x] = c & 15;
  ++version_;
}

void Screen::paint(int x, int y, int c, int border) {
  int seed = point(x, y);
  if (seed < 0) return;
  c &= 15;
  auto inside = [&](int px) {
    return border >= 0 ? (px != border && px != c) : (px == seed && px != c);
  };
  if (!inside(seed)) return;
  bool fillable[16];
  for (int k = 0; k < 16; ++k) fillable[k] = inside(k);
  const std::uint8_t fc = static_cast<std::uint8_t>(c);
  auto fill_at = [&](int px, int py) { return fillable[gfx_[py * GFX_W + px]]; };
  auto set_at = [&](int px, int py) { gfx_[py * GFX_W + px] = fc; };
  // Span fill: each segment is a filled run of row y; the row y + dy is
  // scanned under it, and only the parts that stick out past the parent are
  // looked at again in the other direction. Fills the same 4-connected region
  // as a plain flood fill, with about one look per pixel.
  struct Seg { int y, xl, xr, dy; };
  std::vector<Seg> stack;
  stack.reserve(64);
  auto push = [&](int py, int xl, int xr, int dy) {
    if (py + dy >= 0 && py + dy < GFX_H) stack.push_back({py, xl, xr, dy});
  };
  push(y, x, x, 1);
  push(y + 1, x, x, -1);
  while (!stack.empty()) {
    Seg sg = stack.back();
    stack.pop_back();
    int py = sg.y + sg.dy, x1 = sg.xl, x2 = sg.xr, dy = sg.dy;
    int px = x1;
    while (px >= 0 && fill_at(px, py)) set_at(px--, py);
    int l;
    if (px >= x1) goto skip;
    l = px + 1;
    if (l < x1) push(py, l, x1 - 1, -dy);
    px = x1 + 1;
    do {
      while (px < GFX_W && fill_at(px, py)) set_at(px++, py);
      push(py, l, px - 1, dy);
      if (px > x2 + 1) push(py, x2 + 1, px - 1, -dy);
    skip:
      for (++px; px <= x2 && !fill_at(px, py); ++px) {}
      l = px;
    } while (px <= x2);
  }
  ++version_;
}

void Screen::gtext(int x, int y, std::string_view s, int c) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    auto b = static_cast<std::uint8_t>(s[i]);
    unsigned code = b;
    int cells = 1;
    if (is_lead_byte(b) && i + 1 < s.size()) {
      code = (b << 8) | static_cast<std::uint8_t>(s[++i]);
      cells = 2;
    }
    const Glyph& g = glyph_for_cp932(code);
    int ox = (cells * CELL_W - g.width) / 2;
    for (int gy = 0; gy < 16; ++gy)
      for (int gx = 0; gx < g.width; ++gx)
        if (g.rows[gy] & (0x8000 >> gx)) pset(x + ox + gx, y + gy, c);
    x += cells * CELL_W;
  }
}

void Screen::render(std::vector<std::uint32_t>& rgb) const {
  rgb.resize(GFX_W * GFX_H);
  for (int i = 0; i < GFX_W * GFX_H; ++i) rgb[i] = gfx_rgb(gfx_[i]);
  for (int row = 0; row < TEXT_ROWS; ++row) {
    for (int col = 0; col < TEXT_COLS; ++col) {
      const TextCell& t = cell(col, row);
      unsigned code = t.ch;
      int cells = 1;
      if (is_lead_byte(t.ch) && col + 1 < TEXT_COLS) {
        code = (t.ch << 8) | cell(col + 1, row).ch;
        cells = 2;
      }
      if (code != ' ' && code != 0) {
        const Glyph& g = glyph_for_cp932(code);
        int ox = col * CELL_W + (cells * CELL_W - g.width) / 2, oy = row * CELL_H + 1;
        std::uint32_t fg = text_rgb(t.colour);
        for (int gy = 0; gy < 16; ++gy)
          for (int gx = 0; gx < g.width; ++gx)
            if (g.rows[gy] & (0x8000 >> gx)) rgb[(oy + gy) * GFX_W + ox + gx] = fg;
      }
      col += cells - 1;
    }
  }
}

bool write_png(const char* path, const std::vector<std::uint32_t>& rgb, int w, int h) {
  FILE* fp = std::fopen(path, "wb");
  if (!fp) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    return false;
  }
  png_init_io(png, fp);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> line(w * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = rgb[y * w + x];
      line[x * 3] = (p >> 16) & 0xFF;
      line[x * 3 + 1] = (p >> 8) & 0xFF;
      line[x * 3 + 2] = p & 0xFF;
    }
    png_write_row(png, line.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(fp) == 0;
}

}  // namespace tv
