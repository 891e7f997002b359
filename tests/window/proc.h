#pragma once
// Child processes for the window tests: an Xvfb server of its own, the game
// under it, and the X tools that look at and type into its window. Every
// child is killed when its owner goes away, so a failing test leaves none.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wt {

struct Output {
  int rc = -1;  // exit status; -1 when killed on time-out
  std::string out;
};

// Runs argv to its end (killed after timeout_ms), stdout captured.
Output run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
           int timeout_ms = 20000);

class Child {
 public:
  // Starts argv in `dir` with the extra environment entries (an entry
  // without "=" unsets that variable); stdout and stderr go to `log`.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        const std::string& dir, const std::string& log);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  // Waits for the exit; its status, or -1 when it did not end in time.
  int wait_exit(int timeout_ms);
  // CPU time used so far (user + system), in seconds.
  double cpu_seconds() const;

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

// A private X server; the display number is picked by the server itself.
class Xvfb {
 public:
  Xvfb();
  ~Xvfb();
  const std::string& display() const { return display_; }
  bool ok() const { return !display_.empty(); }
  // DISPLAY=... for a child.
  std::string env() const { return "DISPLAY=" + display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Asks window `id` (decimal) to close, as a window manager's close button does.
bool send_delete_window(const std::string& display, const std::string& id);

// Puts each keysym on a keycode of its own that had none, so that typing it
// needs no change of the keyboard map while it is typed.
bool bind_keysyms(const std::string& display, const std::vector<unsigned long>& keysyms);

// Shows a white window over the screen area for a moment, then takes it away.
bool cover_area(const std::string& display, int x, int y, int w, int h, int ms);

// An X window's picture: 0xRRGGBB rows.
struct Image {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
};

// Parses an XWD file (as written by xwd); false when it is not one we read.
bool parse_xwd(const std::string& data, Image& img);
// Reads a PNG file; false on failure.
bool read_png(const std::string& path, Image& img);

// A fresh empty folder under /tmp.
std::string make_temp_dir();
std::string read_file(const std::string& path);
void sleep_ms(int ms);
long long now_ms();

}  // namespace wt
