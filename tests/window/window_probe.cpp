// A small program on the real window for the window tests: it shows the key
// codes the game would get, or sits in one of the platform's waits.
//   tv-window-probe keys      prints each key code on a line until Esc
//   tv-window-probe sleep     sleeps a long time
//   tv-window-probe wait-for  waits a long time for a key
// Exit 0 when the window is closed (or on Esc), 4 when a wait ran out.
#include <cstdio>
#include <cstring>

#include "common/error.h"
#include "platform/sdl/sdl_platform.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::unique_ptr<tv::Platform> p;
  try {
    p = tv::make_sdl_platform();
  } catch (const tv::GameError&) {
    std::fprintf(stderr, "tv-window-probe: %s\n", tv::sdl_failure().c_str());
    return 1;
  }
  tv::Screen& s = p->screen();
  s.locate(0, 0);
  s.print(argv[1]);
  p->present();
  try {
    if (!std::strcmp(argv[1], "keys")) {
      for (;;) {
        int k = p->wait_key();
        std::printf("%d\n", k);
        std::fflush(stdout);
        if (k == tv::KEY_ESC) return 0;
      }
    }
    if (!std::strcmp(argv[1], "sleep")) p->sleep_cs(100 * 60);
    else if (!std::strcmp(argv[1], "wait-for")) p->wait_key_for(100 * 60);
    else return 2;
  } catch (const tv::ProgramExit& e) {
    return e.code;
  }
  return 4;
}
