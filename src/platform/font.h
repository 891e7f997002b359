#pragma once
// Glyphs of GNU Unifont for CP932 characters: 8 x 16 half-width and 16 x 16
// full-width bitmaps.
#include <cstdint>

namespace tv {

struct Glyph {
  int width = 0;             // 8 or 16; 0 when the font lacks the character
  std::uint16_t rows[16]{};  // bit 15 is the leftmost pixel
};

// code: a single byte, or (lead << 8) | trail for a double-byte character.
const Glyph& glyph_for_cp932(unsigned code);

}  // namespace tv
