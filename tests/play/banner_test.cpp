// The title banner, and torvenia-script: the dumps it writes of a game's
// screen, its help and its exit statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/tables.h"
#include "platform/headless/headless.h"
#include "startup/startup.h"
#include "support/host_files.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

struct Piece {
  int row, col;
  const char* utf8;
  int colour;
};

TEST(TitleBanner, DrawsItsLinesAroundTheBannerRow) {
  const std::vector<std::pair<int, std::vector<Piece>>> cases = {
      {21,
       {{20, 17, "ＤＵＮＧＥＯＮ　ｏｆ  ＴＯＲＶＥＮＩＡ", 6},
        {20, 63, "Ver. 3.1D", 7},
        {22, 33, "for  Windows 95", 6},
        {22, 69, "by  Quib.", 5}}},
      // on the last row there is no room for the second line
      {23, {{22, 17, "ＤＵＮＧＥＯＮ　ｏｆ  ＴＯＲＶＥＮＩＡ", 6}, {22, 63, "Ver. 3.1D", 7}}},
  };
  tv::HeadlessPlatform p;
  tv::set_platform(&p);
  p.screen().print("left over");
  for (const auto& [banner_row, pieces] : cases) {
    SCOPED_TRACE("banner row " + std::to_string(banner_row));
    tv::MV.BANNERROW = banner_row;
    tv::TITLEBANNER();
    // the whole screen: the banner, and blanks where anything was before
    std::vector<std::string> want(tv::TEXT_ROWS, std::string(tv::TEXT_COLS, ' '));
    for (const Piece& piece : pieces) {
      std::string cp = tv::to_cp932(piece.utf8);
      want[piece.row].replace(piece.col, cp.size(), cp);
      for (std::size_t i = 0; i < cp.size(); ++i)
        EXPECT_EQ(p.screen().cell(piece.col + static_cast<int>(i), piece.row).colour, piece.colour)
            << piece.utf8;
    }
    EXPECT_EQ(lines(tv::dump_screen(p.screen())), want);
  }
}

// A game folder as `make play` lays it out, removed afterwards.
struct GameDir {
  GameDir() {
    char tmpl[] = "/tmp/tv-play-XXXXXX";
    path = mkdtemp(tmpl);
    fs::path scenario = fs::path(TV_SOURCE_DIR) / "data" / "TORVEN-S.DAT";
    if (fs::exists(scenario)) fs::copy_file(scenario, path / "TORVEN-S.DAT");
  }
  ~GameDir() { fs::remove_all(path); }
  fs::path path;
};

TEST(ScriptRunner, WritesEveryDumpInItsShape) {
  GameDir dir;
  fs::path out = dir.path / "out";
  fs::create_directory(out);
  std::string run = "ASAN_OPTIONS=detect_leaks=0 '" TV_BINARY_DIR "/torvenia-script' --dir '" +
                    dir.path.string() + "'";
  ASSERT_EQ(std::system((run + " --new-user-data").c_str()), 0);
  std::string cmd = run + " --screen '" + (out / "s").string() + "' --text '" +
                    (out / "t").string() + "' --colours '" + (out / "c").string() + "' --png '" +
                    (out / "p.png").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  std::string screen_bytes = tv::read_host_file(out / "s");
  ASSERT_EQ(screen_bytes.size(), 24u * 81u);
  std::vector<std::string> screen = lines(screen_bytes), text = lines(tv::read_host_file(out / "t")),
                           colours = lines(tv::read_host_file(out / "c"));
  ASSERT_EQ(screen.size(), 24u);
  ASSERT_EQ(text.size(), 24u);
  ASSERT_EQ(colours.size(), 24u);
  bool drawn = false;
  for (int r = 0; r < 24; ++r) {
    EXPECT_EQ(screen[r].size(), 80u) << r;
    // the text dump is the screen dump in UTF-8 without trailing blanks
    std::size_t end = screen[r].find_last_not_of(' ');
    std::string trimmed = end == std::string::npos ? "" : screen[r].substr(0, end + 1);
    EXPECT_EQ(text[r], tv::to_utf8(trimmed)) << r;
    drawn |= !trimmed.empty();
    EXPECT_EQ(colours[r].size(), 80u) << r;
    EXPECT_EQ(colours[r].find_first_not_of("01234567"), std::string::npos) << colours[r];
  }
  EXPECT_TRUE(drawn) << "the game's first screen is blank";

  // A PNG of the whole frame: signature, then IHDR with 640 x 432.
  std::string png = tv::read_host_file(out / "p.png");
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  auto be32 = [&](std::size_t o) {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[o + i]);
    return v;
  };
  EXPECT_EQ(be32(16), 640u);
  EXPECT_EQ(be32(20), 432u);
}


