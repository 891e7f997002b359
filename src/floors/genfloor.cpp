// The floor build: set-up, the digger's walks with their rooms and exits, the
// random wall changes, the special squares and the two zone stages.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <string>

#include "common/error.h"
#include "common/numeric.h"
#include "common/square.h"
#include "common/tables.h"
#include "floors/floors.h"
#include "floors/generator.h"
#include "floors/genwalk.h"
#include "platform/platform.h"

namespace tv {

// ---- room exits ----------------------------------------------------------------

namespace {

// The room cell that each ring cell borders (0: the door-step cell), by room.
constexpr int WIDE_NEIGHBOUR[15] = {-1, -1, -1, -1, -1, -1, 1, 1, 2, 2, 3, 4, 4, 5, 5};
// A right-hand room is the door-step cell with cells 1..3, so cells 4 and 5, inside a wide room,
// lie outside this one and can be exits. -1 marks numbers that are no exit of the room.
constexpr int RIGHT_NEIGHBOUR[15] = {-1, -1, -1, -1, 3, 0, 1, 1, 2, 2, 3, -1, -1, -1, -1};
// The mirror case: the room is the door-step cell with cells 3..5, and cells 1 and 2 can be exits.
constexpr int LEFT_NEIGHBOUR[15] = {-1, 0, 3, -1, -1, -1, -1, -1, -1, -1, 3, 4, 4, 5, 5};

}  // namespace

ExitRow exit_row(Room room, int dir, int exitcell) {
  if (exitcell < 1 || exitcell > 14 || dir < 0 || dir > 3) raise_error(ERR_SUBSCRIPT);
  const int* nb = room == Room::Wide ? WIDE_NEIGHBOUR : room == Room::Right ? RIGHT_NEIGHBOUR
                                                                           : LEFT_NEIGHBOUR;
  const int n = nb[exitcell];
  if (n < 0) raise_error(ERR_SUBSCRIPT);
  // The step from the room cell to the exit cell, relative to the digger.
  const int da = template_ahead(exitcell) - template_ahead(n);
  const int dr = template_right(exitcell) - template_right(n);
  // Room cell and exit cell are direct neighbours, so just one of da and dr is nonzero. In a wide
  // room entered eastward (dir 1), exit cell 7 borders cell 1: da is 0 and dr is 1, so the turn is
  // 1 and the new direction is 2, south.
  const int turn = da == 1 ? 0 : dr == 1 ? 1 : da == -1 ? 2 : 3;
  const int newdir = (dir + turn) & 3;
  // A wall belongs to the cell further north or east.
  switch (newdir) {
    case 0: return {0, F_SOUTHWALL, exitcell};
    case 1: return {1, F_WESTWALL, exitcell};
    // Going south or west, the room cell owns the wall, and n may be 0, which the caller must
    // resolve to the door-step cell.
    case 2: return {2, F_SOUTHWALL, n};
    default: return {3, F_WESTWALL, n};
  }
}

namespace {

// Sets all three arguments of DIGSTEP, so no value from an earlier step can carry over.
void dig(int wall, int mark) {
  GEN.STEPCELL = 0;
  GEN.STEPWALL = wall;
  GEN.STEPMARK = mark;
  DIGSTEP();
}

// The exit search of a room: `tries` draws of ring cells; on a free one the
// digger moves there, turns away and the wall towards the room becomes a door.
WalkAt room_exit(Room room, int span, int base, int fb_span, int fb_base) {
  GenState& g = GEN;
  // Kept because DIGX and DIGY are overwritten below, before the door wall is written, and the
  // template holds no entry for this cell.
  const int stepx = g.DIGX, stepy = g.DIGY;  // the door-step cell
  // Draws may repeat a cell, so a free ring cell can be missed even after 100 tries.
  for (int t = 1; t <= 100; ++t) {
    FLOORRND();
    g.EXITCELL = rnd_floor(span) + base;
    // For a left-hand room the draw gives 8..14. 8 and 9 become cells 1 and 2, and 10..14 stay,
    // which skips the numbers 3..9 that are no exits of this room.
    if (room == Room::Left && g.EXITCELL < 10) g.EXITCELL -= 7;
    if (g.MARKS(g.TEMPLATE(g.EXITCELL, 0), g.TEMPLATE(g.EXITCELL, 1)) != 0) continue;
    g.DIGX = g.TEMPLATE(g.EXITCELL, 0);
    g.DIGY = g.TEMPLATE(g.EXITCELL, 1);
    g.MARKS(g.DIGX, g.DIGY) = MARK_CORRIDOR;
    // exit_row needs the direction in which the room was entered, so DIGDIR may change only after
    // this call.
    const ExitRow row = exit_row(room, g.DIGDIR, g.EXITCELL);
    g.DIGDIR = row.dir;
    g.DOORLAYER = row.layer;
    g.DOORCELL = row.cell;
    const int wx = row.cell == 0 ? stepx : g.TEMPLATE(row.cell, 0);
    const int wy = row.cell == 0 ? stepy : g.TEMPLATE(row.cell, 1);
    set_code(F(wx, wy, g.DOORLAYER), 2);
    return WalkAt::WalkStep;
  }
  // With no exit found, one more draw puts the digger on a room cell. DIGDIR stays as it was, and
  // WALKEND works from that cell.
  FLOORRND();
  g.EXITCELL = rnd_floor(fb_span) + fb_base;
  g.DIGX = g.TEMPLATE(g.EXITCELL, 0);
  g.DIGY = g.TEMPLATE(g.EXITCELL, 1);
  return WalkAt::WalkEnd;
}

}  // namespace

// The first pair gives the ring cells tried, 6..14; the second gives the room cells to fall back
// on, 1..5.
WalkAt WIDEEXIT() { return room_exit(Room::Wide, 9, 6, 5, 1); }
WalkAt RIGHTEXIT() { return room_exit(Room::Right, 7, 4, 3, 1); }
WalkAt LEFTEXIT() { return room_exit(Room::Left, 7, 8, 3, 3); }

// One pass of the walk loop.
WalkAt WALKSTEP() {
  GenState& g = GEN;
  LOOKAHEAD();
  // The cell behind is not looked at. Past this line at least one of the three neighbours is free,
  // and the turn below picks such a cell, so each step made here enters an unmarked cell.
  if (g.AHEADMARKED == 1 && g.RIGHTMARKED == 1 && g.LEFTMARKED == 1) return WalkAt::WalkEnd;
  bool turn = g.AHEADMARKED == 1;
  if (!turn) {
    FLOORRND();  // turn draw
    // A free way ahead still turns about four times in ten, provided a side is free. When the way
    // ahead is marked the turn is forced and this draw is not taken, which shifts the later draws.
    turn = rnd_above(10, 6) && (g.RIGHTMARKED == 0 || g.LEFTMARKED == 0);
  }
  if (turn) {
    // If the right is marked, the left must be free here, so no side draw is needed. Otherwise the
    // draw picks left about half the time, and a marked left sends the digger right.
    bool left = true;
    if (g.RIGHTMARKED != 1) {
      FLOORRND();  // side draw
      left = rnd_above(10, 5) && g.LEFTMARKED == 0;
    }
    g.DIGDIR = left ? (g.DIGDIR == 0 ? 3 : g.DIGDIR - 1) : (g.DIGDIR == 3 ? 0 : g.DIGDIR + 1);
  }
  FLOORRND();  // step draw
  // About nine steps in ten are open. The rest put a door (code 2) in the wall crossed and lead on
  // to ROOMCHOICE.
  if (static_cast<double>(g.RNDVALUE) * 100 > DOORCHANCE) {
    dig(0, MARK_CORRIDOR);
    return WalkAt::WalkStep;
  }
  dig(2, MARK_DOORSTEP);
  return WalkAt::RoomChoice;
}

WalkAt ROOMCHOICE() {
  GenState& g = GEN;
  ROOMTEMPLATE();
  // Cell 3, straight ahead of the door step, belongs to all three room shapes; if it is taken no
  // room fits and the walk goes on.
  if (g.TEMPLATEMARK(3) > 0) return WalkAt::WalkStep;
  const bool right_free = g.TEMPLATEMARK(1) == 0 && g.TEMPLATEMARK(2) == 0;
  const bool left_free = g.TEMPLATEMARK(4) == 0 && g.TEMPLATEMARK(5) == 0;
  // Each of the three draws is taken before space is considered, so a shape that does not fit
  // still uses one. A fitting shape is accepted about four times in ten, the wide room first.
  FLOORRND();
  if (right_free && left_free && rnd_above(10, 6)) {
    ROOMWIDE();
    return WalkAt::WideExit;
  }
  FLOORRND();
  if (right_free && rnd_above(10, 6)) {
    ROOMRIGHT();
    return WalkAt::RightExit;
  }
  FLOORRND();
  if (left_free && rnd_above(10, 6)) {
    ROOMLEFT();
    return WalkAt::LeftExit;
  }
  return WalkAt::WalkStep;
}

WalkAt WALKEND() {
  GenState& g = GEN;
  // WALKCOUNT is 0 only during the first walk, so just that walk places the down stairs. Later
  // ones push a door into the cell ahead; its new mark 2 is below 4, so CLOSEDROOMS no longer
  // counts that cell as a room.
  if (g.WALKCOUNT > 0) {
    dig(2, MARK_JOIN);
    return WalkAt::NewWalk;
  }
  g.DOWNX = g.DIGX;
  g.DOWNY = g.DIGY;
  // The top floor has nothing above its number to lead to, so it gets no down stairs.
  if (g.GENFLOOR == TOP_FLOOR) return WalkAt::NewWalk;
  F(g.DOWNX, g.DOWNY, F_EVENT) = 8;
  float& ww = F(g.DOWNX, g.DOWNY, F_WESTWALL);
  // The stairs' own coordinates go into the hundreds of the two wall words, beside the wall codes:
  // x 7 with code 2 gives 702. code_of and set_code leave the hundreds out, so later wall changes
  // keep them.
  ww = static_cast<float>(code_of(ww) + g.DOWNX * 100);
  float& sw = F(g.DOWNX, g.DOWNY, F_SOUTHWALL);
  sw = static_cast<float>(code_of(sw) + g.DOWNY * 100);
  D(g.MAPSLOT, D_HEADER, D_DOWNSTAIRS) = static_cast<float>(g.DOWNX * 100 + g.DOWNY);
  // Arrival 2 puts the party on the down stairs with its facing kept. Clearing it uses the request
  // up.
  if (TT(TT_ARRIVAL) == 2) {
    set_party_place(party_place().facing, g.DOWNX, g.DOWNY);
    TT(TT_ARRIVAL) = 0;
  }
  return WalkAt::NewWalk;
}

WalkAt NEWWALK() {
  GenState& g = GEN;
  for (;;) {
    // This counts tries, not walks: a draw that hits a marked cell uses one up as well. After 100
    // tries the digging ends.
    ++g.WALKCOUNT;
    if (g.WALKCOUNT > 100) return WalkAt::Done;
    RANDOMCELL();
    g.DIGX = g.RANDX;
    g.DIGY = g.RANDY;
    if (g.MARKS(g.DIGX, g.DIGY) != 0) continue;
    FLOORRND();
    g.DIGDIR = rnd_floor(4);
    g.MARKS(g.DIGX, g.DIGY) = MARK_CORRIDOR;
    return WalkAt::WalkStep;
  }
}

namespace {

void set_up() {
  GenState& g = GEN;
  g.DOWNX = 0;
  g.DOWNY = 0;
  rnd_start();
  // Floor 1 ignores the values of this draw and the two cell draws below, but still takes them, so
  // its later draws start at the same place in the sequence as on other floors.
  FLOORRND();
  g.DIGDIR = g.GENFLOOR == 1 ? 0 : rnd_floor(4);
  auto& f = F.raw();  // layer by layer, 400 words each
  std::fill(f.begin(), f.begin() + 400, 0.0f);
  // Layers 1 and 2 hold the west and south walls. Every wall starts closed with code 1, and the
  // digger opens its way through them.
  std::fill(f.begin() + 400, f.begin() + 1200, 1.0f);
  std::fill(f.begin() + 1200, f.end(), 0.0f);
  g.marks.fill(0);
  FS_ANTIMAGIC = 0;
  D(g.MAPSLOT, D_HEADER, D_FLOOR) = static_cast<float>(g.GENFLOOR);
  FLOORRND();
  g.DIGX = rnd_floor(20);
  FLOORRND();
  g.DIGY = rnd_floor(20);
  if (g.GENFLOOR == 1) g.DIGX = g.DIGY = 0;
  D(g.MAPSLOT, D_HEADER, D_UPSTAIRS) = static_cast<float>(g.DIGX * 100 + g.DIGY);
  // Arrival 1 is the counterpart of the test in WALKEND: the party is set on the up stairs.
  if (TT(TT_ARRIVAL) == 1) {
    set_party_place(party_place().facing, g.DIGX, g.DIGY);
    TT(TT_ARRIVAL) = 0;
  }
  F(g.DIGX, g.DIGY, F_EVENT) = 7;
  g.MARKS(g.DIGX, g.DIGY) = MARK_CORRIDOR;
  // Wall code 1 with the coordinate in the hundreds. The digger's first step rewrites only the
  // code, so the coordinate stays.
  F(g.DIGX, g.DIGY, F_WESTWALL) = static_cast<float>(g.DIGX * 100 + 1);
  F(g.DIGX, g.DIGY, F_SOUTHWALL) = static_cast<float>(g.DIGY * 100 + 1);
}

// The digger's walks, from the first step to the end of digging.
void walks() {
  // The first step is taken without looking ahead, as only the stairs cell is marked yet. On floor
  // 1 it leads from (0, 0) to (0, 1).
  dig(0, MARK_CORRIDOR);
  GEN.WALKCOUNT = 0;
  WalkAt at = WalkAt::WalkStep;
  // The loop must end: every WALKSTEP that moves, and every room exit found, marks a fresh cell of
  // the 400, and NEWWALK allows 100 tries.
  while (at != WalkAt::Done) {
    switch (at) {
      case WalkAt::WalkStep: at = WALKSTEP(); break;
      case WalkAt::RoomChoice: at = ROOMCHOICE(); break;
      case WalkAt::WideExit: at = WIDEEXIT(); break;
      case WalkAt::RightExit: at = RIGHTEXIT(); break;
      case WalkAt::LeftExit: at = LEFTEXIT(); break;
      case WalkAt::WalkEnd: at = WALKEND(); break;
      case WalkAt::NewWalk: at = NEWWALK(); break;
      case WalkAt::Done: break;
    }
  }
}

// ---- random doors, breaches and one-way passages ------------------------------

void change_wall(int layer, int from, int to) {
  float& w = F(GEN.RANDX, GEN.RANDY, layer);
  // The test on the old code means that a wall already changed, or never of the wanted kind, is
  // left alone; the try is simply lost.
  if (code_of(w) == from) set_code(w, to);
}

}  // namespace

// Cells are drawn before the walls are tested, so the number of draws depends on the floor number
// alone: 4 per round of the first loop below floor 100, 8 from there on. It must run before the
// zone stages, which count only walls of code 0 as open.
void WALLPASS() {
  GenState& g = GEN;
  for (int k = 1; k <= 20; ++k) {
    // Odd k works on south walls (layer 2), even k on west walls (layer 1). Hence codes 10 and 11
    // below land only on south walls, 8 and 9 only on west walls, with five tries for each code.
    const int layer = k % 2 + 1;
    RANDOMCELL();
    change_wall(layer, 1, 2);
    RANDOMCELL();
    change_wall(layer, 1, 16);
    if (g.GENFLOOR < 100) continue;
    RANDOMCELL();
    if (k % 4 == 1) change_wall(layer, 1, 10);
    if (k % 4 == 3) change_wall(layer, 1, 11);
    RANDOMCELL();
    if (k % 4 == 0) change_wall(layer, 1, 8);
    if (k % 4 == 2) change_wall(layer, 1, 9);
  }
  for (int k = 1; k <= 30; ++k) {
    // The two layers are always opposite: k = 1 gives layer 2 and other 1, k = 2 gives 1 and 2.
    const int layer = k % 2 + 1, other = 2 - k % 2;
    RANDOMCELL();
    change_wall(layer, 0, 2);
    RANDOMCELL();
    change_wall(other, 0, 2);
    RANDOMCELL();
    change_wall(layer, 1, 2);
    RANDOMCELL();
    change_wall(layer, 1, 16);
  }
}

// ---- special squares ------------------------------------------------------------

namespace {

void place(int code, int factor, int addend) {
  FLOORRND();
  // The chance is about (DEPTHTERM + addend) / factor and grows with depth. place(4, 60, 30)
  // passes about half the time on floor 1, where DEPTHTERM is 0, and each time on floor 30000,
  // where it is 30.
  if (rnd_above(factor, GEN.DEPTHTERM + addend)) return;
  RANDOMCELL();
  float& e = F(GEN.RANDX, GEN.RANDY, F_EVENT);
  // Only an empty square is filled, so stairs and earlier special squares stay.
  if (code_of(e) == 0) set_code(e, code);
}

// One try for a fountain, on every floor. It takes the build's last draws, so a
// fountain changes nothing else on the floor.
void fountain() {
  GenState& g = GEN;
  FLOORRND();
  // Only 0 and 1 of the 50 values pass, about one floor in 25.
  if (rnd_floor(50) > 1) return;
  RANDOMCELL();
  float& e = F(g.RANDX, g.RANDY, F_EVENT);
  if (code_of(e) != 0) return;
  FLOORRND();
  const int kind = rnd_floor(4) + 1;
  FLOORRND();  // taken whatever the kind
  // Kind 3 is kept for two values in ten, so it is about five times rarer than each other kind.
  if (kind == 3 && rnd_floor(10) > 1) return;
  // The kind goes into the hundreds above code 14, so kind 2 is stored as 214.
  e = static_cast<float>(kind * 100 + 14);
}

void floor1_opening() {
  // The first step on floor 1 opened this wall between (0, 0) and (0, 1), but WALLPASS may since
  // have made it a door. It is opened again before the zone stages read the walls.
  if (GEN.GENFLOOR == 1) F(0, 1, F_SOUTHWALL) = 0;
}

}  // namespace

void SQUAREPASS() {
  GenState& g = GEN;
  // Whole division: 0 up to floor 999, 30 on floor 30000.
  g.DEPTHTERM = g.GENFLOOR / 1000;
  for (int t = 0; t < 10; ++t) {
    place(4, 60, 30);
    place(21, 40, 10);
  }
  for (int t = 0; t < 5; ++t) {
    if (g.GENFLOOR >= 10) {
      FLOORRND();
      if (!rnd_above(100, g.DEPTHTERM + 70)) {
        RANDOMCELL();
        const int x = g.RANDX, y = g.RANDY;
        // The centre must lie off the edge so that its 3 by 3 block fits without wrapping. An edge
        // cell loses the try, with its draws spent.
        if (x != 0 && x != 19 && y != 0 && y != 19)
          for (int dx = 0; dx <= 2; ++dx)
            for (int dy = 0; dy <= 2; ++dy) {
              float& e = F(x + dx - 1, y + dy - 1, F_EVENT);
              if (code_of(e) == 0) set_code(e, 6);
            }
      }
    }
    if (g.GENFLOOR >= 500) place(5, 35, 5);
    if (g.GENFLOOR >= 100) {
      FLOORRND();
      if (!rnd_above(60, g.DEPTHTERM + 20)) {
        RANDOMCELL();
        const int x = g.RANDX, y = g.RANDY;
        // Besides keeping other squares, this test guards the stairs' coordinates, since the
        // hundreds of both wall words are overwritten below.
        if (code_of(F(x, y, F_EVENT)) == 0) {
          F(x, y, F_EVENT) = 9;
          FLOORRND();
          float& ww = F(x, y, F_WESTWALL);
          // A number from 0 to 19 goes into the hundreds, in the same layout as the stairs'
          // coordinates, and the wall code is kept.
          ww = static_cast<float>(rnd_floor(20) * 100 + code_of(ww));
          FLOORRND();
          float& sw = F(x, y, F_SOUTHWALL);
          sw = static_cast<float>(rnd_floor(20) * 100 + code_of(sw));
        }
      }
    }
  }
  for (int t = 0; t < 10; ++t) place(3, 50, 10);
  fountain();
  floor1_opening();
}

namespace {

// ---- closed rooms and small regions ---------------------------------------------

// The cells beside each cell (0 west, 1 east, 2 south, 3 north) and which of
// the walls between them have code 0, read once for both zone stages.
struct Sides {
  std::array<std::array<std::uint16_t, 4>, 400> nb;
  std::array<std::uint8_t, 400> open;  // bit s: side s is open
};

Sides open_sides() {
  // The neighbour table depends only on the grid's shape, so it is built on the first call and
  // reused.
  static const auto neighbours = [] {
    std::array<std::array<std::uint16_t, 4>, 400> nb{};
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y)
        nb[x * 20 + y] = {static_cast<std::uint16_t>(wrap20(x - 1) * 20 + y),
                          static_cast<std::uint16_t>(wrap20(x + 1) * 20 + y),
                          static_cast<std::uint16_t>(x * 20 + wrap20(y - 1)),
                          static_cast<std::uint16_t>(x * 20 + wrap20(y + 1))};
    return nb;
  }();
  Sides s;
  s.nb = neighbours;
  const auto& f = F.raw();  // F(x, y, l) is f[x + 20 * y + 400 * l]
  std::array<std::uint8_t, 400> west, south;  // by cell x * 20 + y
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) {
      // The two index orders differ: F counts x fastest, the cell numbers count y fastest. Cell
      // (1, 0) is entry 1 of a layer of F but cell 20 here.
      west[x * 20 + y] = code_of(f[x + 20 * y + 400]) == 0;
      south[x * 20 + y] = code_of(f[x + 20 * y + 800]) == 0;
    }
  // A cell owns only its west and south walls. Its east side is therefore the west wall of the
  // eastern neighbour, and its north side the south wall of the northern one, with wrapping at the
  // edges.
  for (int c = 0; c < 400; ++c)
    s.open[c] = static_cast<std::uint8_t>(west[c] | west[s.nb[c][1]] << 1 | south[c] << 2 |
                                          south[s.nb[c][3]] << 3);
  return s;
}

