// The stages of the floor build on small hand-made fixtures: the walk's passes
// and their draws, room choice and room exits, the ends and starts of walks,
// the wall pass and the special squares with the fountain.
//
// Draws are queued: the next draws read N(1), N(2), ... in turn, so every
// expected draw count and value can be read off the queue. An entry e gives
// RNDVALUE = e / 10000 in single precision; a coordinate c is queued as the
// entry c * 500 + 250, the middle of its twentieth.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/tables.h"
#include "floors/generator.h"
#include "floors/genwalk.h"
#include "support/state.h"

namespace tv {
namespace {

// Draw queues.
struct Queue {
  std::vector<int> e;
  Queue& value(int v, int times = 1) {
    for (int i = 0; i < times; ++i) e.push_back(v);
    return *this;
  }
  Queue& cell(int x, int y) { return value(x * 500 + 250).value(y * 500 + 250); }
};

// The entries that make the draws of the wall pass or the special squares
// fail their tests unless a case says otherwise.
constexpr int FAIL = 9999;

class WalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    gen_open();
    for (int i = 400; i < 1200; ++i) F.raw()[i] = 1;
  }
  // The next draws read `q` and then `rest` for as long as they go on.
  static void queue(const Queue& q, int rest = 0) {
    for (int i = 0; i <= 4000; ++i) N(i) = static_cast<float>(rest);
    for (std::size_t i = 0; i < q.e.size(); ++i) N(static_cast<int>(i) + 1) = static_cast<float>(q.e[i]);
    GEN.RNDINDEX = 1;
    GEN.RNDSTEP = 1;
  }
  static int drawn() { return GEN.RNDINDEX - 1; }
  static void at(int x, int y, int dir) {
    GEN.DIGX = x;
    GEN.DIGY = y;
    GEN.DIGDIR = dir;
  }
};

int wrap(int v) { return (v + 20) % 20; }
// The wall word between (x, y) and its neighbour in direction d.
float& wall_towards(int x, int y, int d) {
  switch (d) {
    case 0: return F(x, wrap(y + 1), F_SOUTHWALL);
    case 1: return F(wrap(x + 1), y, F_WESTWALL);
    case 2: return F(x, y, F_SOUTHWALL);
    default: return F(x, y, F_WESTWALL);
  }
}
std::pair<int, int> step(std::pair<int, int> c, int d) {
  return {wrap(c.first + DIR_DX[d]), wrap(c.second + DIR_DY[d])};
}

// ---- the walk loop

