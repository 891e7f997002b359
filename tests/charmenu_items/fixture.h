#pragma once
// One member with an inventory on a headless screen, for the item actions of
// the character menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "charmenu/charmenu_internal.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "items/items.h"
#include "party/fixture.h"
#include "platform/headless/headless.h"

namespace tv::test {

class ItemActionTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    const char* races[] = {"HUMAN", "ELF", "DWARF", "GNOME", "HOBBIT"};
    for (int i = 0; i < 5; ++i) GXs(i) = races[i];
    const char* types[] = {"WEAPON", "ARMOR", "HELM", "SHIELD", "GLOVES", "SHOES", "RING"};
    for (int i = 0; i < 7; ++i) SNs(6 + i) = types[i];
    TT(TT_MSGTIME) = 0;
    chara::CV = chara::CharaVars{};
    scr().cls();
  }

  // The member in roster row 0, first in the party, as the menu leaves it.
  void member(int cls) {
    join(0, cls);
    TT(TT_CHAR) = 0;
  }
  // The action with the keys typed; fails the test when it asks for more.
  void run(std::string_view keys, chara::After (*action)()) {
    chara::After out = chara::After::END;
    ASSERT_TRUE(run_keys(plat_, keys, [&] { out = action(); })) << "waited for a key";
    EXPECT_EQ(out, chara::After::MENU);
    EXPECT_TRUE(plat_.script_done());
  }
  // The screen at the last key wait of a run that ends in a wait.
  std::string screen_at_wait(std::string_view keys, chara::After (*action)()) {
    EXPECT_FALSE(run_keys(plat_, keys, [&] { action(); }));
    return dump_text(scr());
  }
  // The first item code from `from` on whose record passes `ok`.
  static int code_where(const std::function<bool()>& ok, int from = 1) {
    for (int c = from; c <= 10000; ++c) {
      TT(TT_ITEM) = static_cast<float>(c);
      ICAL();
      if (ok()) return c;
    }
    ADD_FAILURE() << "no such item";
    return 1;
  }
  static std::string name_of(float value) {
    TT(TT_ITEM) = value;
    INAME();
    return to_utf8(SNs(0));
  }
  // The next rnd() gives u (a multiple of 2^-23).
  static void next_draw(float u) {
    std::uint32_t inv = RNG_MULTIPLIER;  // Newton's iteration for the inverse mod 2^32
    for (int i = 0; i < 5; ++i) inv *= 2u - RNG_MULTIPLIER * inv;
    const std::uint32_t want = static_cast<std::uint32_t>(u * 8388608.0f) << 9;
    rnd_set_state((want - RNG_INCREMENT) * inv);
  }
  float flags(int k) const { return C(0, C_ATTR + k); }
  int colour(int col, int row) const { return scr().cell(col, row).colour; }
};

}  // namespace tv::test
