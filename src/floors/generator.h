#pragma once
// The floor generator: its working state, its subroutines and the pieces of
// the floor loader FLREAD that it owns (exit, block-read recovery, map-slot
// clearing). FLREAD and the build share the working state GEN.
#include <array>
#include <cmath>
#include <cstdint>

#include "common/error.h"
#include "common/tables.h"

namespace tv {

constexpr int TOP_FLOOR = 30000;

// Marks of the digging stage.
constexpr int MARK_FREE = 0, MARK_CORRIDOR = 1, MARK_JOIN = 2, MARK_ROOM = 4, MARK_DOORSTEP = 5;
// Marks of the region stage.
constexpr int MARK_FILL = 1, MARK_LARGE = 2, MARK_SMALL = 3;

// The digger's chance of a door step, in percent.
constexpr int DOORCHANCE = 10;

// The working state of one call of the floor loader. Every index into it is
// kept in range by construction (coordinates wrap, cell numbers are fixed);
// the accessors below still check, so a slip is error 9 and never a stray write.
struct GenState {
  int GENFLOOR = 0;  // floor being built, 1..30000
  int MAPSLOT = 0;   // slot of D of GENFLOOR: (GENFLOOR + 9) mod 10
  int DIGX = 0, DIGY = 0, DIGDIR = 0;
  int STEPWALL = 0, STEPCELL = 0, STEPMARK = 0;  // arguments of DIGSTEP
  int AHEADMARKED = 0, RIGHTMARKED = 0, LEFTMARKED = 0;
  int TPLX = 0, TPLY = 0, TPLCELL = 0;  // arguments of TEMPLATECELL
  int CARVECELL = 0;
  float RNDVALUE = 0;  // the last draw, single precision
  int RNDINDEX = 0, RNDSTEP = 0;
  int RANDX = 0, RANDY = 0;
  // Values of the main pass.
  int WALKCOUNT = 0, DOWNX = 0, DOWNY = 0;
  int EXITCELL = 0, DOORLAYER = 0, DOORCELL = 0;
  int DEPTHTERM = 0, CHANGED = 0, FILLCOUNT = 0, LASTCOUNT = 0;

  std::array<std::uint8_t, 400> marks{};         // MARKS(x, y) at x * 20 + y
  std::array<std::array<int, 2>, 15> tpl{};      // TEMPLATE(k, 0 / 1), k = 1..14
  std::array<int, 15> tplmark{};                 // TEMPLATEMARK(k), k = 1..14

