/*
 * Runs the program without a real keyboard or clock. parse_keys turns a text into script items,
 * and take() hands them out one query at a time, either as a key or as KEY_NONE for an idle query.
 * Time is the counter vt_cs_, in hundredths of a second, which moves only when the program waits
 * or sleeps, so a run does not depend on the machine's speed. The dump functions turn the screen's
 * cells into text for comparison.
 */
#include "platform/headless/headless.h"

#include <algorithm>
#include <iterator>

#include "common/cp932.h"
#include "common/error.h"

namespace tv {

std::vector<ScriptItem> parse_keys(std::string_view s) {
  std::vector<ScriptItem> out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '{') {
      std::size_t close = s.find('}', i);
      if (close == std::string_view::npos) raise_error(ERR_ARGUMENT);
      const std::string_view tok = s.substr(i + 1, close - i - 1);
      i = close + 1;
      const std::size_t colon = tok.find(':');
      // Without a colon the count is npos, and the whole token is the name.
      const std::string_view name = tok.substr(0, colon);
      const KeyToken* t = std::find_if(std::begin(KEY_TOKENS), std::end(KEY_TOKENS),
                                       [&](const KeyToken& k) { return k.name == name; });
      // A counted token needs its colon and an uncounted one must not have any.
      if (t == std::end(KEY_TOKENS) || t->counted != (colon != std::string_view::npos))
        raise_error(ERR_ARGUMENT);
      if (!t->counted) {
        out.push_back({t->key, 0});
        continue;
      }
      // digits only: no sign, no blanks, not empty
      const std::string_view digits = tok.substr(colon + 1);
      if (digits.empty()) raise_error(ERR_ARGUMENT);
      long n = 0;
      for (char c : digits) {
        if (c < '0' || c > '9') raise_error(ERR_ARGUMENT);
        n = n * 10 + (c - '0');
        // Checked after every digit, so a long run of digits is refused before n can overflow.
        if (n > MAX_IDLE) raise_error(ERR_ARGUMENT);
      }
      // Key 0 marks an idle run; its length is the number of queries answered with no key.
      out.push_back({0, static_cast<int>(n)});
      continue;
    }
    // one UTF-8 character
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length; substr stops at the end of the text if the character is cut
    // short.
    std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
    std::string cp = to_cp932(s.substr(i, len));
    i += len;
    // a NUL would read as an empty idle run and vanish
    if (cp.size() == 1 && cp[0] != '\0') out.push_back({static_cast<unsigned char>(cp[0]), 0});
    else if (cp.size() == 2)
      out.push_back({(static_cast<unsigned char>(cp[0]) << 8) | static_cast<unsigned char>(cp[1]), 0});
    else raise_error(ERR_ARGUMENT);
  }
  return out;
}

HeadlessPlatform::HeadlessPlatform() {
  // By default the end of the script ends the program, by an exception.
  on_script_end = [] { throw ProgramExit{0}; };
}

void HeadlessPlatform::add_keys(std::string_view s) {
  for (const ScriptItem& it : parse_keys(s)) script_.push_back(it);
}

void HeadlessPlatform::add_key(int key) { script_.push_back({key, 0}); }

int HeadlessPlatform::take() {
  ++key_queries_;
  // sleep_cs measures from here how long the program has gone without asking for a key.
  vt_at_last_query_ = vt_cs_;
  if (queue_.empty()) {
    // Called before the script is looked at, so keys added by the callback are found in this same
    // query.
    if (on_key_wait) on_key_wait();
    // Drops used-up idle runs, so the query after the last idle one goes straight on to the next
    // item.
    while (!script_.empty() && script_.front().key == 0 && script_.front().idle == 0)
      script_.pop_front();
    if (script_.empty()) {
      on_script_end();
      return KEY_NONE;
    }
    ScriptItem& it = script_.front();
    if (it.key == 0) {
      --it.idle;
      return KEY_NONE;
    }
    queue_.push_back(it.key);
    script_.pop_front();
  }
  int k = queue_.front();
  queue_.pop_front();
  return k;
}

int HeadlessPlatform::poll_key() { return take(); }

// A replaced on_script_end has to throw or supply keys at some point, or this loop goes on without
// end.
int HeadlessPlatform::wait_key() {
  for (;;) {
    int k = take();
    if (k != KEY_NONE) return k;
    vt_cs_ += 1;  // an idle query inside a wait lets time pass
  }
}

int HeadlessPlatform::wait_key_for(int centis) {
  int k = take();
  // With no key the whole wait passes at once; a key that is there costs no time.
  if (k == KEY_NONE) vt_cs_ += std::max(centis, 0);
  return k;
}

// Script items not yet taken stay, so a flush does not lose the keys still to come.
void HeadlessPlatform::flush_keys() { queue_.clear(); }

void HeadlessPlatform::sleep_cs(int centis) {
  if (on_pause) on_pause(centis);
  vt_cs_ += std::max(centis, 0);
  // A program that keeps sleeping without asking for a key would never reach the script's end;
  // this stops it.
  if (vt_cs_ - vt_at_last_query_ > stuck_after_cs) throw ScriptStuck{};
}

int HeadlessPlatform::clock_seconds() {
  // From second 58, 350 hundredths later: 58 + 3 = 61, which gives 1.
  return static_cast<int>((start_seconds_ + vt_cs_ / 100) % 60);
}

std::string dump_screen(const Screen& s) {
  std::string out;
  for (int r = 0; r < TEXT_ROWS; ++r) {
    for (int c = 0; c < TEXT_COLS; ++c) out += static_cast<char>(s.cell(c, r).ch);
    out += '\n';
  }
  return out;
}

std::string row_text(const Screen& s, int row, bool trim) {
  std::string bytes;
  for (int c = 0; c < TEXT_COLS; ++c) bytes += static_cast<char>(s.cell(c, row).ch);
  // Converted as a whole row, so that a lead byte and the trail byte in the next cell are read
  // together.
  std::string u = to_utf8(bytes);
  if (trim) {
    std::size_t e = u.find_last_not_of(' ');
    // A row of blanks has no last character to keep and becomes empty.
    u.erase(e == std::string::npos ? 0 : e + 1);
  }
  return u;
}

std::string dump_text(const Screen& s) {
  std::string out;
  for (int r = 0; r < TEXT_ROWS; ++r) out += row_text(s, r) + "\n";
  return out;
}

std::string dump_colours(const Screen& s) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (int r = 0; r < TEXT_ROWS; ++r) {
    // The mask keeps the index within the 16 digits: colour 17 prints as 1.
    for (int c = 0; c < TEXT_COLS; ++c) out += hex[s.cell(c, r).colour & 15];
    out += '\n';
  }
  return out;
}

}  // namespace tv
