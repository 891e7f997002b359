// The view-slot classifier: which wall word and square each slot reads, and
// how one-way walls look from each side.
#include <gtest/gtest.h>

#include "common/tables.h"
#include "maze/view.h"
#include "support/state.h"

namespace tv::test {
namespace {

constexpr int NORTH = 0, EAST = 1, SOUTH = 2, WEST = 3;

class Classifier : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y) {
        F(x, y, F_WESTWALL) = 1;
        F(x, y, F_SOUTHWALL) = 1;
      }
  }
  static void stand(int x, int y, int facing) {
    P(P_POSITION) = static_cast<float>(facing * 10000 + x * 100 + y);
  }
  static int slot(int s) {
    TT(TT_SELECT) = static_cast<float>(s);
    CALC();
    return static_cast<int>(U(U_WALL + s));
  }
};

struct SlotCase {
  int x, y, facing, slot;
  int layer, wx, wy;  // the wall word that must be read
  int bx, by;         // the beyond square
};

// Only the expected word is open, only the beyond square holds an event.
void check_reads(const SlotCase& c) {
  SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ") facing " << c.facing
                                  << " slot " << c.slot);
  F(c.wx, c.wy, c.layer) = 1200;  // hundreds are transfers: still open
  F(c.bx, c.by, F_EVENT) = 337;
  P(P_POSITION) = static_cast<float>(c.facing * 10000 + c.x * 100 + c.y);
  TT(TT_SELECT) = static_cast<float>(c.slot);
  CALC();
  EXPECT_EQ(U(U_WALL + c.slot), 2);
  EXPECT_EQ(U(U_CELL + c.slot), 37);
  EXPECT_EQ(TT(TT_SELECT), c.slot);
  F(c.wx, c.wy, c.layer) = 1;
  F(c.bx, c.by, F_EVENT) = 0;
}

TEST_F(Classifier, ReadsTheWallAndSquareOfEachLaneAndFacing) {
  // at (10, 10), depth 1
  const SlotCase cases[] = {
      {10, 10, NORTH, 5, F_SOUTHWALL, 10, 12, 10, 12}, {10, 10, NORTH, 6, F_SOUTHWALL, 9, 12, 9, 12},
      {10, 10, NORTH, 7, F_SOUTHWALL, 11, 12, 11, 12}, {10, 10, NORTH, 8, F_WESTWALL, 10, 11, 9, 11},
      {10, 10, NORTH, 9, F_WESTWALL, 11, 11, 11, 11},  {10, 10, EAST, 5, F_WESTWALL, 12, 10, 12, 10},
      {10, 10, EAST, 6, F_WESTWALL, 12, 11, 12, 11},   {10, 10, EAST, 7, F_WESTWALL, 12, 9, 12, 9},
      {10, 10, EAST, 8, F_SOUTHWALL, 11, 11, 11, 11},  {10, 10, EAST, 9, F_SOUTHWALL, 11, 10, 11, 9},
      {10, 10, SOUTH, 5, F_SOUTHWALL, 10, 9, 10, 8},   {10, 10, SOUTH, 6, F_SOUTHWALL, 11, 9, 11, 8},
      {10, 10, SOUTH, 7, F_SOUTHWALL, 9, 9, 9, 8},     {10, 10, SOUTH, 8, F_WESTWALL, 11, 9, 11, 9},
      {10, 10, SOUTH, 9, F_WESTWALL, 10, 9, 9, 9},     {10, 10, WEST, 5, F_WESTWALL, 9, 10, 8, 10},
      {10, 10, WEST, 6, F_WESTWALL, 9, 9, 8, 9},       {10, 10, WEST, 7, F_WESTWALL, 9, 11, 8, 11},
      {10, 10, WEST, 8, F_SOUTHWALL, 9, 10, 9, 9},     {10, 10, WEST, 9, F_SOUTHWALL, 9, 11, 9, 11},
  };
  for (const auto& c : cases) check_reads(c);
}

