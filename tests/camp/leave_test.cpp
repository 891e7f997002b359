// Disbanding the party and suspending the expedition.
#include "fixture.h"
#include "startup/startup.h"

namespace tv::test {
namespace {

// Drives the two camp entries that end an expedition, 3 to disband and 6 to suspend, through their
// yes-no question. Set-up fills party, member and explored-map values with distinct numbers, so
// each test can tell what was cleared, kept or copied. Both entries write the map block when
// confirmed; suspending also writes the user file and keeps the party together.
class Leave : public CampTest {
 protected:
  void SetUp() override {
    CampTest::SetUp();
    make(4);
    make(9);
    C(4, C_ACBONUS) = 2;
    C(9, C_ACBONUS) = 2;
    P(P_PROTECT) = 5002;
    P(P_LIGHT) = 30;
    P(P_PREVFLOOR) = 3;
    P(P_PREVPOS) = 10711;
    P(P_DEEPEST) = 4;
    P(P_CHECK) = 1234;
    P(P_MSGTIME) = 400;
    // Differs from the party's own 400 so that the tests can tell which of the two times was
    // cleared or saved.
    TT(TT_MSGTIME) = 600;
    TT(TT_MEMORY) = 3;
    A(1, A_SWEEP) = 1;
    D(2, 0, 0) = 11;  // floor 3's slot of the explored map
  }
  static constexpr const char* BLOCK = "1W95M.DAT";
};

TEST_F(Leave, AsksBeforeDisbandingOrSuspending) {
  EXPECT_FALSE(camp("3"));
  EXPECT_EQ(cells(22, 25, 30), "本当に解散してよろしいですか ?");
  EXPECT_EQ(cells(23, 32, 13), "Hit Y - N Key");
  EXPECT_EQ(colour(25, 22), 7);
  EXPECT_EQ(row(20), "");
  SetUp();
  EXPECT_FALSE(camp("6"));
  EXPECT_EQ(cells(22, 25, 30), "本当に中断してよろしいですか ?");
}

TEST_F(Leave, NoChangesNothingAndWritesNothing) {
  for (const char* no : {"N", "n", "-"}) {
    SetUp();
    // Copies of the whole tables catch a change in any element, not just in the fields set above.
    const auto p_before = P.raw();
    const auto c_before = C.raw();
    // The x does not answer the question, and each refusal returns to the camp menu, where the
    // next entry is taken.
    EXPECT_EQ(camp(std::string("3x") + no + "6" + no + "0"), Next::MAZE) << no;
    EXPECT_TRUE(P.raw() == p_before);
    EXPECT_TRUE(C.raw() == c_before);
    EXPECT_FALSE(files_->exists(BLOCK));
    EXPECT_FALSE(files_->exists(USER_FILE));
  }
}

TEST_F(Leave, DisbandingLeavesTheMembersOnTheSquare) {
  EXPECT_EQ(camp("3y"), Next::TOWNMENU);
  for (int r : {4, 9}) {
    // The members take over the party's floor and position, facing included: 10712 is east on
    // square (7, 12).
    EXPECT_EQ(C(r, C_FLOOR), 3);
    EXPECT_EQ(C(r, C_POS), 10712);
    EXPECT_EQ(C(r, C_ACBONUS), 0);
    EXPECT_EQ(C(r, C_STATUS), STATUS_OK);
  }
  for (int i = 0; i <= 13; ++i) EXPECT_EQ(P(i), 0) << i;
  EXPECT_EQ(P(P_MSGTIME), 0);
  EXPECT_EQ(P(P_DEEPEST), 4);
  EXPECT_EQ(P(P_CHECK), 1234);
  // The message time in use survives, although the party's copy is zeroed.
  EXPECT_EQ(TT(TT_MSGTIME), 600);
  EXPECT_EQ(TT(TT_MEMORY), 3);
  EXPECT_EQ(A(1, A_SWEEP), 0);
  EXPECT_TRUE(files_->exists(BLOCK));
  EXPECT_FALSE(files_->exists(USER_FILE));  // the next save writes the disbanding
  EXPECT_EQ(D(2, D_HEADER, D_FLOOR), 3);
  EXPECT_EQ(D(2, 0, 0), 11);  // back in plain form after the write
}

TEST_F(Leave, SuspendingSavesTheExpeditionAsItStands) {
  EXPECT_EQ(camp("6+"), Next::PROGRAMEND);
  EXPECT_TRUE(files_->exists(BLOCK));
  EXPECT_TRUE(files_->exists(USER_FILE));
  for (int r : {4, 9}) {
    EXPECT_EQ(C(r, C_FLOOR), 3);
    EXPECT_EQ(C(r, C_POS), 10712);
    EXPECT_EQ(C(r, C_ACBONUS), 2);
  }
  // The party lists members as roster row plus one, so rows 4 and 9 appear as 5 and 10.
  EXPECT_EQ(members(), (std::vector<int>{5, 10}));
  EXPECT_EQ(P(P_FLOOR), 3);
  EXPECT_EQ(P(P_POSITION), 10712);
  EXPECT_EQ(P(P_PROTECT), 5002);
  EXPECT_EQ(P(P_LIGHT), 30);
  EXPECT_EQ(P(P_MSGTIME), 600);  // the time in use goes into the file
}

}  // namespace
}  // namespace tv::test
