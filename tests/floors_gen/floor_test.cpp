// Whole floor builds: the guarantees every floor keeps, pinned floors, the zone
// stages against a plain sweep over the grid, and the loader's pieces.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/tables.h"
#include "floors/floors.h"
#include "floors/generator.h"
#include "platform/files_memory.h"
#include "platform/headless/headless.h"
#include "support/game_test.h"

namespace tv {
namespace {

// Builds floors and zone grids and holds the resulting F, D and party values against rules, stored
// hashes and a slower reference. Builds go through GENFLOOR or its separate steps, and need N
// filled, which SetUp does. floor_hash reduces a map to one number for comparing builds, while
// check_floor names the first rule that fails. The zone tests run CLOSEDROOMS before SMALLREGIONS,
// because the first leaves the marks zeroed for the second. F, D, P, TT and GEN are shared and
// carry over from one build to the next within a test.
bool is_fountain(float event) { return static_cast<int>(event) % 100 == 14; }

// A hash of F; `no_fountains` counts every fountain square as a plain one.
std::uint64_t floor_hash(bool no_fountains = false) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < F.raw().size(); ++i) {
    // Indices below 400 are the event layer, so the wall and zone words after it are never taken
    // for fountains.
    const float v = no_fountains && i < 400 && is_fountain(F.raw()[i]) ? 0.0f : F.raw()[i];
    h ^= static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
    h *= 1099511628211ull;
  }
  return h;
}

class FloorTest : public test::GameTest<> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    fill_floor_table();
  }
  // Builds floor f through the main pass and the loader's exit.
  static void build(int f) {
    P(P_FLOOR) = static_cast<float>(f);
    GENFLOOR();
  }
  HeadlessPlatform& hp_ = plat_;
};

// ---- every floor

int code(int x, int y, int l) { return static_cast<int>(F(x, y, l)) % 100; }
// The last two digits of a word are its code and the rest its high part: 1902 gives code 2 and
// high 19.
int high(int x, int y, int l) { return static_cast<int>(F(x, y, l)) / 100; }

// The guarantees of a finished build of floor f; an empty string when all hold.
std::string check_floor(int f) {
  // Slots go by the floor's last digit: floor 1 gives 10 % 10 = 0, floor 23 gives 2 and floor
  // 30000 gives 9.
  const int slot = (f + 9) % 10;
  const int up = static_cast<int>(D(slot, D_HEADER, D_UPSTAIRS));
  const int down = static_cast<int>(D(slot, D_HEADER, D_DOWNSTAIRS));
  if (D(slot, D_HEADER, D_FLOOR) != f) return "D_FLOOR";
  if (f == 1 && up != 0) return "floor 1 up stairs";
  // The south wall of (0, 1) lies between it and (0, 0), where floor 1 has its up stairs, so the
  // way off the stairs must be open.
  if (f == 1 && F(0, 1, F_SOUTHWALL) != 0) return "floor 1 opening";
  int ups = 0, downs = 0;
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) {
      auto at = [&] { return " at " + std::to_string(x) + "," + std::to_string(y); };
      const int word = static_cast<int>(F(x, y, F_EVENT)), ev = word % 100,
                w = code(x, y, F_WESTWALL), s = code(x, y, F_SOUTHWALL);
      // Only a fountain has a parameter: its kind, 1 to 4.
      const bool param_ok = ev == 14 ? word / 100 >= 1 && word / 100 <= 4 : word < 100;
      // Comparing the float with its integer part catches fractions. Hundreds pass only on a
      // fountain: 314 is accepted, 514 and 107 are faults.
      if (F(x, y, F_EVENT) != word || !param_ok) return "event word" + at();
      const bool stairs = ev == 7 || ev == 8;
      ups += ev == 7;
      downs += ev == 8;
      if (ev == 7 && up != x * 100 + y) return "up stairs" + at();
      if (ev == 8 && (f == TOP_FLOOR || down != x * 100 + y)) return "down stairs" + at();
      const bool allowed = ev == 0 || ev == 3 || ev == 4 || ev == 14 || ev == 21 || stairs ||
                           (ev == 6 && f >= 10) || (ev == 9 && f >= 100) || (ev == 5 && f >= 500);
      if (!allowed) return "event " + std::to_string(ev) + at();
      const bool oneway = f >= 100;
      if (!(w <= 2 || w == 16 || (oneway && (w == 8 || w == 9)))) return "west wall code" + at();
      if (!(s <= 2 || s == 16 || (oneway && (s == 10 || s == 11)))) return "south wall code" + at();
      const int hx = high(x, y, F_WESTWALL), hy = high(x, y, F_SOUTHWALL);
      // The hundreds of the two wall words hold a target, x in the west word and y in the south
      // word. Stairs carry their own square: at (4, 9) the words are 400 and 900 plus their codes.
      if (stairs && (hx != x || hy != y)) return "stairs transfer" + at();
      if (ev == 9 && (hx > 19 || hy > 19)) return "teleporter target" + at();
      if (!stairs && ev != 9 && (hx != 0 || hy != 0)) return "transfer digits" + at();
      const float z = F(x, y, F_ZONE);
      if (z != 0 && z != 1) return "zone" + at();
      // A cell with no open wall is a region of one cell.
      const bool open = w == 0 || s == 0 || code((x + 1) % 20, y, F_WESTWALL) == 0 ||
                        code(x, (y + 1) % 20, F_SOUTHWALL) == 0;
      // A cell owns only its west and south walls, so the other two were read from the neighbours
      // at x + 1 and y + 1. A breach, code 16, does not count as open.
      if (!open && z != 1) return "closed cell without zone" + at();
    }
  // The loop showed that each stairs square agrees with the header; a count of one adds that the
  // header's square really has stairs.
  if (ups != 1) return "up stairs count";
  if (downs != (f == TOP_FLOOR ? 0 : 1)) return "down stairs count";
  return "";
}

