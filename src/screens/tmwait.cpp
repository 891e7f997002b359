// The pause after a message.
#include <cmath>

#include "common/numeric.h"
#include "common/tables.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace tv {

namespace {

constexpr int kKeyWaitTime = 10000;
// The blink is counted in polls. Every tenth poll waits one hundredth of a
// second in the platform, so a phase of 1000 polls lasts about a second and
// the process sleeps while it waits.
constexpr int kPollsPerTick = 10;

void key_wait() {
  Screen& s = scr();
  s.colour(4);
  int counter = 0;
  int drawn = -1;  // phase on screen: 0 the prompt, 1 blanks
  for (long long poll = 1;; ++poll) {
    if (plat().wait_key_for(poll % kPollsPerTick == 0 ? 1 : 0) != KEY_NONE) break;
    if (++counter > 10000) counter = 0;
    const int phase = (counter / 1000) % 2;
    if (phase != drawn) {  // the same text again would change nothing
      s.locate(36, 15);
      s.print(phase == 0 ? "Hit Any Key" : "            ");
      drawn = phase;
    }
  }
  s.locate(36, 15);
  s.print("            ");
  s.colour(6);
}

}  // namespace

void TMWAIT() {
  const double t = TT(TT_MSGTIME);
  if (t == 0) return;
  if (t == kKeyWaitTime) return key_wait();
  // A plain sleep: keys typed meanwhile stay queued for the caller.
  const double n = std::floor(t / 20);
  if (n > 0) plat().sleep_cs(cint(n));
}

}  // namespace tv
