/*
 * Starts, watches and ends the child processes of the window tests, and talks to the X server and
 * to picture files on their behalf. A child is forked, has its streams redirected and is then
 * replaced through one shared exec helper, with an environment merged beforehand in the parent.
 * Deadlines are measured on one steady clock, and exit codes and deaths by signal are folded into
 * one non-negative number, which leaves -1 free to mean "no status". Screenshots and PNG files are
 * brought to the same pixel form, so that they can be compared word for word.
 */
#include "proc.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace wt {
namespace {

// Entries of extra win over inherited ones: a variable named in both is skipped in the first loop
// and appended once in the second. With extra {"DISPLAY"}, find gives npos, so the whole string is
// the key and an inherited DISPLAY=:0 is left out.
std::vector<std::string> merged_env(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string s = *e;
    std::string key = s.substr(0, s.find('='));
    bool replaced = false;
    for (const std::string& x : extra) replaced |= x.substr(0, x.find('=')) == key;
    if (!replaced) env.push_back(s);
  }
  // an entry without "=" only takes its variable away
  for (const std::string& x : extra)
    if (x.find('=') != std::string::npos) env.push_back(x);
  return env;
}

// The pointers refer to the strings inside v, so v must outlive the result and stay unchanged. The
// closing null is how exec finds the end of the list.
std::vector<char*> c_strings(std::vector<std::string>& v) {
  std::vector<char*> out;
  for (std::string& s : v) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// In the forked child: dies with the test, then becomes argv.
[[noreturn]] void exec_child(std::vector<std::string> argv, std::vector<std::string> env) {
  // The death signal setting survives exec, so it also holds for the program started below.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  std::vector<char*> a = c_strings(argv), e = c_strings(env);
  execvpe(a[0], a.data(), e.data());
  // Reached only when exec failed. _exit skips the exit handlers and stdio buffers copied from the
  // test process, which would otherwise run or be written twice.
  _exit(127);
}

void kill_and_reap(pid_t pid) {
  // kill() takes 0 as the caller's own process group and -1 as every process it may signal, so a
  // pid from a fork that never happened must stop here.
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Death by a signal becomes 128 plus its number, so SIGKILL (9) gives 137. The result is never
// negative, which Child relies on.
int exit_status(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

// The steady clock does not jump when the system time is set, so deadlines built on it hold.
long long now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

Output run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
           int timeout_ms) {
  Output o;
  int fds[2];
  if (pipe(fds) != 0) return o;
  std::vector<std::string> full_env = merged_env(env);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(fds[0]);
    close(fds[1]);
    exec_child(argv, full_env);
  }
  // The parent must give up its write end, or read() below would never report the end of the
  // output.
  close(fds[1]);
  long long deadline = now_ms() + timeout_ms;
  char buf[65536];
  for (;;) {
    long long left = deadline - now_ms();
    if (left <= 0) {
      close(fds[0]);
      kill_and_reap(pid);
      // Output captured before the time-out stays in o.out.
      o.rc = -1;
      return o;
    }
    pollfd p{fds[0], POLLIN, 0};
    // Both a time-out and an interrupted poll go back to the top, where the deadline decides.
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    o.out.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  o.rc = exit_status(status);
  return o;
}

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& dir, const std::string& log) {
  std::vector<std::string> full_env = merged_env(env);
  pid_ = fork();
  if (pid_ == 0) {
    // Opened before chdir, so a relative log path is taken from the test's folder and not from
    // dir. Both streams share this one descriptor and its offset, so their output does not
    // overwrite each other.
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    if (chdir(dir.c_str()) != 0) _exit(126);
    exec_child(argv, full_env);
  }
}

Child::~Child() {
  // Once the status has been collected the system may give the pid to another process, so only a
  // child not yet reaped is killed.
  if (status_ < 0) kill_and_reap(pid_);
}

bool Child::running() {
  if (status_ >= 0) return false;
  int st = 0;
  // WNOHANG gives 0 while the child still runs. A status can be collected only once, so it is kept
  // in status_ for later calls.
  if (waitpid(pid_, &st, WNOHANG) == pid_) {
    status_ = exit_status(st);
    return false;
  }
  return true;
}

int Child::wait_exit(int timeout_ms) {
  long long deadline = now_ms() + timeout_ms;
  // The child is checked before the deadline, so even a timeout of 0 notices one that has already
  // ended.
  while (running()) {
    if (now_ms() >= deadline) return -1;
    sleep_ms(20);
  }
  return status_;
}

double Child::cpu_seconds() const {
  std::string stat = read_file("/proc/" + std::to_string(pid_) + "/stat");
  // The process name stands in parentheses and may itself hold spaces or ")", so fields are
  // counted from the last one.
  std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream in(stat.substr(close + 1));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  // after the name: state is field 3, utime 14, stime 15
  for (int i = 3; i <= 15 && in >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  // The times are in clock ticks: at 100 ticks a second, utime 150 and stime 50 make 2.0 seconds.
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Xvfb::Xvfb() {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    // The write end stays open across exec, and the server is told its number.
    exec_child({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "2048x1536x24",
                "-nolisten", "tcp", "-noreset"},
               merged_env({}));
  }
  close(fds[1]);
  // The server writes its display number once it accepts clients.
  std::string num;
  long long deadline = now_ms() + 15000;
  while (now_ms() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char c;
    // End of file before a newline means the server has gone; display_ then stays empty and ok()
    // is false.
    if (read(fds[0], &c, 1) != 1) break;
    if (c == '\n') {
      // The bytes "99" and a newline give ":99".
      if (!num.empty()) display_ = ":" + num;
      break;
    }
    num += c;
  }
  close(fds[0]);
}

Xvfb::~Xvfb() { kill_and_reap(pid_); }

bool send_delete_window(const std::string& display, const std::string& id) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  Window w = std::strtoul(id.c_str(), nullptr, 10);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  // A non-zero result says the event was put on its way, not that the window acted on it. With no
  // event mask it goes to the client that created the window.
  bool sent = XSendEvent(d, w, False, NoEventMask, &ev) != 0;
  XCloseDisplay(d);
  return sent;
}

bool bind_keysyms(const std::string& display, const std::vector<unsigned long>& keysyms) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  int lo = 0, hi = 0, per = 0;
  XDisplayKeycodes(d, &lo, &hi);
  KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(lo), hi - lo + 1, &per);
  std::size_t next = 0;
  for (int kc = lo; kc <= hi && next < keysyms.size(); ++kc) {
    bool free = true;
    // The map holds per entries for each keycode, starting at lo. With lo 8 and per 7, keycode 10
    // has entries 14 to 20, and all must be empty.
    for (int i = 0; i < per; ++i) free &= map[(kc - lo) * per + i] == NoSymbol;
    if (!free) continue;
    // The same keysym goes on the plain and the shifted level, so Shift does not change what is
    // typed.
    KeySym ks[2] = {keysyms[next], keysyms[next]};
    XChangeKeyboardMapping(d, kc, 2, ks, 1);
    ++next;
  }
  XFree(map);
  XSync(d, False);
  XCloseDisplay(d);
  return next == keysyms.size();
}