class EveryFloor : public FloorTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryFloor, KeepsItsGuaranteesAndBuildsTheSameTwice) {
  // The last group runs from 25001 to 25001 + 4999 = 30000, so the six groups cover each floor
  // once.
  const int first = GetParam(), last = std::min(first + 4999, TOP_FLOOR);
  std::vector<std::uint64_t> hashes;
  TT(TT_ARRIVAL) = 0;
  for (int f = first; f <= last; ++f) {
    P(P_FLOOR) = static_cast<float>(f);
    // The build runs in separate steps because the finished marks can be examined only between
    // build_floor and FLREADEXIT, which zeroes them.
    ASSERT_FALSE(REFUSEFLOOR());
    build_floor();
    for (std::uint8_t m : GEN.marks) ASSERT_TRUE(m == MARK_LARGE || m == MARK_SMALL) << f;
    FLREADEXIT();
    for (std::uint8_t m : GEN.marks) ASSERT_EQ(m, 0) << f;  // released
    const std::string fault = check_floor(f);
    ASSERT_EQ(fault, "") << "floor " << f;
    hashes.push_back(floor_hash());
  }
  // Every seventh floor is built again, now by GENFLOOR and over the leftovers of other floors. An
  // equal hash shows that the map depends on the floor number and not on what came before.
  for (int f = first; f <= last; f += 7) {
    build(f);
    ASSERT_EQ(floor_hash(), hashes[f - first]) << "floor " << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Floors, EveryFloor,
                         ::testing::Values(1, 5001, 10001, 15001, 20001, 25001),
                         [](const auto& info) { return "from" + std::to_string(info.param); });

TEST_F(FloorTest, PinnedFloorsKeepTheirMaps) {
  const std::vector<std::pair<int, std::uint64_t>> pinned = {
      {1, 2207284266368405340ull},     {2, 14773871310056969925ull},
      {99, 13296561570803620733ull},   {100, 12577083193758263957ull},
      {500, 3336033015105899104ull},   {4001, 1118334385057491993ull},
      {28001, 4051902350398491389ull}, {30000, 11682981996300574037ull},
      // with fountains of kinds 1, 4, 2 and 3
      {21, 15736794018289067578ull},   {74, 7488913797961264780ull},
      {763, 13593262214527627763ull},  {1721, 11924469651326541973ull},
  };
  for (const auto& [f, h] : pinned) {
    build(f);
    EXPECT_EQ(floor_hash(), h) << "floor " << f;
  }
}

// The fountain step takes the last draws of a build and writes one event word,
// so a sample of floors with their fountains taken out is what the floors were
// before fountains came in.
TEST_F(FloorTest, FountainsChangeNothingButTheirSquares) {
  std::uint64_t h = 0;
  int fountains = 0;
  for (int f = 1; f <= TOP_FLOOR; f += 60) {
    build(f);
    for (int i = 0; i < 400; ++i) fountains += is_fountain(F.raw()[i]);
    // Multiplying before adding makes the order of the floors count. Fountains are blanked here
    // and counted apart, so a lost fountain fails the count and a change to another word fails the
    // hash.
    h = h * 1000003u + floor_hash(true);
  }
  EXPECT_EQ(fountains, 16);
  EXPECT_EQ(h, 11898556685018760528ull);
}

// ---- the zone stages against the plain sweeps over the grid

void reference_zones() {
  auto mark = [](int x, int y) -> std::uint8_t& { return GEN.marks[x * 20 + y]; };
  auto open_w = [](int x, int y) { return code(x, y, F_WESTWALL) == 0; };
  auto open_s = [](int x, int y) { return code(x, y, F_SOUTHWALL) == 0; };
  struct Nb {
    int x, y;
    bool open;
  };
  // The walls to the east and north belong to the neighbours on those sides. Adding 19 steps back
  // by one without going negative: x = 0 gives 19.
  auto sides = [&](int x, int y) {
    return std::vector<Nb>{{(x + 19) % 20, y, open_w(x, y)},
                           {(x + 1) % 20, y, open_w((x + 1) % 20, y)},
                           {x, (y + 19) % 20, open_s(x, y)},
                           {x, (y + 1) % 20, open_s(x, (y + 1) % 20)}};
  };
  // A room cell, mark 4 or 5, with an open way to a cell marked below 4 turns into 1. That can
  // expose the room cell behind it, so the sweep repeats until a whole pass changes nothing.
  for (bool changed = true; changed;) {
    changed = false;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        if (mark(x, y) < 4 || mark(x, y) > 5) continue;
        for (const Nb& n : sides(x, y))
          if (n.open && mark(n.x, n.y) < 4) {
            mark(x, y) = 1;
            changed = true;
            break;
          }
      }
  }
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      // Cells still marked 4 or 5 have no open way out of their room, so they become zones
      // whatever the room's size.
      if (mark(x, y) >= 4) F(x, y, F_ZONE) = 1;
      mark(x, y) = 0;
    }
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) {
      if (mark(x, y) > 0) continue;
      mark(x, y) = 1;
      int count = 0, last = 0;
      do {
        last = count;
        for (int cx = 0; cx < 20; ++cx)
          for (int cy = 0; cy < 20; ++cy) {
            // Cells of regions finished earlier pass this test too but add nothing: an open wall
            // is open from both sides, so their open neighbours are already marked.
            if (mark(cx, cy) == 0) continue;
            for (const Nb& n : sides(cx, cy))
              if (n.open && mark(n.x, n.y) == 0) {
                mark(n.x, n.y) = 1;
                ++count;
              }
          }
      } while (count > last);
      // Only the region just filled still has mark 1. The starting cell is not in count, so a
      // region of seven cells has count 6 and gets 3, and one of eight has count 7 and gets 2.
      for (auto& m : GEN.marks)
        if (m == 1) m = count < 7 ? 3 : 2;
    }
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y)
      if (mark(x, y) == 3) F(x, y, F_ZONE) = 1;
}

