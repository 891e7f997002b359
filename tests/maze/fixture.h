#pragma once
// A party in the maze on a headless screen, on a hand-made floor, with the
// files in memory.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/error.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "floors/generator.h"
#include "maze/maze.h"
#include "platform/files_memory.h"
#include "platform/headless/headless.h"
#include "support/fixtures.h"
#include "support/game_test.h"

namespace tv::test {

class MazeTest : public GameTest<> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    MZ = MazeVars{};
    fill_floor_table();
    rnd_set_state(RNG_INITIAL_STATE);
    files_ = &install_memory_files(plat_);
    const char* status[] = {"", "正常", "眠り", "麻痺", "毒", "石化", "死亡", "霊魂", "消失", "迷宮内"};
    for (int i = 0; i < 10; ++i) Ss(i) = to_cp932(status[i]);
    for (int a = 1; a <= 3; ++a) AXs(a) = J("Ｇ");
    for (int c = 0; c < 8; ++c) LXs(c) = "FIGHTER";
    TT(TT_MSGTIME) = 0;
    // floor 3, every wall open, nothing on any square
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y)
        for (int l = 0; l < 4; ++l) F(x, y, l) = 0;
    P(P_FLOOR) = 3;
    P(P_DEEPEST) = 3;
    MV.FLOOR = 3;
    at(5, 5, 0);
  }

  void at(int x, int y, int facing) {
    P(P_POSITION) = static_cast<float>(facing * 10000 + x * 100 + y);
  }
  int pos() const { return static_cast<int>(P(P_POSITION)); }

  // A member in roster row `row`.
  void member(int row, double hp = 10, float status = STATUS_OK) {
    make_plain(row, {.status = status, .hp = hp});
    ASSERT_TRUE(add_member(row));
  }

  // The turn loop with the keys typed: its result, or nullopt when the
  // script ran out in the maze.
  std::optional<Next> loop(const std::string& keys) { return keys_result(plat_, keys, MAZELOOP); }
  std::string row(int r) const { return row_text(scr(), r); }
  // Records row r at every key wait (when it changed), into `seen`.
  void watch(int r) {
    plat_.on_key_wait = [this, r] {
      const std::string now = row(r);
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    };
  }
  bool saw(const std::string& text) const {
    for (const std::string& s : seen)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> seen;
  // Cells [col, col + n) of a row as UTF-8.
  std::string cells(int r, int col, int n) const {
    std::string bytes;
    for (int c = col; c < col + n; ++c) bytes += static_cast<char>(scr().cell(c, r).ch);
    return to_utf8(bytes);
  }

  MemoryFiles* files_ = nullptr;
};

// A generator state whose next draw r has r < 1/42 (an encounter) or not.
inline std::uint32_t state_for_roll(bool encounter) {
  for (std::uint32_t s = 1;; ++s) {
    rnd_set_state(s);
    if ((rnd() * 420.0 < 10) == encounter) return s;
  }
}

// A generator state whose next n draws all miss the encounter roll.
inline std::uint32_t quiet_state(int n) {
  for (std::uint32_t s = 1;; ++s) {
    rnd_set_state(s);
    bool quiet = true;
    for (int i = 0; i < n && quiet; ++i) quiet = rnd() * 420.0 >= 10;
    if (quiet) return s;
  }
}

}  // namespace tv::test
