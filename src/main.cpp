// The game: the real window and the main program.
#include <cstdio>

#include "common/error.h"
#include "game/game.h"
#include "platform/files.h"
#include "platform/sdl/sdl_platform.h"

int main() {
  // A second copy on the same folder would overwrite the first one's saves.
  if (!tv::lock_working_folder()) {
    std::fprintf(stderr, "torvenia: another copy of the game is running in this folder\n");
    return 1;
  }
  std::unique_ptr<tv::Platform> p;
  try {
    p = tv::make_sdl_platform();
  } catch (const tv::GameError&) {
    std::fprintf(stderr, "torvenia: cannot open the window: %s\n", tv::sdl_failure().c_str());
    return 1;
  }
  tv::set_platform(p.get());
  try {
    tv::run_game();
  } catch (const tv::ProgramExit& e) {
    return e.code;
  }
  return 0;
}