// One pass from (10, 10) facing north, by what the look-ahead finds ahead
// (10, 11), right (11, 10) and left (9, 10). The queue holds the pass's draws
// in order: turn draw (only with the cell ahead free), side draw (only at a
// turn with the right free), step draw. Entry 6000 is above 6 after x 10 and
// 5000 is not above 5; the step draw opens the wall when x 100 is above the
// door chance of 10, so 1000 (0.1 in single precision is a little above 0.1)
// is an open step and 999 a door step.
TEST_F(WalkTest, EachPassTakesItsDrawsAndStepsTowardsAFreeCell) {
  struct Case {
    int ahead, right, left;
    std::vector<int> entries;
    int draws, dir;
    bool door;
    WalkAt next;
  };
  const Case cases[] = {
      {1, 1, 1, {}, 0, 0, false, WalkAt::WalkEnd},           // boxed in, behind free
      {1, 1, 0, {5000}, 1, 3, false, WalkAt::WalkStep},      // only left: no side draw
      {1, 0, 1, {9000, 5000}, 2, 1, false, WalkAt::WalkStep},  // side draw taken, goes right
      {1, 0, 0, {6000, 5000}, 2, 3, false, WalkAt::WalkStep},  // side above 5: left
      {1, 0, 0, {5000, 5000}, 2, 1, false, WalkAt::WalkStep},  // side exactly 5: right
      {0, 1, 1, {9000, 5000}, 2, 0, false, WalkAt::WalkStep},  // would turn, cannot
      {0, 1, 0, {6000, 5000}, 2, 3, false, WalkAt::WalkStep},  // turn to the only side
      {0, 1, 0, {5999, 5000}, 2, 0, false, WalkAt::WalkStep},
      {0, 0, 1, {7000, 9000, 5000}, 3, 1, false, WalkAt::WalkStep},
      {0, 0, 1, {2000, 5000}, 2, 0, false, WalkAt::WalkStep},  // no turn, no side draw
      {0, 0, 0, {2000, 9000}, 2, 0, false, WalkAt::WalkStep},
      {0, 0, 0, {7000, 6000, 5000}, 3, 3, false, WalkAt::WalkStep},
      {0, 0, 0, {7000, 5000, 5000}, 3, 1, false, WalkAt::WalkStep},
      {0, 0, 0, {0, 1000}, 2, 0, false, WalkAt::WalkStep},
      {0, 0, 0, {0, 999}, 2, 0, true, WalkAt::RoomChoice},
      {0, 0, 0, {0, 0}, 2, 0, true, WalkAt::RoomChoice},
      {1, 1, 0, {999}, 1, 3, true, WalkAt::RoomChoice},      // a door after a left turn
      {1, 0, 1, {0, 0}, 2, 1, true, WalkAt::RoomChoice},     // and after a right turn
  };
  for (const Case& c : cases) {
    SetUp();
    const std::string what = std::to_string(c.ahead) + std::to_string(c.right) +
                             std::to_string(c.left) + " draws " + std::to_string(c.entries.size());
    GEN.MARKS(10, 11) = static_cast<std::uint8_t>(c.ahead);
    GEN.MARKS(11, 10) = static_cast<std::uint8_t>(c.right * 4);  // any mark but 0 is taken
    GEN.MARKS(9, 10) = static_cast<std::uint8_t>(c.left * 5);
    GEN.MARKS(10, 10) = MARK_CORRIDOR;
    queue({c.entries}, 4242);
    at(10, 10, 0);
    EXPECT_EQ(WALKSTEP(), c.next) << what;
    EXPECT_EQ(drawn(), c.draws) << what;
    EXPECT_EQ(GEN.DIGDIR, c.dir) << what;
    if (c.next == WalkAt::WalkEnd) {
      EXPECT_EQ(std::make_pair(GEN.DIGX, GEN.DIGY), std::make_pair(10, 10)) << what;
      continue;
    }
    const auto [nx, ny] = step({10, 10}, c.dir);
    EXPECT_EQ(std::make_pair(GEN.DIGX, GEN.DIGY), std::make_pair(nx, ny)) << what;
    EXPECT_EQ(GEN.MARKS(nx, ny), c.door ? MARK_DOORSTEP : MARK_CORRIDOR) << what;
    EXPECT_EQ(wall_towards(10, 10, c.dir), c.door ? 2 : 0) << what;
  }
}