TEST_F(Classifier, WrapsAtTheEdges) {
  const SlotCase cases[] = {
      {0, 0, WEST, 0, F_WESTWALL, 0, 0, 19, 0},     {0, 0, WEST, 15, F_WESTWALL, 17, 0, 16, 0},
      {7, 19, NORTH, 0, F_SOUTHWALL, 7, 0, 7, 0},   {7, 0, SOUTH, 0, F_SOUTHWALL, 7, 0, 7, 19},
      {0, 0, NORTH, 1, F_SOUTHWALL, 19, 1, 19, 1},  {0, 0, NORTH, 3, F_WESTWALL, 0, 0, 19, 0},
      {19, 0, EAST, 4, F_SOUTHWALL, 19, 0, 19, 19}, {18, 0, EAST, 12, F_WESTWALL, 1, 19, 1, 19},
      {1, 2, SOUTH, 18, F_WESTWALL, 2, 19, 2, 19},  {0, 19, WEST, 9, F_SOUTHWALL, 19, 0, 19, 0},
  };
  for (const auto& c : cases) check_reads(c);
}

TEST_F(Classifier, ClassesOfThePlainCodes) {
  const int cases[][2] = {{0, 2}, {16, 2}, {1, 3}, {2, 0}, {3, 1}, {17, 3}, {99, 3}, {1202, 0}};
  stand(4, 7, EAST);
  for (const auto& c : cases) {
    F(5, 7, F_WESTWALL) = static_cast<float>(c[0]);
    EXPECT_EQ(slot(0), c[1]) << c[0];
  }
}

// A one-way code acts only for travel in its own direction, from any slot
// that looks that way, and is a wall from everywhere else.
TEST_F(Classifier, OneWayCodesFromEverySide) {
  // classes by viewing direction north, east, south, west
  const int by_view[16][4] = {
      {}, {}, {}, {},
      {3, 0, 3, 3}, {3, 3, 3, 0}, {0, 3, 3, 3}, {3, 3, 0, 3},   // doors
      {3, 2, 3, 3}, {3, 3, 3, 2}, {2, 3, 3, 3}, {3, 3, 2, 3},   // passages
      {3, 1, 3, 3}, {3, 3, 3, 1}, {1, 3, 3, 3}, {3, 3, 1, 3}};  // secret doors
  struct View {
    int x, y, facing, slot, v;
  };
  // the wall between (4, 7) and (5, 7), and between (5, 6) and (5, 7)
  const View across_west[] = {{4, 7, EAST, 0, EAST},  {5, 7, WEST, 0, WEST},  {4, 7, NORTH, 4, EAST},
                              {4, 7, SOUTH, 3, EAST}, {5, 7, NORTH, 3, WEST}, {5, 7, SOUTH, 4, WEST}};
  const View across_south[] = {{5, 6, NORTH, 0, NORTH}, {5, 7, SOUTH, 0, SOUTH}, {5, 6, EAST, 3, NORTH},
                               {5, 6, WEST, 4, NORTH},  {5, 7, EAST, 4, SOUTH},  {5, 7, WEST, 3, SOUTH}};
  for (int code = 4; code <= 15; ++code) {
    for (int layer : {F_WESTWALL, F_SOUTHWALL}) {
      F(5, 7, layer) = static_cast<float>(100 + code);
      for (const View& w : layer == F_WESTWALL ? across_west : across_south) {
        stand(w.x, w.y, w.facing);
        EXPECT_EQ(slot(w.slot), by_view[code][w.v])
            << "code " << code << " from (" << w.x << ", " << w.y << ") facing " << w.facing;
      }
      F(5, 7, layer) = 1;
    }
  }
}

TEST_F(Classifier, ChangesOnlyItsOwnSlot) {
  for (int i = 0; i < 40; ++i) U(i) = 55;
  F(4, 8, F_EVENT) = 14;
  stand(4, 7, NORTH);
  EXPECT_EQ(slot(0), 3);
  EXPECT_EQ(U(U_CELL + 0), 14);  // behind a wall still
  for (int i = 1; i < 40; ++i) {
    if (i == U_CELL) continue;
    EXPECT_EQ(U(i), 55) << i;
  }
}

}  // namespace
}  // namespace tv::test
