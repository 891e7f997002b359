// The generator's subroutines: random source, digger step, look-ahead, room
// template, carvers and exit tables.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/error.h"
#include "common/tables.h"
#include "floors/generator.h"
#include "support/state.h"

namespace tv {
namespace {

// Tests the generator's routines one at a time on a grid whose walls are all closed. A test puts
// the digger or the random source into a known state through GEN and N, calls a routine and
// examines what it left in GEN and F. Order matters for rooms: ROOMTEMPLATE numbers the cells
// around the digger, and the carvers are called after it. Tests that try many cases call SetUp or
// gen_open again, so that walls and marks from one case do not reach the next.
class GenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    gen_open();
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y) {
        F(x, y, F_WESTWALL) = 1;
        F(x, y, F_SOUTHWALL) = 1;
      }
  }
  // N(i) = i, so each draw tells the index it read.
  static void index_table() {
    for (int i = 0; i <= 4000; ++i) N(i) = static_cast<float>(i);
  }
  // The stored draw is a rounded float, so multiplying it back can land just beside the index;
  // rounding to the nearest integer recovers it.
  static int drawn_index() { return static_cast<int>(std::lround(GEN.RNDVALUE * 10000.0)); }
  static void at(int x, int y, int dir) {
    GEN.DIGX = x;
    GEN.DIGY = y;
    GEN.DIGDIR = dir;
  }
};

// ---- random source

TEST_F(GenTest, DrawsReadTheEntriesOfTheFloorsStartAndStride) {
  index_table();
  // The start is (floor - 1) % 4000 and the stride 1 + (floor - 1) / 4000. Floor 28000 starts at
  // 3999 with stride 7, and 4006 wraps to 6. An index above 4000 loses 4000, so 4000 itself is
  // read, and entry 0 is read only as a start.
  const std::vector<std::pair<int, std::vector<int>>> cases = {
      {1, {0, 1, 2, 3}},        {2, {1, 2, 3}},          {4000, {3999, 4000, 1, 2}},
      {4001, {0, 2, 4}},        {8000, {3999, 1, 3, 5}}, {8001, {0, 3, 6}},
      {28000, {3999, 6, 13, 20}}, {28001, {0, 8, 16}},  {30000, {1999, 2007, 2015}},
  };
  for (const auto& [floor, want] : cases) {
    GEN.GENFLOOR = floor;
    rnd_start();
    for (std::size_t i = 0; i < want.size(); ++i) {
      FLOORRND();
      EXPECT_EQ(drawn_index(), want[i]) << "floor " << floor << " draw " << i + 1;
    }
  }
}

TEST_F(GenTest, StrideEightRepeatsAfter500Draws) {
  index_table();
  GEN.GENFLOOR = 29123;
  rnd_start();
  std::vector<int> seen;
  for (int i = 0; i < 502; ++i) {
    FLOORRND();
    seen.push_back(drawn_index());
    EXPECT_GE(GEN.RNDINDEX, 1);
    EXPECT_LE(GEN.RNDINDEX, 4000);
  }
  // Stride 8 comes round after 4000 / 8 = 500 draws. Here entry 1130 is both the second draw and
  // the 502nd. Comparing from the second draw would also hold for a start at entry 0, which the
  // wrap never returns to.
  EXPECT_EQ(seen[501], seen[1]);
}

// The stored draw is the nearest float to N / 10000 (ties to even), checked
// exactly for every possible entry.
TEST_F(GenTest, EveryDrawIsTheCorrectlyRoundedSinglePrecisionQuotient) {
  using i128 = __int128;
  auto err = [](int n, float f) {  // |n / 10000 - f| scaled by 10000 * 2^60
    int e;
    const double m = std::frexp(static_cast<double>(f), &e);  // f = m * 2^e
    // A float has at most 24 significant bits, so the scaled mantissa is a whole number and the
    // comparison is exact.
    const i128 mant = static_cast<i128>(std::ldexp(m, 24));   // f = mant * 2^(e - 24)
    // The shift stays non-negative for every entry: the smallest, 1 / 10000, has e = -13 and is
    // shifted by 60 - 13 - 24 = 23 bits.
    const i128 a = static_cast<i128>(n) << 60, b = mant * 10000 * (static_cast<i128>(1) << (60 + e - 24));
    return a > b ? a - b : b - a;
  };
  for (int n = 1; n <= 9999; ++n) {
    N(0) = static_cast<float>(n);
    GEN.RNDINDEX = 0;
    GEN.RNDSTEP = 1;
    FLOORRND();
    const float f = GEN.RNDVALUE;
    const i128 e0 = err(n, f), up = err(n, std::nextafter(f, 1.0f)),
               down = err(n, std::nextafter(f, 0.0f));
    ASSERT_LE(e0, up) << n;
    ASSERT_LE(e0, down) << n;
  }
}

