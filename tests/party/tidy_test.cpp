#include <algorithm>
#include <vector>

#include "fixture.h"

namespace tv::test {
namespace {

class TidyTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    TT(TT_DISPLAY) = 2;  // most cases look at the order alone
  }
  // A party of the given statuses in roster rows 0, 1, ...; each A row is
  // tagged with its member's roster row + 1 in every column.
  void form(const std::vector<float>& statuses) {
    for (int i = 0; i < static_cast<int>(statuses.size()); ++i) {
      join(i, CLASS_FIGHTER, 10, 10, statuses[i]);
      for (int c = 0; c < A_COLS; ++c) A(i, c) = static_cast<float>(i + 1);
      TR(TR_ORDER + i) = static_cast<float>(i + 1);
    }
  }
  // Every A row of the party still carries its member's tag.
  void expect_rows_travelled() {
    for (int k = 1; k <= static_cast<int>(P(P_PARTYSIZE)); ++k)
      for (int c = 0; c < A_COLS; ++c) ASSERT_EQ(A(k - 1, c), P(P_MEMBER + k)) << k << "," << c;
  }
};

constexpr float WELL = 1, ASLEEP = 11, PARALYSED = 101, POISONED = 1001, POISONED_ASLEEP = 1011,
                STONED = 10000, DEAD = STATUS_DEAD, SOUL = STATUS_SOUL, LOST = STATUS_LOST;

struct OrderCase {
  std::vector<float> before;
  std::vector<int> after;  // roster rows + 1 by marching position
};

TEST_F(TidyTest, AbleFirstThenLivingThenDeadEachGroupKeepingItsOrder) {
  const OrderCase cases[] = {
      {{DEAD, WELL, WELL}, {2, 3, 1}},
      {{ASLEEP, WELL, DEAD, PARALYSED, POISONED, SOUL}, {2, 5, 1, 4, 3, 6}},
      {{SOUL, DEAD, WELL, STONED}, {3, 4, 1, 2}},
      {{LOST, WELL, ASLEEP}, {2, 3}},
      {{WELL, WELL, LOST}, {1, 2}},
      {{DEAD, SOUL, DEAD}, {1, 2, 3}},
      {{LOST}, {}},
      {{DEAD, WELL, WELL, WELL, WELL, WELL}, {2, 3, 4, 5, 6, 1}},
      {{POISONED_ASLEEP, POISONED, 20001, 12000}, {2, 1, 4, 3}},
      {{ASLEEP, STONED, PARALYSED}, {1, 2, 3}},
      {{LOST, WELL, LOST, DEAD, LOST}, {2, 4}},
      {{}, {}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.before));
    SetUp();
    form(c.before);
    CCHEC2();
    EXPECT_EQ(members(), c.after);
    EXPECT_EQ(P(P_PARTYSIZE), c.after.size());
    for (int k = static_cast<int>(c.after.size()) + 1; k <= 6; ++k) EXPECT_EQ(P(P_MEMBER + k), 0);
    expect_rows_travelled();
  }
}

TEST_F(TidyTest, LostMemberLeavesTownlessWithItsRecordedOrderEntry) {
  // Rows 3, 8 and 1 (members 4, 9 and 2); the battle recorded 4, 9, 2.
  for (int row : {3, 8, 1}) join(row);
  for (int k = 0; k < 3; ++k) A(k, A_AC) = static_cast<float>(k + 1);
  TR(TR_ORDER + 0) = 4;
  TR(TR_ORDER + 1) = 9;
  TR(TR_ORDER + 2) = 2;
  TR(TR_ORDER + 5) = 55;
  C(8, C_STATUS) = LOST;
  C(8, C_FLOOR) = 7;
  C(8, C_POS) = 1203;
  ZCd(8, ZC_HP) = 12;
  CCHEC2();
  EXPECT_EQ(members(), (std::vector<int>{4, 2}));
  EXPECT_EQ(P(P_MEMBER + 3), 0);
  EXPECT_EQ(A(1, A_AC), 3);  // the third row moved up
  EXPECT_EQ(A(2, A_AC), 0);  // the freed row is cleared
  const std::vector<float> tr(TR.raw().begin(), TR.raw().end());
  EXPECT_EQ(tr, (std::vector<float>{4, 2, 0, 0, 0, 55, 0, 0}));
  EXPECT_EQ(C(8, C_STATUS), LOST);
  EXPECT_EQ(C(8, C_FLOOR), 0);
  EXPECT_EQ(C(8, C_POS), 0);
  EXPECT_EQ(ZCd(8, ZC_HP), 0);
}

