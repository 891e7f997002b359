#pragma once
// A party after a victory, on a headless screen, for the chest and its traps.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/spoils.h"
#include "common/cp932.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "platform/headless/headless.h"
#include "platform/textkit.h"
#include "startup/startup.h"
#include "support/draws.h"
#include "support/fixtures.h"
#include "support/state.h"

namespace tv::test {

class ChestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    set_platform(&plat_);
    BUILDCLASSTABLES();
    BUILDSPELLTABLES();
    const char* traps[] = {"毒針",     "仕掛け矢", "爆薬",       "毒ガス",     "刃の雨",
                           "",         "魔封じの光", "神封じの光", "盗封じの光", "",
                           "物盗りの霧", "魔力吸収", "",           "衰えの呪い", "魂抜き"};
    for (int i = 0; i < 15; ++i) Ts(i) = to_cp932(traps[i]);
    TT(TT_MSGTIME) = 0;
    P(P_FLOOR) = 3;
    P(P_POSITION) = 10505;
    scr().cls();
    scr().colour(6);
  }
  void TearDown() override { set_platform(nullptr); }

  // Roster row `row` of class `cls` joins the party: 20 hit points, the
  // given luck and dexterity as its effective attributes, every attribute 10.
  int join(int row, int cls, float luck = 0, float dex = 10, float status = STATUS_OK) {
    make_fighter(row, status, ALIGN_GOOD);
    C(row, C_CLASSCODE) = static_cast<float>(ALIGN_GOOD * 100 + cls);
    ZCd(row, ZC_HP) = 20;
    ZCd(row, ZC_MAXHP) = 20;
    for (int a = 0; a < 8; ++a) C(row, C_ATTR + a) = 10;
    EXPECT_TRUE(add_member(row));
    const int p = party_size();
    A(p - 1, A_ATTR + ATTR_LUCK) = luck;
    A(p - 1, A_ATTR + ATTR_DEXTERITY) = dex;
    return p;
  }
  // Puts the generator where the next n draws satisfy `ok`.
  static void arrange(int n, const std::function<bool(const std::vector<double>&)>& ok) {
    for (std::uint32_t i = 1; i < 2000000u; ++i) {
      rnd_set_state(i * 2654435761u);
      if (ok(peek_draws(n))) return;
    }
    FAIL() << "no generator state found";
  }
  std::string row(int r) const { return row_text(scr(), r); }
  std::string cells(int r, int col, int n) const {
    std::string bytes;
    for (int c = col; c < col + n; ++c) bytes += static_cast<char>(scr().cell(c, r).ch);
    return to_utf8(bytes);
  }
  std::string screen() const { return dump_text(scr()); }

  HeadlessPlatform plat_;
};

}  // namespace tv::test
