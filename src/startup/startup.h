#pragma once
// The main program: start-up and everything after it.

namespace tv {

// Runs the game on the current platform, in the working directory, until the
// program ends (ProgramExit).
void run_game();

// Writes a fresh user-data file (an empty roster, by the game's own save)
// into the working directory when none is there. Returns false when one exists.
bool new_user_data_file();

// The title banner at row MV.BANNERROW.
void TITLEBANNER();

}  // namespace tv