bool cover_area(const std::string& display, int x, int y, int w, int h, int ms) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  XSetWindowAttributes a{};
  // Keeps a window manager from placing or decorating the cover.
  a.override_redirect = True;
  a.background_pixel = WhitePixel(d, DefaultScreen(d));
  Window cover = XCreateWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w),
                               static_cast<unsigned>(h), 0, CopyFromParent, InputOutput,
                               CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  XMapRaised(d, cover);
  // Xlib buffers requests; without this the sleep could pass before the cover is on the screen.
  XSync(d, False);
  sleep_ms(ms);
  XDestroyWindow(d, cover);
  XSync(d, False);
  XCloseDisplay(d);
  return true;
}

bool parse_xwd(const std::string& d, Image& img) {
  auto u32 = [&](std::size_t off) -> std::uint32_t {
    const auto* p = reinterpret_cast<const unsigned char*>(d.data() + off);
    return (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
  };
  if (d.size() < 100) return false;
  // The header is 25 big-endian words, then the window name.
  std::uint32_t header_size = u32(0), version = u32(4), format = u32(8), width = u32(16),
                height = u32(20), byte_order = u32(28), bpp = u32(44), bytes_per_line = u32(48),
                red_mask = u32(56), green_mask = u32(60), blue_mask = u32(64),
                ncolors = u32(76);
  if (version != 7 || format != 2 || bpp != 32) return false;
  // header_size already includes the window name, and each colour takes 12 bytes: 107 + 256 * 12
  // puts the pixels at 3179.
  std::size_t data = header_size + std::size_t{ncolors} * 12;  // then the colour map
  if (d.size() < data + std::size_t{bytes_per_line} * height) return false;
  auto channel = [](std::uint32_t v, std::uint32_t mask) {
    // The mask's lowest set bit gives the shift: for mask 0xFF0000 it is 16, so 0x123456 yields
    // 0x12.
    int shift = __builtin_ctz(mask);
    return (v & mask) >> shift;
  };
  img.w = static_cast<int>(width);
  img.h = static_cast<int>(height);
  img.px.assign(std::size_t{width} * height, 0);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      // Rows are stepped by bytes_per_line, as they may be padded beyond width * 4.
      const auto* p =
          reinterpret_cast<const unsigned char*>(d.data() + data + y * bytes_per_line + x * 4);
      std::uint32_t v = byte_order == 0
                            ? (std::uint32_t{p[3]} << 24) | (p[2] << 16) | (p[1] << 8) | p[0]
                            : (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
      img.px[y * width + x] = (channel(v, red_mask) << 16) | (channel(v, green_mask) << 8) |
                              channel(v, blue_mask);
    }
  return true;
}

bool read_png(const std::string& path, Image& img) {
  png_image pi;
  std::memset(&pi, 0, sizeof pi);
  pi.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&pi, path.c_str())) return false;
  pi.format = PNG_FORMAT_BGRA;  // one little-endian 0xAARRGGBB word a pixel
  img.w = static_cast<int>(pi.width);
  img.h = static_cast<int>(pi.height);
  img.px.assign(std::size_t{pi.width} * pi.height, 0);
  if (!png_image_finish_read(&pi, nullptr, img.px.data(), 0, nullptr)) return false;
  // Drops the alpha byte, so pixels compare equal to those from parse_xwd.
  for (std::uint32_t& p : img.px) p &= 0xFFFFFF;
  return true;
}

std::string make_temp_dir() {
  // mkdtemp writes the chosen name into this array, so it must be writable. A failure gives an
  // empty string.
  char tmpl[] = "/tmp/tv-window-XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d ? d : "";
}

// A file that cannot be opened reads as empty. Copying the stream to its end also suits /proc
// files, whose reported size is 0.
std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace wt