TEST_F(GenTest, ProductsAreTakenFromTheStoredValue) {
  struct Case {
    int entry, times20;
  };
  // As a float, 0.35 lies just below its decimal value, so 20 times it is 6.9999999 and floors to
  // 6. A single-precision product would round up to 7, so rnd_floor must keep the wider product.
  // 0.3 lies just above its decimal value and gives 6 as expected.
  const Case cases[] = {{3500, 6}, {4500, 8}, {6500, 12}, {7000, 13}, {9000, 17}, {9500, 18},
                        {3000, 6}, {9999, 19}, {0, 0}};
  for (const Case& c : cases) {
    N(0) = static_cast<float>(c.entry);
    GEN.RNDINDEX = 0;
    FLOORRND();
    EXPECT_EQ(rnd_floor(20), c.times20) << c.entry;
  }
  N(0) = 6000;
  GEN.RNDINDEX = 0;
  FLOORRND();
  EXPECT_FLOAT_EQ(GEN.RNDVALUE, 0.60000002384185791015625f);
  // The stored 0.6 is slightly too large, so ten times it exceeds 6. 0.5 is exact, and ten times
  // it equals 5, which does not count as above.
  EXPECT_TRUE(rnd_above(10, 6));
  N(0) = 5000;
  GEN.RNDINDEX = 0;
  FLOORRND();
  EXPECT_FALSE(rnd_above(10, 5));
  // Every other entry floors to N / 500.
  for (int n = 0; n <= 9999; ++n) {
    // These six entries are exact multiples of 500 whose float falls short, so they floor to one
    // less than n / 500.
    if (n == 3500 || n == 4500 || n == 6500 || n == 7000 || n == 9000 || n == 9500) continue;
    N(0) = static_cast<float>(n);
    GEN.RNDINDEX = 0;
    FLOORRND();
    ASSERT_EQ(rnd_floor(20), n / 500) << n;
  }
}

TEST_F(GenTest, RandomCellTakesXThenY) {
  N(10) = 3500;
  N(13) = 7000;
  N(16) = 9999;
  N(19) = 0;
  // With stride 3 the first call reads entries 10 and 13: 3500 gives x = 6 and 7000 gives y = 13.
  // The index ends at 16, and RNDVALUE keeps the second draw, 0.7.
  GEN.RNDINDEX = 10;
  GEN.RNDSTEP = 3;
  RANDOMCELL();
  EXPECT_EQ(GEN.RANDX, 6);
  EXPECT_EQ(GEN.RANDY, 13);
  EXPECT_EQ(GEN.RNDINDEX, 16);
  EXPECT_FLOAT_EQ(GEN.RNDVALUE, 0.7f);
  RANDOMCELL();
  EXPECT_EQ(GEN.RANDX, 19);
  EXPECT_EQ(GEN.RANDY, 0);
}

TEST_F(GenTest, FloorTableComesFromTheFixedStartState) {
  fill_floor_table();
  std::vector<float> first(N.raw().begin(), N.raw().end());
  fill_floor_table();
  EXPECT_EQ(std::vector<float>(N.raw().begin(), N.raw().end()), first);
  // Whole entries up to 9999 keep each draw below 1, so a draw times 20 cannot reach 20, which
  // would be off the grid.
  for (float v : first) {
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 9999);
    ASSERT_EQ(v, std::floor(v));
  }
}

// ---- digger step