TEST_F(TidyTest, RecordedOrderChangesOnlyWhereItNamesTheLostMember) {
  form({WELL, WELL, LOST});
  TR(TR_ORDER + 2) = 3;
  TR(TR_ORDER + 3) = 3;  // beyond the party: never looked at
  CCHEC2();
  EXPECT_EQ(TR(TR_ORDER + 2), 0);
  EXPECT_EQ(TR(TR_ORDER + 3), 3);

  SetUp();
  form({WELL, LOST});
  TR(TR_ORDER + 0) = 7;
  TR(TR_ORDER + 1) = 1;
  CCHEC2();
  EXPECT_EQ(TR(TR_ORDER + 0), 7);
  EXPECT_EQ(TR(TR_ORDER + 1), 1);
}

TEST_F(TidyTest, StatusRowsFollowTheScreenMode) {
  join(0, CLASS_FIGHTER, 10, 10, DEAD);
  join(1, CLASS_PRIEST, 10, 10, WELL);
  A(0, A_AC) = 5;
  A(1, A_AC) = 3;
  const std::string blank = dump_screen(scr());

  CCHEC2();  // mode 2: the order changes, the screen does not
  EXPECT_EQ(members(), (std::vector<int>{2, 1}));
  EXPECT_EQ(dump_screen(scr()), blank);
  EXPECT_EQ(TT(TT_DISPLAY), 2);

  TT(TT_DISPLAY) = 5;  // the battle's one redraw
  CCHEC2();
  EXPECT_EQ(TT(TT_DISPLAY), 2);
  EXPECT_EQ(row_text(scr(), 18), "   MEMBER1         Ｇ   PRIEST         3            10 / 10           正常");
  EXPECT_EQ(row_text(scr(), 19), "   MEMBER0         Ｇ   FIGHTER        5            10 / 10           死亡");

  TT(TT_DISPLAY) = 1;
  C(0, C_STATUS) = LOST;  // the party shrinks: the row below keeps its text
  scr().colour(3);
  CCHEC2();
  EXPECT_EQ(TT(TT_DISPLAY), 1);
  EXPECT_EQ(scr().cell(3, 18).colour, 3);  // drawn in the caller's colour
  EXPECT_EQ(row_text(scr(), 19), "   MEMBER0         Ｇ   FIGHTER        5            10 / 10           死亡");
}

TEST_F(TidyTest, EmptyPartyInRedrawModeOnlyUsesUpTheRequest) {
  TT(TT_DISPLAY) = 5;
  TR(TR_ORDER) = 4;
  const std::string blank = dump_screen(scr());
  CCHEC2();
  EXPECT_EQ(TT(TT_DISPLAY), 2);
  EXPECT_EQ(TR(TR_ORDER), 4);
  EXPECT_EQ(dump_screen(scr()), blank);
}

// ---- restoring the battle's order

class RestoreTest : public TidyTest {
 protected:
  // Members (roster row + 1) by position, and the recorded order.
  void arrange(const std::vector<int>& now, const std::vector<int>& recorded) {
    for (int m : now) {
      join(m - 1);
      for (int c = 0; c < A_COLS; ++c) A(static_cast<int>(P(P_PARTYSIZE)) - 1, c) = static_cast<float>(m);
    }
    for (int i = 0; i < static_cast<int>(recorded.size()); ++i) TR(TR_ORDER + i) = static_cast<float>(recorded[i]);
  }
};

TEST_F(RestoreTest, PutsEveryMemberBackWhereTheBattleBegan) {
  arrange({2, 5, 9}, {5, 9, 2});
  CCHEC4();
  EXPECT_EQ(members(), (std::vector<int>{5, 9, 2}));
  expect_rows_travelled();

  SetUp();
  arrange({3, 1, 6, 2, 4, 5}, {1, 2, 3, 4, 5, 6});
  CCHEC4();
  EXPECT_EQ(members(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  expect_rows_travelled();
}

TEST_F(RestoreTest, OneMemberGoneFromTheRecordStillEnds) {
  arrange({5, 2, 7}, {5, 9, 2, 7});
  CCHEC4();
  EXPECT_EQ(members(), (std::vector<int>{5, 7, 2}));
  expect_rows_travelled();
}

TEST_F(RestoreTest, SeveralMembersGoneFromTheRecordStillEnd) {
  arrange({5, 2, 7, 3}, {5, 9, 8, 2});
  CCHEC4();
  const auto m = members();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0], 5);
  EXPECT_EQ(m[3], 2);
  EXPECT_TRUE((m[1] == 7 && m[2] == 3) || (m[1] == 3 && m[2] == 7));
  expect_rows_travelled();

  SetUp();
  arrange({1, 2, 3}, {3, 3, 9});  // a record naming one member twice
  CCHEC4();
  auto sorted = members();
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
  expect_rows_travelled();
}

}  // namespace
}  // namespace tv::test
