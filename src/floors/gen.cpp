// The floor generator's working state, random source, digger step and
// look-ahead, room template and room carvers.
#include <cmath>

#include "common/error.h"
#include "common/rng.h"
#include "common/tables.h"
#include "floors/generator.h"

namespace tv {

// Assigning a fresh GenState drops all that an earlier floor left in GEN: marks, template and draw
// position go back to zero.
void gen_open() { GEN = GenState{}; }

void fill_floor_table() {
  // Starting from a fixed state gives N the same entries each time, so a floor number stands for
  // the same run of draws.
  rnd_set_state(RNG_INITIAL_STATE);
  for (int i = 0; i <= 4000; ++i) N(i) = static_cast<float>(rnd_int(rnd(), 10000));
}

// ---- random source ----------------------------------------------------------

void rnd_start() {
  GenState& g = GEN;
  // Floors 4000 apart share a starting entry but not a step, so their draws differ: floors 1 and
  // 4001 both start at entry 0, with steps 1 and 2. A multiple of 4000 gives -1 here and is moved
  // to 3999.
  g.RNDINDEX = g.GENFLOOR % 4000 - 1;
  if (g.RNDINDEX == -1) g.RNDINDEX = 3999;
  g.RNDSTEP = g.GENFLOOR < 4001 ? 1 : g.GENFLOOR < 8001 ? 2 : g.GENFLOOR < 12001 ? 3
            : g.GENFLOOR < 16001 ? 4 : g.GENFLOOR < 20001 ? 5 : g.GENFLOOR < 24001 ? 6
            : g.GENFLOOR < 28001 ? 7 : 8;
}

void RANDOMCELL() {
  FLOORRND();
  GEN.RANDX = rnd_floor(20);
  FLOORRND();
  GEN.RANDY = rnd_floor(20);
}

// ---- digger step and look-ahead ---------------------------------------------

void DIGSTEP() {
  GenState& g = GEN;
  switch (g.DIGDIR) {
    case 0:
      // A wall is stored with the cell north or east of it, so here the digger moves first and
      // writes the wall of the cell it reaches. North from (5, 19) wraps to (5, 0) and sets that
      // cell's south wall.
      g.DIGY = g.DIGY == 19 ? 0 : g.DIGY + 1;
      set_code(F(g.DIGX, g.DIGY, F_SOUTHWALL), g.STEPWALL);
      break;
    case 1:
      g.DIGX = g.DIGX == 19 ? 0 : g.DIGX + 1;
      set_code(F(g.DIGX, g.DIGY, F_WESTWALL), g.STEPWALL);
      break;
    case 2:
      // Going south or west, the wall belongs to the cell being left, so it must be written before
      // the coordinate changes.
      set_code(F(g.DIGX, g.DIGY, F_SOUTHWALL), g.STEPWALL);
      g.DIGY = g.DIGY == 0 ? 19 : g.DIGY - 1;
      break;
    case 3:
      set_code(F(g.DIGX, g.DIGY, F_WESTWALL), g.STEPWALL);
      g.DIGX = g.DIGX == 0 ? 19 : g.DIGX - 1;
      break;
    default:
      raise_error(ERR_SUBSCRIPT);
  }
  std::uint8_t& m = g.MARKS(g.DIGX, g.DIGY);
  // Stairs stand on marked cells, so a digger crossing them leaves their event code alone; the
  // mark is replaced in either case.
  if (m == 0) set_code(F(g.DIGX, g.DIGY, F_EVENT), g.STEPCELL);
  m = static_cast<std::uint8_t>(g.STEPMARK);
}

void LOOKAHEAD() {
  GenState& g = GEN;
  int x = g.DIGX, y = g.DIGY, d = g.DIGDIR;
  auto marked = [&](int dir) {
    return g.MARKS(wrap20(x + DIR_DX[dir & 3]), wrap20(y + DIR_DY[dir & 3])) != 0 ? 1 : 0;
  };
  g.AHEADMARKED = marked(d);
  g.RIGHTMARKED = marked(d + 1);
  g.LEFTMARKED = marked(d + 3);
}

// ---- room template ------------------------------------------------------------

// Cell k of the template as (steps ahead, steps to the right-hand side).
constexpr int TPL_AHEAD[15] = {0, 0, 1, 1, 1, 0, -1, 0, 1, 2, 2, 2, 1, 0, -1};
// Cells 1..5 and the digger's cell form a block two deep and three wide. Cells 6..14 run round its
// outside from the rear right to the rear left, leaving out the cell straight behind the digger.
constexpr int TPL_RIGHT[15] = {0, 1, 1, 0, -1, -1, 1, 2, 2, 1, 0, -1, -2, -2, -1};

int template_ahead(int k) { return TPL_AHEAD[k]; }
int template_right(int k) { return TPL_RIGHT[k]; }

void ROOMTEMPLATE() {
  GenState& g = GEN;
  if (g.DIGDIR < 0 || g.DIGDIR > 3) raise_error(ERR_SUBSCRIPT);
  const int ax = DIR_DX[g.DIGDIR], ay = DIR_DY[g.DIGDIR];
  const int rx = DIR_DX[(g.DIGDIR + 1) & 3], ry = DIR_DY[(g.DIGDIR + 1) & 3];
  for (int k = 1; k <= 14; ++k) {
    // Facing east at (19, 5), cell 9 (2 ahead, 1 right) gives (21, 4), which TEMPLATECELL wraps to
    // (1, 4).
    g.TPLX = g.DIGX + TPL_AHEAD[k] * ax + TPL_RIGHT[k] * rx;
    g.TPLY = g.DIGY + TPL_AHEAD[k] * ay + TPL_RIGHT[k] * ry;
    g.TPLCELL = k;
    TEMPLATECELL();
  }
}

void TEMPLATECELL() {
  GenState& g = GEN;
  if (g.TPLX > 19) g.TPLX -= 20;
  if (g.TPLX < 0) g.TPLX += 20;
  if (g.TPLY > 19) g.TPLY -= 20;
  if (g.TPLY < 0) g.TPLY += 20;
  g.TEMPLATE(g.TPLCELL, 0) = g.TPLX;
  g.TEMPLATE(g.TPLCELL, 1) = g.TPLY;
  g.TEMPLATEMARK(g.TPLCELL) = g.MARKS(g.TPLX, g.TPLY);
}

// ---- room carvers -------------------------------------------------------------

namespace {

// The inner walls of a block for one direction: the cells whose west wall and
// whose south wall open; 0 stands for the digger's cell, -1 ends a list.
struct Openings {
  int west[5];
  int south[5];
};

// Indexed by DIGDIR.
constexpr Openings WIDE_OPEN[4] = {
    {{1, 2, 3, 0, -1}, {2, 3, 4, -1}},
    {{2, 3, 4, -1}, {3, 4, 5, 0, -1}},
    {{3, 4, 5, 0, -1}, {1, 5, 0, -1}},
    {{1, 5, 0, -1}, {1, 2, 3, 0, -1}},
};
constexpr Openings RIGHT_OPEN[4] = {
    {{1, 2, -1}, {2, 3, -1}},
    {{2, 3, -1}, {3, 0, -1}},
    {{3, 0, -1}, {1, 0, -1}},
    {{1, 0, -1}, {1, 2, -1}},
};
constexpr Openings LEFT_OPEN[4] = {
    {{3, 0, -1}, {3, 4, -1}},
    {{3, 4, -1}, {4, 5, -1}},
    {{4, 5, -1}, {5, 0, -1}},
    {{5, 0, -1}, {3, 0, -1}},
};

// Opens one layer's listed walls: the digger's own word directly, a template
// cell's through its wall opener.
void open_walls(const int* cells, int layer, void (*opener)()) {
  GenState& g = GEN;
  for (int i = 0; cells[i] >= 0; ++i) {
    if (cells[i] == 0) {
      // The digger's cell has no template entry; TEMPLATE(0, .) would raise an error.
      set_code(F(g.DIGX, g.DIGY, layer), 0);
    } else {
      g.CARVECELL = cells[i];
      opener();
    }
  }
}

// ROOMTEMPLATE must have run for the digger's present cell and direction. The digger's own cell is
// outside first..last and so keeps its door-step mark, though its inner walls are opened too.
void carve(int first, int last, const Openings (&table)[4]) {
  GenState& g = GEN;
  for (g.CARVECELL = first; g.CARVECELL <= last; ++g.CARVECELL)
    g.MARKS(g.TEMPLATE(g.CARVECELL, 0), g.TEMPLATE(g.CARVECELL, 1)) = MARK_ROOM;
  if (g.DIGDIR < 0 || g.DIGDIR > 3) raise_error(ERR_SUBSCRIPT);
  open_walls(table[g.DIGDIR].west, F_WESTWALL, OPENWALLX);
  open_walls(table[g.DIGDIR].south, F_SOUTHWALL, OPENWALLY);
}

}  // namespace

void ROOMWIDE() { carve(1, 5, WIDE_OPEN); }
void ROOMRIGHT() { carve(1, 3, RIGHT_OPEN); }
void ROOMLEFT() { carve(3, 5, LEFT_OPEN); }

void OPENWALLX() {
  GenState& g = GEN;
  set_code(F(g.TEMPLATE(g.CARVECELL, 0), g.TEMPLATE(g.CARVECELL, 1), F_WESTWALL), 0);
}
void OPENWALLY() {
  GenState& g = GEN;
  set_code(F(g.TEMPLATE(g.CARVECELL, 0), g.TEMPLATE(g.CARVECELL, 1), F_SOUTHWALL), 0);
}

}  // namespace tv