TEST_F(GenTest, DigStepWritesTheOneWallBetweenTheCellsAcrossTheWrap) {
  struct Case {
    int x, y, dir, nx, ny, wx, wy, layer;
  };
  // A wall belongs to the cell on its north or east side. Directions 0 and 1 therefore write the
  // wall of the cell entered, and 2 and 3 that of the cell left: going from (5, 0) to (5, 19)
  // opens the south wall of (5, 0).
  const Case cases[] = {
      {5, 19, 0, 5, 0, 5, 0, F_SOUTHWALL}, {5, 0, 2, 5, 19, 5, 0, F_SOUTHWALL},
      {19, 7, 1, 0, 7, 0, 7, F_WESTWALL},  {0, 7, 3, 19, 7, 0, 7, F_WESTWALL},
      {4, 9, 0, 4, 10, 4, 10, F_SOUTHWALL}, {4, 9, 2, 4, 8, 4, 9, F_SOUTHWALL},
      {4, 9, 1, 5, 9, 5, 9, F_WESTWALL},   {4, 9, 3, 3, 9, 4, 9, F_WESTWALL},
  };
  for (const Case& c : cases) {
    SetUp();
    at(c.x, c.y, c.dir);
    GEN.STEPWALL = 0;
    GEN.STEPCELL = 0;
    GEN.STEPMARK = 1;
    const auto before = F.raw();
    DIGSTEP();
    EXPECT_EQ(GEN.DIGX, c.nx);
    EXPECT_EQ(GEN.DIGY, c.ny);
    EXPECT_EQ(F(c.wx, c.wy, c.layer), 0) << c.x << "," << c.y << " dir " << c.dir;
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != F.raw()[i];
    // The event word of the new cell already has code 0, so the wall is the only word that can
    // differ.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(GEN.MARKS(c.nx, c.ny), 1);
    EXPECT_EQ(GEN.MARKS(c.x, c.y), 0);
  }
}

TEST_F(GenTest, DigStepKeepsTransferDigitsAndDugEvents) {
  // Out of an up-stairs cell to the west: its transfer stays.
  F(4, 9, F_WESTWALL) = 401;
  at(4, 9, 3);
  GEN.STEPWALL = 0;
  GEN.STEPMARK = 1;
  DIGSTEP();
  EXPECT_EQ(F(4, 9, F_WESTWALL), 400);
  // A door onto a wall with hundreds.
  F(8, 3, F_SOUTHWALL) = 1901;
  at(8, 2, 0);
  GEN.STEPWALL = 2;
  GEN.STEPMARK = 5;
  F(8, 3, F_EVENT) = 1207;
  DIGSTEP();
  EXPECT_EQ(F(8, 3, F_SOUTHWALL), 1902);
  EXPECT_EQ(F(8, 3, F_EVENT), 1200);  // undug: event code replaced, parameter kept
  EXPECT_EQ(GEN.MARKS(8, 3), 5);
  // Into a room cell: event unchanged, mark replaced.
  GEN.MARKS(8, 4) = MARK_ROOM;
  // The digger now stands on (8, 3) and steps on to (8, 4). That cell has a mark and so counts as
  // dug, which is why 21 survives although STEPCELL is 0.
  F(8, 4, F_EVENT) = 21;
  GEN.STEPMARK = 2;
  DIGSTEP();
  EXPECT_EQ(F(8, 4, F_EVENT), 21);
  EXPECT_EQ(GEN.MARKS(8, 4), 2);
}

// ---- look-ahead

