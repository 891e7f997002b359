#pragma once
// A start-up on the headless platform with its files in memory.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/tables.h"
#include "game/game.h"
#include "platform/files_memory.h"
#include "platform/headless/headless.h"
#include "platform/valuefile.h"
#include "startup/startup.h"
#include "support/host_files.h"
#include "support/state.h"

namespace tv {

inline const std::string& scenario_bytes() {
  static const std::string b = read_host_file(std::string(TV_SOURCE_DIR) + "/data/TORVEN-S.DAT");
  return b;
}

// Stored lines of a user-data file, 0-based, and their rewriting.
inline std::vector<std::string> lines_of(const std::string& b) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t i; (i = b.find("\r\n", start)) != std::string::npos; start = i + 2)
    out.push_back(b.substr(start, i - start));
  return out;
}
inline std::string join(const std::vector<std::string>& v) {
  std::string b;
  for (const auto& l : v) b += l + "\r\n";
  return b + "\x1a";
}
inline std::string with_line(const std::string& b, int i, const std::string& text) {
  auto v = lines_of(b);
  v.at(i) = text;
  return join(v);
}
inline std::string add_to_line(const std::string& b, int i, double add) {
  auto v = lines_of(b);
  double x = std::stod(v.at(i));
  return with_line(b, i, num_print(static_cast<float>(x + add)));
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    UV = UserFileVars{};
    rnd_set_state(RNG_INITIAL_STATE);
    set_platform(&plat_);
    mem_ = &install_memory_files(plat_);
    vf_close();
  }
  void TearDown() override {
    vf_close();
    set_platform(nullptr);
  }

  // Fresh tables, as a new run of the program has them.
  void new_run() {
    vf_close();
    reset_game_state();
    UV = UserFileVars{};
    rnd_set_state(RNG_INITIAL_STATE);
  }
  void put_scenario() { mem_->put(SCENARIO_FILE, scenario_bytes()); }
  // The first user-data file, written by the game's own save.
  void put_first_user_file() {
    ASSERT_TRUE(new_user_data_file());
    new_run();
  }
  // Runs the program with this key script until it ends; the exit code.
  int run(const std::string& keys = "") {
    plat_.add_keys(keys);
    try {
      run_game();
    } catch (const ProgramExit& e) {
      return e.code;
    }
    ADD_FAILURE() << "run_game returned";
    return -1;
  }
  // Start-up up to the town menu, without entering it.
  void load() {
    load_game();
    LOADTAIL();
  }
  std::string row(int r) { return row_text(plat_.screen(), r); }
  std::string screen() { return dump_text(plat_.screen()); }
  const std::string& user_bytes() { return mem_->bytes(USER_FILE); }

  HeadlessPlatform plat_;
  MemoryFiles* mem_ = nullptr;
};

}  // namespace tv