TEST_F(FloorTest, ZoneStagesMatchRepeatedSweeps) {
  std::mt19937 rng(1995);
  const int marks[] = {0, 1, 2, 4, 4, 5};
  // Odd rounds pick from all ten words, six of them open because 1200 and 300 have code 0. Even
  // rounds pick from the first five, four of them open.
  const int walls[] = {0, 0, 0, 0, 1, 2, 16, 8, 1200, 300};
  for (int round = 0; round < 100; ++round) {
    std::array<std::uint8_t, 400> start{};
    for (auto& m : start) m = static_cast<std::uint8_t>(marks[rng() % 6]);
    for (int i = 0; i < 400; ++i) {
      F.raw()[i] = 0;
      F.raw()[400 + i] = static_cast<float>(walls[rng() % (round % 2 ? 10 : 5)]);
      F.raw()[800 + i] = static_cast<float>(walls[rng() % (round % 2 ? 10 : 5)]);
      F.raw()[1200 + i] = 0;
    }
    GEN.marks = start;
    reference_zones();
    const auto want = F.raw();
    const auto want_marks = GEN.marks;
    for (int i = 0; i < 400; ++i) F.raw()[1200 + i] = 0;
    GEN.marks = start;
    CLOSEDROOMS();
    for (std::uint8_t m : GEN.marks) ASSERT_EQ(m, 0);
    SMALLREGIONS();
    ASSERT_EQ(F.raw(), want) << "round " << round;
    ASSERT_EQ(GEN.marks, want_marks) << "round " << round;
  }
}