void mark_zone(int x, int y) { set_code(F(x, y, F_ZONE), 1); }

}  // namespace

// Room and door-step cells that a chain of open walls joins to a cell marked
// below 4 become corridor; the rest get zone 1. The worklist reaches the same
// cells as repeated sweeps over the grid would.
void CLOSEDROOMS() {
  GenState& g = GEN;
  const Sides sides = open_sides();
  auto& m = g.marks;  // cell x * 20 + y
  auto is_room = [&](int c) { return m[c] >= 4 && m[c] <= 5; };
  std::array<int, 400> work;
  int n = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const int c = x * 20 + y;
      if (!is_room(c)) continue;
      // A door has a code other than 0 and does not join cells here, so a room reached through
      // doors alone stays closed.
      for (int s = 0; s < 4; ++s)
        if ((sides.open[c] >> s & 1) && m[sides.nb[c][s]] < 4) {
          m[c] = MARK_CORRIDOR;
          work[n++] = c;
          break;
        }
    }
  // A cell loses its room mark when it is put on the list, so it enters once at most and 400
  // places are enough.
  while (n > 0) {
    const int c = work[--n];
    for (int s = 0; s < 4; ++s) {
      const int b = sides.nb[c][s];
      if ((sides.open[c] >> s & 1) && is_room(b)) {
        m[b] = MARK_CORRIDOR;
        work[n++] = b;
      }
    }
  }
  g.CHANGED = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      if (is_room(x * 20 + y)) mark_zone(x, y);
      // SMALLREGIONS takes any mark above 0 as a cell already handled, so the marks must all be 0
      // when it starts.
      m[x * 20 + y] = 0;
    }
}

