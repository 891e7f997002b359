#pragma once
// A small party on a headless screen, shared by the party tests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/tables.h"
#include "party/party.h"
#include "platform/files_memory.h"
#include "platform/headless/headless.h"
#include "startup/startup.h"
#include "support/fixtures.h"
#include "support/game_test.h"

namespace tv::test {

class PartyTest : public GameTest<> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    fill_marks_and_classes();
  }

  // Files in memory and the class and spell tables as the game builds them,
  // for the tests that cast.
  void spell_tables() {
    install_memory_files(plat_);
    BUILDCLASSTABLES();
    BUILDSPELLTABLES();
  }

  // Roster row `row`, well, with the given hit points; appended to the party.
  int join(int row, int cls = CLASS_FIGHTER, double hp = 10, double maxhp = 10,
           float status = STATUS_OK, int align = ALIGN_GOOD) {
    make_plain(row, {.cls = cls, .status = status, .align = align, .name = "MEMBER", .hp = hp,
                     .maxhp = maxhp});
    EXPECT_TRUE(add_member(row));
    return static_cast<int>(P(P_PARTYSIZE));
  }
  // Puts an item in the next free inventory slot of `row`.
  void give(int row, int code, bool equipped = false, bool identified = true) {
    int s = 0;
    while (C(row, C_ITEM + s) != 0 || C(row, C_ATTR + s) >= 100) ++s;
    C(row, C_ITEM + s) = static_cast<float>(code);
    C(row, C_ATTR + s) += (equipped ? 1000 : 0) + (identified ? 100 : 0);
  }
  std::vector<int> members() const {
    std::vector<int> v;
    for (int k = 1; k <= static_cast<int>(P(P_PARTYSIZE)); ++k)
      v.push_back(static_cast<int>(P(P_MEMBER + k)));
    return v;
  }
  // Cells [col, col + n) of a screen row as UTF-8.
  std::string cells(int row, int col, int n) const {
    std::string bytes;
    for (int c = col; c < col + n; ++c) bytes += static_cast<char>(scr().cell(c, row).ch);
    return to_utf8(bytes);
  }

};

}  // namespace tv::test

namespace tv::test {
// Item codes whose records the tests rely on.
constexpr int ITEM_STAFF = 1;            // weapon, strength +1
constexpr int ITEM_DAGGER3 = 522;        // weapon, strength +3
constexpr int ITEM_CURSED_DAGGER = 42;   // cursed weapon, strength 2, armour 0
constexpr int ITEM_ROBE1 = 9;            // body armour 1
constexpr int ITEM_ROBE2 = 29;           // body armour 2
constexpr int ITEM_PLATE6 = 12;          // body armour 6
constexpr int ITEM_CURSED_PLATE1 = 52;   // cursed, stored armour 1
constexpr int ITEM_CURSED_PLATE25 = 3512;  // cursed, stored armour 25
constexpr int ITEM_SHOES = 16;           // shoes, armour 1, agility +1
constexpr int ITEM_SCROLL = 18;          // carried only
constexpr int ITEM_LIFE5 = 459;          // ring regenerating 5
constexpr int ITEM_DEATH8 = 739;         // cursed ring draining 8
}  // namespace tv::test
