// The main program's error handler.
#include <algorithm>
#include <cstdio>

#include "common/cp932.h"
#include "common/numeric.h"
#include "common/tables.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/valuefile.h"
#include "startup/startup.h"

namespace tv {
namespace {

// Between two attempts of a retry that no key ends: the window is serviced
// and the processor is not kept busy.
void between_attempts(int cs = 1) {
  plat().present();
  plat().sleep_cs(cs);
}

// An error while the handler itself works cannot be answered by it.
[[noreturn]] void fatal(const GameError& e) {
  std::fprintf(stderr, "torvenia: error %d in the file-error handler\n", e.number());
  throw ProgramExit{1};
}

// A disk condition that lasts is tried again less and less often, up to once
// a second: every try writes a whole file again.
int retry_pause_cs(int failures) { return failures >= 8 ? 100 : 1 << std::max(failures - 1, 0); }

}  // namespace

void ERRORDISPLAY(int number, int loc) {
  Screen& s = scr();
  for (;;) {
    s.locate(60, 15);
    s.colour(6);
    s.print(num_print(static_cast<float>(number)));
    s.print(num_print(static_cast<float>(loc)));
    plat().present();
    plat().wait_key();  // keys are ignored; closing the window ends the program
  }
}

bool disk_retry(int number, int failures) {
  const char* text = number == ERR_DEVICE || number == ERR_NOT_READY ? "ＤＩＳＫがセットされてません"
                     : number == ERR_DISK_FULL     ? "ＤＩＳＫにスペースがないです"
                     : number == ERR_WRITE_PROTECT ? "ＤＩＳＫが書き込み禁止です　"
                                                   : nullptr;
  if (text == nullptr) return false;
  Screen& s = scr();
  s.locate(22, 23);
  s.colour(6);
  s.print(J(text));
  if (number != ERR_WRITE_PROTECT) {
    between_attempts(retry_pause_cs(failures));
    return true;
  }
  s.locate(31, 14);
  s.print(J("準備ができたら"));
  s.locate(33, 15);
  s.print("Hit Any Key");
  plat().present();
  plat().wait_key();
  return true;
}

void FILEERROR(const GameError& e, int loc, int failures) {
  const int n = e.number();
  try {
    vf_close();
    if (disk_retry(n, failures)) return;
    Screen& s = scr();
    s.locate(22, 23);
    s.colour(6);
    if (n == ERR_EXISTS) {
      // Only the save creates files under this handler, and it creates the
      // temporary file: that is the one in the way. Its name goes without
      // asking first, as asking would not see a link that leads nowhere.
      vf_remove(USER_TMP_FILE, FileKind::temporary);
      // The save deletes it right before the creation: back again, it is
      // tried less and less often, never at once for ever.
      between_attempts(retry_pause_cs(failures));
      return;
    }
    if (n == ERR_NOT_FOUND && TT(TT_FILEOP) == 0) {
      s.colour(3);
      s.locate(57, 20);
      s.print(J("シナリオデ\u2015タがありません"));
      between_attempts();
      return;
    }
  } catch (const GameError& inner) {
    fatal(inner);
  }
  ERRORDISPLAY(n, loc);
}

}  // namespace tv
