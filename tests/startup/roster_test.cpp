// Shared roster and party-record operations.
#include <gtest/gtest.h>

#include "common/error.h"
#include "common/roster.h"
#include "common/tables.h"
#include "support/state.h"

namespace tv {
namespace {

// Exercises the roster and party helpers by writing straight into the shared tables C, ZCd, CXs
// and P, calling an operation and reading the same tables back. The tables outlive a test, so
// SetUp resets them before each one. fill_row stamps a row's own number into its cells, which
// shows afterwards where a value went. party goes through add_member with 0-based rows, but the
// member cells hold row + 1, so an expected member value is one above its row.
class RosterTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_game_state(); }
  // A character in row r whose cells carry r, so that moves can be followed.
  void fill_row(int r) {
    CXs(r) = "N" + std::to_string(r);
    // Row 2, column 10 gets 211; the + 1 keeps row 0's status at 1 rather than 0, which would mark
    // the row as empty.
    for (int c = 0; c < 84; ++c) C(r, c) = static_cast<float>(r * 100 + c + 1);
    C(r, C_GLOBAL) = static_cast<float>(9000 + r);
    for (int z = 0; z < 6; ++z) ZCd(r, z) = r * 1e9 + z;
  }
  void party(std::initializer_list<int> rows) {
    for (int r : rows) ASSERT_TRUE(add_member(r));
  }
};

TEST_F(RosterTest, CountsUpToTheFirstEmptyRowAndRefusesTheTwentyFirst) {
  EXPECT_EQ(roster_count(), 0);
  for (int r = 0; r < 19; ++r) fill_row(r);
  C(5, C_GLOBAL) = 77;
  int r = new_character();
  EXPECT_EQ(r, 19);
  EXPECT_EQ(C(19, C_STATUS), STATUS_OK);
  EXPECT_EQ(C(19, C_LEVEL_LO), 1);
  EXPECT_EQ(ZCd(19, ZC_LEVEL), 1);
  EXPECT_EQ(new_character(), -1);
  decline_character(19);
  EXPECT_EQ(roster_count(), 19);
  EXPECT_EQ(CXs(19), "");
  EXPECT_EQ(C(19, C_LEVEL_LO), 0);
}

TEST_F(RosterTest, NewCharacterClearsTheRowButNotTheFileWideCell) {
  fill_row(0);
  C(0, C_STATUS) = 0;
  C(0, C_GLOBAL) = 4321;
  ASSERT_EQ(new_character(), 0);
  for (int c = 1; c < 84; ++c)
    if (c != C_LEVEL_LO) {
      EXPECT_EQ(C(0, c), 0) << c;
    }
  for (int z = 1; z < 6; ++z) EXPECT_EQ(ZCd(0, z), 0);
  EXPECT_EQ(C(0, C_GLOBAL), 4321);
}

TEST_F(RosterTest, DeletingRowZeroOfAFullRosterMovesEveryoneDown) {
  for (int r = 0; r < 20; ++r) fill_row(r);
  party({0, 4, 19});
  delete_character(0);
  for (int r = 0; r < 19; ++r) {
    EXPECT_EQ(CXs(r), "N" + std::to_string(r + 1));
    EXPECT_EQ(C(r, C_STATUS), (r + 1) * 100 + 1);
    EXPECT_EQ(C(r, 83), (r + 1) * 100 + 84);
    EXPECT_EQ(ZCd(r, ZC_KILLS), (r + 1) * 1e9 + 5);
    EXPECT_EQ(C(r, C_GLOBAL), 9000 + r) << "column 84 stays in its row";
  }
  EXPECT_EQ(CXs(19), "");
  EXPECT_EQ(C(19, C_STATUS), 0);
  EXPECT_EQ(ZCd(19, ZC_LEVEL), 0);
  EXPECT_EQ(C(19, C_GLOBAL), 9019);
  // the deleted member (1) is the caller's to remove; the others follow their rows
  EXPECT_EQ(P(P_MEMBER + 1), 1);
  // Rows 4 and 19 were stored as 5 and 20; both rows moved down by one, so their cells must now
  // read 4 and 19.
  EXPECT_EQ(P(P_MEMBER + 2), 4);
  EXPECT_EQ(P(P_MEMBER + 3), 19);
}

