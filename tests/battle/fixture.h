#pragma once
// A party and a battle on a headless screen, shared by the battle tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/encounter.h"
#include "battle/fight_state.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "party/party.h"
#include "platform/headless/headless.h"
#include "platform/textkit.h"
#include "startup/startup.h"
#include "support/draws.h"
#include "support/fixtures.h"
#include "support/game_test.h"

namespace tv::test {

class BattleTest : public GameTest<> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    scr().cls();
    P(P_FLOOR) = 1;
    for (int g = 0; g < 4; ++g) MS(g) = -1;
  }

  // A member in roster row `row` appended to the party: all attributes 10,
  // level 1, 20 hit points; A recomputed.
  int join(int row, int cls = CLASS_FIGHTER, float status = STATUS_OK, int align = ALIGN_GOOD) {
    make_plain(row, {.cls = cls, .status = status, .align = align, .hp = 20, .attrs = 10});
    EXPECT_TRUE(add_member(row));
    CCHEC3();
    return party_size();
  }
  // Group g of `n` members of monster number `monster`, each with `hp` hit points.
  static void group(int g, int monster, int n, float hp = 10) {
    battle::MONSTERGEN(g, monster);
    MK(g) = static_cast<float>(n);
    ML(g) = 0;
    for (int i = 0; i < 9; ++i)
      for (int c = 0; c < 12; ++c) H(g, i, c) = 0;
    for (int i = 0; i < n; ++i) {
      H(g, i, H_MAXHP) = H(g, i, H_HP) = hp;
      H(g, i, H_AC) = M(g, M_AC);
    }
  }

  // Cells [col, col + n) of a screen row as UTF-8.
  static std::string cells(int row, int col, int n) {
    std::string bytes;
    for (int c = col; c < col + n; ++c) bytes += static_cast<char>(scr().cell(c, row).ch);
    return to_utf8(bytes);
  }
  // What stands at (col, row) over the width of `want`.
  static std::string shown(int row, int col, const std::string& want) {
    return cells(row, col, static_cast<int>(to_cp932(want).size()));
  }
  static std::string row(int r) { return row_text(scr(), r); }
  // Draws taken by f.
  template <class F>
  static std::uint64_t draws_of(F&& f) {
    const std::uint64_t d = rnd_draws();
    f();
    return rnd_draws() - d;
  }

  // Moves the generator to the first state whose next n draws satisfy pred.
  static void seek(int n, const std::function<bool(const std::vector<double>&)>& pred) {
    for (std::uint32_t k = 1;; ++k) {
      rnd_set_state(k * 2654435761u);
      if (pred(peek_draws(n))) return;
    }
  }
  static int roll100(double r) { return static_cast<int>(r * 100 + 1); }
};

// The text `text` stands at column c of row r.
#define EXPECT_AT(r, c, text) EXPECT_EQ(::tv::test::BattleTest::shown(r, c, text), std::string(text))

}  // namespace tv::test