// Room choice at a door step on (10, 10) facing north; template cells
// 1 (11, 10), 2 (11, 11), 3 (10, 11), 4 (9, 11), 5 (9, 10). Each room draw
// is taken before its test whatever the marks, a later one only when the
// tests before it failed.
TEST_F(WalkTest, RoomChoiceDrawsUntilARoomFits) {
  const std::pair<int, int> cell[6] = {{10, 10}, {11, 10}, {11, 11}, {10, 11}, {9, 11}, {9, 10}};
  struct Case {
    std::vector<int> taken;  // template cells already dug
    std::vector<int> entries;
    int draws;
    WalkAt next;
    std::vector<int> room;  // template cells that become room cells
  };
  const Case cases[] = {
      {{3}, {9000}, 0, WalkAt::WalkStep, {}},  // cell ahead dug: no draw
      {{}, {7000}, 1, WalkAt::WideExit, {1, 2, 3, 4, 5}},
      {{}, {6000}, 1, WalkAt::WideExit, {1, 2, 3, 4, 5}},  // 6000 is above 6
      {{}, {5000, 7000}, 2, WalkAt::RightExit, {1, 2, 3}},
      {{}, {5000, 5000, 7000}, 3, WalkAt::LeftExit, {3, 4, 5}},
      {{}, {5000, 5000, 5000}, 3, WalkAt::WalkStep, {}},
      {{1}, {9000, 9000, 9000}, 3, WalkAt::LeftExit, {3, 4, 5}},  // only 4 and 5 free
      {{5}, {9000, 9000}, 2, WalkAt::RightExit, {1, 2, 3}},
      {{2, 4}, {9000, 9000, 9000}, 3, WalkAt::WalkStep, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    GEN.MARKS(10, 10) = MARK_DOORSTEP;
    for (int k : c.taken) GEN.MARKS(cell[k].first, cell[k].second) = MARK_CORRIDOR;
    queue({c.entries}, 4242);
    at(10, 10, 0);
    EXPECT_EQ(ROOMCHOICE(), c.next) << c.entries.size();
    EXPECT_EQ(drawn(), c.draws);
    EXPECT_EQ(GEN.MARKS(10, 10), MARK_DOORSTEP);
    for (int k = 1; k <= 5; ++k) {
      const bool room = std::find(c.room.begin(), c.room.end(), k) != c.room.end();
      const bool taken = std::find(c.taken.begin(), c.taken.end(), k) != c.taken.end();
      EXPECT_EQ(GEN.MARKS(cell[k].first, cell[k].second), room ? MARK_ROOM : taken ? MARK_CORRIDOR : 0)
          << "cell " << k;
    }
  }
}

// ---- room exits

struct RoomKind {
  const char* name;
  void (*carve)();
  WalkAt (*exit)();
  std::vector<int> room;  // template cells besides the door-step cell
  std::vector<int> ring;  // exit candidates in the order the draw picks them
  std::vector<int> fallback;
};
const RoomKind ROOMS[] = {
    {"wide", ROOMWIDE, WIDEEXIT, {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11, 12, 13, 14}, {1, 2, 3, 4, 5}},
    {"right", ROOMRIGHT, RIGHTEXIT, {1, 2, 3}, {4, 5, 6, 7, 8, 9, 10}, {1, 2, 3}},
    {"left", ROOMLEFT, LEFTEXIT, {3, 4, 5}, {1, 2, 10, 11, 12, 13, 14}, {3, 4, 5}},
};
// The entry whose draw picks the i-th of n choices: the middle of its share.
int pick(int i, int n) { return (i * 10000 + 5000) / n; }

// Carves the room at a door step on (x, y) facing `dir` with every ring cell
// dug but `free_cell` (0: none).
void room_at(const RoomKind& r, int x, int y, int dir, int free_cell) {
  GEN.DIGX = x;
  GEN.DIGY = y;
  GEN.DIGDIR = dir;
  GEN.MARKS(x, y) = MARK_DOORSTEP;
  ROOMTEMPLATE();
  for (int k : r.ring)
    if (k != free_cell) GEN.MARKS(GEN.TEMPLATE(k, 0), GEN.TEMPLATE(k, 1)) = MARK_CORRIDOR;
  r.carve();
}

// The worked exits: the digger ends on the exit cell facing away from the
// room, and the wall towards its room cell becomes a door.
TEST_F(WalkTest, RoomExitsWorkedCases) {
  struct Case {
    int room, x, y, dir, entry;
    int ex, ey, newdir;
    int wx, wy, layer;  // the door's word
  };
  const Case cases[] = {
      // Wide, (5, 5) east: 6 + floor(9 x 0.5) = cell 10, two ahead.
      {0, 5, 5, 1, 5000, 7, 5, 1, 7, 5, F_WESTWALL},
      // Wide, (0, 0) north: 6 + floor(9 x 0.9999) = cell 14 at (19, 19), beside
      // room cell 5 at (19, 0): south through that cell's south wall.
      {0, 0, 0, 0, 9999, 19, 19, 2, 19, 0, F_SOUTHWALL},
      // Right, (5, 5) north: 4 + floor(7 x 0.5) = cell 7 at (7, 5): east.
      {1, 5, 5, 0, 5000, 7, 5, 1, 7, 5, F_WESTWALL},
      // Right, (0, 3) north: 4 + floor(7 x 0.2) = cell 5 at (19, 3), beside the
      // door-step cell: west through the door-step cell's west wall.
      {1, 0, 3, 0, 2000, 19, 3, 3, 0, 3, F_WESTWALL},
      // Right, (4, 0) west: cell 5 at (4, 19): south through (4, 0)'s south wall.
      {1, 4, 0, 3, 2000, 4, 19, 2, 4, 0, F_SOUTHWALL},
      // Left: 8 + floor(7 x 0.05) = 8, which stands for cell 1, beside the
      // door-step cell. East at y = 0: cell 1 at (5, 19), south.
      {2, 5, 0, 1, 500, 5, 19, 2, 5, 0, F_SOUTHWALL},
      // South at x = 0: cell 1 at (19, 5), west through (0, 5)'s west wall.
      {2, 0, 5, 2, 500, 19, 5, 3, 0, 5, F_WESTWALL},
      // North at x = 19: cell 1 at (0, 5), east through the exit cell's west wall.
      {2, 19, 5, 0, 500, 0, 5, 1, 0, 5, F_WESTWALL},
  };
  for (const Case& c : cases) {
    SetUp();
    const RoomKind& r = ROOMS[c.room];
    room_at(r, c.x, c.y, c.dir, -1);
    GEN.MARKS(c.ex, c.ey) = 0;  // the one free ring cell
    const auto before = F.raw();
    queue({{c.entry}});
    const std::string what = std::string(r.name) + " at " + std::to_string(c.x) + "," + std::to_string(c.y);
    EXPECT_EQ(r.exit(), WalkAt::WalkStep) << what;
    EXPECT_EQ(drawn(), 1) << what;
    EXPECT_EQ(std::make_pair(GEN.DIGX, GEN.DIGY), std::make_pair(c.ex, c.ey)) << what;
    EXPECT_EQ(GEN.DIGDIR, c.newdir) << what;
    EXPECT_EQ(GEN.MARKS(c.ex, c.ey), MARK_CORRIDOR) << what;
    EXPECT_EQ(F(c.wx, c.wy, c.layer), 2) << what;
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != F.raw()[i];
    EXPECT_EQ(changed, 1) << what;
  }
}

// Every room, entry direction and ring cell, on and off the edges, against
// the geometry alone: the door is the one wall between the exit cell and the
// room cell beside it (its hundreds kept), and the digger faces from that room
// cell to the exit cell, so the cell ahead of it is never a room cell.
TEST_F(WalkTest, EveryExitLeadsAwayFromTheRoomThroughOneNewDoor) {
  for (const RoomKind& r : ROOMS)
    for (int d = 0; d < 4; ++d)
      for (auto [x, y] : std::vector<std::pair<int, int>>{{10, 10}, {0, 0}, {19, 19}, {0, 19}})
        for (std::size_t i = 0; i < r.ring.size(); ++i) {
          SetUp();
          for (int w = 400; w < 1200; ++w) F.raw()[w] = 1201;
          const int k = r.ring[i];
          room_at(r, x, y, d, k);
          std::set<std::pair<int, int>> room = {{x, y}};
          for (int c : r.room) room.insert({GEN.TEMPLATE(c, 0), GEN.TEMPLATE(c, 1)});
          const std::pair<int, int> exit = {GEN.TEMPLATE(k, 0), GEN.TEMPLATE(k, 1)};
          const auto before = F.raw();
          queue({{pick(static_cast<int>(i), static_cast<int>(r.ring.size()))}});
          const std::string what = std::string(r.name) + " dir " + std::to_string(d) + " cell " +
                                   std::to_string(k) + " at " + std::to_string(x) + "," + std::to_string(y);
          ASSERT_EQ(r.exit(), WalkAt::WalkStep) << what;
          ASSERT_EQ(drawn(), 1) << what;
          ASSERT_EQ(std::make_pair(GEN.DIGX, GEN.DIGY), exit) << what;
          const int nd = GEN.DIGDIR;
          const std::pair<int, int> from = step(exit, (nd + 2) % 4);
          ASSERT_TRUE(room.count(from)) << what;
          for (int side = 0; side < 4; ++side) {  // the only room cell beside the exit
            if (side == (nd + 2) % 4) continue;
            ASSERT_FALSE(room.count(step(exit, side))) << what;
          }
          ASSERT_EQ(wall_towards(exit.first, exit.second, (nd + 2) % 4), 1202) << what;
          int changed = 0;
          for (std::size_t w = 0; w < before.size(); ++w) changed += before[w] != F.raw()[w];
          ASSERT_EQ(changed, 1) << what;
          ASSERT_EQ(GEN.MARKS(exit.first, exit.second), MARK_CORRIDOR) << what;
        }
}

// With no free ring cell drawn in 100 tries, the 101st draw picks the room
// cell on which the walk ends (never the door-step cell); nothing is written
// and the digger keeps its direction.
TEST_F(WalkTest, RoomWithoutAFreeRingCellEndsTheWalkInside) {
  struct Case {
    int room, entry, cell;
  };
  const Case cases[] = {
      {0, 0, 1},    {0, 1999, 1}, {0, 2000, 2},  // 0.2 in single precision is above 0.2
      {0, 8000, 5}, {0, 9999, 5}, {1, 3333, 1},  {1, 3334, 2}, {1, 6666, 2},
      {1, 6667, 3}, {2, 3333, 3}, {2, 3334, 4},  {2, 6667, 5}, {2, 9999, 5},
  };
  for (const Case& c : cases) {
    SetUp();
    const RoomKind& r = ROOMS[c.room];
    room_at(r, 3, 17, 2, 0);
    const auto before = F.raw();
    const auto marks = GEN.marks;
    queue(Queue{}.value(pick(0, 9), 100).value(c.entry));
    EXPECT_EQ(r.exit(), WalkAt::WalkEnd) << r.name << " " << c.entry;
    EXPECT_EQ(drawn(), 101);
    EXPECT_EQ(std::make_pair(GEN.DIGX, GEN.DIGY),
              std::make_pair(GEN.TEMPLATE(c.cell, 0), GEN.TEMPLATE(c.cell, 1)))
        << r.name << " " << c.entry;
    EXPECT_EQ(GEN.DIGDIR, 2);
    EXPECT_EQ(F.raw(), before);
    EXPECT_EQ(GEN.marks, marks);
  }
}

// A single free ring cell (wide room cell 10) is found only when a draw picks
// it: on the 100th try it is the exit, and missed 100 times it is not.
TEST_F(WalkTest, ASingleFreeRingCellMustBeDrawn) {
  room_at(ROOMS[0], 8, 8, 0, 10);
  queue(Queue{}.value(pick(0, 9), 99).value(pick(4, 9)));
  EXPECT_EQ(WIDEEXIT(), WalkAt::WalkStep);
  EXPECT_EQ(drawn(), 100);
  EXPECT_EQ(std::make_pair(GEN.DIGX, GEN.DIGY), std::make_pair(8, 10));

  SetUp();
  room_at(ROOMS[0], 8, 8, 0, 10);
  queue(Queue{}.value(pick(0, 9), 100).value(0));
  EXPECT_EQ(WIDEEXIT(), WalkAt::WalkEnd);
  EXPECT_EQ(drawn(), 101);
  EXPECT_EQ(GEN.MARKS(8, 10), 0);
}

// ---- the ends and starts of walks

TEST_F(WalkTest, FirstWalkEndsOnTheDownStairs) {
  GEN.GENFLOOR = 23;
  GEN.MAPSLOT = 2;
  GEN.WALKCOUNT = 0;
  at(7, 3, 2);
  GEN.MARKS(7, 3) = MARK_ROOM;  // a room's fallback cell keeps its mark
  F(7, 3, F_WESTWALL) = 2;
  F(7, 3, F_SOUTHWALL) = 0;
  TT(TT_ARRIVAL) = 2;
  P(P_POSITION) = 31205;  // facing west on (12, 5)
  queue({});
  EXPECT_EQ(WALKEND(), WalkAt::NewWalk);
  EXPECT_EQ(drawn(), 0);
  EXPECT_EQ(F(7, 3, F_EVENT), 8);
  EXPECT_EQ(F(7, 3, F_WESTWALL), 702);  // wall code kept, own x and y as transfer
  EXPECT_EQ(F(7, 3, F_SOUTHWALL), 300);
  EXPECT_EQ(GEN.MARKS(7, 3), MARK_ROOM);
  EXPECT_EQ(D(2, D_HEADER, D_DOWNSTAIRS), 703);
  EXPECT_EQ(P(P_POSITION), 30703);
  EXPECT_EQ(TT(TT_ARRIVAL), 0);

  // The top floor has no down stairs: nothing is written, nobody moves.
  SetUp();
  GEN.GENFLOOR = TOP_FLOOR;
  GEN.MAPSLOT = 9;
  at(7, 3, 2);
  TT(TT_ARRIVAL) = 2;
  P(P_POSITION) = 31205;
  const auto before = F.raw();
  EXPECT_EQ(WALKEND(), WalkAt::NewWalk);
  EXPECT_EQ(F.raw(), before);
  EXPECT_EQ(D(9, D_HEADER, D_DOWNSTAIRS), 0);
  EXPECT_EQ(P(P_POSITION), 31205);
  EXPECT_EQ(TT(TT_ARRIVAL), 2);
  EXPECT_EQ(std::make_pair(GEN.DOWNX, GEN.DOWNY), std::make_pair(7, 3));
}

TEST_F(WalkTest, FurtherWalksEndWithAJoiningDoorIntoTheCellAhead) {
  struct Case {
    int mark, event;
  };
  // Into a dug room cell (its event stays) and into an undug cell.
  for (const Case& c : {Case{MARK_ROOM, 21}, Case{MARK_FREE, 0}, Case{MARK_CORRIDOR, 7}}) {
    SetUp();
    GEN.WALKCOUNT = 3;
    at(7, 19, 0);
    GEN.MARKS(7, 0) = static_cast<std::uint8_t>(c.mark);
    F(7, 0, F_EVENT) = static_cast<float>(c.event);
    F(7, 0, F_SOUTHWALL) = 1;
    queue({});
    EXPECT_EQ(WALKEND(), WalkAt::NewWalk);
    EXPECT_EQ(drawn(), 0);
    EXPECT_EQ(std::make_pair(GEN.DIGX, GEN.DIGY), std::make_pair(7, 0));
    EXPECT_EQ(GEN.MARKS(7, 0), MARK_JOIN);
    EXPECT_EQ(F(7, 0, F_EVENT), c.event);
    EXPECT_EQ(F(7, 0, F_SOUTHWALL), 2);  // the wall between rows 19 and 0
  }
}

TEST_F(WalkTest, StartTriesOfFurtherWalks) {
  // A taken cell spends a try of two draws; a free one takes a third draw for
  // the direction and is marked, its walls untouched. 3500 gives 6, not 7.
  GEN.MARKS(6, 13) = MARK_CORRIDOR;
  queue(Queue{}.value(3500).value(7000).cell(1, 1).value(7500));
  EXPECT_EQ(NEWWALK(), WalkAt::WalkStep);
  EXPECT_EQ(drawn(), 5);
  EXPECT_EQ(GEN.WALKCOUNT, 2);
  EXPECT_EQ(std::make_tuple(GEN.DIGX, GEN.DIGY, GEN.DIGDIR), std::make_tuple(1, 1, 3));
  EXPECT_EQ(GEN.MARKS(1, 1), MARK_CORRIDOR);
  EXPECT_EQ(F(1, 1, F_WESTWALL) + F(1, 1, F_SOUTHWALL) + F(2, 1, F_WESTWALL) + F(1, 2, F_SOUTHWALL), 4);

  // Every cell taken: the remaining tries draw twice each and change nothing;
  // the try after the 100th takes no draw.
  SetUp();
  GEN.marks.fill(MARK_CORRIDOR);
  GEN.WALKCOUNT = 40;
  queue({}, 4242);
  EXPECT_EQ(NEWWALK(), WalkAt::Done);
  EXPECT_EQ(drawn(), 120);
  EXPECT_EQ(GEN.WALKCOUNT, 101);
}

// A further walk started in a boxed-in cell is one cell joined by one door:
// start, direction, then a pass that stops, then the joining door.
TEST_F(WalkTest, BoxedInStartIsOneCellAndOneDoor) {
  for (auto [x, y] : std::vector<std::pair<int, int>>{{4, 6}, {4, 8}, {3, 7}, {5, 7}}) GEN.MARKS(x, y) = 1;
  queue(Queue{}.cell(4, 7).value(2500));  // east
  GEN.WALKCOUNT = 1;
  EXPECT_EQ(NEWWALK(), WalkAt::WalkStep);
  EXPECT_EQ(WALKSTEP(), WalkAt::WalkEnd);
  EXPECT_EQ(WALKEND(), WalkAt::NewWalk);
  EXPECT_EQ(drawn(), 3);
  EXPECT_EQ(std::make_pair(GEN.DIGX, GEN.DIGY), std::make_pair(5, 7));
  EXPECT_EQ(F(5, 7, F_WESTWALL), 2);
  EXPECT_EQ(GEN.MARKS(4, 7), MARK_CORRIDOR);
  EXPECT_EQ(GEN.MARKS(5, 7), MARK_JOIN);
}

// ---- random walls

// Floor 100 (one-way passages on): cell draw n of the pass reads entries
// 2n - 1 and 2n. Try k of the first loop draws cells 4k - 3 .. 4k (door,
// breach, south one-way, west one-way); try k of the second loop cells
// 80 + 4k - 3 .. 80 + 4k. Every other draw lands on (0, 0), whose walls no
// step changes (code 5).
TEST_F(WalkTest, WallPassChangesOnlyTheCodesItTestsFor) {
  GEN.GENFLOOR = 100;
  F(0, 0, F_WESTWALL) = 5;
  F(0, 0, F_SOUTHWALL) = 5;
  struct Change {
    int draw, x, y, layer;
    float before, after;
  };
  const Change changes[] = {
      {1, 1, 1, F_SOUTHWALL, 1, 2},       // k 1: the try's layer is the south wall
      {2, 2, 2, F_SOUTHWALL, 1, 16},
      {3, 3, 3, F_SOUTHWALL, 1, 10},      // k 1: northward
      {4, 4, 4, F_WESTWALL, 1, 1},        // odd k: the west one-way draw changes nothing
      {5, 5, 7, F_WESTWALL, 501, 502},    // k 2, west wall: an up stairs keeps its x
      {7, 6, 6, F_SOUTHWALL, 1, 1},       // even k: the south one-way draw changes nothing
      {8, 7, 7, F_WESTWALL, 1, 9},        // k 2: westward
      {11, 8, 8, F_SOUTHWALL, 1, 11},     // k 3: southward
      {16, 9, 9, F_WESTWALL, 1, 8},       // k 4: eastward
      {6, 10, 10, F_WESTWALL, 2, 2},      // a door is no wall for the breach step
      {81, 11, 11, F_SOUTHWALL, 0, 2},    // second loop k 1: open to door
      {82, 12, 12, F_WESTWALL, 0, 2},     // in the other layer
      {83, 13, 13, F_SOUTHWALL, 1, 2},
      {84, 14, 14, F_SOUTHWALL, 1, 16},
      {85, 15, 15, F_WESTWALL, 1200, 1202},  // k 2: the try's layer is the west wall
      {88, 16, 16, F_WESTWALL, 16, 16},   // a breach stays
  };
  Queue q;
  q.value(0, 400);
  for (const Change& c : changes) {
    q.e[2 * c.draw - 2] = c.x * 500 + 250;
    q.e[2 * c.draw - 1] = c.y * 500 + 250;
    F(c.x, c.y, c.layer) = c.before;
  }
  queue(q, 4242);
  const auto before = F.raw();
  WALLPASS();
  EXPECT_EQ(drawn(), 400);
  std::set<int> touched;
  for (const Change& c : changes) {
    EXPECT_EQ(F(c.x, c.y, c.layer), c.after) << "cell draw " << c.draw;
    touched.insert(c.x + 20 * c.y + 400 * c.layer);
  }
  for (int i = 0; i < 1600; ++i) {
    if (touched.count(i)) continue;
    ASSERT_EQ(F.raw()[i], before[i]) << i;
  }

  // Below floor 100 the one-way draws are not taken at all.
  for (int floor : {1, 99}) {
    SetUp();
    GEN.GENFLOOR = floor;
    queue({}, 4242);
    WALLPASS();
    EXPECT_EQ(drawn(), 320) << floor;
  }
}

// ---- special squares and the fountain

// Queues the draws of the special squares of `floor` (below 1000) with every
// chance failing, then `fountain` for the fountain step.
Queue squares_then(int floor, const Queue& fountain) {
  const int tries = 10 * 2 + 5 * ((floor >= 10) + (floor >= 500) + (floor >= 100)) + 10;
  Queue q;
  q.value(FAIL, tries);
  q.e.insert(q.e.end(), fountain.e.begin(), fountain.e.end());
  return q;
}

TEST_F(WalkTest, SquaresTakeOneDrawPerFailedChance) {
  struct Case {
    int floor, draws;
  };
  // Spinner, battle and pit on every floor, darkness from 10, teleporter from
  // 100, anti-magic from 500, and the fountain's chance on every floor.
  for (const Case& c : {Case{1, 31}, Case{9, 31}, Case{10, 36}, Case{99, 36}, Case{100, 41},
                        Case{499, 41}, Case{500, 46}, Case{999, 46}}) {
    SetUp();
    GEN.GENFLOOR = c.floor;
    queue({}, FAIL);
    SQUAREPASS();
    EXPECT_EQ(drawn(), c.draws) << c.floor;
    for (int i = 0; i < 400; ++i) ASSERT_EQ(F.raw()[i], 0);
  }
}

TEST_F(WalkTest, SquaresLandOnlyOnPlainCells) {
  GEN.GENFLOOR = 500;
  F(8, 8, F_EVENT) = 7;
  F(2, 2, F_EVENT) = 8;
  F(5, 5, F_WESTWALL) = 2;
  F(5, 5, F_SOUTHWALL) = 16;
  Queue q;
  q.value(5000).cell(3, 4);     // spinner: 0.5 x 60 = 30 is not above 30
  q.value(0).cell(3, 4);        // battle on the spinner: stays a spinner
  q.value(FAIL, 18);            // the other nine tries
  q.value(0).cell(1, 1);        // darkness round (1, 1), around the down stairs
  q.value(0).cell(7, 6);        // anti-magic
  q.value(0).cell(5, 5).value(3500).value(7000);  // teleporter to (6, 13)
  q.value(0).cell(0, 9);        // darkness on the border: dropped
  q.value(FAIL);                // anti-magic
  q.value(0).cell(8, 8);        // teleporter on the up stairs: no destination draws
  q.value(FAIL, 9);             // the other three tries
  q.value(0).cell(8, 8);        // a pit on the up stairs
  q.value(0).cell(12, 12);      // a pit
  q.value(FAIL, 8).value(FAIL);  // the other pits, the fountain's chance
  queue(q, 4242);
  SQUAREPASS();
  EXPECT_EQ(drawn(), static_cast<int>(q.e.size()));
  std::vector<float> want(400, 0.0f);
  auto ev = [&](int x, int y) -> float& { return want[x + 20 * y]; };
  ev(3, 4) = 4;
  for (int x = 0; x <= 2; ++x)
    for (int y = 0; y <= 2; ++y) ev(x, y) = 6;
  ev(2, 2) = 8;
  ev(7, 6) = 5;
  ev(5, 5) = 9;
  ev(8, 8) = 7;
  ev(12, 12) = 3;
  EXPECT_EQ(std::vector<float>(F.raw().begin(), F.raw().begin() + 400), want);
  EXPECT_EQ(F(5, 5, F_WESTWALL), 602);  // destination x, wall code kept
  EXPECT_EQ(F(5, 5, F_SOUTHWALL), 1316);
  EXPECT_EQ(F(8, 8, F_WESTWALL), 1);
}

// The fountain: a chance of floor(r x 50) at most 1, a plain cell, the kind
// 1 + floor(r x 4), and one more draw, which drops a fountain of kind 3 when
// floor(r x 10) is above 1. Single precision decides the edges: 0.04 is held
// a little below 0.04 and 0.1 and 0.2 a little above.
TEST_F(WalkTest, FountainStepOnEveryFloor) {
  struct Case {
    int chance, event, kind_entry, last_entry;
    float word;  // the cell's event word afterwards
    int draws;
  };
  const Case cases[] = {
      {FAIL, 0, 0, 0, 0, 1},   {401, 0, 0, 0, 0, 1},       {400, 0, 0, FAIL, 114, 5},
      {0, 7, 0, 0, 7, 3},      {0, 21, 0, 0, 21, 3},       {0, 0, 2500, FAIL, 214, 5},
      {0, 0, 2499, 0, 114, 5}, {0, 0, 5000, 1000, 314, 5}, {0, 0, 5000, 1999, 314, 5},
      {0, 0, 5000, 2000, 0, 5}, {0, 0, 7499, FAIL, 0, 5},  {0, 0, 7500, FAIL, 414, 5},
  };
  for (int floor : {1, 2, 50, 100, 999}) {
    for (const Case& c : cases) {
      SetUp();
      GEN.GENFLOOR = floor;
      F(6, 9, F_EVENT) = static_cast<float>(c.event);
      queue(squares_then(floor, Queue{}.value(c.chance).cell(6, 9).value(c.kind_entry).value(c.last_entry)), 4242);
      const int before = GEN.RNDINDEX;
      SQUAREPASS();
      const std::string what = "floor " + std::to_string(floor) + " chance " + std::to_string(c.chance) +
                               " kind " + std::to_string(c.kind_entry) + " last " + std::to_string(c.last_entry);
      EXPECT_EQ(F(6, 9, F_EVENT), c.word) << what;
      EXPECT_EQ(GEN.RNDINDEX - before, static_cast<int>(squares_then(floor, {}).e.size()) + c.draws) << what;
    }
  }
}

// Floor 1 opens the wall north of its up stairs whatever stood there, after
// the fountain; no other floor writes it.
TEST_F(WalkTest, FloorOneOpensTheWallNorthOfItsStairs) {
  for (int floor : {1, 2}) {
    SetUp();
    GEN.GENFLOOR = floor;
    F(0, 1, F_SOUTHWALL) = 1202;
    queue({}, FAIL);
    SQUAREPASS();
    EXPECT_EQ(F(0, 1, F_SOUTHWALL), floor == 1 ? 0 : 1202);
  }
}

}  // namespace
}  // namespace tv
