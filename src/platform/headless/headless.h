#pragma once
// The headless backend: the same screen in memory, keys from a script and
// virtual time. A scripted key enters the queue only when the game asks for
// a key and the queue is empty, so a flush never swallows keys not yet typed.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "platform/platform.h"

namespace tv {

struct ScriptItem {
  int key = 0;   // a key code, or 0 for an idle run
  int idle = 0;  // with key 0: this many key queries find the queue empty
};

// A named key of a script, written {NAME}; a counted one is written {NAME:N}
// and leaves the next N key queries empty (N from 0 to MAX_IDLE). The runner's
// help lists them from here, each with its line.
struct KeyToken {
  std::string_view name;
  int key;       // the key typed; 0 for the counted one
  bool counted;
  std::string_view help;
};
inline constexpr KeyToken KEY_TOKENS[] = {
    {"ENTER", KEY_ENTER, false, "Enter"},
    {"BS", KEY_BS, false, "Backspace"},
    {"ESC", KEY_ESC, false, "Esc"},
    {"UP", KEY_UP, false, "cursor up"},
    {"DOWN", KEY_DOWN, false, "cursor down"},
    {"LEFT", KEY_LEFT, false, "cursor left"},
    {"RIGHT", KEY_RIGHT, false, "cursor right"},
    {"IDLE", 0, true, "the next N key queries find the queue empty"},
};
inline constexpr int MAX_IDLE = 100000000;

// Parses the key syntax: characters stand for themselves (UTF-8, turned into
// CP932), a { starts one of KEY_TOKENS. Error 5 on a bad token.
std::vector<ScriptItem> parse_keys(std::string_view utf8);

// The game asked for a key for a long stretch without getting one in: stuck.
struct ScriptStuck {};

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();

  void add_keys(std::string_view utf8_script);
  void add_key(int key);
  bool script_done() const { return script_.empty() && queue_.empty(); }

  int poll_key() override;
  int wait_key() override;
  int wait_key_for(int centis) override;
  void flush_keys() override;
  void sleep_cs(int centis) override;
  int clock_seconds() override;

  void set_start_seconds(int s) { start_seconds_ = s; }
  std::int64_t virtual_cs() const { return vt_cs_; }
  std::uint64_t key_queries() const { return key_queries_; }

  // Called when the game asks for a key while the queue is empty, before a
  // scripted key is fed (the runner's --trace hooks in here).
  std::function<void()> on_key_wait;
  // Called at the start of every pause (a sleep of the game), with its length.
  std::function<void(int centis)> on_pause;
  // Called when the script is used up and the game asks for a key; the
  // default ends the game with ProgramExit{0}.
  std::function<void()> on_script_end;
  // Virtual time the game may spend between two key queries before it
  // counts as stuck.
  std::int64_t stuck_after_cs = 100LL * 600;  // ten minutes

 private:
  int take();  // one key query
  std::deque<ScriptItem> script_;
  std::deque<int> queue_;
  std::int64_t vt_cs_ = 0;
  std::int64_t vt_at_last_query_ = 0;
  std::uint64_t key_queries_ = 0;
  int start_seconds_ = 0;
};

// Runs f with the keys typed; false when the script ran out inside it.
template <class F>
bool run_keys(HeadlessPlatform& p, std::string_view keys, F&& f) {
  p.add_keys(keys);
  try {
    f();
    return true;
  } catch (const ProgramExit&) {
    return false;
  }
}

// The same for a routine with a result: nullopt when the script ran out.
template <class F>
auto keys_result(HeadlessPlatform& p, std::string_view keys, F&& f)
    -> std::optional<decltype(f())> {
  std::optional<decltype(f())> out;
  run_keys(p, keys, [&] { out = f(); });
  return out;
}

// Screen dumps.
// 24 lines of exactly 80 bytes, the text grid as CP932 bytes.
std::string dump_screen(const Screen& s);
// The same decoded to UTF-8, trailing blanks trimmed.
std::string dump_text(const Screen& s);
// 24 lines of 80 hexadecimal digits: the colour of each cell.
std::string dump_colours(const Screen& s);
// Row `row` of the text grid as UTF-8 (untrimmed when trim is false).
std::string row_text(const Screen& s, int row, bool trim = true);

}  // namespace tv
