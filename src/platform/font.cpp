/*
 * Finds the bitmap for a CP932 code by turning it into bytes, then UTF-8, then a code point, and
 * looking that up in a map read from two .hex files. The files are read once, at the first lookup
 * that needs them, and a file that cannot be opened adds no glyphs. Every answer is cached, blanks
 * included.
 */
#include "platform/font.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "common/cp932.h"

#ifndef TV_FONT_DIR
#define TV_FONT_DIR "/usr/share/unifont"
#endif

namespace tv {
namespace {

using GlyphMap = std::unordered_map<std::uint32_t, Glyph>;

int hexval(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads a .hex font: lines "CODEPOINT:BITMAP", 32 hex digits for 8 x 16,
// 64 for 16 x 16. Glyphs already in the map are kept.
void load_hex(const char* path, GlyphMap& map) {
  FILE* f = std::fopen(path, "r");
  if (!f) return;
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    char* colon = std::strchr(line, ':');
    if (!colon) continue;
    std::uint32_t cp = std::strtoul(line, nullptr, 16);
    // Higher code points are never asked for: decode_utf8 handles at most three bytes, which reach
    // 0xFFFF.
    if (cp > 0xFFFF || map.count(cp)) continue;
    const char* bits = colon + 1;
    // Counts the digits up to the line end, so the conversions below never meet hexval's -1.
    std::size_t n = 0;
    while (hexval(bits[n]) >= 0) ++n;
    Glyph g;
    if (n == 32) {
      // Two digits a row, moved to the high byte because bit 15 is the left edge: "3C" becomes
      // 0x3C00.
      g.width = 8;
      for (int r = 0; r < 16; ++r)
        g.rows[r] = static_cast<std::uint16_t>((hexval(bits[2 * r]) << 12) | (hexval(bits[2 * r + 1]) << 8));
    } else if (n == 64) {
      g.width = 16;
      for (int r = 0; r < 16; ++r) {
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) v = (v << 4) | hexval(bits[4 * r + k]);
        g.rows[r] = static_cast<std::uint16_t>(v);
      }
    } else {
      continue;
    }
    map.emplace(cp, g);
  }
  std::fclose(f);
}

const GlyphMap& font() {
  static GlyphMap map;
  static std::once_flag once;
  std::call_once(once, [] {
    load_hex(TV_FONT_DIR "/unifont_jp.hex", map);  // Japanese forms first
    load_hex(TV_FONT_DIR "/unifont.hex", map);
  });
  return map;
}

// Decodes the first character only: E3 81 82 gives 0x3000 | 0x40 | 0x02 = 0x3042. Empty, cut short
// or four-byte input gives 0xFFFD.
std::uint32_t decode_utf8(const std::string& s) {
  if (s.empty()) return 0xFFFD;
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  if (b(0) < 0x80) return b(0);
  if ((b(0) & 0xE0) == 0xC0 && s.size() >= 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  if ((b(0) & 0xF0) == 0xE0 && s.size() >= 3)
    return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  return 0xFFFD;
}

}  // namespace

// The returned reference stays valid after the lock is released: entries are never erased, and an
// unordered_map does not move its elements when it grows.
const Glyph& glyph_for_cp932(unsigned code) {
  static std::mutex mu;
  static std::unordered_map<unsigned, Glyph> cache;
  static const Glyph blank{};
  std::lock_guard<std::mutex> lock(mu);
  auto it = cache.find(code);
  if (it != cache.end()) return it->second;
  std::string bytes;
  // 0x82A0 becomes the bytes 82 A0, lead byte first.
  if (code > 0xFF) bytes = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  else bytes = {static_cast<char>(code)};
  std::uint32_t cp = code < 0x20 ? 0 : decode_utf8(to_utf8(bytes));
  const GlyphMap& f = font();
  auto g = f.find(cp);
  Glyph out = g != f.end() ? g->second : blank;
  // Control codes were looked up as code point 0; they stay blank even if the font has a glyph
  // there.
  if (code < 0x20) out = blank;
  return cache.emplace(code, out).first->second;
}

}  // namespace tv