TEST_F(RosterTest, ExchangeKeepsEachCharacterWholeAndFollowsTheParty) {
  fill_row(2);
  fill_row(7);
  party({7, 3});
  exchange_characters(2, 7);
  EXPECT_EQ(CXs(2), "N7");
  EXPECT_EQ(C(2, 10), 711);
  EXPECT_EQ(C(2, C_GLOBAL), 9002);  // the file-wide column stays in its row
  EXPECT_EQ(ZCd(7, ZC_GOLD), 2e9 + 4);
  // The member from row 7, stored as 8, now sits in row 2 and reads 3; row 3 took no part and
  // keeps its 4.
  EXPECT_EQ(P(P_MEMBER + 1), 3);
  EXPECT_EQ(P(P_MEMBER + 2), 4);
}

TEST_F(RosterTest, ItemsEnterTheFirstFreeSlotAndCloseUpWhenRemoved) {
  for (int k = 0; k < 8; ++k) C(0, C_ATTR + k) = static_cast<float>(10 + k);
  // The flags share the C_ATTR cell with the attribute: slot 1 gets 1100 on top of 11, with
  // equipped in the thousands and identified in the hundreds.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(add_item(0, 100 + k, k % 2 ? 1100 : 100), k);
  EXPECT_EQ(add_item(0, 5, 0), -1);
  remove_item(0, 0);
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(C(0, C_ITEM + k), 101 + k);
    EXPECT_EQ(attr_value(0, k), 10 + k);
    EXPECT_EQ(slot_flag(0, k, C_ITEM_EQUIP), (k + 1) % 2);
    EXPECT_EQ(slot_flag(0, k, C_ITEM_IDENT), 1);
  }
  EXPECT_TRUE(slot_free(0, 7));
  // Items and flags close up but the attributes stay with their slot, so the emptied last cell
  // falls back to its bare 17.
  EXPECT_EQ(C(0, C_ATTR + 7), 17);
  remove_item(0, 6);
  EXPECT_EQ(C(0, C_ITEM + 5), 106);
  EXPECT_TRUE(slot_free(0, 6));
  EXPECT_THROW(remove_item(0, 8), GameError);
}

TEST_F(RosterTest, ABrokenItemTakesItsSlot) {
  for (int k = 0; k < 8; ++k) C(0, C_ATTR + k) = 112;  // identified, code 0: broken
  EXPECT_EQ(first_free_slot(0), -1);
  EXPECT_FALSE(slot_free(0, 3));
}

TEST_F(RosterTest, SpellDigitsAndStatusFields) {
  // Five spells share a cell, one digit each, from column 32: spell 60 gives 59 / 5 = 11 and 59 %
  // 5 = 4, so column 43 holds 10000.
  set_spell_known(0, 31, true);
  EXPECT_EQ(C(0, 38), 1);
  set_spell_known(0, 60, true);
  EXPECT_EQ(C(0, 43), 10000);
  EXPECT_TRUE(spell_known(0, 60));
  EXPECT_FALSE(spell_known(0, 59));
  C(0, C_CLASSCODE) = 4307;
  EXPECT_EQ(class_of(0), 7);
  EXPECT_EQ(align_of(0), 3);
  EXPECT_EQ(race_of(0), 4);
  for (auto [status, fit] : {std::pair{1, true}, {1001, true}, {1011, false}, {10000, false},
                             {20000, false}}) {
    C(1, C_STATUS) = static_cast<float>(status);
    EXPECT_EQ(can_act(1), fit) << status;
  }
}

