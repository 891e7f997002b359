#pragma once
// A party that has fallen in the maze, with the scenario and a first
// user-data file in memory.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/error.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "maze/wipeout.h"
#include "../startup/fixture.h"
#include "support/fixtures.h"

namespace tv::test {

class WipeoutTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    put_scenario();
    put_first_user_file();
    load();
    TT(TT_MSGTIME) = 0;
    // the party fell on floor 3, square (7, 12), facing east
    P(P_FLOOR) = 3;
    P(P_POSITION) = 10712;
    P(P_DEEPEST) = 4;
  }

  // A fighter in roster row `row` with `status`; appended to the party when `member`.
  void make(int row, float status, bool member = true) {
    ASSERT_EQ(new_character(), row);
    make_plain(row, {.status = status, .hp = 0, .maxhp = 12});
    if (member) {
      ASSERT_TRUE(add_member(row));
    }
  }

  // The wipe-out with the keys typed; nullopt when the script ran out in it
  // (the window was closed).
  std::optional<Next> wipeout(const std::string& keys) { return keys_result(plat_, keys, WIPEOUT); }

  // Records the screen at every key wait where it changed.
  void record() {
    plat_.on_key_wait = [this] {
      std::string now = dump_text(plat_.screen());
      if (shots.empty() || shots.back() != now) shots.push_back(std::move(now));
    };
  }
  std::vector<std::string> shots;

  struct Snapshot {
    std::vector<std::string> names;
    std::vector<float> c, p;
    std::vector<double> zc;
    bool operator==(const Snapshot&) const = default;
  };
  static Snapshot snap() {
    Snapshot s;
    for (int r = 0; r < ROSTER_ROWS; ++r) s.names.push_back(CXs(r));
    s.c.assign(C.raw().begin(), C.raw().end());
    s.p.assign(P.raw().begin(), P.raw().end());
    s.zc.assign(ZCd.raw().begin(), ZCd.raw().end());
    return s;
  }
  static bool a_clear() {
    for (float v : A.raw())
      if (v != 0) return false;
    return true;
  }
};

}  // namespace tv::test
