// A block file damaged on the disk: the first resume takes what it can, the
// save after it writes a sound file, and squares explored from then on stay
// on the map through later saves and resumes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/numeric.h"
#include "floors/blockfile.h"
#include "fixture.h"
#include "support/fixtures.h"

namespace tv {
namespace {

const std::string BLOCK = "1W95M.DAT";

// The cells of a block file restored, in line order, the D_SCRAMBLE cells as
// they stand; empty unless the file reads back whole: 840 values, a key, and
// every map word and stair square within range.
std::vector<int> restored(const std::string& bytes) {
  const auto lines = lines_of(bytes);
  if (lines.size() != BLOCK_LINES) return {};
  const int key = std::stoi(lines[800]) - KEY_CELL_OFFSET;
  if (key < KEY_START || key >= KEY_START + KEY_RANGE) return {};
  std::vector<int> cells;
  for (int n = 0; n < BLOCK_LINES; ++n) {
    int v = std::stoi(lines[n]);
    if (!is_scramble_cell(n + 1)) {
      v -= scramble_term(key, n % 10, n / 40, n % 40 / 10);
      if (!is_floor_cell(n + 1) && (v < 0 || v > MAP_WORD_MAX)) return {};
    }
    cells.push_back(v);
  }
  return cells;
}

class BlockReadPlay : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    files_ = mem_->store();
  }
  // A new run of the program with these keys from its town menu.
  void run(const std::string& keys) {
    start();
    EXPECT_TRUE(play(Next::TOWNMENU, keys)) << keys;
  }
  // The block file restored, but for its D_SCRAMBLE cells (new at every write).
  std::vector<int> block() {
    auto cells = restored(mem_->bytes(BLOCK));
    for (int n = 800; n < 810 && n < static_cast<int>(cells.size()); ++n) cells[n] = 0;
    return cells;
  }
  std::map<std::string, std::string> files_;  // as the first start finds them
};

TEST_F(BlockReadPlay, DamagedBlockIsMendedByTheFirstResume) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* what;
    void (*edit)(Lines&);  // on the lines of a sound file, 0-based
  } cases[] = {
      {"floor 10's up stairs", [](Lines& l) { l[829] = " 0 "; }},
      {"two values on a stairs line", [](Lines& l) { l[823] += " 5 "; }},
      // the key cell's value lands in the key cell: a key, and shifted cells
      {"two values on a map line", [](Lines& l) { l[799] += "," + l[800]; }},
      {"an extra line", [](Lines& l) { l.push_back(" 0 "); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mem_->store() = files_;
    // a new expedition, saved at once from its camp: floor 1, no square visited
    start();
    fighters_in_party({0, 1});
    ASSERT_TRUE(play(Next::TOWNMENU, "7" "0{ENTER}" "6Y"));
    const auto sound = block();
    ASSERT_FALSE(sound.empty());
    auto lines = lines_of(mem_->bytes(BLOCK));
    c.edit(lines);
    mem_->put(BLOCK, join(lines));

    run("8" "6Y");  // resumed, and saved from the camp
    EXPECT_EQ(block(), sound);

    run("8" "0" "n" "8" "z6Y");  // the up stairs declined, a step north to (0, 1), saved
    run("8" "6Y");
    const auto cells = block();
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(digit(static_cast<float>(cells[40]), 0), 1) << "(0, 1) on floor 1's map";
  }
}

}  // namespace
}  // namespace tv