// Each ailment sets its own digit and keeps the others, whatever the code
// (a monster's hit also lands on the dead and souls with hit points).
TEST_F(RosterTest, AilmentsSetTheirDigitAndKeepTheRest) {
  // Sleep is the tens digit, paralysis the hundreds, poison the thousands and stone the
  // ten-thousands. Sleep also puts 1 in the units, so 20000 becomes 20011, and stone replaces the
  // digit already there, so 25000 becomes 15000.
  const struct {
    float s, sleep, paralysis, poison, stone;
  } cases[] = {
      {1, 11, 101, 1001, 10001},
      {1011, 1011, 1111, 1011, 11011},
      {111, 111, 111, 1111, 10111},
      {10100, 10111, 10100, 11100, 10100},  // the fountain's stone, paralysed
      {20000, 20011, 20100, 21000, 10000},
      {25000, 25011, 25100, 21000, 15000},  // the soul's 5 gives way to the poison
      {30100, 30111, 30100, 31100, 10100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(with_sleep(c.s), c.sleep);
    EXPECT_EQ(with_paralysis(c.s), c.paralysis);
    EXPECT_EQ(with_poison(c.s), c.poison);
    EXPECT_EQ(with_stone(c.s), c.stone);
  }
}

TEST_F(RosterTest, RemovingAMemberMovesTheLaterOnesUp) {
  party({4, 5, 6});
  remove_member(1);
  EXPECT_EQ(P(P_PARTYSIZE), 2);
  EXPECT_EQ(P(P_MEMBER + 1), 6);
  EXPECT_EQ(P(P_MEMBER + 2), 7);
  EXPECT_EQ(P(P_MEMBER + 3), 0);
  remove_member(2);
  EXPECT_EQ(P(P_PARTYSIZE), 1);
  EXPECT_EQ(P(P_MEMBER + 1), 6);
  party({1, 2, 3, 8, 9});
  EXPECT_FALSE(add_member(10)) << "a seventh member";
}

TEST_F(RosterTest, LightCountsDownAndGoesOutWithItsCaster) {
  // The thousands name the caster's row and the lower three digits count down: 3005 becomes 3004,
  // 3001 clears the whole cell, while 3999 and 3000 are left alone.
  struct Case { float before, after; } cases[] = {
      {3999, 3999}, {3001, 0}, {3005, 3004}, {0, 0}, {3000, 3000}};
  for (auto c : cases) {
    P(P_LIGHT) = c.before;
    light_countdown();
    EXPECT_EQ(P(P_LIGHT), c.after) << c.before;
  }
}

TEST_F(RosterTest, EffectsOfACasterWhoCannotActEnd) {
  C(2, C_STATUS) = 20000;
  C(3, C_STATUS) = 1;
  party({3, 2});
  P(P_LIGHT) = 2050;
  P(P_PROTECT) = 3004;
  P(P_IDENTIFY) = 2001;
  // Light and identify, cast from row 2, end here, yet the result is false: it reports only the
  // end of the protection.
  EXPECT_FALSE(end_unfit_effects());
  EXPECT_EQ(P(P_LIGHT), 0);
  EXPECT_EQ(P(P_IDENTIFY), 0);
  EXPECT_EQ(P(P_PROTECT), 3004);
  C(3, C_STATUS) = 11;
  EXPECT_TRUE(end_unfit_effects());
  EXPECT_EQ(P(P_PROTECT), 0);
}

// An empty effect slot (0) has caster row 0: an unfit member in row 0 ends the
// protection again, so that the battle clears the members' armour bonus.
TEST_F(RosterTest, AnEmptyProtectionMatchesRowZero) {
  struct Case { float status0; bool ended; } cases[] = {{20000, true}, {11, true}, {1, false}};
  for (auto c : cases) {
    reset_game_state();
    C(0, C_STATUS) = c.status0;
    // Row 1 is unfit in all three cases and yet the last one returns false, so only row 0 matches
    // the empty slot.
    C(1, C_STATUS) = 20000;
    party({1, 0});
    EXPECT_EQ(end_unfit_effects(), c.ended) << c.status0;
    EXPECT_EQ(P(P_PROTECT), 0);
  }
}

TEST_F(RosterTest, FloorsBeyondTheLimitAreRefusedAndDeepestOnlyGrows) {
  P(P_PREVFLOOR) = 30000;
  P(P_PREVPOS) = 10203;
  P(P_FLOOR) = 30001;
  P(P_DEEPEST) = 30000;
  EXPECT_TRUE(refuse_floor_beyond_limit());
  EXPECT_EQ(P(P_FLOOR), 30000);
  EXPECT_EQ(P(P_POSITION), 10203);
  // Floor 30000 itself is allowed, so after the step back a second call has nothing to refuse.
  EXPECT_FALSE(refuse_floor_beyond_limit());
  P(P_DEEPEST) = 12;
  raise_deepest(12);
  EXPECT_EQ(P(P_DEEPEST), 12);
  raise_deepest(13);
  EXPECT_EQ(P(P_DEEPEST), 13);
  raise_deepest(4);
  EXPECT_EQ(P(P_DEEPEST), 13);
}

}  // namespace
}  // namespace tv