TEST_F(GenTest, LookAheadExaminesAheadRightAndLeftAcrossTheWrap) {
  struct Case {
    int x, y, dir;
    int cells[3][2];  // ahead, right, left
  };
  // Facing x + 1 at (19, 5), ahead wraps to (0, 5), right is y - 1 and left is y + 1.
  const Case cases[] = {
      {19, 5, 1, {{0, 5}, {19, 4}, {19, 6}}},
      {7, 0, 2, {{7, 19}, {6, 0}, {8, 0}}},
      {0, 19, 0, {{0, 0}, {1, 19}, {19, 19}}},
      {0, 0, 3, {{19, 0}, {0, 1}, {0, 19}}},
  };
  for (const Case& c : cases) {
    for (int which = 0; which < 3; ++which) {
      // Any mark other than 0 must raise the flag, whether it is a corridor or a room mark.
      for (int mark : {1, 4, 5}) {
        gen_open();
        at(c.x, c.y, c.dir);
        GEN.MARKS(c.cells[which][0], c.cells[which][1]) = static_cast<std::uint8_t>(mark);
        LOOKAHEAD();
        EXPECT_EQ(GEN.AHEADMARKED, which == 0 ? 1 : 0);
        EXPECT_EQ(GEN.RIGHTMARKED, which == 1 ? 1 : 0);
        EXPECT_EQ(GEN.LEFTMARKED, which == 2 ? 1 : 0);
      }
    }
    // Everything else marked: behind and the diagonals are never looked at.
    gen_open();
    at(c.x, c.y, c.dir);
    GEN.marks.fill(1);
    for (const auto& cell : c.cells) GEN.MARKS(cell[0], cell[1]) = 0;
    LOOKAHEAD();
    EXPECT_EQ(GEN.AHEADMARKED + GEN.RIGHTMARKED + GEN.LEFTMARKED, 0);
  }
}

// ---- room template

TEST_F(GenTest, RoomTemplateCellsAroundTheDigger) {
  struct Case {
    int x, y, dir;
    std::vector<std::vector<int>> cells;  // {k, x, y}
  };
  // Cells 1 to 5 run from the digger's right side round the front to its left side. Cells 6 to 14
  // run the same way one step further out, from behind on the right to behind on the left. Cell 3
  // is straight ahead and cell 10 two steps ahead.
  const std::vector<Case> cases = {
      {10, 10, 0, {{1, 11, 10}, {2, 11, 11}, {3, 10, 11}, {4, 9, 11}, {5, 9, 10}, {6, 11, 9},
                   {7, 12, 10}, {8, 12, 11}, {9, 11, 12}, {10, 10, 12}, {11, 9, 12},
                   {12, 8, 11}, {13, 8, 10}, {14, 9, 9}}},
      {19, 19, 1, {{2, 0, 18}, {3, 0, 19}, {4, 0, 0}, {5, 19, 0}, {7, 19, 17}, {9, 1, 18},
                   {10, 1, 19}, {11, 1, 0}, {12, 0, 1}, {13, 19, 1}, {14, 18, 0}}},
      {0, 0, 3, {{3, 19, 0}, {4, 19, 19}, {5, 0, 19}, {9, 18, 1}, {10, 18, 0}, {11, 18, 19},
                 {12, 19, 18}, {13, 0, 18}, {14, 1, 19}}},
      {19, 0, 2, {{3, 19, 19}, {4, 0, 19}, {7, 17, 0}, {8, 17, 19}, {10, 19, 18}, {13, 1, 0},
                  {14, 0, 1}}},
  };
  for (const Case& c : cases) {
    at(c.x, c.y, c.dir);
    ROOMTEMPLATE();
    for (const auto& k : c.cells) {
      EXPECT_EQ(GEN.TEMPLATE(k[0], 0), k[1]) << "cell " << k[0] << " dir " << c.dir;
      EXPECT_EQ(GEN.TEMPLATE(k[0], 1), k[2]) << "cell " << k[0] << " dir " << c.dir;
    }
  }
}

TEST_F(GenTest, RoomTemplateCellsAreDistinctAndCopyTheirMarks) {
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) GEN.MARKS(x, y) = static_cast<std::uint8_t>((x * 7 + y) % 6);
  const auto marks = GEN.marks;
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y)
      for (int d = 0; d < 4; ++d) {
        at(x, y, d);
        ROOMTEMPLATE();
        // The set starts with the digger's cell and the one behind it, so an insert also fails if
        // the template contains either of them.
        std::set<std::pair<int, int>> seen = {{x, y},
                                              {(x - DIR_DX[d] + 20) % 20, (y - DIR_DY[d] + 20) % 20}};
        for (int k = 1; k <= 14; ++k) {
          const int tx = GEN.TEMPLATE(k, 0), ty = GEN.TEMPLATE(k, 1);
          ASSERT_TRUE(seen.insert({tx, ty}).second) << x << "," << y << " dir " << d << " cell " << k;
          ASSERT_EQ(GEN.TEMPLATEMARK(k), GEN.MARKS(tx, ty));
        }
        ASSERT_EQ(GEN.DIGX, x);
        ASSERT_EQ(GEN.DIGDIR, d);
      }
  EXPECT_EQ(GEN.marks, marks);
  // Template cells are numbered from 1, and entry 0 is left at zero.
  EXPECT_EQ(GEN.tpl[0][0] + GEN.tpl[0][1] + GEN.tplmark[0], 0);
}

