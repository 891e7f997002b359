// The real game window under a private Xvfb: what it shows, how it scales,
// the keys it hands on, how it idles and how it closes.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "proc.h"

namespace {

namespace fs = std::filesystem;
constexpr int W = 640, H = 432;
const std::string kGame = TV_BINARY_DIR "/torvenia";
const std::string kScript = TV_BINARY_DIR "/torvenia-script";
const std::string kProbe = TV_PROBE;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    dir = wt::make_temp_dir();
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override {
    game.reset();
    if (!dir.empty()) fs::remove_all(dir);
  }

  // A game folder as `make play` lays it out.
  std::string game_dir(const std::string& name) {
    std::string d = dir + "/" + name;
    fs::create_directories(d);
    fs::path scenario = fs::path(TV_SOURCE_DIR) / "data" / "TORVEN-S.DAT";
    if (fs::exists(scenario)) fs::copy_file(scenario, d + "/TORVEN-S.DAT");
    wt::run({kScript, "--dir", d, "--new-user-data"}, {"ASAN_OPTIONS=detect_leaks=0"});
    return d;
  }

  // The frame the headless runner shows at the game's first key wait.
  wt::Image headless_frame() {
    std::string png = dir + "/headless.png";
    wt::Output o = wt::run({kScript, "--dir", game_dir("headless"), "--png", png},
                           {"ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(o.rc, 0);
    wt::Image img;
    EXPECT_TRUE(wt::read_png(png, img));
    return img;
  }

  std::vector<std::string> child_env() const {
    return {x.env(), "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"};
  }
  void start(const std::vector<std::string>& argv) {
    log = dir + "/child.log";
    game = std::make_unique<wt::Child>(argv, child_env(), game_dir("window"), log);
  }
  std::string child_log() const { return wt::read_file(log); }
  // Starts argv and waits for its window (into `win`).
  void start_window(const std::vector<std::string>& argv) {
    start(argv);
    win = find_window();
    ASSERT_FALSE(win.empty()) << child_log();
  }
  // The game in its window at the screen's corner, showing its first screen
  // (into `frame`) as the headless runner does.
  void open_game() {
    frame = headless_frame();
    ASSERT_EQ(frame.w, W);
    ASSERT_EQ(frame.h, H);
    ASSERT_NO_FATAL_FAILURE(start_window({kGame}));
    ASSERT_EQ(x_tool({"xdotool", "windowmove", "--sync", win, "0", "0"}).rc, 0);
    ASSERT_TRUE(shows(win, frame));
  }

  wt::Output x_tool(const std::vector<std::string>& argv, int timeout_ms = 20000) const {
    return wt::run(argv, {x.env()}, timeout_ms);
  }
  // The id of the game's window once it is mapped; empty when none came.
  std::string find_window() const {
    wt::Output o = x_tool({"xdotool", "search", "--sync", "--onlyvisible", "--name",
                           "^Dungeon of Torvenia$"});
    std::istringstream in(o.out);
    std::string id;
    in >> id;
    return o.rc == 0 ? id : "";
  }
  bool screenshot(const std::string& win, wt::Image& img) const {
    wt::Output o = x_tool({"xwd", "-id", win, "-silent"});
    return o.rc == 0 && wt::parse_xwd(o.out, img);
  }
  // Takes screenshots until one equals `want`; describes the last one when none did.
  ::testing::AssertionResult shows(const std::string& win, const wt::Image& want) const {
    wt::Image got;
    long long deadline = wt::now_ms() + 20000;
    do {
      if (screenshot(win, got) && got.w == want.w && got.h == want.h && got.px == want.px)
        return ::testing::AssertionSuccess();
      wt::sleep_ms(100);
    } while (wt::now_ms() < deadline);
    auto r = ::testing::AssertionFailure();
    r << "window shows " << got.w << "x" << got.h << ", expected " << want.w << "x" << want.h;
    if (got.w == want.w && got.h == want.h) {
      int diff = 0, first = -1;
      for (std::size_t i = 0; i < got.px.size(); ++i)
        if (got.px[i] != want.px[i] && diff++ == 0) first = static_cast<int>(i);
      r << "; " << diff << " pixels differ, the first at (" << first % want.w << ","
        << first / want.w << ")";
    }
    return r;
  }
  void type(const std::string& win, const std::vector<std::string>& xdotool_args) const {
    ASSERT_EQ(x_tool({"xdotool", "windowfocus", "--sync", win}).rc, 0);
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), xdotool_args.begin(), xdotool_args.end());
    ASSERT_EQ(x_tool(argv).rc, 0);
  }
  // What the desktop sends when the user clicks the window's close button.
  // What the desktop sends when the user clicks the window's close button.
  void close_window(const std::string& win) const {
    ASSERT_TRUE(wt::send_delete_window(x.display(), win));
  }

