// Recorded games. A recording is a folder under tests/recordings:
//   keys       the key script (line ends only separate lines for people); a
//              line "%%" ends one run of the program and starts the next in
//              the same game folder
//   seconds    the clock's seconds at the start of every run (the draws' seed)
//   from       optional: the name of a recording whose keys are played first
//   folder/    optional: files of a prepared game folder (user data, blocks)
//   prepare    optional: edits for torvenia-prepare, applied before the runs
//   screen.txt the text of the last screen, as recorded
//   state.txt  the party record, the members' rows and the draws taken
// Without folder/TRV95-U.DAT the game starts from a fresh user-data file.
// TV_RERECORD=1 in the environment writes screen.txt and state.txt anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/host_files.h"

namespace {

namespace fs = std::filesystem;

const fs::path HERE = fs::path(TV_SOURCE_DIR) / "tests" / "recordings";

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

std::vector<std::string> recordings() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(HERE))
    if (fs::exists(e.path() / "keys")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The runs of recording `name`, its `from` chain's keys in front.
std::vector<std::string> runs_of(const std::string& name, int depth = 0) {
  std::vector<std::string> runs{""};
  const fs::path dir = HERE / name;
  if (fs::exists(dir / "from")) {
    EXPECT_LT(depth, 10) << "a from chain that loops";
    if (depth < 10) runs = runs_of(trimmed(tv::read_host_file(dir / "from")), depth + 1);
  }
  std::istringstream in(tv::read_host_file(dir / "keys"));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "%%") runs.push_back("");
    else runs.back() += line;
  }
  return runs;
}

int run(const std::string& cmd) { return std::system(("ASAN_OPTIONS=detect_leaks=0 " + cmd).c_str()); }

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class Recording : public ::testing::TestWithParam<std::string> {};

TEST_P(Recording, PlaysAsRecorded) {
  const std::string name = GetParam();
  const fs::path src = HERE / name;
  const fs::path work = fs::path(TV_BINARY_DIR) / "recordings" / name;
  const fs::path game = work / "game";
  fs::remove_all(work);
  fs::create_directories(game);
  const std::string script = quoted(fs::path(TV_BINARY_DIR) / "torvenia-script");

  fs::copy_file(fs::path(TV_SOURCE_DIR) / "data" / "TORVEN-S.DAT", game / "TORVEN-S.DAT");
  if (fs::exists(src / "folder")) fs::copy(src / "folder", game, fs::copy_options::overwrite_existing);
  if (!fs::exists(game / "TRV95-U.DAT")) {
    ASSERT_EQ(run(script + " --dir " + quoted(game) + " --new-user-data"), 0);
  }
  if (fs::exists(src / "prepare")) {
    ASSERT_EQ(run(quoted(fs::path(TV_BINARY_DIR) / "torvenia-prepare") + " --dir " + quoted(game) +
                  " " + quoted(src / "prepare")),
              0);
  }

  ASSERT_TRUE(fs::exists(src / "seconds")) << name;
  const std::string seconds = trimmed(tv::read_host_file(src / "seconds"));
  const std::vector<std::string> runs = runs_of(name);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const fs::path keys = work / ("keys" + std::to_string(i));
    std::ofstream(keys, std::ios::binary) << runs[i];
    ASSERT_EQ(run(script + " --dir " + quoted(game) + " --keys-file " + quoted(keys) +
                  " --seconds " + seconds + " --text " + quoted(work / "screen.txt") +
                  " --state " + quoted(work / "state.txt")),
              0)
        << name << ", run " << i + 1;
  }

  const std::string screen = tv::read_host_file(work / "screen.txt");
  const std::string state = tv::read_host_file(work / "state.txt");
  if (std::getenv("TV_RERECORD")) {
    std::ofstream(src / "screen.txt", std::ios::binary) << screen;
    std::ofstream(src / "state.txt", std::ios::binary) << state;
    return;
  }
  EXPECT_EQ(screen, tv::read_host_file(src / "screen.txt")) << name;
  EXPECT_EQ(state, tv::read_host_file(src / "state.txt")) << name;
}

INSTANTIATE_TEST_SUITE_P(Games, Recording, ::testing::ValuesIn(recordings()),
                         [](const auto& info) { return info.param; });

}  // namespace