// ---- room carvers

TEST_F(GenTest, WideRoomAcrossTheEdgeOpensOnlyItsInnerWalls) {
  at(19, 5, 1);
  GEN.MARKS(19, 5) = MARK_DOORSTEP;
  ROOMTEMPLATE();
  const auto before = F.raw();
  ROOMWIDE();
  for (auto [x, y] : std::vector<std::pair<int, int>>{{19, 4}, {0, 4}, {0, 5}, {0, 6}, {19, 6}})
    EXPECT_EQ(GEN.MARKS(x, y), MARK_ROOM) << x << "," << y;
  EXPECT_EQ(GEN.MARKS(19, 5), MARK_DOORSTEP);
  // The block is x = 19 and 0 by y = 4 to 6. Three west walls join its two columns, and two south
  // walls in each column join its rows, seven in all.
  const std::set<std::tuple<int, int, int>> opened = {
      {0, 4, F_WESTWALL}, {0, 5, F_WESTWALL}, {0, 6, F_WESTWALL}, {0, 5, F_SOUTHWALL},
      {0, 6, F_SOUTHWALL}, {19, 6, F_SOUTHWALL}, {19, 5, F_SOUTHWALL}};
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y)
      for (int l = 0; l < 4; ++l) {
        const bool open = opened.count({x, y, l}) > 0;
        EXPECT_EQ(F(x, y, l), open ? 0 : before[x + 20 * y + 400 * l]) << x << "," << y << "," << l;
      }
}

// For every carver, direction and a cell on and off the edges: every wall
// between two cells of the block opens, keeping its hundreds; nothing else.
TEST_F(GenTest, CarversOpenExactlyTheWallsInsideTheirBlock) {
  struct Carver {
    void (*fn)();
    int first, last;
  };
  // The numbers are the template cells that each room takes in. With the door-step cell, the wide
  // room has six cells and seven inner walls, and the two small rooms have four cells and four
  // inner walls.
  const Carver carvers[] = {{ROOMWIDE, 1, 5}, {ROOMRIGHT, 1, 3}, {ROOMLEFT, 3, 5}};
  for (const Carver& c : carvers)
    for (int d = 0; d < 4; ++d)
      for (auto [x, y] : std::vector<std::pair<int, int>>{{10, 10}, {0, 0}, {19, 19}, {0, 19}}) {
        SetUp();
        for (int i = 0; i < 400; ++i) {
          F.raw()[400 + i] = 1201;  // walls with hundreds
          F.raw()[800 + i] = 1201;
          F.raw()[i] = 7;            // events
        }
        at(x, y, d);
        GEN.MARKS(x, y) = MARK_DOORSTEP;
        ROOMTEMPLATE();
        std::set<std::pair<int, int>> block = {{x, y}};
        for (int k = c.first; k <= c.last; ++k) block.insert({GEN.TEMPLATE(k, 0), GEN.TEMPLATE(k, 1)});
        std::set<std::pair<int, int>> inner;  // (x, y) * layer of each inner wall word
        // The expected walls are worked out from the block alone: a west or south wall is an inner
        // one when the neighbour behind it is in the block too.
        for (auto [bx, by] : block) {
          if (block.count({(bx + 19) % 20, by})) inner.insert({bx * 20 + by, F_WESTWALL});
          if (block.count({bx, (by + 19) % 20})) inner.insert({bx * 20 + by, F_SOUTHWALL});
        }
        ASSERT_EQ(inner.size(), c.last - c.first == 4 ? 7u : 4u);
        c.fn();
        for (int cx = 0; cx < 20; ++cx)
          for (int cy = 0; cy < 20; ++cy) {
            ASSERT_EQ(F(cx, cy, F_EVENT), 7);
            for (int l : {F_WESTWALL, F_SOUTHWALL})
              ASSERT_EQ(F(cx, cy, l), inner.count({cx * 20 + cy, l}) ? 1200 : 1201)
                  << "dir " << d << " at " << x << "," << y << " cell " << cx << "," << cy;
            const bool in_block = block.count({cx, cy}) > 0 && !(cx == x && cy == y);
            ASSERT_EQ(GEN.MARKS(cx, cy), in_block ? MARK_ROOM : cx == x && cy == y ? MARK_DOORSTEP : 0);
          }
        // The marks the room check read are those from before the room.
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(GEN.TEMPLATEMARK(k), 0);
      }
}