// Regions joined by open walls; every region of at most 7 cells gets zone 1.
void SMALLREGIONS() {
  GenState& g = GEN;
  const Sides sides = open_sides();
  auto& m = g.marks;
  std::array<int, 400> members;
  for (int start = 0; start < 400; ++start) {  // x outer, y inner
    if (m[start] > 0) continue;
    m[start] = MARK_FILL;
    int count = 0, done = 0;
    members[count++] = start;
    // The list is both queue and record: cells before done have been looked at, the others wait,
    // and the whole list is needed afterwards for the final mark.
    while (done < count) {
      const int c = members[done++];
      for (int s = 0; s < 4; ++s) {
        const int b = sides.nb[c][s];
        if ((sides.open[c] >> s & 1) && m[b] == 0) {
          m[b] = MARK_FILL;
          members[count++] = b;
        }
      }
    }
    // The starting cell is left out of the count, so 7 cells give 6 and are small, while 8 give 7
    // and are large. A cell with no open side is a region of one.
    g.FILLCOUNT = g.LASTCOUNT = count - 1;
    const auto mark = static_cast<std::uint8_t>(g.FILLCOUNT < 7 ? MARK_SMALL : MARK_LARGE);
    for (int i = 0; i < count; ++i) m[members[i]] = mark;
  }
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y)
      if (m[x * 20 + y] == MARK_SMALL) mark_zone(x, y);
}