// A fixture grid of closed walls; `open` opens the wall between two
// neighbours.
void closed_grid() {
  for (int i = 0; i < 1600; ++i) F.raw()[i] = i >= 400 && i < 1200 ? 1 : 0;
  GEN.marks.fill(0);
}
// Directions 0 to 3 lead to y + 1, x + 1, y - 1 and x - 1. The wall belongs to the neighbour for 0
// and 1 and to the cell itself for 2 and 3. The whole word is replaced.
void open_between(int x, int y, int dir, int code = 0) {
  switch (dir) {
    case 0: F(x, (y + 1) % 20, F_SOUTHWALL) = static_cast<float>(code); break;
    case 1: F((x + 1) % 20, y, F_WESTWALL) = static_cast<float>(code); break;
    case 2: F(x, y, F_SOUTHWALL) = static_cast<float>(code); break;
    default: F(x, y, F_WESTWALL) = static_cast<float>(code); break;
  }
}

TEST_F(FloorTest, SmallRegionsUpToSevenCellsBecomeZones) {
  closed_grid();
  // Seven cells in a row across the x edge, eight in a column across the y edge.
  for (int i = 0; i < 6; ++i) open_between((16 + i) % 20, 5, 1);
  // Seven openings join eight cells, y = 15 to 19 and 0 to 2, one more than a small region may
  // have.
  for (int i = 0; i < 7; ++i) open_between(10, (15 + i) % 20, 0);
  // Two areas of four cells linked by a breach, and the same by an open wall.
  for (int i = 0; i < 3; ++i) {
    open_between(3 + i, 10, 1);
    open_between(7 + i, 10, 1);
  }
  open_between(6, 10, 1, 16);
  // The word 1200 stands between x = 6 and 7. Its code is 0, so x = 3 to 10 is one region of
  // eight.
  for (int i = 0; i < 7; ++i) open_between(3 + i, 12, 1, i == 3 ? 1200 : 0);
  CLOSEDROOMS();
  SMALLREGIONS();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(F((16 + i) % 20, 5, F_ZONE), 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(F(10, (15 + i) % 20, F_ZONE), 0);
  for (int x = 3; x <= 10; ++x) {
    EXPECT_EQ(F(x, 10, F_ZONE), 1) << x;  // a breach joins nothing
    EXPECT_EQ(F(x, 12, F_ZONE), 0) << x;  // a word 1200 is open
  }
  EXPECT_EQ(F(0, 0, F_ZONE), 1);  // a lone cell
}

TEST_F(FloorTest, ClosedRoomsStayZonesAndJoinedRoomsBecomeCorridor) {
  closed_grid();
  // A column of six room cells (4, 3)..(4, 8) with a corridor of ten cells
  // open to its north end: all of it joins, none of it is a zone.
  for (int y = 3; y <= 8; ++y) GEN.MARKS(4, y) = MARK_ROOM;
  // Only (4, 8) touches the corridor, so the joined state has to travel through the whole column
  // to reach (4, 3).
  for (int y = 3; y <= 8; ++y) open_between(4, y, 0);
  for (int y = 9; y <= 18; ++y) {
    GEN.MARKS(4, y) = MARK_CORRIDOR;
    open_between(4, y, 0);
  }
  // A wide room of eight cells entered and left through doors: closed.
  for (int x = 10; x <= 13; ++x)
    for (int y = 2; y <= 3; ++y) GEN.MARKS(x, y) = x == 10 && y == 2 ? MARK_DOORSTEP : MARK_ROOM;
  for (int x = 10; x <= 12; ++x) {
    open_between(x, 2, 1);
    open_between(x, 3, 1);
  }
  for (int x = 10; x <= 13; ++x) open_between(x, 2, 0);
  // A door has code 2 and is not open, so the room stays closed. With eight cells it is too large
  // for SMALLREGIONS and can become a zone only through CLOSEDROOMS.
  open_between(10, 2, 3, 2);
  for (int x = 14; x <= 19; ++x) {
    GEN.MARKS(x, 2) = MARK_CORRIDOR;
    open_between(x, 2, 1);
  }
  open_between(13, 2, 1, 2);
  CLOSEDROOMS();
  SMALLREGIONS();
  for (int y = 3; y <= 18; ++y) EXPECT_EQ(F(4, y, F_ZONE), 0) << y;
  for (int x = 10; x <= 13; ++x)
    for (int y = 2; y <= 3; ++y) EXPECT_EQ(F(x, y, F_ZONE), 1) << x << "," << y;
  for (int x = 14; x <= 19; ++x) EXPECT_EQ(F(x, 2, F_ZONE), 1) << x;  // 7 cells with (0, 2)
}

// ---- the loader's pieces

TEST_F(FloorTest, ExitRaisesTheDeepestFloorAndBlanksTheMovingMessage) {
  struct Case {
    int floor, deepest, teleporting, deepest_after, row;
  };
  // Floor 41 raises a deepest floor of 40, while floor 30 leaves it. The blanked row is 14 when
  // TT_TELEPORTING is set and 12 otherwise.
  const Case cases[] = {{41, 40, 0, 41, 12}, {30, 40, 1, 40, 14}, {30000, 29999, 0, 30000, 12}};
  for (const Case& c : cases) {
    P(P_DEEPEST) = static_cast<float>(c.deepest);
    TT(TT_TELEPORTING) = static_cast<float>(c.teleporting);
    scr().locate(0, c.row);
    scr().print(std::string(80, 'X'));
    build(c.floor);
    EXPECT_EQ(P(P_DEEPEST), c.deepest_after);
    EXPECT_EQ(row_text(scr(), c.row), std::string(24, 'X') + std::string(44, ' ') + std::string(12, 'X'));
  }
}

TEST_F(FloorTest, FloorsOutsideTheRangeAreRefused) {
  for (float f : {30001.0f, 0.0f, -3.0f, 1e9f, 0.4f}) {
    reset_game_state();
    fill_floor_table();
    P(P_FLOOR) = f;
    P(P_POSITION) = 10203;
    P(P_PREVFLOOR) = 17;
    P(P_PREVPOS) = 30405;
    P(P_DEEPEST) = 20;
    D(0, D_HEADER, D_FLOOR) = 5;
    scr().locate(0, 12);
    scr().print(std::string(80, 'X'));
    GENFLOOR();
    // The party is put back on the floor and square held in P_PREVFLOOR and P_PREVPOS.
    EXPECT_EQ(P(P_FLOOR), 17) << f;
    EXPECT_EQ(P(P_POSITION), 30405);
    EXPECT_EQ(P(P_DEEPEST), 20);
    for (float v : F.raw()) ASSERT_EQ(v, 0) << f;  // nothing built
    EXPECT_EQ(D(0, D_HEADER, D_FLOOR), 5);
    EXPECT_EQ(row_text(scr(), 12).substr(20, 52), "XXXX" + std::string(44, ' ') + "XXXX");
  }
}

TEST_F(FloorTest, ArrivalByStairsMovesThePartyAndKeepsItsFacing) {
  // Floor 23: its stairs, as a plain build places them.
  build(23);
  const int up = static_cast<int>(D(2, D_HEADER, D_UPSTAIRS));
  const int down = static_cast<int>(D(2, D_HEADER, D_DOWNSTAIRS));
  EXPECT_NE(up, down);
  struct Case {
    int floor, arrival, position, want_position, want_arrival;
  };
  // A position is facing * 10000 + x * 100 + y. Arrival 1 leads to the up stairs and 2 to the down
  // stairs with the facing kept, so 31205 becomes 30000 + down. The flag is then cleared; on floor
  // 30000 both values stay.
  const Case cases[] = {
      {23, 1, 20000 + 1905, 20000 + up, 0},
      {23, 2, 31205, 30000 + down, 0},
      {23, 0, 10304, 10304, 0},
      {30000, 2, 31205, 31205, 2},  // no down stairs to arrive on
  };
  for (const Case& c : cases) {
    TT(TT_ARRIVAL) = static_cast<float>(c.arrival);
    P(P_POSITION) = static_cast<float>(c.position);
    build(c.floor);
    EXPECT_EQ(P(P_POSITION), c.want_position) << c.floor << " arrival " << c.arrival;
    EXPECT_EQ(TT(TT_ARRIVAL), c.want_arrival);
  }
}

TEST_F(FloorTest, BuildTouchesOnlyItsSlotHeaderAndNoParameterSlot) {
  for (float& v : D.raw()) v = 1;
  for (int i = 0; i < 42; ++i) TT(i) = static_cast<float>(100 + i);
  // The loader's exit acts on these two and resets an arrival flag, so they are zeroed before TT
  // is copied for the comparison.
  TT(TT_ARRIVAL) = 0;
  TT(TT_TELEPORTING) = 0;
  const auto tt = TT.raw();
  build(30000);  // slot 9; no down stairs written
  EXPECT_EQ(TT.raw(), tt);
  for (int k = 0; k < 10; ++k)
    for (int r = 0; r <= 20; ++r)
      for (int j = 0; j < 4; ++j) {
        const bool written = k == 9 && r == D_HEADER && (j == D_FLOOR || j == D_UPSTAIRS);
        if (!written) {
          ASSERT_EQ(D(k, r, j), 1) << k << "," << r << "," << j;
        }
      }
  EXPECT_EQ(D(9, D_HEADER, D_FLOOR), 30000);
}

TEST_F(FloorTest, ClearMapSlotEmptiesOneSlotsMap) {
  for (float& v : D.raw()) v = 1;
  GEN.MAPSLOT = 3;
  CLEARMAPSLOT();
  for (int k = 0; k < 10; ++k)
    for (int r = 0; r <= 20; ++r)
      for (int j = 0; j < 4; ++j) ASSERT_EQ(D(k, r, j), k == 3 && r < 20 ? 0 : 1);
}

TEST_F(FloorTest, MissingBlockFileGivesEmptyMapsAndTheSameFloor) {
  build(23);
  const auto plain = F.raw();
  // Both codes lead to a normal build with the maps of all ten slots emptied. The 5s and 1s filled
  // in beforehand show that everything was rewritten.
  for (int err : {63, 72}) {
    for (float& v : F.raw()) v = 5;
    for (float& v : D.raw()) v = 1;
    P(P_FLOOR) = 23;
    P(P_DEEPEST) = 100;
    BLOCKERROR(err, 12);
    EXPECT_EQ(F.raw(), plain);
    EXPECT_EQ(P(P_DEEPEST), 100);
    for (int k = 0; k < 10; ++k)
      for (int r = 0; r < 20; ++r)
        for (int j = 0; j < 4; ++j) ASSERT_EQ(D(k, r, j), 0);
    EXPECT_EQ(D(0, D_HEADER, D_FLOOR), 1);  // other headers kept
    EXPECT_EQ(D(2, D_HEADER, D_FLOOR), 23);
  }
}

TEST_F(FloorTest, OtherBlockErrorsShowTheLineForEverWhileKeysAreServed) {
  hp_.add_keys("ab");
  // Two queries take the queued keys and the third ends the loop with ProgramExit. The second
  // argument, 57, is the number shown on the line.
  EXPECT_THROW(BLOCKERROR(62, 57), ProgramExit);
  EXPECT_EQ(row_text(scr(), 22, false).substr(70, 4), " 57 ");
  EXPECT_EQ(hp_.key_queries(), 3u);
}

TEST_F(FloorTest, LoaderWithoutBlockFileBuildsTheSameFloor) {
  build(23);
  const auto plain = F.raw();
  install_memory_files(hp_);
  for (float& v : F.raw()) v = 5;
  P(P_FLOOR) = 23;
  P(P_DEEPEST) = 100;
  // As on an entry from town, no floor counts as loaded, so FLREAD turns to the files.
  TT(TT_MAPFLOOR) = 0;
  FLREAD();
  EXPECT_EQ(F.raw(), plain);
  for (int r = 0; r < 20; ++r) EXPECT_EQ(D(2, r, 0), 0);
}

}  // namespace
}  // namespace tv
