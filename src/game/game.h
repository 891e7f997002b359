#pragma once
// The top of the game: the run from start-up to the end and the main
// program's dispatch. Nothing in the game includes this; the programs do.
#include "common/flow.h"

namespace tv {

// Runs the game on the current platform, in the working directory, until the
// program ends (ProgramExit).
void run_game();

// The main program's dispatch loop: runs from `start` until the program ends.
Next main_loop(Next start);

}  // namespace tv
