#pragma once
// CP932 (Shift-JIS) strings: the game's texts are CP932 bytes in std::string.
#include <string>
#include <string_view>

namespace tv {

// UTF-8 to CP932; error 5 when a character has no CP932 form.
std::string to_cp932(std::string_view utf8);
// Like to_cp932, but reports failure instead of raising.
bool try_to_cp932(std::string_view utf8, std::string& out);
// CP932 to UTF-8 (bytes that do not decode become U+FFFD).
std::string to_utf8(std::string_view cp932);
// The first byte of a double-byte CP932 character.
constexpr bool is_lead_byte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
// Cut to at most n bytes, never through a double-byte character.
std::string cut_bytes(std::string_view s, std::size_t n);

// A UTF-8 literal turned into CP932 once: J("どこへ行きますか ?")
const std::string& J(const char* utf8_literal);

}  // namespace tv
