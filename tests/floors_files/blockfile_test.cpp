// The block file's name, lines and written form, and the block writer.
#include <regex>

#include "common/rng.h"
#include "floors/floors.h"
#include "fixture.h"
#include "support/retries.h"

namespace tv::test {
namespace {

using BlockWriter = FloorFiles;

TEST_F(BlockWriter, NamesTheFileByTheBlockInHexadecimal) {
  const struct {
    int floor;
    const char* name;
  } cases[] = {{10, "1W95M.DAT"},   {11, "2W95M.DAT"},   {100, "AW95M.DAT"},
               {101, "BW95M.DAT"}, {160, "10W95M.DAT"}, {30000, "BB8W95M.DAT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.floor);
    files_->store().clear();
    TT(TT_MAPFLOOR) = static_cast<float>(c.floor);
    MWRIT();
    EXPECT_EQ(SNs(SN_BLOCKFILE), c.name);
    EXPECT_EQ(TT(TT_FILEOP), 3);
    ASSERT_EQ(files_->store().size(), 1u);  // no temporary left behind
    ASSERT_TRUE(files_->has(c.name));
    EXPECT_FALSE(files_->is_open());
  }
}

TEST_F(BlockWriter, WritesEightHundredFortyScrambledNumbers) {
  fill_block(0);
  D(2, D_HEADER, D_FLOOR) = 77;  // MWRIT names the floor it writes for
  const auto before = D.raw();
  const auto draws = rnd_draws();
  TT(TT_MAPFLOOR) = 3;
  MWRIT();
  EXPECT_EQ(rnd_draws() - draws, 10u);

  auto lines = lines_of(files_->bytes("1W95M.DAT"));
  ASSERT_EQ(lines.size(), 840u);
  const std::regex number("^ [0-9]{1,5} $");
  for (const auto& l : lines) EXPECT_TRUE(std::regex_match(l, number)) << l;
  const int key = std::stoi(lines[800]) - KEY_CELL_OFFSET;
  EXPECT_GE(key, 1000);
  EXPECT_LE(key, 9999);
  for (int k = 1; k <= 9; ++k) {
    int decoy = std::stoi(lines[800 + k]);
    EXPECT_GE(decoy, key - DECOY_SHIFT);
    EXPECT_LT(decoy, key - DECOY_SHIFT + DECOY_WINDOW);
  }
  // In memory, D is back as it was but for the header cells MWRIT sets.
  for (int k = 0; k < 10; ++k)
    for (int i = 0; i <= D_HEADER; ++i)
      for (int j = 0; j < 4; ++j) {
        if (i == D_HEADER && (j == D_SCRAMBLE || (k == 2 && j == D_FLOOR))) continue;
        EXPECT_EQ(D(k, i, j), before[k + 10 * (i + 21 * j)]) << k << " " << i << " " << j;
      }
  EXPECT_EQ(D(2, D_HEADER, D_FLOOR), 3);
  EXPECT_EQ(D(0, D_HEADER, D_SCRAMBLE), std::stoi(lines[800]));
}

TEST_F(BlockWriter, EmptyMapsAreNeverWrittenAsZero) {
  TT(TT_MAPFLOOR) = 1;
  MWRIT();
  auto lines = lines_of(files_->bytes("1W95M.DAT"));
  ASSERT_EQ(lines.size(), 840u);
  for (int n = 0; n < 800; ++n) EXPECT_NE(lines[n], " 0 ") << n + 1;
}

// Two writes under the same key that differ in one cell differ on its line alone.
TEST_F(BlockWriter, PutsEachCellOnItsLine) {
  const struct {
    int slot, row, group, line;
  } cases[] = {{0, 0, 0, 1},     {9, 0, 0, 10},    {0, 0, 1, 11},   {3, 7, 2, 304},
               {9, 19, 3, 800}, {5, 20, 1, 816}, {4, 20, 2, 825}, {9, 20, 3, 840}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    D.clear();
    TT(TT_MAPFLOOR) = 1;
    const auto state = rnd_state();
    MWRIT();
    auto a = lines_of(files_->bytes("1W95M.DAT"));
    D(c.slot, c.row, c.group) += 1000;
    rnd_set_state(state);
    MWRIT();
    auto b = lines_of(files_->bytes("1W95M.DAT"));
    ASSERT_EQ(a.size(), 840u);
    ASSERT_EQ(b.size(), 840u);
    for (int n = 0; n < 840; ++n)
      EXPECT_EQ(std::stoi(b[n]) - std::stoi(a[n]), n + 1 == c.line ? 1000 : 0) << n + 1;
  }
}

TEST_F(BlockWriter, ReplacesAnOldFileAndALeftoverTemporary) {
  files_->put("1W95M.DAT", "old");
  files_->put("1W95M.TMP", "cut short");
  TT(TT_MAPFLOOR) = 5;
  MWRIT();
  EXPECT_EQ(lines_of(files_->bytes("1W95M.DAT")).size(), 840u);
  EXPECT_FALSE(files_->has("1W95M.TMP"));
}

// A disk condition the player can cure shows its message, and once it clears
// the block is written again, to the file a write without the fault gives.
TEST_F(BlockWriter, CurableFaultIsAnsweredAndTheBlockWrittenAgain) {
  for (const auto& c : CURABLE_FAULTS) {
    SCOPED_TRACE(c.error);
    auto write = [&](bool fault) {
      files_->store().clear();
      files_->put("1W95M.DAT", "old");
      fill_block(0);
      rnd_set_state(RNG_INITIAL_STATE);
      TT(TT_MAPFLOOR) = 1;
      scr().cls();
      if (fault) files_->fail_next(c.op, c.error, 2);
      MWRIT();
      return files_->bytes("1W95M.DAT");
    };
    const std::string whole = write(false);
    const int calls = files_->calls(c.op);
    const auto maps = all_maps();
    if (c.error == ERR_WRITE_PROTECT) plat_.add_keys("ab");  // one key for each failed try
    EXPECT_EQ(write(true), whole);
    EXPECT_EQ(files_->calls(c.op) - calls, 3);
    EXPECT_TRUE(plat_.script_done());
    EXPECT_EQ(files_->store().size(), 1u);
    EXPECT_FALSE(files_->is_open());
    EXPECT_EQ(all_maps(), maps);
    EXPECT_EQ(row_text(scr(), 23), std::string(22, ' ') + c.message);
    EXPECT_EQ(scr().cell(22, 23).colour, 6);
    const bool wp = c.error == ERR_WRITE_PROTECT;
    EXPECT_EQ(row_text(scr(), 14), wp ? std::string(31, ' ') + "準備ができたら" : "");
    EXPECT_EQ(row_text(scr(), 15), wp ? std::string(33, ' ') + "Hit Any Key" : "");
    EXPECT_EQ(row_text(scr(), 22), "");
  }
}

TEST_F(BlockWriter, ALastingDiskFaultKeepsItsMessageAndIsTriedAboutOnceASecond) {
  files_->put("1W95M.DAT", "old");
  fill_block(0);
  TT(TT_MAPFLOOR) = 1;
  files_->fail_next(FileOp::create, ERR_NOT_READY, 1 << 30);
  const auto pauses = pauses_while_retrying(plat_, 20, [] { MWRIT(); });
  expect_growing_pauses(pauses, 20);
  // the last pause ran out of time
  EXPECT_EQ(files_->calls(FileOp::create), static_cast<int>(pauses.size()));
  EXPECT_EQ(row_text(scr(), 23), std::string(22, ' ') + "ＤＩＳＫがセットされてません");
  EXPECT_EQ(files_->bytes("1W95M.DAT"), "old");
}

// A write that fails for good shows its number, and leaves the old file whole.
TEST_F(BlockWriter, FailedWriteKeepsTheOldFile) {
  for (const auto& c : WRITE_FAULTS) {
    SCOPED_TRACE(c.error);
    files_->store().clear();
    files_->put("1W95M.DAT", "old");
    fill_block(0);
    const auto before = all_maps();
    files_->fail_next(c.op, c.error);
    TT(TT_MAPFLOOR) = 1;
    scr().cls();
    EXPECT_THROW(MWRIT(), ProgramExit);  // the headless window closes at the key wait
    EXPECT_EQ(files_->bytes("1W95M.DAT"), "old");
    EXPECT_EQ(files_->store().size(), 1u);
    EXPECT_FALSE(files_->is_open());
    EXPECT_EQ(row_text(scr(), 22), "      " + std::to_string(c.error));
    EXPECT_EQ(all_maps(), before);  // not left in stored form
  }
}

}  // namespace
}  // namespace tv::test
