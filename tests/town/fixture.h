#pragma once
// The town's screens on a headless platform, with a small roster.
#include <gtest/gtest.h>

#include <string>

#include "common/cp932.h"
#include "common/error.h"
#include "common/roster.h"
#include "common/tables.h"
#include "platform/headless/headless.h"
#include "support/game_test.h"
#include "town/town.h"
#include "support/fixtures.h"

namespace tv::test {

class TownTest : public GameTest<> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    TW = TownVars{};
    fill_marks_and_classes();
    const char* names[] = {"", "TAVERN", "SHOP", "INN", "TEMPLE", "HALL", "WEAPON", "ARMOUR",
                           "HELMET", "SHIELD", "GLOVES", "SHOES", "RING", "ITEM"};
    for (int i = 1; i <= 13; ++i) SNs(i) = names[i];
    B(0) = -30000;  // codes 1 to 5 unlimited, the rest not for sale
    for (int k = 1; k < 2000; ++k) B(k) = 25555;
  }

  // A character in roster row `row`, in town; in the party when `member`.
  void make(int row, bool member, int align = ALIGN_NEUTRAL, float status = STATUS_OK,
            double gold = 0) {
    make_fighter(row, status, align);
    ZCd(row, ZC_GOLD) = gold;
    if (member) {
      EXPECT_TRUE(add_member(row));
    }
  }
  // An item in the next free slot of `row`.
  void give(int row, int code, bool identified = true, bool equipped = false) {
    EXPECT_GE(add_item(row, code, (identified ? 100 : 0) + (equipped ? 1000 : 0)), 0);
  }

  // Runs f with the keys typed; false when the script ran out first.
  template <class F>
  bool run(const std::string& keys, F&& f) {
    return run_keys(plat_, keys, f);
  }
  // The whole routine's result when it ends before the script does.
  template <class F>
  Next result_of(const std::string& keys, F&& f) {
    Next out = Next::PROGRAMEND;
    EXPECT_TRUE(run(keys, [&] { out = f(); })) << "the script ran out in " << keys;
    return out;
  }

  std::string row(int r) const { return row_text(scr(), r); }
  // Cells [col, col + n) of row r as UTF-8.
  std::string cells(int col, int r, int n) const {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(scr().cell(col + i, r).ch);
    return to_utf8(s);
  }
  int colour(int col, int r) const { return scr().cell(col, r).colour; }

};

}  // namespace tv::test