  wt::Xvfb x;
  std::string dir, log, win;
  wt::Image frame;
  std::unique_ptr<wt::Child> game;
};

// The game's first screen, pixel for pixel; its key 0 then ends the program.
TEST_F(WindowTest, ShowsTheHeadlessFrameAndQuitsOnKey0) {
  ASSERT_NO_FATAL_FAILURE(open_game());
  type(win, {"key", "0"});
  EXPECT_EQ(game->wait_exit(20000), 0) << child_log();
}

// The software frame reaches the window without OpenGL: no thread per core
// and some 19 MB instead of over 100.
TEST_F(WindowTest, TheWindowAtTheTownMenuIsSmall) {
  ASSERT_NO_FATAL_FAILURE(open_game());
  std::istringstream status(wt::read_file("/proc/" + std::to_string(game->pid()) + "/status"));
  long threads = -1, rss_kb = -1;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Threads:", 0) == 0) threads = std::stol(line.substr(8));
    if (line.rfind("VmRSS:", 0) == 0) rss_kb = std::stol(line.substr(6));
  }
  EXPECT_EQ(threads, 1);
#ifndef __SANITIZE_ADDRESS__  // the sanitizers' own memory is not the game's
  EXPECT_LT(rss_kb, 25 * 1024);
#else
  EXPECT_GT(rss_kb, 0);
#endif
}

// Without a display SDL would fall back to a driver that shows nothing.
TEST_F(WindowTest, WithoutADisplayTheGameEndsAtOnceWithAMessage) {
  const std::string d = game_dir("nodisplay");
  const std::string before = wt::read_file(d + "/TRV95-U.DAT");
  log = dir + "/nodisplay.log";
  wt::Child g({kGame},
              {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "ASAN_OPTIONS=detect_leaks=0"}, d,
              log);
  const int rc = g.wait_exit(10000);
  EXPECT_NE(rc, -1) << "still running";
  EXPECT_NE(rc, 0);
  EXPECT_NE(child_log().find("torvenia: cannot open the window: no display"), std::string::npos)
      << child_log();
  EXPECT_EQ(wt::read_file(d + "/TRV95-U.DAT"), before);
}

// A second copy on the same folder, the window game or the runner, is
// refused and touches nothing; however the first copy ends, the folder is
// free again.
TEST_F(WindowTest, ASecondCopyOnTheSameFolderIsRefused) {
  enum Ending { KEY0, CLOSED, ERROR_DISPLAY, KILLED };
  const std::string d = dir + "/window";
  const auto folder = [&] {
    std::string all;
    for (const auto& e : fs::directory_iterator(d))
      all += e.path().filename().string() + "\n" + wt::read_file(e.path().string());
    return all;
  };
  // a copy started in the folder: its exit status and what it printed
  const auto copy = [&](const std::vector<std::string>& argv) {
    const std::string out = dir + "/copy.log";
    wt::Child c(argv, child_env(), d, out);
    const int rc = c.wait_exit(20000);
    return std::pair{rc, wt::read_file(out)};
  };
  for (Ending ending : {KEY0, CLOSED, ERROR_DISPLAY, KILLED}) {
    SCOPED_TRACE(ending);
    fs::remove_all(d);
    game_dir("window");
    const std::string good = wt::read_file(d + "/TRV95-U.DAT");
    if (ending == ERROR_DISPLAY)  // a file cut short ends the start-up in the error display
      std::ofstream(d + "/TRV95-U.DAT", std::ios::binary | std::ios::trunc)
          << good.substr(0, good.size() / 2);
    log = dir + "/child.log";
    game = std::make_unique<wt::Child>(std::vector<std::string>{kGame}, child_env(), d, log);
    win = find_window();
    ASSERT_FALSE(win.empty()) << child_log();
    wt::sleep_ms(300);  // at its first key wait
    const std::string before = folder();
    for (const auto& argv : {std::vector<std::string>{kGame},
                             std::vector<std::string>{kScript, "--dir", ".", "--keys", "0"}}) {
      const auto [rc, out] = copy(argv);
      EXPECT_EQ(rc, 1) << argv[0];
      EXPECT_NE(out.find("another copy of the game is running"), std::string::npos) << out;
    }
    EXPECT_EQ(folder(), before) << "the second copies touched a file";
    switch (ending) {
      case KEY0: type(win, {"key", "0"}); break;
      case CLOSED:
      case ERROR_DISPLAY: close_window(win); break;
      case KILLED: kill(game->pid(), SIGKILL); break;
    }
    EXPECT_NE(game->wait_exit(20000), -1);
    game.reset();
    if (ending == ERROR_DISPLAY) std::ofstream(d + "/TRV95-U.DAT", std::ios::binary) << good;
    EXPECT_EQ(copy({kScript, "--dir", ".", "--keys", "0"}).first, 0) << "the folder is free again";
  }
}