  std::uint8_t& MARKS(int x, int y) {
    if (x < 0 || x > 19 || y < 0 || y > 19) raise_error(ERR_SUBSCRIPT);
    return marks[x * 20 + y];
  }
  int& TEMPLATE(int k, int j) {
    if (k < 1 || k > 14 || j < 0 || j > 1) raise_error(ERR_SUBSCRIPT);
    return tpl[k][j];
  }
  int& TEMPLATEMARK(int k) {
    if (k < 1 || k > 14) raise_error(ERR_SUBSCRIPT);
    return tplmark[k];
  }
};

// The loader's working state. It exists (all zero) from gen_open() to the
// loader's exit, which releases it.
inline GenState GEN;
void gen_open();  // creates the working tables with every entry 0

// ---- random source
// One draw: the entry RNDINDEX of N over 10000, held in single precision.
inline void FLOORRND() {
  GenState& g = GEN;
  g.RNDVALUE = static_cast<float>(static_cast<double>(N(g.RNDINDEX)) / 10000.0);
  g.RNDINDEX += g.RNDSTEP;
  if (g.RNDINDEX > 4000) g.RNDINDEX -= 4000;
}
// A random cell: x from one draw, y from the next.
void RANDOMCELL();
// The start of the draws for GEN.GENFLOOR (RNDINDEX, RNDSTEP).
void rnd_start();

// ---- digger and room subroutines
// One step of the digger: DIGX/DIGY on, STEPWALL into the wall crossed, STEPCELL, STEPMARK.
void DIGSTEP();
// AHEADMARKED, RIGHTMARKED, LEFTMARKED: the marks beside the digger, 1 when set.
void LOOKAHEAD();
// The 14 template cells around the digger -> TEMPLATE, TEMPLATEMARK.
void ROOMTEMPLATE();
// TPLX, TPLY (wrapped), TPLCELL -> TEMPLATE(TPLCELL, .), TEMPLATEMARK(TPLCELL).
void TEMPLATECELL();
// Carves the wide room (template cells 1..5): MARK_ROOM, its inner walls opened in F.
void ROOMWIDE();
// The same for the room on the right (cells 1..3).
void ROOMRIGHT();
// The same for the room on the left (cells 3..5).
void ROOMLEFT();
// Opens the west wall of template cell CARVECELL in F.
void OPENWALLX();
// Opens the south wall of template cell CARVECELL in F.
void OPENWALLY();

// ---- the floor loader's pieces
// Refuses a floor outside 1..30000 as the loader does: P_FLOOR := P_PREVFLOOR,
// P_POSITION := P_PREVPOS, then the loader's exit (without the P_DEEPEST raise).
// True when refused; FLREAD then returns at once.
bool REFUSEFLOOR();
// The loader's exit: raises P_DEEPEST to GENFLOOR when `built`, releases the
// working state and blanks the moving message.
void FLREADEXIT(bool built = true);
// Empties the explored map (rows 0..19) of slot GEN.MAPSLOT of D.
void CLEARMAPSLOT();
// The loader's error handler. 63 (file not found) and 72 (drive not ready)
// clear the maps of all ten slots and build the floor (GENFLOOR(), which ends
// in the exit); any other error shows `line` at column 70, row 22 for ever
// (until the window is closed). Errors of the restarted build come back here.
void BLOCKERROR(int error, int line);
// The build of the floor in GEN.GENFLOOR, without the exit (tests, tools).
void build_floor();
// Its two zone stages, on the marks the walks left in GEN and the walls of F.
void CLOSEDROOMS();
// Regions joined by open walls; each of at most 7 cells gets zone 1 (F_ZONE).
void SMALLREGIONS();

// ---- helpers of the build
// Compass steps: 0 north (+y), 1 east (+x), 2 south (-y), 3 west (-x).
constexpr int DIR_DX[4] = {0, 1, 0, -1};
constexpr int DIR_DY[4] = {1, 0, -1, 0};
constexpr int wrap20(int v) { return v < 0 ? v + 20 : v > 19 ? v - 20 : v; }
// A word's code (two low digits) and a rewrite of the code alone.
// Words of F hold non-negative whole numbers below 2^24.
inline int code_of(float w) { return static_cast<int>(w) % 100; }
inline void set_code(float& w, int code) {
  w = static_cast<float>(static_cast<int>(w) / 100 * 100 + code);
}
// floor(RNDVALUE * n), the product taken from the single-precision draw
// (never negative, so truncation is the floor).
inline int rnd_floor(int n) { return static_cast<int>(static_cast<double>(GEN.RNDVALUE) * n); }
// RNDVALUE * n > limit, likewise.
inline bool rnd_above(int n, int limit) { return static_cast<double>(GEN.RNDVALUE) * n > limit; }

// Template cell k (1..14) as steps ahead and steps to the right-hand side.
int template_ahead(int k);
int template_right(int k);

// A room exit: the digger's new direction, the layer of the door wall and the
// template cell that owns it (0: the door-step cell).
struct ExitRow {
  int dir, layer, cell;
};
enum class Room { Wide, Right, Left };
// The exit through ring cell `exitcell` of a room entered in direction `dir`.
ExitRow exit_row(Room room, int dir, int exitcell);

// Fills N as start-up does: floor(rnd() * 10000) of the first 4001 draws from
// the generator's initial state.
void fill_floor_table();

}  // namespace tv
