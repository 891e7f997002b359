#pragma once
// A party after a victory, for the chest and its traps.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/fixture.h"
#include "battle/spoils.h"

namespace tv::test {

class ChestTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    const char* traps[] = {"毒針",     "仕掛け矢", "爆薬",       "毒ガス",     "刃の雨",
                           "",         "魔封じの光", "神封じの光", "盗封じの光", "",
                           "物盗りの霧", "魔力吸収", "",           "衰えの呪い", "魂抜き"};
    for (int i = 0; i < 15; ++i) Ts(i) = to_cp932(traps[i]);
    TT(TT_MSGTIME) = 0;
    P(P_FLOOR) = 3;
    P(P_POSITION) = 10505;
    scr().colour(6);
  }

  // Roster row `row` ("HERO<row>") of class `cls` joins the party with 20
  // hit points and every attribute 10, the given luck and dexterity as its
  // effective values.
  int join(int row, int cls, float luck = 0, float dex = 10, float status = STATUS_OK) {
    if (party_size() == 0) chosen_.clear();
    const int p = BattleTest::join(row, cls, status);  // recomputes every row of A
    chosen_.push_back({luck, dex});
    for (int k = 0; k < p; ++k) {
      A(k, A_ATTR + ATTR_LUCK) = chosen_[k].first;
      A(k, A_ATTR + ATTR_DEXTERITY) = chosen_[k].second;
    }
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
  static std::string screen() { return dump_text(scr()); }

 private:
  std::vector<std::pair<float, float>> chosen_;  // luck and dexterity by position
};

}  // namespace tv::test
