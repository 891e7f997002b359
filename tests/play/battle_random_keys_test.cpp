// A long run of random keys in the maze with a party, battles and all: the
// game never crashes or sticks, and the user-data file it leaves loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "support/host_files.h"

namespace {

namespace fs = std::filesystem;

int run(const std::string& cmd) { return std::system(("ASAN_OPTIONS=detect_leaks=0 " + cmd).c_str()); }

class RandomKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tv-random-XXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::copy_file(fs::path(TV_SOURCE_DIR) / "data" / "TORVEN-S.DAT", dir_ / "TORVEN-S.DAT");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string tool(const char* name) { return "'" + (fs::path(TV_BINARY_DIR) / name).string() + "'"; }
  std::string dir() { return "'" + dir_.string() + "'"; }
  fs::path dir_;
};

// Four fighters of level 5 on floor 3, suspended; no message pauses.
const char* const PARTY =
    "P 0 4\nP 1 1\nP 2 2\nP 3 3\nP 4 4\nP 7 3\nP 8 505\nP 9 3\nP 10 505\nP 14 3\nP 16 0\n";

TEST_F(RandomKeys, BattlesInTheMazeNeverCrashOrStickAndTheFileLoads) {
  std::string edits = PARTY;
  for (int r = 0; r < 4; ++r) {
    const std::string row = std::to_string(r);
    edits += "CX " + row + " HERO" + row + "\nC " + row + " 0 1\nC " + row + " 1 100\n";
    edits += "C " + row + " 2 3\nC " + row + " 3 505\n";
    for (int k = 0; k < 8; ++k) edits += "C " + row + " " + std::to_string(6 + k) + " 12\n";
    edits += "ZC " + row + " 0 5\nZC " + row + " 1 60\nZC " + row + " 2 60\n";
  }
  std::ofstream(dir_ / "prepare") << edits;
  ASSERT_EQ(run(tool("torvenia-script") + " --dir " + dir() + " --new-user-data"), 0);
  ASSERT_EQ(run(tool("torvenia-prepare") + " --dir " + dir() + " '" + (dir_ / "prepare").string() + "'"), 0);

  // Moves, turns, doors and the battle's keys; no camp keys, so the run
  // stays in the maze until the party falls or the keys are used up (no 0,
  // which would end the program at the town menu).
  const std::string alphabet = "8888664422fffrlbakYYYNFFRG12345679";
  std::mt19937 gen(1995);
  std::string keys = "80";
  for (int i = 0; i < 3000; ++i) keys += alphabet[gen() % alphabet.size()];
  std::ofstream(dir_ / "keys") << keys;
  for (int seconds : {0, 17, 42}) {
    SCOPED_TRACE(seconds);
    ASSERT_EQ(run(tool("torvenia-script") + " --dir " + dir() + " --keys-file '" +
                  (dir_ / "keys").string() + "' --seconds " + std::to_string(seconds)),
              0);
    // the file the run left starts the game: the town menu comes up
    ASSERT_EQ(run(tool("torvenia-script") + " --dir " + dir() + " --keys '' --text '" +
                  (dir_ / "start").string() + "'"),
              0);
    EXPECT_NE(tv::read_host_file(dir_ / "start").find("どこへ行きますか"), std::string::npos)
        << tv::read_host_file(dir_ / "start");
  }
}

}  // namespace