TEST_F(WindowTest, ResizedWindowScalesByWholeMultiplesCentred) {
  ASSERT_NO_FATAL_FAILURE(open_game());
  struct Size { int w, h, scale; };
  for (Size s : {Size{1300, 900, 2}, Size{700, 500, 1}, Size{2000, 1400, 3}, Size{640, 432, 1}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    // SDL may still place the window centred after the first move; a window
    // reaching past the screen would be captured clipped.
    ASSERT_EQ(x_tool({"xdotool", "windowmove", "--sync", win, "0", "0"}).rc, 0);
    ASSERT_EQ(x_tool({"xdotool", "windowsize", win, std::to_string(s.w), std::to_string(s.h)}).rc,
              0);
    wt::Image want{s.w, s.h, std::vector<std::uint32_t>(std::size_t(s.w) * s.h, 0)};
    int ox = (s.w - W * s.scale) / 2, oy = (s.h - H * s.scale) / 2;
    for (int y = 0; y < H * s.scale; ++y)
      for (int x0 = 0; x0 < W * s.scale; ++x0)
        want.px[std::size_t(oy + y) * s.w + ox + x0] = frame.px[(y / s.scale) * W + x0 / s.scale];
    ASSERT_TRUE(shows(win, want));
  }
}

TEST_F(WindowTest, UncoveredWindowIsPaintedAgain) {
  ASSERT_NO_FATAL_FAILURE(open_game());
  ASSERT_TRUE(wt::cover_area(x.display(), 0, 0, W, H, 200));
  EXPECT_TRUE(shows(win, frame));
}

TEST_F(WindowTest, WaitingForAKeyUsesAlmostNoCpu) {
  ASSERT_NO_FATAL_FAILURE(open_game());
  double before = game->cpu_seconds();
  wt::sleep_ms(5000);
  double used = game->cpu_seconds() - before;
  ASSERT_TRUE(game->running()) << child_log();
  EXPECT_LT(used, 0.02 * 5) << "seconds of CPU while waiting 5 s";
}

TEST_F(WindowTest, KeysReachTheGameAsItsCodes) {
  ASSERT_NO_FATAL_FAILURE(start_window({kProbe, "keys"}));
  type(win, {"key", "--delay", "20", "Right", "Left", "Up", "Down", "Return", "KP_Enter",
             "BackSpace", "a", "shift+z", "5", "exclam", "space", "KP_7", "Num_Lock", "KP_8",
             "Num_Lock"});
  // characters outside the keyboard, as an input method commits them
  ASSERT_TRUE(wt::bind_keysyms(x.display(), {0x1003042, 0x100FF71, 0x10000E9, 0x10065E5}));
  wt::sleep_ms(200);  // the game takes in the new keyboard map
  type(win, {"key", "--delay", "20", "U3042", "UFF71", "UE9", "U65E5"});
  type(win, {"key", "Escape"});
  ASSERT_EQ(game->wait_exit(20000), 0) << child_log();
  std::vector<int> got;
  std::istringstream in(child_log());
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
      got.push_back(std::stoi(line));
  std::vector<int> want = {28, 29, 30, 31, 13, 13, 8, 'a', 'Z', '5', '!', ' ', '7', '8',
                           0x82A0, 0xB1, 0x93FA, 27};
  EXPECT_EQ(got, want) << child_log();
}

TEST_F(WindowTest, ClosingTheWindowEndsEveryWait) {
  const std::vector<std::vector<std::string>> programs = {
      {kGame}, {kProbe, "sleep"}, {kProbe, "wait-for"}};
  for (const auto& argv : programs) {
    SCOPED_TRACE(argv.back());
    ASSERT_NO_FATAL_FAILURE(start_window(argv));
    wt::sleep_ms(300);  // let it reach its wait
    close_window(win);
    EXPECT_EQ(game->wait_exit(10000), 0) << child_log();
    game.reset();
    fs::remove_all(dir + "/window");
  }
}

}  // namespace
