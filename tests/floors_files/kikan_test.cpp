// The return to town: the block write and the party's reset.
#include "common/rng.h"
#include "floors/floors.h"
#include "fixture.h"

namespace tv::test {
namespace {

class ReturnToTown : public FloorFiles {
 protected:
  void SetUp() override {
    FloorFiles::SetUp();
    fill_block(9);  // floors 91 .. 100; the party is on floor 95
    TT(TT_MAPFLOOR) = 95;
    P(P_FLOOR) = 95;
    P(P_DEEPEST) = 100;
  }
};

TEST_F(ReturnToTown, KeepsOnlyWellMembersInTheirOrder) {
  // positions 1 .. 6 hold roster rows 3, 1, 5, 0, 2, 4
  const int rows[6] = {3, 1, 5, 0, 2, 4};
  const float status[6] = {1, 20000, 1001, 11, 1, 1101};
  P(P_PARTYSIZE) = 6;
  for (int p = 0; p < 6; ++p) {
    P(P_MEMBER + p + 1) = static_cast<float>(rows[p] + 1);
    C(rows[p], C_STATUS) = status[p];
    C(rows[p], C_FLOOR) = 95;
    C(rows[p], C_POS) = 10305;
    C(rows[p], C_ACBONUS) = 4;
  }
  C(7, C_STATUS) = 1;  // left in the maze earlier
  C(7, C_FLOOR) = 12;
  C(7, C_POS) = 204;
  for (int k = P_PREVFLOOR; k <= P_IDENTIFY; ++k) P(k) = 2001;
  TT(TT_MEMORY) = 3;
  TT(TT_DISPLAY) = 1;
  A(3, A_AC) = 7;
  const auto draws = rnd_draws();

  KIKAN();

  EXPECT_EQ(rnd_draws() - draws, 10u);
  EXPECT_EQ(P(P_PARTYSIZE), 3);
  const float members[6] = {4, 6, 3, 0, 0, 0};
  for (int p = 0; p < 6; ++p) EXPECT_EQ(P(P_MEMBER + p + 1), members[p]) << p + 1;
  const float after[6] = {1, 20000, 1, 11, 1, 1101};
  for (int p = 0; p < 6; ++p) {
    SCOPED_TRACE(p + 1);
    EXPECT_EQ(C(rows[p], C_STATUS), after[p]);
    EXPECT_EQ(C(rows[p], C_FLOOR), 0);
    EXPECT_EQ(C(rows[p], C_POS), 0);
    EXPECT_EQ(C(rows[p], C_ACBONUS), 0);
  }
  EXPECT_EQ(C(7, C_FLOOR), 12);
  EXPECT_EQ(C(7, C_POS), 204);
  for (int k = P_PREVFLOOR; k <= P_IDENTIFY; ++k) EXPECT_EQ(P(k), 0) << k;
  EXPECT_EQ(P(P_DEEPEST), 100);
  EXPECT_EQ(TT(TT_MEMORY), 0);
  EXPECT_EQ(TT(TT_MAPFLOOR), 95);
  EXPECT_EQ(TT(TT_DISPLAY), 1);
  EXPECT_EQ(TT(TT_FILEOP), 3);
  EXPECT_EQ(A(3, A_AC), 7);
}

TEST_F(ReturnToTown, EmptiesAPartyWithNoWellMember) {
  P(P_PARTYSIZE) = 2;
  P(P_MEMBER + 1) = 1;
  P(P_MEMBER + 2) = 2;
  C(0, C_STATUS) = 20000;
  C(1, C_STATUS) = 11;
  KIKAN();
  EXPECT_EQ(P(P_PARTYSIZE), 0);
  EXPECT_EQ(P(P_MEMBER + 1), 0);
  EXPECT_EQ(P(P_MEMBER + 2), 0);
}

// The block goes to its file in stored form, D is left so, and the file reads
// back to the maps it was written from; each return draws a new key.
TEST_F(ReturnToTown, WritesTheBlockUnderANewKey) {
  const auto maps = all_maps();
  files_->put("AW95M.TMP", "cut short");
  std::string previous;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    KIKAN();
    EXPECT_EQ(SNs(SN_BLOCKFILE), "AW95M.DAT");
    EXPECT_FALSE(files_->has("AW95M.TMP"));
    const std::string bytes = files_->bytes("AW95M.DAT");
    EXPECT_NE(bytes, previous);
    previous = bytes;
    auto lines = lines_of(bytes);
    ASSERT_EQ(lines.size(), 840u);
    for (int n = 1; n <= 840; ++n) EXPECT_EQ(std::stof(lines[n - 1]), block_cell(n)) << n;
    // the next entry from town
    TT(TT_MAPFLOOR) = 0;
    P(P_FLOOR) = 95;
    FLREAD();
    EXPECT_EQ(all_maps(), maps);
    TT(TT_MAPFLOOR) = 95;
  }
}

TEST_F(ReturnToTown, FileErrorEndsTheProgramAndKeepsTheOldFile) {
  for (const auto& c : WRITE_FAULTS) {
    SCOPED_TRACE(c.error);
    files_->store().clear();
    files_->put("AW95M.DAT", "old");
    fill_block(9);
    P(P_FLOOR) = 95;
    files_->fail_next(c.op, c.error);
    const auto draws = rnd_draws();
    EXPECT_THROW(KIKAN(), ProgramExit);
    EXPECT_EQ(rnd_draws() - draws, 10u);  // one scramble, no retry
    EXPECT_EQ(files_->bytes("AW95M.DAT"), "old");
    EXPECT_EQ(files_->store().size(), 1u);
    EXPECT_FALSE(files_->is_open());
    EXPECT_EQ(P(P_FLOOR), 95);
  }
}

}  // namespace
}  // namespace tv::test