// ---- exit tables

// Each line: the rows for entry directions 0..3, as "newdir layer cell" per
// ring cell in increasing order; cell 0 is the door-step cell.
struct ExitTable {
  Room room;
  std::vector<int> ring;
  const char* rows[4];
};

TEST_F(GenTest, ExitTablesOfTheThreeRooms) {
  // The cell in a row is the owner of the wall to open. For the wide room entered in direction 0,
  // ring cell 7 has "1 1 7": leave in direction 1 through the west wall of cell 7. Ring cell 6 has
  // "2 2 1": leave in direction 2 through the south wall of room cell 1.
  const ExitTable tables[] = {
      {Room::Wide,
       {6, 7, 8, 9, 10, 11, 12, 13, 14},
       {"2 2 1  1 1 7  1 1 8  0 2 9  0 2 10  0 2 11  3 1 4  3 1 5  2 2 5",
        "3 1 1  2 2 1  2 2 2  1 1 9  1 1 10  1 1 11  0 2 12  0 2 13  3 1 5",
        "0 2 6  3 1 1  3 1 2  2 2 2  2 2 3  2 2 4  1 1 12  1 1 13  0 2 14",
        "1 1 6  0 2 7  0 2 8  3 1 2  3 1 3  3 1 4  2 2 4  2 2 5  1 1 14"}},
      {Room::Right,
       {4, 5, 6, 7, 8, 9, 10},
       {"3 1 3  3 1 0  2 2 1  1 1 7  1 1 8  0 2 9  0 2 10",
        "0 2 4  0 2 5  3 1 1  2 2 1  2 2 2  1 1 9  1 1 10",
        "1 1 4  1 1 5  0 2 6  3 1 1  3 1 2  2 2 2  2 2 3",
        "2 2 3  2 2 0  1 1 6  0 2 7  0 2 8  3 1 2  3 1 3"}},
      {Room::Left,
       {1, 2, 10, 11, 12, 13, 14},
       {"1 1 1  1 1 2  0 2 10  0 2 11  3 1 4  3 1 5  2 2 5",
        "2 2 0  2 2 3  1 1 10  1 1 11  0 2 12  0 2 13  3 1 5",
        "3 1 0  3 1 3  2 2 3  2 2 4  1 1 12  1 1 13  0 2 14",
        "0 2 1  0 2 2  3 1 3  3 1 4  2 2 4  2 2 5  1 1 14"}},
  };
  for (const ExitTable& t : tables)
    for (int d = 0; d < 4; ++d) {
      std::istringstream in(t.rows[d]);
      // The text is read in step with the ring, so a row must list its triples in the ring's
      // order.
      for (int cell : t.ring) {
        ExitRow want{};
        in >> want.dir >> want.layer >> want.cell;
        const ExitRow got = exit_row(t.room, d, cell);
        EXPECT_EQ(got.dir, want.dir) << "dir " << d << " cell " << cell;
        EXPECT_EQ(got.layer, want.layer) << "dir " << d << " cell " << cell;
        EXPECT_EQ(got.cell, want.cell) << "dir " << d << " cell " << cell;
      }
    }
  EXPECT_THROW(exit_row(Room::Right, 0, 11), GameError);  // not a ring cell of that room
}

}  // namespace
}  // namespace tv
