#pragma once
// The one interface through which the game draws, reads keys, sleeps, reads
// the clock and touches files. The SDL window and the headless runner are its
// two backends.
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/screen.h"

namespace tv {

// Key codes: cursor keys 28 right, 29 left, 30 up, 31 down; Enter 13,
// Backspace 8, Esc 27; other keys their character code; a double-byte
// character typed in CP932 arrives as one key (lead << 8) | trail.
constexpr int KEY_NONE = 0, KEY_BS = 8, KEY_ENTER = 13, KEY_ESC = 27, KEY_RIGHT = 28,
              KEY_LEFT = 29, KEY_UP = 30, KEY_DOWN = 31;

class Platform {
 public:
  Platform();
  virtual ~Platform();

  Screen& screen() { return screen_; }
  HostFiles& files() { return *files_; }
  // Tests put a fake in place of the real files.
  void set_files(std::unique_ptr<HostFiles> f) { files_ = std::move(f); }

  // The next key from the queue, KEY_NONE when it is empty; never blocks.
  virtual int poll_key() = 0;
  // Blocks (without spinning) until a key arrives.
  virtual int wait_key() = 0;
  // Waits at most `centis` hundredths of a second for a key; KEY_NONE on time-out.
  virtual int wait_key_for(int centis) = 0;
  virtual void flush_keys() = 0;
  virtual void sleep_cs(int centis) = 0;
  // Seconds (0..59) of the local clock.
  virtual int clock_seconds() = 0;
  // Makes what was drawn visible (the window repaints; headless does nothing).
  virtual void present() {}

 private:
  Screen screen_;
  std::unique_ptr<HostFiles> files_;
};

// The platform the game runs on.
Platform& plat();
void set_platform(Platform* p);
inline Screen& scr() { return plat().screen(); }

// Line input with editing at the cursor, in the current colour: typed
// characters are echoed, Backspace removes the last character, Enter ends.
// At most max_bytes bytes are taken; a double-byte character that would not
// fit is refused. Returns the CP932 line.
std::string line_input(int max_bytes = 78);

}  // namespace tv
