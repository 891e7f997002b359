#pragma once
// A party camping in the maze on a headless screen, with files in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/error.h"
#include "common/roster.h"
#include "common/tables.h"
#include "maze/camp.h"
#include "platform/files_memory.h"
#include "platform/headless/headless.h"
#include "../party/fixture.h"
#include "support/fixtures.h"

namespace tv::test {

class CampTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    files_ = &install_memory_files(plat_);
    TT(TT_MSGTIME) = 0;
    // the party on floor 3, square (7, 12), facing east
    P(P_FLOOR) = 3;
    P(P_POSITION) = 10712;
    MV.FLOOR = 3;
  }

  // A character in roster row `row`; appended to the party when `member`.
  void make(int row, bool member = true, float status = STATUS_OK, int align = ALIGN_GOOD) {
    make_fighter(row, status, align);
    if (member) {
      EXPECT_TRUE(add_member(row));
    }
  }
  // A character outside the party that stays in the maze.
  void leave(int row, int floor, int pos, float status = STATUS_OK) {
    make(row, false, status);
    C(row, C_FLOOR) = static_cast<float>(floor);
    C(row, C_POS) = static_cast<float>(pos);
  }
  std::string row(int r) const { return row_text(scr(), r); }
  int colour(int col, int r) const { return scr().cell(col, r).colour; }

  // Runs f with the keys typed; false when the script ran out first.
  template <class F>
  bool run(const std::string& keys, F&& f) {
    return run_keys(plat_, keys, f);
  }
  // The camp menu with the keys; nullopt when the script ran out in it.
  std::optional<Next> camp(const std::string& keys) { return keys_result(plat_, keys, CAMPMENU); }

  MemoryFiles* files_ = nullptr;
};

}  // namespace tv::test