// --trace writes one frame at every key wait and one at every pause, numbered
// in one sequence: the mismatch message, shown only during its pause, is there.
TEST(ScriptRunner, TraceHasAFrameAtEveryKeyWaitAndEveryPause) {
  GameDir dir;
  const std::string run = "ASAN_OPTIONS=detect_leaks=0 '" TV_BINARY_DIR "/torvenia-script' --dir '" +
                          dir.path.string() + "'";
  ASSERT_EQ(std::system((run + " --new-user-data").c_str()), 0);
  auto frames = [&](const std::string& keys) {
    const fs::path trace = dir.path / "trace";
    fs::remove_all(trace);
    EXPECT_EQ(std::system((run + " --keys '" + keys + "' --trace '" + trace.string() + "'").c_str()), 0);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(trace)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  // the guild and back: key waits only
  EXPECT_EQ(frames("60"), (std::vector<std::string>{"00000-key.txt", "00001-key.txt", "00002-key.txt"}));

  // one stored value changed: the mismatch message during its pause, then the end
  const fs::path user = dir.path / "TRV95-U.DAT";
  std::string bytes = tv::read_host_file(user);
  const std::size_t at = bytes.find_last_of("0123456789", bytes.size() / 2);
  ASSERT_NE(at, std::string::npos);
  bytes[at] = bytes[at] == '9' ? '8' : static_cast<char>(bytes[at] + 1);
  std::ofstream(user, std::ios::binary) << bytes;
  ASSERT_EQ(frames(""), std::vector<std::string>{"00000-pause.txt"});
  EXPECT_NE(tv::read_host_file(dir.path / "trace" / "00000-pause.txt").find("ＤＡＴＡが違います"), std::string::npos);
}

// The runner's exit status and what it wrote on each stream.
struct Ran {
  int status;
  std::string out, err;
};
Ran run_script(const GameDir& dir, const std::string& args) {
  const fs::path out = dir.path / "stdout", err = dir.path / "stderr";
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" TV_BINARY_DIR "/torvenia-script' " + args +
                          " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status)) << cmd;
  return {WEXITSTATUS(status), tv::read_host_file(out), tv::read_host_file(err)};
}

// --help says on standard output how the runner is driven: a line on each
// option, and every named key the parser knows.
TEST(ScriptRunner, HelpNamesEveryOptionAndKeyToken) {
  GameDir dir;
  const Ran r = run_script(dir, "--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("usage: torvenia-script --dir DIR", 0), 0u) << r.out;
  for (const char* option : {"--dir", "--keys", "--keys-file", "--seconds", "--screen", "--text",
                             "--colours", "--png", "--trace", "--state", "--new-user-data"})
    EXPECT_NE(r.out.find(std::string("\n  ") + option + " "), std::string::npos) << option;
  for (const tv::KeyToken& t : tv::KEY_TOKENS) {
    const std::string written = "{" + std::string(t.name) + (t.counted ? ":N" : "") + "}";
    const std::size_t at = r.out.find("\n  " + written + " ");
    ASSERT_NE(at, std::string::npos) << written;
    // the token's own line of help stands beside its name
    const std::string line = r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
    EXPECT_NE(line.find(t.help), std::string::npos) << line;
  }
}

// A wrong call prints the usage on standard error alone, with exit 2; a bad
// key script says so.
TEST(ScriptRunner, WrongCallsEndWithExitTwoOnStandardError) {
  GameDir dir;
  const std::string at = "--dir '" + dir.path.string() + "' ";
  const struct {
    std::string args;
    const char* err;
  } cases[] = {
      {"--bogus", "usage: torvenia-script"},
      {"", "usage: torvenia-script"},                // no --dir
      {at + "--seconds 60", "usage: torvenia-script"},
      {at + "--keys", "usage: torvenia-script"},     // no value
      {at + "--bogus --help", "usage: torvenia-script"},
      {at + "--keys '1{IDLE:}'", "torvenia-script: bad key script\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Ran r = run_script(dir, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
  }
}

// The runner ends with the game's own status. A return to town whose map
// file cannot be written (a folder stands where 1W95M.DAT goes) ends the game
// with 1, told on standard error; the same keys without the folder come back
// to the town menu and end with 0 when they run out.
TEST(ScriptRunner, EndsWithTheGamesOwnStatus) {
  // seconds 6: one fighter made at the guild, put in the party at the tavern,
  // into the maze (no pause), out of the camp and up the stairs of floor 1
  const std::string keys =
      "61ALDO{ENTER}111111111111102111111111105111111111106111111111103111111111104111111111107"
      "111111111108111111111100Y10121{ENTER}070{ENTER}0Y";
  const struct {
    bool folder_in_the_way;
    int status;
    const char* err;
    const char* screen;
  } cases[] = {
      {true, 1, "torvenia-script: the game ended with status 1\n", nullptr},
      {false, 0, "", "どこへ行きますか ?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder_in_the_way ? "folder in the way" : "no folder");
    GameDir dir;
    const std::string at = "--dir '" + dir.path.string() + "' ";
    ASSERT_EQ(run_script(dir, at + "--new-user-data").status, 0);
    if (c.folder_in_the_way) fs::create_directory(dir.path / "1W95M.DAT");
    const fs::path text = dir.path / "t";
    const Ran r = run_script(dir, at + "--seconds 6 --keys '" + keys + "' --text '" + text.string() + "'");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    if (c.screen) {
      EXPECT_NE(tv::read_host_file(text).find(c.screen), std::string::npos);
    }
    EXPECT_EQ(fs::is_regular_file(dir.path / "1W95M.DAT"), !c.folder_in_the_way);
  }
}

}  // namespace

// A game that never asks for a key again (here: start-up waiting for a
// scenario file that never comes) ends the runner with exit 3, dumps written.
TEST(ScriptRunner, StuckGameEndsWithExitThreeAfterTheDumps) {
  GameDir dir;
  fs::remove(dir.path / "TORVEN-S.DAT");
  fs::path text = dir.path / "t";
  std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" TV_BINARY_DIR "/torvenia-script' --dir '" +
                    dir.path.string() + "' --text '" + text.string() + "' 2>/dev/null";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_NE(tv::read_host_file(text).find("シナリオデ―タがありま"), std::string::npos);
}
