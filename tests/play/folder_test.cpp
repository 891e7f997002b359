// The game folder as torvenia-script finds it: a data file that is a named
// pipe.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/host_files.h"

namespace {

namespace fs = std::filesystem;

class GameFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tv-folder-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::copy_file(fs::path(TV_SOURCE_DIR) / "data" / "TORVEN-S.DAT", dir_ / "TORVEN-S.DAT");
    ASSERT_EQ(runner("--new-user-data"), 0);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The runner's exit status on the folder, with the last screen in `text`.
  int runner(const std::string& args) {
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" TV_BINARY_DIR
                            "/torvenia-script' --dir '" + dir_.string() + "' --text '" +
                            (dir_ / "screen.txt").string() + "' " + args + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    text = tv::read_host_file(dir_ / "screen.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string text;
};

// A pipe would block the open for ever: it counts as a missing file, so the
// missing-data message comes at once and stays while the game retries (until
// the runner calls the retries stuck). The message runs over the row's end.
TEST_F(GameFolder, ANamedPipeInPlaceOfADataFileCountsAsMissing) {
  for (const char* name : {"TORVEN-S.DAT", "TRV95-U.DAT"}) {
    SCOPED_TRACE(name);
    const fs::path f = dir_ / name;
    const fs::path kept = dir_ / "kept";
    fs::rename(f, kept);
    ASSERT_EQ(mkfifo(f.c_str(), 0644), 0);
    EXPECT_EQ(runner("--keys 0"), 3);
    EXPECT_NE(text.find("シナリオデ―タがありま"), std::string::npos) << text;
    fs::remove(f);
    fs::rename(kept, f);
  }
  EXPECT_EQ(runner("--keys 0"), 0) << "the folder plays again";
}

}  // namespace