// GENFLOOR and MAPSLOT must already be set in GEN. The first four stages share one run of draws,
// so changing their order or the number of draws in one changes what follows.
void build_floor() {
  set_up();
  walks();
  WALLPASS();
  SQUAREPASS();
  CLOSEDROOMS();
  SMALLREGIONS();
}

// ---- the loader's pieces ------------------------------------------------------------

bool REFUSEFLOOR() {
  const double f = store_whole(P(P_FLOOR));
  if (f >= 1 && f <= TOP_FLOOR) {
    GEN.GENFLOOR = static_cast<int>(f);
    // Floors ten apart share a slot: floors 1 and 11 both use slot 0, floor 10 uses slot 9.
    GEN.MAPSLOT = (GEN.GENFLOOR + 9) % 10;
    return false;
  }
  P(P_FLOOR) = P(P_PREVFLOOR);
  P(P_POSITION) = P(P_PREVPOS);
  FLREADEXIT(false);
  return true;
}

void GENFLOOR() {
  // A refused floor has already been through the exit inside REFUSEFLOOR, so it must not run again
  // here.
  if (REFUSEFLOOR()) return;
  build_floor();
  FLREADEXIT(true);
}

void FLREADEXIT(bool built) {
  // GENFLOOR must be read before the next line, which sets it back to 0.
  if (built && P(P_DEEPEST) < GEN.GENFLOOR) P(P_DEEPEST) = static_cast<float>(GEN.GENFLOOR);
  GEN = GenState{};
  scr().locate(24, TT(TT_TELEPORTING) == 1 ? 14 : 12);
  scr().print(std::string(44, ' '));
}

void CLEARMAPSLOT() {
  for (int y = 0; y < 20; ++y)
    for (int j = 0; j < 4; ++j) D(GEN.MAPSLOT, y, j) = 0;
}

void BLOCKERROR(int error, int line) {
  // A failed rebuild replaces error and line and comes back to this test: 63 or 72 clears the maps
  // and builds again, while another number falls through to the display below.
  while (error == 63 || error == 72) {
    for (int k = 0; k < 10; ++k)
      for (int y = 0; y < 20; ++y)
        for (int j = 0; j < 4; ++j) D(k, y, j) = 0;
    try {
      numbered(FL_BUILD, GENFLOOR);
      return;
    } catch (const GameError& e) {
      error = e.number();
      line = e.line();
    }
  }
  for (;;) {
    scr().locate(70, 22);
    scr().print(num_print(static_cast<float>(line)));
    plat().present();
    plat().wait_key();
  }
}

}  // namespace tv
