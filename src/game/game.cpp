// The game from start to end: the start-up steps, then the main program's
// dispatch of its continuation points.
#include "game/game.h"

#include "common/rng.h"
#include "common/tables.h"
#include "maze/maze.h"
#include "maze/wipeout.h"
#include "platform/platform.h"
#include "startup/startup.h"
#include "town/town.h"

namespace tv {
namespace {

// Fills the number table, seeds the generator from the clock, then runs the start-up steps inside
// guarded calls, with the title banner redrawn at a new row between them. The banner's row travels
// through MV.BANNERROW, which is set before TITLEBANNER is called. Control then passes to
// main_loop, where each guarded step returns the next point to run. That loop has no return
// statement, so it can end only by an exception.
void banner(int row) {
  MV.BANNERROW = row;
  TITLEBANNER();
}

}  // namespace

Next main_loop(Next at) {
  for (;;) {
    switch (at) {
      case Next::TOWNMENU:
        at = guarded(LOC_TOWN, TOWNMENU);
        break;
      case Next::TOWNMENUTEXT:
        at = guarded(LOC_TOWN, TOWNMENUTEXT);
        break;
      case Next::NEWEXPEDITION:
        at = guarded(LOC_MAZEENTRY, MAZEENTRY_NEW);
        break;
      case Next::RESUME:
        at = guarded(LOC_MAZEENTRY, MAZEENTRY_RESUME);
        break;
      case Next::MAZE:
        at = guarded(LOC_MAZE, MAZELOOP);
        break;
      case Next::WIPEOUT:
        at = guarded(LOC_WIPEOUT, WIPEOUT);
        break;
      case Next::PROGRAMEND:
        PROGRAMEND();
      default:
        ERRORDISPLAY(ERR_ARGUMENT, LOC_TOWN);
    }
  }
}

void run_game() {
  banner(23);
  // These 4001 draws come before the seeding below, so N is built from the generator's earlier
  // state and does not depend on the clock.
  for (int i = 0; i <= 4000; ++i) N(i) = static_cast<float>(rnd_int(rnd(), 10000));
  rnd_seed(static_cast<std::uint32_t>(plat().clock_seconds()));
  // From here on the main program's handler answers every error.
  TT(TT_FILEOP) = 0;
  guarded(LOC_SCENARIO, LOADSCENARIO);
  banner(21);
  guarded(LOC_READUSER, READUSERDATA);
  guarded(LOC_TESTUSER, TESTUSERDATA);
  guarded(LOC_RANGES, CHECKUSERRANGES);
  guarded(LOC_REBUILD, REBUILDPIECES);
  banner(5);
  guarded(LOC_TABLES, [] {
    RESETSTOCK();
    BUILDCLASSTABLES();
    BUILDSPELLTABLES();
  });
  guarded(LOC_TAIL, LOADTAIL);
  main_loop(Next::TOWNMENU);
}

}  // namespace tv
